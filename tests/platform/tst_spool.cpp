// The spool bytes and the hand-off: devices opened directly (never created), a
// copy that works on its own bytes, and raw jobs through a private CUPS daemon.
#include "ChildProcessorTime.h"
#include "CupsDaemon.h"
#include "PipePrinter.h"
#include "PlantedNodes.h"
#include "PrinterStandIn.h"
#include "platform/serial/SerialTestSeams.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

}  // namespace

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

    // A parallel port's device is a printer's or a line's: any other device is
    // refused before it is opened for any use, naming what it is and where the
    // port's device is set, beside a pseudo-terminal that prints. The devices are
    // nodes made here with the numbers of the real ones; none of them is opened.
    void deviceKinds_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("what");  // "" when the kind is taken (the node has no device behind it here)
        QTest::newRow("memory") << 1 << 1 << "the system's memory (/dev/mem)";
        QTest::newRow("kernel log") << 1 << 11 << "the kernel log (/dev/kmsg)";
        QTest::newRow("watchdog") << 10 << 130 << "a watchdog (/dev/watchdog)";
        QTest::newRow("sound") << 116 << 33 << "a sound device";
        QTest::newRow("input") << 13 << 64 << "an input device";
        QTest::newRow("virtual console") << 4 << 1 << "a virtual console";
        QTest::newRow("controlling terminal") << 5 << 0 << "the controlling terminal (/dev/tty)";
        QTest::newRow("USB device, no printer") << 180 << 96 << "a USB device that is no printer";
        QTest::newRow("USB printer") << 180 << 0 << "";
        QTest::newRow("parallel printer") << 6 << 3 << "";
        QTest::newRow("USB serial adapter") << 188 << 7 << "";
    }
    void deviceKinds()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, what);
        if (::geteuid() != 0) QSKIP("making device nodes takes the super-user");
        writeDevices("");
        const QString node = folder.path() + "/node-" + QString::number(major) + "-" + QString::number(minor);
        const QString made = planted::makeDevice(node, major, minor);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const qint64 cpu = ownProcessorMs();
        QString error;
        const auto t = spool::CopyToDevice(node, "{C|}", &error, "LPT2");
        QVERIFY2(ownProcessorMs() - cpu < 1000, "a refusal within a second of processor time");
        QVERIFY(!t);
        if (what.isEmpty()) {
            // Taken as a port's device: it is opened, and the system says there is nothing behind it.
            QVERIFY2(error.startsWith("LPT2 at " + node + ": No such device"), qPrintable(error));
        } else {
            QCOMPARE(error, "LPT2 at " + node + " is " + what + ", not a printer device: nothing was sent. Set LPT2 in "
                                "the [DEVICES] section of Zorvic.ini in " + folder.path() + " to the printer's device.");
        }
        // Beside it, a pseudo-terminal of this account prints.
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        const auto printed = spool::CopyToDevice(printer.programDevice(), "{C|}", &error, "LPT2");
        QVERIFY2(printed, qPrintable(error));
        QVERIFY(printed->wait(5000));
        QVERIFY2(printed->succeeded(), qPrintable(printed->error()));
        QVERIFY(printer.waitForBytes(4, 20000));
        QCOMPARE(printer.received(), QByteArray("{C|}"));
    }

    // A pseudo-terminal of another account's session is refused by whose it is;
    // the same terminal given back to this account prints.
    void anotherAccountsTerminal()
    {
        if (::geteuid() != 0) QSKIP("giving a terminal to another account takes the super-user");
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        const QByteArray terminal = QFile::encodeName(QFileInfo(printer.programDevice()).canonicalFilePath());
        struct stat own {};
        QCOMPARE(::stat(terminal.constData(), &own), 0);
        QCOMPARE(::chown(terminal.constData(), 65534, gid_t(-1)), 0);
        auto back = qScopeGuard([&] { QCOMPARE(::chown(terminal.constData(), own.st_uid, gid_t(-1)), 0); });
        QString error;
        QVERIFY(!spool::CopyToDevice(printer.programDevice(), "{C|}", &error, "LPT1"));
        QVERIFY2(error.contains(" is a pseudo-terminal of another account's session (") && error.contains("uid 65534)"),
                 qPrintable(error));
        QVERIFY2(error.contains("not a printer device: nothing was sent."), qPrintable(error));
        back.dismiss();
        QCOMPARE(::chown(terminal.constData(), own.st_uid, gid_t(-1)), 0);  // given back
        const auto t = spool::CopyToDevice(printer.programDevice(), "{C|}", &error, "LPT1");
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(5000) && t->succeeded());
        QVERIFY(printer.waitForBytes(4, 20000));
        QCOMPARE(printer.received(), QByteArray("{C|}"));
    }

    // What stands at the port's name is swapped in the moment between the look at
    // it and its open: the device looked at is the one opened (through the look's
    // own descriptor, and compared), so what was swapped in gets nothing.
    void swapBetweenLookAndOpen_data()
    {
        QTest::addColumn<QString>("swappedIn");
        QTest::newRow("a regular file") << "file";
        QTest::newRow("a pipe with a reader") << "pipe";
    }
    void swapBetweenLookAndOpen()
    {
        QFETCH(QString, swappedIn);
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        const QString link = folder.path() + "/lp-swapped";
        QVERIFY(planted::relink(link, printer.programDevice()));
        const QString other = folder.path() + "/swapped-in-" + swappedIn;
        std::unique_ptr<PipePrinter> pipe;
        const QByteArray held("not a label\n");
        if (swappedIn == "pipe") {
            pipe = std::make_unique<PipePrinter>(other);
        } else {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(held);
        }
        int looks = 0;
        const auto previous = serial::setDeviceWatch([&](serial::DeviceStage stage, const QString& path) {
            if (stage == serial::DeviceStage::Looked && path == link && looks++ == 0) QVERIFY(planted::relink(link, other));
        });
        const auto unwatch = qScopeGuard([&] { serial::setDeviceWatch(previous); });
        QString error;
        const QByteArray data("{C|}{XS;I,0001,0000C3100|}");
        const auto t = spool::CopyToDevice(link, data, &error, "LPT1");
        QCOMPARE(looks, 1);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(5000));
        QVERIFY2(t->succeeded(), qPrintable(t->error()));
        if (pipe) QCOMPARE(pipe->received(), QByteArray());
        else QCOMPARE(bytesOf(other), held);
        QVERIFY(printer.waitForBytes(data.size(), 20000));
        QCOMPARE(printer.received(), data);
    }

    // A network printer's host is a host name, an IPv4 address or an IPv6 address
    // in brackets, and its port digits alone: anything else is refused as the
    // setting is read, before any look-up, naming the value and where it is set.
    void networkPrinterSettings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("told");  // the refusal's cause, or "HOST PORT" where taken
        QTest::newRow("name and port") << "socket://label-printer.example:9101" << "label-printer.example 9101";
        QTest::newRow("IPv4, default port") << "socket://192.168.1.50/" << "192.168.1.50 9100";
        QTest::newRow("IPv6 in brackets") << "socket://[::1]:9100" << "::1 9100";
        QTest::newRow("IPv6, default port") << "socket://[fe80::1]" << "fe80::1 9100";
        QTest::newRow("name of another script") << QString::fromUtf8("socket://drucker-bü.example") << QString::fromUtf8("drucker-bü.example 9100");
        QTest::newRow("leading hyphen") << "socket://-x" << "-x is no host name or address (";
        QTest::newRow("blank and shell") << "socket://a b;$(id)" << "a b;$(id) is no host name or address (";
        QTest::newRow("10,000 characters") << "socket://" + QString(10000, 'a')
                                           << QString(80, 'a') + "... (10000 characters) is no host name or address (";
        QTest::newRow("254 characters") << "socket://" + QString(254, 'b') << "... (254 characters) is no host name";
        QTest::newRow("IPv6 without brackets") << "socket://::1:9100" << "a network printer is written as socket://HOST or socket://HOST:PORT";
        QTest::newRow("no IPv6 in brackets") << "socket://[printer]:9100" << "printer in brackets is no IPv6 address";
        QTest::newRow("signed port") << "socket://printer:+9100" << "+9100 is no port number from 1 to 65535";
        QTest::newRow("port after a blank") << "socket://printer: 9100" << " 9100 is no port number from 1 to 65535";
        QTest::newRow("port too large") << "socket://printer:70000" << "70000 is no port number from 1 to 65535";
        QTest::newRow("empty port") << "socket://printer:" << "a network printer is written as socket://HOST or socket://HOST:PORT";
    }
    void networkPrinterSettings()
    {
        QFETCH(QString, value);
        QFETCH(QString, told);
        writeDevices("LPT3=" + value.toUtf8() + "\r\n");
        const qint64 cpu = ownProcessorMs();
        const spool::Destination d = spool::LptDestination(3);
        QString error;
        const spool::TransferPtr t = d.problem.isEmpty() ? nullptr : spool::StartHandOff(d, "{C|}", {}, &error);
        QVERIFY2(ownProcessorMs() - cpu < 1000, "within a second of processor time");
        QCOMPARE(d.kind, spool::Destination::Kind::Network);
        if (!told.contains(" is ")) {
            QVERIFY2(d.problem.isEmpty(), qPrintable(d.problem));
            QCOMPARE(d.host + ' ' + QString::number(d.port), told);
            return;
        }
        QVERIFY(!t);
        QCOMPARE(error, d.problem);
        QVERIFY2(d.problem.startsWith("LPT3 at socket://"), qPrintable(d.problem));
        QVERIFY2(d.problem.contains(told), qPrintable(d.problem));
        QVERIFY2(d.problem.endsWith(". LPT3 is set in the [DEVICES] section of Zorvic.ini in " + folder.path()
                                    + ". Nothing was sent."),
                 qPrintable(d.problem));
        QVERIFY2(d.problem.size() < 600, "the message shows the value cut");
    }

    // A printer at an IPv6 address in brackets prints.
    void networkPrinterAtIPv6()
    {
        const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        socklen_t len = sizeof a;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            QSKIP("no IPv6 loopback here");
        QCOMPARE(::listen(listener, 1), 0);
        QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
        QByteArray got;
        std::thread printer([&] {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) return;  // bounded: the job came or the test fails below
            const int c = ::accept(listener, nullptr, nullptr);
            char buf[4096];
            for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) got.append(buf, n);
            ::close(c);
        });
        auto joined = qScopeGuard([&] {
            printer.join();
            ::close(listener);
        });
        writeDevices("LPT2=socket://[::1]:" + QByteArray::number(ntohs(a.sin6_port)) + "\r\n");
        const spool::Destination d = spool::LptDestination(2);
        QVERIFY2(d.problem.isEmpty(), qPrintable(d.problem));
        QString error;
        const QByteArray data("{C|}{XS;I,0001,0000C3100|}");
        const auto t = spool::StartHandOff(d, data, {}, &error);
        QVERIFY2(t, qPrintable(error));
        QVERIFY(t->wait(10000));
        QVERIFY2(t->succeeded(), qPrintable(t->error()));
        QCOMPARE(t->taken(), data.size());
        joined.dismiss();
        printer.join();
        ::close(listener);
        QCOMPARE(got, data);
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
