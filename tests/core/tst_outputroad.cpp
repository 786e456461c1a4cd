// The output road as a job drives it: the serial port through a pseudo-terminal
// pair with a printer stand-in, the spool file, the parallel hand-off to mapped
// devices or CUPS, the port picker and the sent notice.
#include "CupsDaemon.h"
#include "LoopbackListener.h"
#include "PipePrinter.h"
#include "PrinterStandIn.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "core/FrmMsgbox.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/WindowRegistry.h"
#include "core/devices/PrinterDevice.h"
#include "core/devices/SerialDevice.h"
#include "core/frmSelLpt.h"
#include "platform/spool/Spool.h"
#include "platform/serial/SerialPort.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <QDir>
#include <QScopeGuard>


#include <atomic>
#include <memory>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A job runs through OpenPrinterOutput, SendPrinterData, ClosePrinterPort and
// FlushTempFileToPrinter, with an OutputState carrying it from step to step; some cases let
// FinishPrinterOutput do the last two. The settings row is read afresh for each call through
// tec(), so a case must call setTec before the step that is to see the change.
class tst_outputroad : public QObject {
    Q_OBJECT

    static TecRow tec() { return *ReadTecRow(); }

    // A serial installation whose COM1 is the stand-in.
    struct Serial {
        RoadFixture road;
        PrinterStandIn printer;
        // Returns false with a warning in place of asserting, because QVERIFY leaves with a plain
        // return and cannot be used in a function that returns a value. Callers wrap it in
        // QVERIFY. With checkCom set, opening the output asks the printer for its status first.
        bool start(bool checkCom = false)
        {
            QString why;
            if (!printer.startSerial(&why)) {
                qWarning() << why;
                return false;
            }
            road.device("COM1", printer.programDevice());
            road.setTec("COM1", "300DPI", checkCom, "19200");
            return true;
        }
    };

private slots:
    // The port numbers of an output value, the one choice of its device, as the
    // road and the printer page make it, and the spelling the page stores for it.
    void portNames_data()
    {
        using C = road::PrinterDevice::Connection;
        // In the two number columns 0 means no usable port of that kind. An empty "setting" means
        // the value has no spelling to store.
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("com");
        QTest::addColumn<int>("lpt");
        QTest::addColumn<int>("connection");
        QTest::addColumn<QString>("setting");
        QTest::newRow("COM1") << "COM1" << 1 << 0 << int(C::Serial) << "COM1";
        QTest::newRow("com10 is port 10") << "com10" << 10 << 0 << int(C::Serial) << "COM10";
        // The digits are read as a decimal number, so a leading zero changes nothing: "COM010" is
        // port 10 and is stored as "COM10".
        QTest::newRow("COM010") << "COM010" << 10 << 0 << int(C::Serial) << "COM10";
        QTest::newRow("blanks around COM2") << " COM2 " << 2 << 0 << int(C::Serial) << "COM2";
        // The prefix alone picks the serial device although there is no port number. Opening it is
        // then refused, as serialFailures shows, and does not fall back to the spool file.
        QTest::newRow("COM alone") << "COM" << 0 << 0 << int(C::Serial) << "";
        QTest::newRow("Lpt1") << "Lpt1" << 0 << 1 << int(C::Parallel) << "Lpt1";
        // The stored spelling is the program's own and not what was typed: "Lpt" in mixed case
        // here, "COM" in capitals above.
        QTest::newRow("LPT4 in capitals") << " LPT4 " << 0 << 4 << int(C::Parallel) << "Lpt4";
        // Only ports 1 to 4 exist. A higher number keeps the parallel connection but has port 0,
        // which sends the job to the default printer.
        QTest::newRow("Lpt5") << "Lpt5" << 0 << 0 << int(C::Parallel) << "";
        QTest::newRow("lpt alone") << "lpt" << 0 << 0 << int(C::Parallel) << "";
        QTest::newRow("another name: the spool file") << "PRN" << 0 << 0 << int(C::Parallel) << "";
        QTest::newRow("empty") << "" << 0 << 0 << int(C::Parallel) << "";
        QTest::newRow("Temp.tmp") << "Temp.tmp" << 0 << 0 << int(C::File) << "Temp.tmp";
        QTest::newRow("TEMP.TMP with blanks") << " TEMP.TMP " << 0 << 0 << int(C::File) << "Temp.tmp";
    }
    void portNames()
    {
        QFETCH(QString, output);
        QFETCH(int, com);
        QFETCH(int, lpt);
        QFETCH(int, connection);
        QFETCH(QString, setting);
        QCOMPARE(SerialPortNumber(output), com);
        QCOMPARE(LptPortNumber(output), lpt);
        const road::PrinterDevice& device = road::DeviceFor(output);
        QCOMPARE(int(device.connection()), connection);
        QCOMPARE(device.setting(output), setting);
        // Only the serial port prints as it is sent; only the parallel road hands on.
        QCOMPARE(device.printsAsSent(), connection == int(road::PrinterDevice::Connection::Serial));
        QCOMPARE(device.handsOn(), connection == int(road::PrinterDevice::Connection::Parallel));
    }

