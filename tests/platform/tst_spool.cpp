// The spool bytes and the hand-off: devices opened directly (never created), a
// copy that works on its own bytes, and raw jobs through a private CUPS daemon.
#include "CupsDaemon.h"
#include "PipePrinter.h"
#include "PrinterStandIn.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_spool : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    void writeDevices(const QByteArray& lines)
    {
        QFile f(folder.path() + "/Zorvic.ini");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[DEVICES]\r\n" + lines);
    }

private slots:
    void initTestCase() { ui::setProgramFolder(folder.path()); }
    void cleanupTestCase() { ui::setProgramFolder(QString()); }

    void ansiBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii with line break") << "{C|}\r\n" << QByteArray("{C|}\r\n");
        QTest::newRow("latin-1 letters") << QString::fromUtf8("é°ÿ") << QByteArray("\xe9\xb0\xff");
        QTest::newRow("euro and quotes") << QString::fromUtf8("€“”") << QByteArray("\x80\x93\x94");
        QTest::newRow("outside the code page") << QString::fromUtf8("中") << QByteArray("?");
        QTest::newRow("nul byte") << QString(QChar(0)) << QByteArray(1, '\0');
    }
    void ansiBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(spool::AnsiBytes(text), bytes);
    }

    void mapping()
    {
        writeDevices("LPT2=/tmp/lpt-two\r\nPRN=tec\r\n");
        QCOMPARE(spool::LptDevicePath(1), QString("/dev/lp0"));
        QCOMPARE(spool::LptDevicePath(2), QString("/tmp/lpt-two"));
        QCOMPARE(spool::LptDevicePath(4), QString("/dev/lp3"));
        QCOMPARE(spool::LptDevicePath(5), QString());
        QCOMPARE(spool::DefaultPrinterQueue(), QString("tec"));
        QCOMPARE(spool::SpoolPath(), folder.path() + "/temp.tmp");
    }

    void copyToDevice()
    {
        const QString dev = folder.path() + "/lp0";
        PipePrinter printer(dev);
        QString error;
        const QByteArray data("{C|}{XS;I,0001,0000C3100|}");
        auto t = spool::CopyToDevice(dev, data, &error);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(2000));
        QVERIFY(t->succeeded());
        QCOMPARE(printer.received(), data);
        QCOMPARE(spool::runningTransfers(), 0);
    }

    // A missing device is refused and never created; a device nobody serves (a
    // pipe without a reader) is refused at once instead of holding the job.
    void refusingDevices()
    {
        QString error;
        const QString missing = folder.path() + "/no-such-lp";
        QVERIFY(!spool::CopyToDevice(missing, "x", &error));
        QVERIFY(error.startsWith(missing + ": "));
        QVERIFY(!QFile::exists(missing));
        const QString fifo = folder.path() + "/fifo-unread";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!spool::CopyToDevice(fifo, "x", &error));
        QVERIFY(error.startsWith(fifo + ": "));
        QVERIFY(!spool::CopyToDevice(QString(), "x", &error));
    }

    // The copy works on the bytes it was given: rewriting the spool file while it
    // still runs changes nothing of what the device gets.
    void copyKeepsItsOwnBytes()
    {
        const QString fifo = folder.path() + "/fifo-slow";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QByteArray data;
        for (int i = 0; i < 20000; ++i) data += QByteArray::number(i % 10) + "{PC|}";  // more than a pipe holds
        QFile spoolFile(spool::SpoolPath());
        QVERIFY(spoolFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoolFile.write(data);
        spoolFile.close();
        QString error;
        auto t = spool::CopyToDevice(fifo, data, &error);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(!t->wait(20));  // blocked on the full pipe
        QVERIFY(spoolFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoolFile.write("{NEXT JOB|}");
        spoolFile.close();
        QByteArray got;
        char buf[8192];
        for (int i = 0; i < 2000 && got.size() < data.size(); ++i) {
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
            else QTest::qWait(1);
        }
        ::close(reader);
        QCOMPARE(got.size(), data.size());
        QCOMPARE(got, data);
        QVERIFY(t->wait(2000));
        QVERIFY(t->succeeded());
    }

    // A copy the device holds up counts only what the device took, and a cancel
    // stops it: nothing more of it is written, the device is closed, and the
    // copy ends as failed.
    void cancelStopsAStalledCopy()
    {
        const QString fifo = folder.path() + "/fifo-stalled";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) > 0);
        const QByteArray data(100000, 'L');
        QString error;
        auto t = spool::CopyToDevice(fifo, data, &error);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(!t->wait(100));
        QCOMPARE(t->taken(), 0);  // written into the pipe, but nobody read it
        QCOMPARE(t->size(), data.size());
        t->cancel();
        QVERIFY(t->wait(2000));
        QVERIFY(!t->succeeded());
        QVERIFY(!t->error().isEmpty());
        QByteArray got;
        char buf[8192];
        ssize_t n = 0;
        for (int i = 0; i < 200; ++i) {
            n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
            else if (n == 0) break;  // the copy closed its end
            else QTest::qWait(1);
        }
        ::close(reader);
        QCOMPARE(n, ssize_t(0));
        QVERIFY(got.size() <= 65536);
        QVERIFY(got.size() < data.size());
        QCOMPARE(spool::runningTransfers(), 0);
    }

    // A transfer nobody waits for any longer reports its failure by itself.
    void lateFailureIsReported()
    {
        QStringList reported;
        auto old = spool::setLateFailureHandler([&](const QString& text) { reported << text; });
        qputenv("CUPS_SERVER", QFile::encodeName(folder.path() + "/no-cups.sock"));
        QString error;
        auto t = spool::SubmitRawJob(QString(), "{C|}", &error);
        QVERIFY2(t, qPrintable(error));
        spool::release(t);
        QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 1, 10000);
        QVERIFY(!t->succeeded());
        QVERIFY(!reported[0].isEmpty());
        qunsetenv("CUPS_SERVER");
        spool::setLateFailureHandler(old);
    }

    // A client that ends badly: before the spooler gave the job an id nothing was
    // sent; after it, the job may print, so what it took counts as written.
    void rawJobClientThatDies_data()
    {
        QTest::addColumn<bool>("afterTheId");
        QTest::newRow("before the job id") << false;
        QTest::newRow("after the job id") << true;
    }
    void rawJobClientThatDies()
    {
        QFETCH(bool, afterTheId);
        // An lp that takes the job, says (or not) what the spooler said, and is killed.
        QTemporaryDir bin;
        QFile lp(bin.path() + "/lp");
        QVERIFY(lp.open(QIODevice::WriteOnly));
        lp.write(QByteArray("#!/bin/sh\ncat >/dev/null\n")
                 + (afterTheId ? "echo 'request id is TEC_RAW-7 (1 file(s))'\n" : "") + "kill -9 $$\n");
        lp.close();
        QVERIFY(lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        QString error;
        const QByteArray data("{C|}{XS;I,0001,0000C3100|}");
        auto t = spool::SubmitRawJob(QStringLiteral("TEC_RAW"), data, &error, QStringLiteral("LPT1"));
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(10000));
        QVERIFY(!t->succeeded());
        QCOMPARE(t->written(), afterTheId ? qint64(data.size()) : 0);
    }

    // A raw job reaches the printer through a real CUPS daemon byte for byte.
    void rawJobThroughCups()
    {
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSocket(&why), qPrintable(why));
        CupsDaemon cups;
        if (!cups.start(printer.socketPort(), "kelvane", &why)) QSKIP(qPrintable("no CUPS here: " + why));
        QByteArray data("{D1270,1016,1240|}{C|}\r\n{RC001;abc \xe9|}{XS;I,0002,0000C3100|}");
        data.append('\0');
        QString error;
        auto t = spool::SubmitRawJob(QString(), data, &error);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(10000));
        QVERIFY2(t->succeeded(), qPrintable(t->error()));
        QVERIFY(printer.waitForJobs(1, 20000));
        QCOMPARE(printer.received(), data);
    }
};

QTEST_GUILESS_MAIN(tst_spool)
#include "tst_spool.moc"
