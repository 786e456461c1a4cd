// The printer port against a pseudo-terminal pair with a printer stand-in at the
// other end: line settings, device mapping, exact bytes, answers and a stalled line.
#include "ChildProcessorTime.h"
#include "PacedLine.h"
#include "PlantedNodes.h"
#include "PrinterStandIn.h"
#include "platform/ui/UiTestSeams.h"
#include <ctime>
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialTestSeams.h"
#include "platform/ui/Ui.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class tst_serial : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    void writeDevices(const QByteArray& lines)
    {
        QFile f(folder.path() + "/Zorvic.ini");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[CONFIG]\r\nSERVER_PATH=x\r\n[DEVICES]\r\n" + lines);
    }

private slots:
    // Starts the stand-in and opens COM1 on it with `settings`.
    bool openOnStandIn(PrinterStandIn& printer, serial::PrinterPort& port, const QString& settings, QString* why)
    {
        if (!printer.startSerial(why)) return false;
        writeDevices("COM1=" + QFile::encodeName(printer.programDevice()) + "\r\n");
        port.setCommPort(1);
        port.setSettings(settings);
        return port.open(why);
    }
    void initTestCase() { ui::setProgramFolder(folder.path()); }
    void cleanupTestCase() { ui::setProgramFolder(QString()); }

    void lineSettings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("baud");
        QTest::newRow("9600") << "9600,N,8,1" << true << 9600;
        QTest::newRow("19200 with blanks") << " 19200 ,n, 8 ,1" << true << 19200;
        QTest::newRow("even, 7, 2") << "4800,E,7,2" << true << 4800;
        QTest::newRow("empty baud") << ",N,8,1" << false << 0;
        QTest::newRow("bad parity") << "9600,X,8,1" << false << 0;
        QTest::newRow("three parts") << "9600,N,8" << false << 0;
        QTest::newRow("stop bits 3") << "9600,N,8,3" << false << 0;
    }
    void lineSettings()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, baud);
        const auto s = serial::LineSettings::parse(text);
        QCOMPARE(s.has_value(), valid);
        if (s) QCOMPARE(s->baud, baud);
    }

    void devicePaths()
    {
        writeDevices("COM3=/dev/ttyUSB0\r\n");
        QCOMPARE(serial::DevicePath(1), QString("/dev/ttyS0"));
        QCOMPARE(serial::DevicePath(10), QString("/dev/ttyS9"));
        QCOMPARE(serial::DevicePath(3), QString("/dev/ttyUSB0"));
        QCOMPARE(serial::DevicePath(0), QString());
    }

    void missingDeviceIsRefused()
    {
        writeDevices("COM2=" + QFile::encodeName(folder.path()) + "/no-such-tty\r\n");
        serial::PrinterPort port;
        port.setCommPort(2);
        QString error;
        QVERIFY(!port.open(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!port.isOpen());
        port.setCommPort(0);
        QVERIFY(!port.open(&error));
        QCOMPARE(error, QString("Invalid port number"));
    }

    // A serial port's device is a line: a printer's port or any other device is
    // refused before it is opened, naming what it is; a USB serial adapter is taken
    // (the node made here has no adapter behind it, so its open says so).
    void deviceKinds_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("what");
        QTest::newRow("parallel printer") << 6 << 0 << "a parallel printer port, not a serial port";
        QTest::newRow("USB printer") << 180 << 1 << "a USB printer, not a serial port";
        QTest::newRow("kernel log") << 1 << 11 << "the kernel log (/dev/kmsg), not a serial port";
        QTest::newRow("watchdog") << 10 << 130 << "a watchdog (/dev/watchdog), not a serial port";
        QTest::newRow("USB serial adapter") << 188 << 3 << "";
        QTest::newRow("USB modem") << 166 << 2 << "";
    }
    void deviceKinds()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, what);
        if (::geteuid() != 0) QSKIP("making device nodes takes the super-user");
        const QString node = folder.path() + QString("/tty-%1-%2").arg(major).arg(minor);
        const QString made = planted::makeDevice(node, major, minor);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        writeDevices("COM2=" + QFile::encodeName(node) + "\r\n");
        serial::PrinterPort port;
        port.setCommPort(2);
        QString error;
        const qint64 cpu = ownProcessorMs();
        QVERIFY(!port.open(&error));
        QVERIFY2(ownProcessorMs() - cpu < 1000, "a refusal within a second of processor time");
        const QString where = "the [DEVICES] section of Zorvic.ini in " + folder.path();
        if (what.isEmpty())
            QVERIFY2(error.startsWith("COM2 at " + node + ": ") && error.endsWith("COM2 is set in " + where + "."),
                     qPrintable(error));
        else
            QCOMPARE(error, "COM2 at " + node + " is " + what + ": nothing was sent. Set COM2 in " + where
                                + " to the printer's device.");
    }

    // What stands at COM1's name is swapped in the moment between the look at it
    // and the serial port library's open of it, or swapped there and back: the port
    // the library opened is checked against what was looked at, so no byte goes to
    // what was swapped in, and the refusal names the cause.
    void swapBetweenLookAndOpen_data()
    {
        QTest::addColumn<QString>("swappedIn");
        QTest::addColumn<QString>("told");  // after "COM1 at LINK"
        QTest::newRow("another terminal of this account") << "terminal" << " changed while it was being opened: nothing was sent.";
        QTest::newRow("another account's terminal") << "theirs" << " (a link to %1) is a pseudo-terminal of another account's session (";
        QTest::newRow("a regular file") << "file" << " (a link to %1) is a regular file, not a serial port: nothing was sent.";
        QTest::newRow("a regular file, and back after the open") << "file and back" << " is not a serial port: what was opened there";
    }
    void swapBetweenLookAndOpen()
    {
        QFETCH(QString, swappedIn);
        QFETCH(QString, told);
        PrinterStandIn printer, other;
        QString why;
        QVERIFY2(printer.startSerial(&why) && other.startSerial(&why), qPrintable(why));
        const QString link = folder.path() + "/com-swapped";
        QVERIFY(planted::relink(link, printer.programDevice()));
        QString target = QFileInfo(other.programDevice()).canonicalFilePath();
        const QByteArray held("not a label\n");
        if (swappedIn.startsWith("file")) {
            target = folder.path() + "/swapped-in.txt";
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(held);
        }
        struct stat own {};
        const QByteArray theirs = QFile::encodeName(target);
        if (swappedIn == "theirs") {
            if (::geteuid() != 0) QSKIP("giving a terminal to another account takes the super-user");
            QCOMPARE(::stat(theirs.constData(), &own), 0);
            QCOMPARE(::chown(theirs.constData(), 65534, gid_t(-1)), 0);
        }
        const auto giveBack = qScopeGuard([&] {
            if (swappedIn == "theirs") QCOMPARE(::chown(theirs.constData(), own.st_uid, gid_t(-1)), 0);
        });
        QStringList stages;
        const auto previous = serial::setDeviceWatch([&](serial::DeviceStage stage, const QString& path) {
            if (path != link) return;
            stages << (stage == serial::DeviceStage::Looked ? "looked" : "opened");
            if (stages.size() == 1) QVERIFY(planted::relink(link, target));
            if (stages.size() == 2 && swappedIn == "file and back") QVERIFY(planted::relink(link, printer.programDevice()));
        });
        const auto unwatch = qScopeGuard([&] { serial::setDeviceWatch(previous); });
        writeDevices("COM1=" + QFile::encodeName(link) + "\r\n");
        serial::PrinterPort port;
        port.setCommPort(1);
        QString error;
        const bool opened = port.open(&error);
        if (opened) {
            // What a port that let the swap by would send.
            QVERIFY(port.output("{C|}", &error));
            port.drain(2000, &error);
        }
        QVERIFY2(!opened, "the port was opened on what was swapped in");
        const QString expected = "COM1 at " + link + (told.contains("%1") ? told.arg(target) : told);
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        QVERIFY2(!error.contains("Inappropriate ioctl"), qPrintable(error));
        QCOMPARE(stages, QStringList({"looked", "opened"}));
        QVERIFY2(error.contains("COM1 is set in the [DEVICES] section of Zorvic.ini in ") || error.contains("Set COM1 in the [DEVICES]"),
                 qPrintable(error));
        QCOMPARE(other.received(), QByteArray());
        QCOMPARE(printer.received(), QByteArray());
        if (swappedIn.startsWith("file")) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), held);
        }
    }

    // Bytes arrive whole and in order; the stand-in's answer can be read back out.
    void bytesAndAnswer()
    {
        PrinterStandIn printer;
        serial::PrinterPort port;
        QString why;
        QVERIFY2(openOnStandIn(printer, port, "19200,N,8,1", &why), qPrintable(why));
        QString error;
        QByteArray all;
        for (int i = 0; i < 256; ++i) all.append(char(i));
        QVERIFY(port.output(all, &error));
        QVERIFY(port.drain(2000, &error));
        QVERIFY(printer.waitForBytes(all.size(), 20000));
        QCOMPARE(printer.received(), all);

        QVERIFY(port.output(PrinterStandIn::StatusQuestion, &error));
        QVERIFY(port.drain(2000, &error));
        const QByteArray want = PrinterStandIn::statusAnswer();
        QByteArray got;
        for (QDeadlineTimer answer(20000); got.size() < want.size() && !answer.hasExpired();) {
            port.waitForInput(20);
            got += port.readInput();
        }
        QCOMPARE(got, want);
        QCOMPARE(port.inBufferCount(), 0);
        port.close();
        QVERIFY(!port.isOpen());
        QVERIFY(!port.output("x", &error));
    }

    // The drain sleeps on the line's time instead of asking it again and again, and
    // gives the line its next piece before it falls idle.
    void drainWaitsOnTheLine()
    {
        PrinterStandIn printer;
        serial::PrinterPort port;
        PacedLine line(9600);
        port.setLineModel([&](qint64 handedOn) { return line.queued(handedOn); });
        QString why;
        QVERIFY2(openOnStandIn(printer, port, "9600,N,8,1", &why), qPrintable(why));
        QString error;
        QElapsedTimer wall;
        timespec cpu0{}, cpu1{};
        wall.start();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        for (int piece = 0; piece < 2; ++piece) {
            QVERIFY(port.output(QByteArray(240, 'x'), &error));
            QVERIFY2(port.drain(2000, &error), qPrintable(error));
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
        const double lineTime = line.lineSeconds(480);  // 0.5 s
        QVERIFY2(seconds > lineTime - 0.01, qPrintable(QString::number(seconds)));
        // Each drain ends at the first answer that the line is all but through (two
        // characters' time, what it may send while the next piece is queued): the
        // end is the line's, not a clock's, however late a busy machine wakes it.
        QCOMPARE(line.answersUpTo(2), qsizetype(2));
        QVERIFY2(line.questions() < 200, qPrintable(QString::number(line.questions())));
        QVERIFY2(cpu < 0.05 * lineTime, qPrintable(QString::number(cpu)));
        QVERIFY(printer.waitForBytes(480, 20000));
        port.close();
    }

    // A line that stops taking data ends the drain wait at its bound.
    void stalledLineIsBounded()
    {
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        printer.setMode(PrinterStandIn::Mode::Stalled);
        writeDevices("COM1=" + QFile::encodeName(printer.programDevice()) + "\r\n");
        serial::PrinterPort port;
        port.setCommPort(1);
        QVERIFY2(port.open(&why), qPrintable(why));
        QString error;
        QVERIFY(port.output(QByteArray(1 << 20, 'x'), &error));
        QElapsedTimer t;
        t.start();
        QVERIFY(!port.drain(200, &error));
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(error, "COM1 at " + printer.programDevice() + ": The printer port stopped taking data");
        QVERIFY(port.outBufferCount() > 0);
        port.close();
    }
};

QTEST_GUILESS_MAIN(tst_serial)
#include "tst_serial.moc"