    // Commands longer than the output buffer arrive whole and in order, in pieces.
    void serialJobBytes()
    {
        Serial s;
        QVERIFY(s.start());
        // The first command is 18 characters long, so with a buffer of 7 it has to leave in at
        // least three pieces.
        s.road.device("OutBufferSize", "7");
        ScriptedPrompter prompter;
        OutputState out(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(out, tec()));
        // The device opened the serial port and made no spool file.
        QVERIFY(s.printer.programEndHeldOpen());
        QVERIFY(!QFile::exists(s.road.installation.programFolder() + "temp.tmp"));
        const serial::PrinterPort* port = road::SerialPortOf(*out.job);
        QVERIFY(port);
        QCOMPARE(port->commPort(), 1);
        QCOMPARE(port->settings(), QString("19200,N,8,1"));
        // The list holds a line break, a character outside ASCII and an empty command, which must
        // succeed and send nothing.
        QStringList commands{"{D1270,1016,1240|}", "{C|}", "\r\n{RC001;Orient Freight é|}", "", "{XS;I,0003,0000C3100|}"};
        QByteArray expected;
        // Each command is copied on purpose: on the serial road SendPrinterData empties the string
        // it was given, so the expected bytes are taken before the call.
        for (QString c : commands) {
            expected += spool::AnsiBytes(c);
            QVERIFY(SendPrinterData(out, c));
            QVERIFY(c.isEmpty());
        }
        ClosePrinterPort(out);
        QVERIFY(!s.printer.programEndHeldOpen());
        QVERIFY(s.printer.waitForBytes(expected.size(), 20000));
        QCOMPARE(s.printer.received(), expected);
        // A serial job reached the printer while it was being sent, so there is no spool file to
        // hand on.
        QCOMPARE(FlushTempFileToPrinter(out, tec()), HandOffResult::NotNeeded);
        QCOMPARE(prompter.shown().size(), 0);
    }

    // A setting with blanks around its port name still goes to the serial port.
    void blanksAroundTheSerialSetting()
    {
        Serial s;
        QVERIFY(s.start());
        s.road.setTec(" com1 ", "300DPI", false, "19200");
        ScriptedPrompter prompter;
        OutputState out(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(out, tec()));
        QVERIFY(!QFile::exists(s.road.installation.programFolder() + "temp.tmp"));
        QCOMPARE(road::SerialPortOf(*out.job)->commPort(), 1);
        QVERIFY(s.printer.programEndHeldOpen());
        ClosePrinterPort(out);
        QVERIFY(!s.printer.programEndHeldOpen());
    }

    // The status question answered at once, late within the wait, short, or not
    // at all; each poll judges only its own answer.
    void readiness_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("ready");
        QTest::newRow("answered") << int(PrinterStandIn::Mode::Answer) << 0 << true;
        // The two delays lie on either side of the program's wait: an answer after 60 still
        // counts, one after 400 does not.
        QTest::newRow("answered late") << int(PrinterStandIn::Mode::Slow) << 60 << true;
        QTest::newRow("answered too late") << int(PrinterStandIn::Mode::Slow) << 400 << false;
        QTest::newRow("short answers") << int(PrinterStandIn::Mode::Short) << 0 << false;
        QTest::newRow("silent") << int(PrinterStandIn::Mode::Silent) << 0 << false;
    }
    void readiness()
    {
        OutputState out(labels::ProgramTalk());
        QFETCH(int, mode);
        QFETCH(int, delay);
        QFETCH(bool, ready);
        Serial s;
        QVERIFY(s.start(true));
        s.printer.setMode(PrinterStandIn::Mode(mode), delay);
        ScriptedPrompter prompter;
        // Yes asks the printer a second time and No gives up, so a printer that is not ready is
        // asked twice and one that is ready only once.
        if (!ready) prompter.expect("The Printer Not Ready,Are You Retry? ", ui::Answer::Yes)
                        .expect("The Printer Not Ready,Are You Retry? ", ui::Answer::No);
        QCOMPARE(OpenPrinterOutput(out, tec()), ready);
        QVERIFY(prompter.done());
        // A refused open must not keep the port: the program's end is open afterwards only if the
        // printer was ready.
        QCOMPARE(s.printer.programEndHeldOpen(), ready);
        QTRY_COMPARE_WITH_TIMEOUT(s.printer.statusQuestions(), ready ? 1 : 2, 20000);
        if (!ready) {
            QCOMPARE(prompter.shown()[0].buttons, ui::Buttons::YesNo);
            QCOMPARE(prompter.shown()[0].icon, ui::Icon::Question);
        }
        ClosePrinterPort(out);
    }

    // Yes after a silent poll asks again, and a printer that has woken up is ready.
    void retryFindsThePrinter()
    {
        OutputState out(labels::ProgramTalk());
        Serial s;
        QVERIFY(s.start(true));
        s.printer.setMode(PrinterStandIn::Mode::Silent);
        int asked = 0;
        // A ScriptedPrompter only gives answers; here the printer also has to wake up while the
        // question is showing, so the case sets a prompter of its own.
        auto old = ui::setPrompter([&](const ui::Box& b) {
            ++asked;
            // The lambda has to return an answer, which rules out QVERIFY; qFail records the
            // failure and lets the call go on.
            if (b.text != "The Printer Not Ready,Are You Retry? ") QTest::qFail("unexpected box", __FILE__, __LINE__);
            s.printer.setMode(PrinterStandIn::Mode::Answer);
            return ui::Answer::Yes;
        });
        QVERIFY(OpenPrinterOutput(out, tec()));
        ui::setPrompter(old);
        QCOMPARE(asked, 1);
        // The first question met silence, the second, after Yes, was answered.
        QCOMPARE(s.printer.statusQuestions(), 2);
        ClosePrinterPort(out);
    }

    // The printer's port goes away while the not-ready question is shown: Yes opens
    // it afresh, a port still gone is named with its device, and once it is back
    // the next Yes finds the printer and the job prints.
    void retryOpensThePortAfresh()
    {
        OutputState out(labels::ProgramTalk());
        Serial s;
        QVERIFY(s.start(true));
        s.printer.setMode(PrinterStandIn::Mode::Silent);
        int asked = 0;
        bool back = false;
        QStringList told;
        // The course is: a silent poll, question 1, during which the port vanishes, Yes, a failed
        // reopening told in one box, question 2, during which the port comes back, Yes, and a poll
        // that is answered. That makes two questions and one message.
        auto old = ui::setPrompter([&](const ui::Box& b) {
            if (b.text != "The Printer Not Ready,Are You Retry? ") {
                told << b.text;
                return ui::Answer::Ok;
            }
            ++asked;
            if (asked == 1) s.printer.vanish();  // the cable is pulled while the question shows
            if (asked == 2) {
                back = s.printer.comeBack();
                s.printer.setMode(PrinterStandIn::Mode::Answer);
            }
            // The limit ends the case should the printer never be found: a fourth question would
            // be answered with No in place of looping for ever.
            return asked <= 3 ? ui::Answer::Yes : ui::Answer::No;
        });
        // The result is kept in a variable so that the old prompter is back before a failing check
        // can leave the case; the lambda refers to locals that would then be gone.
        const bool opened = OpenPrinterOutput(out, tec());
        ui::setPrompter(old);
        QVERIFY(back);
        QVERIFY(opened);
        QCOMPARE(asked, 2);
        QCOMPARE(told.size(), 1);
        // The message gives both the port name and the mapped device, followed by the reason.
        QVERIFY2(told[0].startsWith("COM1 at " + s.printer.programDevice() + ": "), qPrintable(told[0]));
        QString c = "{C|}{XS;I,0001,0000C3100|}";
        QVERIFY(SendPrinterData(out, c));
        ClosePrinterPort(out);
        QVERIFY(s.printer.waitForBytes(32, 20000));
        // The comparison uses printed() and not received(), because status questions travelled
        // over the same line.
        QCOMPARE(s.printer.printed(), QByteArray("{C|}{XS;I,0001,0000C3100|}"));
    }

    void serialFailures()
    {
        OutputState out(labels::ProgramTalk());
        RoadFixture road;
        // COM2 is mapped to a path at which no device exists, so the refusal has to name that
        // path.
        road.device("COM2", road.installation.path("no-such-tty"));
        road.setTec("COM2");
        {
            // The block ends the first prompter before a second one with its own expectations
            // takes over.
            ScriptedPrompter prompter;
            prompter.expect("no-such-tty");
            QVERIFY(!OpenPrinterOutput(out, tec()));
            QVERIFY(prompter.done());
        }
        // A refused open leaves no job behind, and it must not turn to the spool file in place of
        // the port.
        QVERIFY(!out.job);
        QVERIFY(!QFile::exists(road.installation.programFolder() + "temp.tmp"));
        // "COM" has no digits and so gives port number 0, which is refused as a number before a
        // device comes into question.
        road.setTec("COM");
        ScriptedPrompter prompter;
        prompter.expect("Invalid port number");
        QVERIFY(!OpenPrinterOutput(out, tec()));
    }

    // A line that stops draining ends the send at the bound with one message.
    void stalledLine()
    {
        OutputState out(labels::ProgramTalk());
        Serial s;
        QVERIFY(s.start());
        s.printer.setMode(PrinterStandIn::Mode::Stalled);
        s.road.device("OutBufferSize", "4096");
        s.road.setTec("COM1", "300DPI", false, "115200");
        ScriptedPrompter prompter;
        QVERIFY(OpenPrinterOutput(out, tec()));
        prompter.expect("The printer port stopped taking data");
        // 1,048,576 characters are far more than the output buffer of 4096 and what a
        // pseudo-terminal holds, so the send is bound to stall.
        QString big(1 << 20, 'x');
        QVERIFY(!SendPrinterData(out, big));
        QVERIFY(prompter.done());
        // The failed send leaves the job to the caller, who still has to close it; the port must
        // be free after that.
        ClosePrinterPort(out);
        QVERIFY(!s.printer.programEndHeldOpen());
    }

    // The spool file is emptied at the start and holds exactly the bytes sent; the
    // file alone stays where it is, a parallel port's copy goes to its device.
    void spoolKinds_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("port");  // the parallel port that gets the copy, 0 = none
        QTest::newRow("Temp.tmp") << "Temp.tmp" << 0;
        QTest::newRow("temp.tmp with blanks") << " temp.tmp " << 0;
        QTest::newRow("Lpt1") << "Lpt1" << 1;
        QTest::newRow("LPT2 in capitals") << "LPT2" << 2;
    }
    void spoolKinds()
    {
        OutputState out(labels::ProgramTalk());
        QFETCH(QString, output);
        QFETCH(int, port);
        RoadFixture road;
        // Both ports get a device in every row, so that bytes sent to the wrong one are noticed.
        const QString lp1 = road.lptFile(1), lp2 = road.lptFile(2);
        road.setTec(output);
        road.setAskPort(false);
        // An earlier job is left in the file. If the open did not empty it, the old command would
        // be printed in front of the new ones.
        QFile old(road.installation.programFolder() + "temp.tmp");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("{OLD JOB|}");
        old.close();
        ScriptedPrompter prompter;
        QVERIFY(OpenPrinterOutput(out, tec()));
        // The third string stays null: sending it must succeed and add nothing to the file.
        QString a = "{C|}", b = "\r\n{RC001;Kg é|}", none;
        QVERIFY(SendPrinterData(out, a));
        QVERIFY(SendPrinterData(out, none));
        QVERIFY(SendPrinterData(out, b));
        // On the spool road the caller's string keeps its text, whereas on the serial road it is
        // emptied.
        QCOMPARE(a, QString("{C|}"));
        ClosePrinterPort(out);
        // The file holds one byte per character, so é is the single byte E9 and not its two bytes
        // in UTF-8.
        QCOMPARE(road.spool(), QByteArray("{C|}\r\n{RC001;Kg \xe9|}"));
        QVERIFY(!road.spoolHeldOpen());
        // Closing a job that is already closed must do no harm, since the hand-off that follows
        // still needs the finished file.
        ClosePrinterPort(out);
        QCOMPARE(FlushTempFileToPrinter(out, tec()), port ? HandOffResult::HandedOn : HandOffResult::NotNeeded);
        // The spool file is read again here, after the hand-off, so it must still be there with
        // its full content.
        QCOMPARE(road.fileBytes(lp1), port == 1 ? road.spool() : QByteArray());
        QCOMPARE(road.fileBytes(lp2), port == 2 ? road.spool() : QByteArray());
    }

    // A port's device is never a file: what [DEVICES] names that is no device for
    // the port, or that lies in the database folder, is refused and named before a
    // byte is written, and what stands there keeps its bytes.
    void deviceNeverAFile_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("what");  // how the refusal names it
        QTest::newRow("LPT1: a 0600 file of another account") << "LPT1" << "other" << "a regular file, not a printer device";
        QTest::newRow("LPT1: a root-only 0600 file") << "LPT1" << "root" << "a regular file, not a printer device";
        QTest::newRow("LPT1: a folder") << "LPT1" << "folder" << "a folder, not a printer device";
        QTest::newRow("LPT1: a link elsewhere to a file") << "LPT1" << "link" << "a regular file, not a printer device";
        QTest::newRow("LPT1: a link in the database folder to a file") << "LPT1" << "datalink" << "a regular file in the database folder";
        QTest::newRow("LPT1: a link in the database folder to a pty") << "LPT1" << "datapty" << "a character device in the database folder";
        QTest::newRow("LPT1: a read pipe in the database folder") << "LPT1" << "datapipe" << "a named pipe in the database folder";
        QTest::newRow("PRN: a root-only 0600 file") << "PRN" << "root" << "a regular file, not a printer device";
        QTest::newRow("COM1: a root-only 0600 file") << "COM1" << "root" << "a regular file, not a serial port";
        QTest::newRow("COM1: a read pipe") << "COM1" << "pipe" << "a named pipe, not a serial port";
        QTest::newRow("COM1: a link in the database folder to a pty") << "COM1" << "datapty" << "a character device in the database folder";
    }
    void deviceNeverAFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, plant);
        QFETCH(QString, what);
        RoadFixture road;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        const QString data = road.installation.databaseFolder();
        const QString secret = road.installation.path("secret.txt");
        const QByteArray held("private, not a label\n");
        {
            QFile f(secret);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(held);
        }
        const QByteArray file = QFile::encodeName(secret);
        QCOMPARE(::chmod(file.constData(), 0600), 0);
        if (plant == "other" && ::chown(file.constData(), 65534, 65534) != 0)
            QSKIP("giving a file to another account takes the super-user");
        // The pipe has a reader that keeps what arrives, so bytes written to it against the rule
        // would show at the end.
        std::unique_ptr<PipePrinter> pipe;
        QString device = secret;
        // Makes the link and takes it as the device to be refused. A failed comparison in here
        // leaves only the lambda, not the case.
        const auto link = [&](const QString& at, const QString& to) {
            device = at;
            QCOMPARE(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
        };
        if (plant == "folder") {
            device = road.installation.path("a-folder");
            QVERIFY(QDir().mkpath(device));
        } else if (plant == "link") {
            // The refusal describes what a link leads to and not the link, so this row expects "a
            // regular file".
            link(road.installation.path("elsewhere-lp0"), secret);
        } else if (plant == "datalink") {
            link(data + "lp0", secret);
        } else if (plant == "datapty") {
            // The target is a device that would do for printing, but the name lies in the database
            // folder, and that alone is enough to refuse it.
            link(data + "ttyS0", printer.programDevice());
        } else if (plant == "datapipe" || plant == "pipe") {
            device = plant == "pipe" ? road.installation.path("lp-pipe") : data + "lp0";
            pipe = std::make_unique<PipePrinter>(device);
        }
        // The times of the last change are kept as well as the content, so a write that leaves the
        // same bytes is also noticed.
        struct stat before {};
        QCOMPARE(::stat(file.constData(), &before), 0);
        road.device(port, device);
        // There is no output value for PRN; "lpt" without a number leads to the default printer,
        // which is looked up under that name.
        road.setTec(port == "LPT1" ? "Lpt1" : port == "COM1" ? "COM1" : "lpt");
        ScriptedPrompter prompter;
        prompter.expect(port + " at " + device);
        OutputState out(labels::ProgramTalk());
        // The roads refuse at different points. A serial device is needed at once, so the open
        // fails; the parallel road first writes the spool file, so open and send succeed and only
        // the hand-off reports Failed.
        if (port == "COM1") {
            QVERIFY(!OpenPrinterOutput(out, tec()));
        } else {
            QVERIFY(OpenPrinterOutput(out, tec()));
            QString c = "{C|}{XS;I,0001,0000C3100|}";
            QVERIFY(SendPrinterData(out, c));
            QCOMPARE(FinishPrinterOutput(out, tec()), HandOffResult::Failed);
        }
        QVERIFY(prompter.done());
        // value(0) gives an empty box if none was shown, so the checks below fail with a message
        // in place of reading past the list.
        const QString told = prompter.shown().value(0).text;
        QVERIFY2(told.contains(" is " + what), qPrintable(told));
        QVERIFY2(told.contains("Set " + port + " in the [DEVICES] section of Zorvic.ini in "
                               + QDir::cleanPath(road.installation.programFolder()) + " to the printer's device."),
                 qPrintable(told));
        // Nothing was written anywhere.
        QCOMPARE(road.fileBytes(secret), held);
        struct stat after {};
        QCOMPARE(::stat(file.constData(), &after), 0);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        if (pipe) QCOMPARE(pipe->received(), QByteArray());
        QCOMPARE(printer.received(), QByteArray());
    }

    // A link to the printer's pseudo-terminal, as the names under /dev/serial/by-id
    // are, prints on the serial road and through a parallel port's hand-off.
    void linkToAPtyPrints_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("COM1") << "COM1";
        QTest::newRow("LPT1") << "LPT1";
    }
    void linkToAPtyPrints()
    {
        QFETCH(QString, port);
        Serial s;
        QVERIFY(s.start());
        const QString byId = s.road.installation.path("serial/by-id/");
        QVERIFY(QDir().mkpath(byId));
        const QString link = byId + "usb-TEC_B-SX4-if00-port0";
        QCOMPARE(::symlink(QFile::encodeName(s.printer.programDevice()).constData(), QFile::encodeName(link).constData()), 0);
        s.road.device(port, link);
        s.road.setTec(port == "COM1" ? "COM1" : "Lpt1", "300DPI", false, "19200");
        ScriptedPrompter prompter;
        OutputState out(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(out, tec()));
        QString c = "{C|}{XS;I,0001,0000C3100|}";
        QVERIFY(SendPrinterData(out, c));
        // FinishPrinterOutput serves both roads: the serial job has already been sent and needs
        // nothing more, while the parallel one is handed on from the spool file.
        QCOMPARE(FinishPrinterOutput(out, tec()), port == "COM1" ? HandOffResult::NotNeeded : HandOffResult::HandedOn);
        // The job is 26 bytes long, 4 for the first command and 22 for the second.
        QVERIFY(s.printer.waitForBytes(26, 20000));
        QCOMPARE(s.printer.received(), QByteArray("{C|}{XS;I,0001,0000C3100|}"));
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('|')));
    }

    // A network printer that stops part way: one that takes the connection and
    // never reads bounds the hand-off by its wait, one that reads a little of the
    // job and resets the connection ends it at once. Bytes went out either way, so
    // the labels are in doubt, never "not sent".
    void networkPrinterStopsPartWay_data()
    {
        QTest::addColumn<bool>("breaksOff");
        QTest::newRow("never reads") << false;
        QTest::newRow("breaks the connection off") << true;
    }
    void networkPrinterStopsPartWay()
    {
        QFETCH(bool, breaksOff);
        OutputState out(labels::ProgramTalk());
        RoadFixture road;
        // For the printer that never reads, the short wait is what ends the hand-off, and the
        // message rounds 300 ms up to 1 second. For the one that breaks off, the wait is long, so
        // that a prompt end can only come from the reset.
        road.device("HandOffWaitMs", breaksOff ? "20000" : "300");
        // Its small buffer fills unless it reads.
        quint16 port = 0;
        const int listener = ListenOnLoopback(4, &port, 4096);
        QVERIFY(listener >= 0);
        // The reader thread adds to this count while the test thread reads it, hence the atomic.
        std::atomic<qint64> got{0};
        std::thread printer;
        // The row that never reads starts no thread and accepts nothing: the system completes the
        // connection for a listening socket by itself, and bytes pile up until the buffers are
        // full.
        if (breaksOff)
            printer = std::thread([listener, &got] {
                const int c = ::accept(listener, nullptr, nullptr);
                if (c < 0) return;
                // A program that stopped sending (the test failed on the way) ends this
                // reader too, in place of holding the test's end for ever.
                const timeval bound{20, 0};
                ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
                char buffer[1024];
                // At least 1000 bytes are read before the connection ends, so part of the job is
                // sure to have gone out.
                while (got < 1000) {
                    const ssize_t n = ::read(c, buffer, sizeof buffer);
                    if (n <= 0) break;
                    got += n;
                }
                // Lingering switched on with a time of zero makes close() drop the connection with
                // a reset in place of an orderly end.
                const linger reset{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(c);
            });
        // Set up before the first check that could leave the case, because destroying a thread
        // that is still joinable ends the whole program. The shutdown wakes a reader that is still
        // waiting in accept, so the join returns, and the listener is closed only when no thread
        // uses it.
        const auto closed = qScopeGuard([&] {
            ::shutdown(listener, SHUT_RDWR);
            if (printer.joinable()) printer.join();
            ::close(listener);
        });
        const QString setting = QString("socket://127.0.0.1:%1").arg(port);
        road.device("LPT1", setting);
        road.setTec("Lpt1");
        QVERIFY(OpenPrinterOutput(out, tec()));
        QString big(1 << 20, 'x');
        // Succeeds whatever the printer does, because on the parallel road it only fills the spool
        // file; the connection is made during FinishPrinterOutput.
        QVERIFY(SendPrinterData(out, big));
        ScriptedPrompter prompter;
        prompter.expect(breaksOff ? "LPT1 at " + setting + ": the connection to the printer 127.0.0.1, port "
                                        + QString::number(port) + ", broke off"
                                  : "The printer at Lpt1 (" + setting + ") took no data for 1 seconds");
        // InDoubt and not Failed: the printer may have taken some labels, so the caller must not
        // report the job as unsent.
        QCOMPARE(FinishPrinterOutput(out, tec()), HandOffResult::InDoubt);
        QVERIFY(prompter.done());
        QVERIFY(!breaksOff || got >= 1000);
        QVERIFY(prompter.shown()[0].text.endsWith("Nothing more of it is sent."));
    }

    void sendWithoutOutput()
    {
        RoadFixture road;
        ScriptedPrompter prompter;
        prompter.expect("File not open");
        // No output was opened for this state, so the send has to refuse with a message in place
        // of writing anywhere.
        OutputState out(labels::ProgramTalk());
        QString text = "{C|}";
        QVERIFY(!SendPrinterData(out, text));
    }

    // Which device the spool file goes to, by the output value and the picker.
    void handOff_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("choice");  // picker answer: 0 = Cancel
        QTest::addColumn<int>("device");  // port that gets the bytes, 0 = none
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("notice");  // form A
        QTest::newRow("Lpt1") << "Lpt1" << false << -1 << 1 << int(HandOffResult::HandedOn) << "DATA SEND TO Lpt1";
        // The notice repeats the setting as it was typed, in capitals, while a port chosen in the
        // picker is shown in the picker's spelling, as in the next row.
        QTest::newRow("LPT2 in capitals") << "LPT2" << false << -1 << 2 << int(HandOffResult::HandedOn) << "DATA SEND TO LPT2";
        // The picker's choice overrides the setting: Lpt3 gets the bytes and Lpt1 stays empty. A
        // choice of -1 in the other rows means that the picker must not appear.
        QTest::newRow("asked, Lpt3 chosen") << "Lpt1" << true << 3 << 3 << int(HandOffResult::HandedOn) << "DATA SEND TO Lpt3";
        QTest::newRow("asked, cancelled") << "Lpt1" << true << 0 << 0 << int(HandOffResult::Cancelled) << "";
        QTest::newRow("file output asks nothing") << "Temp.tmp" << true << -1 << 0 << int(HandOffResult::NotNeeded) << "DATA SEND TO Temp.tmp";
        // Only this exact spelling suppresses the notice; the row above with "Temp.tmp" still gets
        // one. Both leave the job in the file.
        QTest::newRow("exactly temp.tmp") << "temp.tmp" << false << -1 << 0 << int(HandOffResult::NotNeeded) << "";
    }
    void handOff()
    {
        QFETCH(QString, output);
        QFETCH(bool, ask);
        QFETCH(int, choice);
        QFETCH(int, device);
        QFETCH(int, result);
        QFETCH(QString, notice);
        RoadFixture road;
        // Five places, so that the port number is the index; place 0 stays unused.
        QString devices[5];
        for (int n = 1; n <= 4; ++n) devices[n] = road.lptFile(n);
        road.setTec(output);
        road.setAskPort(ask);
        // For 0 the fixture's own answer is left in place, which these rows expect to be Cancel.
        if (choice > 0) road.pickPort = RoadFixture::choose(choice);
        ScriptedPrompter prompter;
        OutputState out(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(out, tec()));
        QString c = "{C|}{XS;I,0001,0000C3100|}";
        QVERIFY(SendPrinterData(out, c));
        ClosePrinterPort(out);
        QCOMPARE(int(FlushTempFileToPrinter(out, tec())), result);
        QCOMPARE(road.pickerShown, choice >= 0 ? 1 : 0);
        // All four ports are checked, so a copy that also went to a second port fails.
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(road.fileBytes(devices[n]), n == device ? QByteArray("{C|}{XS;I,0001,0000C3100|}") : QByteArray());
        // The spool file stays as it was after every outcome, a cancelled hand-off included.
        QCOMPARE(road.spool(), QByteArray("{C|}{XS;I,0001,0000C3100|}"));
        // A missing notice becomes an empty string, which is how the rows write "no notice".
        QCOMPARE(SentNoticeText(NoticeForm::A, tec(), out).value_or(QString()), notice);
        ShowSentNotice(NoticeForm::A, tec(), out);
        QCOMPARE(road.notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QVERIFY(!windows::find("frmSelLpt"));
    }

    // A port chosen during a sheet run answers the later questions; closing the
    // picker is a cancel.
    void rememberedPortAndClosedPicker()
    {
        OutputState out(labels::ProgramTalk());
        RoadFixture road;
        const QString lp2 = road.lptFile(2);
        road.setTec("Lpt1");
        road.setAskPort(true);
        road.pickPort = RoadFixture::choose(2);
        ScriptedPrompter prompter;
        QVERIFY(OpenPrinterOutput(out, tec()));
        ClosePrinterPort(out);
        // Empty at first, so the first hand-off shows the picker and stores its choice here. When
        // it is filled, the next hand-off takes it as the answer.
        QString runPort;
        QCOMPARE(FlushTempFileToPrinter(out, tec(), {}, &runPort), HandOffResult::HandedOn);
        QCOMPARE(runPort, QString("Lpt2"));
        // Each row of a sheet has a job state of its own, so only runPort can carry the choice
        // over; the new state still learns the port, which the notice needs.
        OutputState nextRow(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(nextRow, tec()));
        ClosePrinterPort(nextRow);
        QCOMPARE(FlushTempFileToPrinter(nextRow, tec(), {}, &runPort), HandOffResult::HandedOn);
        QCOMPARE(nextRow.SelectedLptPort, QString("Lpt2"));
        QCOMPARE(road.pickerShown, 1);
        road.pickPort = [](frmSelLpt* d) { d->close(); };
        // No run port is passed this time, so the question is asked again, and the earlier choice
        // must not be used in its place.
        OutputState later(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(later, tec()));
        ClosePrinterPort(later);
        QCOMPARE(FlushTempFileToPrinter(later, tec()), HandOffResult::Cancelled);
        QVERIFY(later.LptSelectCancelled);
        QVERIFY(later.SelectedLptPort.isEmpty());
    }

    void pickerOpensOnLpt1()
    {
        RoadFixture road;
        frmSelLpt d;
        // The dialog is never shown: clicks work on the hidden buttons, and the choice is taken
        // over when OK is pressed.
        QCOMPARE(d.windowTitle(), QString("Select Lpt Port"));
        QVERIFY(d.Optlpt1->isChecked());
        QCOMPARE(d.Optlpt4->text(), QString("Lpt4"));
        d.Optlpt4->click();
        d.cmdOK->click();
        QCOMPARE(d.SelectedLptPort, QString("Lpt4"));
        QVERIFY(!d.LptSelectCancelled);
    }

    void refusedHandOff()
    {
        OutputState out(labels::ProgramTalk());
        RoadFixture road;
        // The path does not exist. The message must carry the system's reason, and the attempt
        // must not create a file there, as the last check shows.
        road.device("LPT1", road.installation.path("no-such-lp"));
        road.setTec("Lpt1");
        QVERIFY(OpenPrinterOutput(out, tec()));
        ClosePrinterPort(out);
        ScriptedPrompter prompter;
        prompter.expect("no-such-lp: No such file or directory");
        QCOMPARE(FlushTempFileToPrinter(out, tec()), HandOffResult::Failed);
        QVERIFY(prompter.done());
        QVERIFY(!QFile::exists(road.installation.path("no-such-lp")));
    }

    // "lpt" alone, or a port that is not one of the four, goes to the default
    // printer: a raw job on the default CUPS queue, or where PRN names one, a
    // network printer or a CUPS queue, as a parallel port does.
    void defaultPrinter_data()
    {
        QTest::addColumn<QString>("prn");
        QTest::newRow("default CUPS queue") << "";
        QTest::newRow("network printer") << "socket";
        QTest::newRow("CUPS queue") << "cups";
    }
    void defaultPrinter()
    {
        QFETCH(QString, prn);
        OutputState out(labels::ProgramTalk());
        RoadFixture road;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSocket(&why), qPrintable(why));
        CupsDaemon cups;
        if (prn.isEmpty() && !cups.start(printer.socketPort(), "tec", &why)) QSKIP(qPrintable("no CUPS here: " + why));
        if (prn == "cups" && !(cups.startDaemon(&why) && cups.addRawQueue("TEC_RAW", printer.socketPort(), &why)))
            QSKIP(qPrintable("no CUPS here: " + why));
        if (prn == "cups") road.device("PRN", "cups:TEC_RAW");
        if (prn == "socket") road.device("PRN", QString("socket://127.0.0.1:%1").arg(printer.socketPort()));
        road.setTec("lpt");
        QVERIFY(OpenPrinterOutput(out, tec()));
        QString c = "{D0508,1016,0478|}{C|}\r\n{RC001;160 1234 5675|}{XS;I,0010,0000C3100|}";
        QVERIFY(SendPrinterData(out, c));
        ClosePrinterPort(out);
        ScriptedPrompter prompter;
        QCOMPARE(FlushTempFileToPrinter(out, tec()), HandOffResult::HandedOn);
        // The hand-off may return before the printer has the job, above all through a CUPS queue,
        // so the case waits for it.
        QVERIFY(printer.waitForJobs(1, 20000));
        // The string can still be used as the expected value because the spool road did not empty
        // it. The bytes must arrive exactly as sent, with nothing added by a filter or a banner
        // page.
        QCOMPARE(printer.received(), spool::AnsiBytes(c));
        QCOMPARE(printer.received(), road.spool());
        QCOMPARE(SentNoticeText(NoticeForm::B, tec(), out), std::optional<QString>("DATA SEND TO lpt"));
    }

    void noticeForms()
    {
        RoadFixture road;
        // Form B takes the port from the setting with the blanks removed; form A takes the port
        // that was chosen.
        road.setTec(" Lpt1 ");
        OutputState out(labels::ProgramTalk());
        QVERIFY(OpenPrinterOutput(out, tec()));
        ClosePrinterPort(out);
        // Set by hand, as the hand-off would do after the picker, so the two forms can be compared
        // without showing it.
        out.SelectedLptPort = "Lpt3";
        QCOMPARE(SentNoticeText(NoticeForm::A, tec(), out), std::optional<QString>("DATA SEND TO Lpt3"));
        QCOMPARE(SentNoticeText(NoticeForm::B, tec(), out), std::optional<QString>("DATA SEND TO Lpt1"));
        // A cancel silences form A alone; form B does not look at the picker's outcome.
        out.LptSelectCancelled = true;
        QVERIFY(!SentNoticeText(NoticeForm::A, tec(), out));
        QCOMPARE(SentNoticeText(NoticeForm::B, tec(), out), std::optional<QString>("DATA SEND TO Lpt1"));
        QCOMPARE(GetWindowsPlatform(), QString("Unknow"));
    }

    // The notice closes itself five ticks after it appears.
    void noticeClosesItself()
    {
        FrmMsgbox box;
        QCOMPARE(box.windowTitle(), QString("Kelvane"));
        QCOMPARE(box.LblMsgbox->text(), QString("print ..."));
        QCOMPARE(box.timMsgbox->interval(), 30);
        box.show();
        QCOMPARE(box.ticks(), 1);
        // Showing the box counts as tick 1 and these four make 5, at which it is still visible;
        // the next one closes it with Accepted. Firing the signal by hand keeps the count exact,
        // with no waiting on the 30 ms interval.
        for (int i = 0; i < 4; ++i) QMetaObject::invokeMethod(box.timMsgbox, "timeout");
        QVERIFY(box.isVisible());
        QMetaObject::invokeMethod(box.timMsgbox, "timeout");
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_outputroad)
#include "tst_outputroad.moc"
