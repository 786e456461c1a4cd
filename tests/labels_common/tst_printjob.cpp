// The shared print job end to end: the template of the configured resolution
// expanded, sent on the configured road, handed on and announced, and every way
// it can end early without a record.
#include "CommandRecorder.h"
#include "CupsDaemon.h"
#include "LoopbackListener.h"
#include "MasterPiecesJob.h"
#include "PrinterStandIn.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "StallingPrinter.h"
#include "TecStream.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/EngineTestSeams.h"
#include "labels/common/engine/PrintJob.h"
#include "tests/support/ShownRuns.h"
#include "platform/serial/SerialPort.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace labels;

Q_DECLARE_METATYPE(labels::PrintEnd)

namespace {

const char* Template300 =
    "{D1270,1016,1240|}\r\n{C|}\r\n{AY;@DENSITY|}\r\n"
    "{PC001;0100,0200,1,1,A,00,B|}\r\n{RC001;@DEST|}\r\n"
    "{PC002;0100,0300,1,1,A,00,B|}\r\n{RC002;@HAWBNO|}\r\n{XS;I,@PQTY|}\r\nend of template";
const char* Expected300 =
    "{D1270,1016,1240|}\r\n{C|}{AY;+05,0|}"
    "\r\n{PC001;0100,0200,1,1,A,00,B|}\r\n{RC001;Hkg|}"
    "\r\n{PC002;0100,0300,1,1,A,00,B|}\r\n{RC002;KVR-12345|}{XS;I,0003,0000C3200|}";

Catalogue catalogue()
{
    return {{"@DENSITY", {Effect::density()}},
            {"@HAWBNO", {Effect::fill("hawb")}},
            {"@DEST", {Effect::fill("dest")}},
            {"@PQTY", {Effect::issue("pqty")}}};
}

const QString Mawb = "16012345675";

PrintJob job(PrintRoutine routine = PrintRoutine::MasterNoralPrint)
{
    PrintJob j;
    j.profile = RoutineProfile(routine);
    for (PrintPass& p : j.profile.passes) p.catalogue = catalogue();
    j.values.set("dest", "Hkg").set("hawb", "KVR-12345").set("pqty", "3");
    return j;
}

struct Road : RoadFixture {
    Road()
    {
        setTemplate("master", Template300);
        setTemplate("master200", "{C|}{RC001;200 @DEST|}{XS;I,@PQTY|}");
        setTemplate("house45", Template300);
    }
};

}  // namespace

class tst_printjob : public QObject {
    Q_OBJECT
private slots:
    // The spool file holds the exact stream; with a parallel port it reaches the
    // mapped device and the notice names the port.
    void spoolAndParallel_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("notice");
        QTest::newRow("file") << "Temp.tmp" << "DATA SEND TO Temp.tmp";
        QTest::newRow("exactly temp.tmp") << "temp.tmp" << "";
        QTest::newRow("parallel port") << "Lpt2" << "DATA SEND TO Lpt2";
    }
    void spoolAndParallel()
    {
        QFETCH(QString, output);
        QFETCH(QString, notice);
        Road road;
        const QString lp = road.lptFile(2);
        road.setTec(output, " 300dpi ");
        ScriptedPrompter prompter;
        PrintJob j = job();
        int afterNotice = 0;
        j.profile.afterNotice = [&] { afterNotice += road.notices.size(); };
        RoadOutput out;
        QCOMPARE(shown::Job(j, out), PrintEnd::Printed);
        QCOMPARE(afterNotice, notice.isEmpty() ? 0 : 1);
        QCOMPARE(road.spool(), QByteArray(Expected300));
        TEC_VERIFY_STREAM(road.spool());
        QCOMPARE(road.fileBytes(lp), output == "Lpt2" ? QByteArray(Expected300) : QByteArray());
        QCOMPARE(road.notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        // The job's device closed the spool file it wrote.
        QVERIFY(!road.spoolHeldOpen());
    }

    void resolutionChoosesThePass()
    {
        Road road;
        road.setTec("Temp.tmp", "200DPI");
        ScriptedPrompter prompter;
        QCOMPARE(shown::Job(job()), PrintEnd::Printed);
        QCOMPARE(road.spool(), QByteArray("{C|}{RC001;200 Hkg|}{XS;I,0003,0000C3200|}"));
    }

    // The serial road: commands longer than the buffer arrive whole and in order;
    // the house routine asks for the status once more after its pass.
    void serialJob()
    {
        Road road;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        road.device("COM3", printer.programDevice());
        road.device("OutBufferSize", "16");
        road.setTec("COM3", "300DPI", true, "115200");
        ScriptedPrompter prompter;
        QCOMPARE(shown::Job(job(PrintRoutine::PrintHouseRow)), PrintEnd::Printed);
        QVERIFY(!printer.programEndHeldOpen());
        QVERIFY(printer.waitForBytes(qsizetype(strlen(Expected300)) + 12, 20000));
        QCOMPARE(printer.printed(), QByteArray(Expected300));
        QCOMPARE(printer.statusQuestions(), 2);
        TEC_VERIFY_STREAM(printer.printed());
        QCOMPARE(road.notices, QStringList{"DATA SEND TO COM3"});
        QVERIFY(!QFile::exists(road.installation.programFolder() + "temp.tmp"));
    }

    // The job on another back-end of the output seam: the expanded commands reach
    // it and nothing reaches the spool file; a refused command ends the job with
    // the output closed and nothing recorded.
    void outputSeam()
    {
        Road road;
        road.setTec("Lpt1", "300DPI");
        ScriptedPrompter prompter;
        CommandRecorder out;
        PrintJob j = job();
        j.history = [] { MainConnection->execute("INSERT INTO PRINTREC (MAWB) VALUES ('16012345675')"); };
        const auto recorded = [&] { return road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(); };
        QCOMPARE(shown::Job(j, out), PrintEnd::Printed);
        QCOMPARE(out.commands.join(QString()), QString(Expected300));
        QCOMPARE(out.steps, (QStringList{"OpenPrinterOutput"}));
        QVERIFY(out.closes >= 1);
        QCOMPARE(recorded(), 1);
        QVERIFY(!QFile::exists(road.installation.programFolder() + "temp.tmp"));

        CommandRecorder refusing;
        refusing.refuseFrom = 2;
        QCOMPARE(shown::Job(j, refusing), PrintEnd::NotPrinted);
        QCOMPARE(refusing.commands.size(), 1);
        QVERIFY(refusing.closes >= 1);
        QCOMPARE(road.notices.size(), 1);
        QCOMPARE(recorded(), 1);
    }

    // The reprint asks before every command of its 300-dpi pass, those that send
    // nothing included, where they stand in the template.
    void reprintAsksBeforeEachCommand_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("every command") << "{C|}{RC001;@DEST|}{XS;I,@PQTY|}"
                                       << QByteArray("{WS|}\r{WS|}\r{C|}{WS|}\r{RC001;Hkg|}{WS|}\r{XS;I,0003,0000C3200|}");
        QTest::newRow("dropped commands too")
            << "{C|}{@GONE|}{RC001;@DEST|}{XS;I,@PQTY|}{@GONE|}"
            << QByteArray("{WS|}\r{WS|}\r{C|}{WS|}\r{WS|}\r{RC001;Hkg|}{WS|}\r{XS;I,0003,0000C3200|}{WS|}\r");
    }
    void reprintAsksBeforeEachCommand()
    {
        QFETCH(QString, tmpl);
        QFETCH(QByteArray, expected);
        Road road;
        road.setTemplate("master165", tmpl);
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        road.device("COM1", printer.programDevice());
        road.setTec("COM1", "300DPI", true, "115200");
        ScriptedPrompter prompter;
        PrintJob j = job(PrintRoutine::Master165RePrint);
        j.profile.passes.first().catalogue.append({"@GONE", {Effect::drop()}});
        QCOMPARE(shown::Job(j), PrintEnd::Printed);
        QVERIFY(printer.waitForBytes(expected.size(), 20000));
        QCOMPARE(printer.received(), expected);
    }

    // The default printer: a raw job through a private CUPS daemon.
    void defaultPrinterThroughCups()
    {
        Road road;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSocket(&why), qPrintable(why));
        CupsDaemon cups;
        if (!cups.start(printer.socketPort(), "tec", &why)) QSKIP(qPrintable("no CUPS here: " + why));
        road.setTec("LPT");
        ScriptedPrompter prompter;
        QCOMPARE(shown::Job(job()), PrintEnd::Printed);
        QVERIFY(printer.waitForJobs(1, 20000));
        QCOMPARE(printer.received(), QByteArray(Expected300));
        QCOMPARE(road.notices, QStringList{"DATA SEND TO LPT"});
    }

    // Every early end: one message (none for a declined question or a cancelled
    // choice), nothing left open, no notice, and the caller records nothing.
    void earlyEnds_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no settings row") << "Temp.tmp" << "300DPI" << "no tec" << NoSettingsMessage();
        QTest::newRow("resolution without a pass") << "Temp.tmp" << "600DPI" << "" << NoPassMessage("600DPI");
        QTest::newRow("resolution without a pass, own message") << "Temp.tmp" << "600DPI" << "own no-pass"
                                                                << "NO SUCH PRINTER";
        QTest::newRow("empty template") << "Temp.tmp" << "300DPI" << "empty" << EmptyTemplateMessage("master");
        QTest::newRow("template without commands") << "Temp.tmp" << "300DPI" << "tail only" << EmptyTemplateMessage("master");
        QTest::newRow("value with |}") << "Temp.tmp" << "300DPI" << "bad value" << CommandCharacterMessage("HKG|}{C");
        QTest::newRow("unfilled placeholder") << "Temp.tmp" << "300DPI" << "unknown placeholder" << UnfilledPlaceholderMessage("master", "@FOO");
        QTest::newRow("quantity above 9999") << "Temp.tmp" << "300DPI" << "big quantity" << QuantityMessage("10000");
        QTest::newRow("missing serial port") << "COM7" << "300DPI" << "" << "ttyS6";
        QTest::newRow("printer not ready, No") << "COM1" << "300DPI" << "silent" << "The Printer Not Ready,Are You Retry? ";
        QTest::newRow("port choice cancelled") << "Lpt1" << "300DPI" << "ask" << "";
        QTest::newRow("device refuses") << "Lpt1" << "300DPI" << "no device" << "no-such-lp";
    }
    void earlyEnds()
    {
        QFETCH(QString, output);
        QFETCH(QString, printer);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Road road;
        road.lptFile(1);
        road.setTec(output, printer, change == "silent", "115200");
        road.device("COM7", "/dev/ttyS6-not-here");
        PrinterStandIn standIn;
        PrintJob j = job();
        if (change == "no tec") road.installation.exec("DELETE FROM TEC");
        if (change == "own no-pass") j.profile.noPassMessage = "NO SUCH PRINTER";
        bool afterNotice = false;
        j.profile.afterNotice = [&] { afterNotice = true; };
        if (change == "empty") road.setTemplate("master", "");
        if (change == "tail only") road.setTemplate("master", "{C}{XS;I,0001");
        if (change == "bad value") j.values.set("dest", "HKG|}{C");
        if (change == "unknown placeholder") road.setTemplate("master", "{C|}{RC001;@foo|}");
        if (change == "big quantity") j.values.set("pqty", "10000");
        if (change == "ask") road.setAskPort(true);
        if (change == "no device") road.device("LPT1", road.installation.path("no-such-lp"));
        if (change == "silent") {
            QString why;
            QVERIFY2(standIn.startSerial(&why), qPrintable(why));
            standIn.setMode(PrinterStandIn::Mode::Silent);
            road.device("COM1", standIn.programDevice());
        }
        ScriptedPrompter prompter;
        if (!message.isEmpty()) prompter.expect(message, ui::Answer::No);
        RoadOutput out;
        QCOMPARE(shown::Job(j, out), PrintEnd::NotPrinted);
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), message.isEmpty() ? 0 : 1);
        QVERIFY(road.notices.isEmpty());
        QVERIFY(!afterNotice);
        QVERIFY(!standIn.programEndHeldOpen());
        QVERIFY(!road.spoolHeldOpen());
        QVERIFY(!PrintJobRunning());
        QVERIFY(standIn.printed().isEmpty());
        const bool opened = change == "ask" || change == "no device";
        QCOMPARE(QFile::exists(road.installation.programFolder() + "temp.tmp"), opened);
    }

    // A job given a talk and no window, on the serial road (the pty stand-in) and
    // the parallel road (the spool file handed to a mapped port): the road's
    // question, the port choice, the progress line and a start that moved go
    // through the talk, the refusals come back in the outcome, and no box comes
    // up. A job that sent nothing records nothing and has no notice.
    void talkWithNoWindow_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("change");
        QTest::addColumn<PrintEnd>("end");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("portChoices");
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QString>("sentTo");  // the port that got the labels; empty: none
        QTest::addColumn<QString>("notice");
        const QStringList none;
        const QString notReady = "The Printer Not Ready,Are You Retry? ";
        const QString moved = StartMovedMessage("waybill " + Mawb, 1, 4);
        const QString locked = PrintHistoryRefusedMessage("database is locked");
        QTest::newRow("serial") << "COM1" << "" << PrintEnd::Printed << none << 0 << QList<qint64>() << none << "COM1"
                                << "DATA SEND TO COM1";
        QTest::newRow("serial, not ready: Yes, then No")
            << "COM1" << "not ready" << PrintEnd::NotPrinted << QStringList{notReady, notReady} << 0 << QList<qint64>()
            << none << "" << "";
        QTest::newRow("serial, start moved") << "COM1" << "printed elsewhere" << PrintEnd::HistoryRefused << none << 0
                                             << QList<qint64>{4} << QStringList{moved} << "" << "";
        QTest::newRow("serial, locked database") << "COM1" << "locked" << PrintEnd::HistoryRefused << none << 0
                                                 << QList<qint64>() << QStringList{locked} << "" << "";
        QTest::newRow("parallel, Lpt3 chosen") << "Lpt1" << "choose 3" << PrintEnd::Printed << none << 1
                                               << QList<qint64>() << none << "Lpt3" << "DATA SEND TO Lpt3";
        QTest::newRow("parallel, choice cancelled") << "Lpt1" << "cancel" << PrintEnd::NotPrinted << none << 1
                                                    << QList<qint64>() << none << "" << "";
        QTest::newRow("parallel, start moved") << "Lpt1" << "printed elsewhere" << PrintEnd::HistoryRefused << none
                                               << 0 << QList<qint64>{4} << QStringList{moved} << "" << "";
        QTest::newRow("parallel, locked database") << "Lpt1" << "locked" << PrintEnd::HistoryRefused << none << 0
                                                   << QList<qint64>() << QStringList{locked} << "" << "";
    }
    void talkWithNoWindow()
    {
        QFETCH(QString, road);
        QFETCH(QString, change);
        QFETCH(PrintEnd, end);
        QFETCH(QStringList, questions);
        QFETCH(int, portChoices);
        QFETCH(QList<qint64>, starts);
        QFETCH(QStringList, problems);
        QFETCH(QString, sentTo);
        QFETCH(QString, notice);
        Road fixture;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        fixture.device("COM1", printer.programDevice());
        QMap<QString, QString> lpt{{"Lpt1", fixture.lptFile(1)}, {"Lpt3", fixture.lptFile(3)}};
        fixture.setTec(road, "300DPI", change == "not ready", "115200");
        if (change == "not ready") printer.setMode(PrinterStandIn::Mode::Silent);
        fixture.setAskPort(change == "choose 3" || change == "cancel");
        RecordingTalk talk;
        talk.answers = {ui::Answer::Yes, ui::Answer::No};
        if (change == "choose 3") talk.ports << QString("Lpt3");
        const auto recorded = [] {
            return MainConnection->scalar("SELECT COALESCE(SUM(SN), 0) FROM PRINTREC WHERE MAWB = ?", {Mawb}).toInt();
        };
        // Another print took pieces 1 to 3 since the window showed start 1.
        if (change == "printed elsewhere") QVERIFY(WritePrintHistory(MasterPiecesJob(Mawb, 1, 3).history));
        const int before = recorded();
        db::ConnectionPtr other;
        if (change == "locked") {
            other = fixture.installation.openMain();
            other->begin();
            MainConnection = db::Connection::open(fixture.installation.databaseFolder() + delivered::MainFile,
                                                  TestInstallation::Key, db::Connection::Mode::OpenExisting, 200);
        }
        PrintJob j = job();
        j.history = MasterPiecesJob(Mawb, 1, 3).history;
        ScriptedPrompter prompter;
        const PrintJobOutcome outcome = labels::RunPrintJob(j, talk);
        if (other) other->rollback();
        QCOMPARE(outcome.status, end);
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(talk.questions, questions);
        QCOMPARE(talk.portChoices, portChoices);
        QCOMPARE(talk.starts, starts);
        QCOMPARE(talk.messages(), QStringList());
        QStringList told;
        for (const Problem& p : outcome.problems) told << p.message;
        QCOMPARE(told, problems);
        QCOMPARE(outcome.notice.value_or(QString()), notice);
        QVERIFY(fixture.notices.isEmpty());
        // What went out, and only there; the progress line names the port.
        if (sentTo == "COM1") QVERIFY(printer.waitForPrinted(qsizetype(strlen(Expected300))));
        QCOMPARE(printer.printed(), sentTo == "COM1" ? QByteArray(Expected300) : QByteArray());
        for (auto it = lpt.cbegin(); it != lpt.cend(); ++it)
            QCOMPARE(fixture.fileBytes(it.value()), it.key() == sentTo ? QByteArray(Expected300) : QByteArray());
        // The line of the print before is cleared as the job opens its output; then
        // the count of what went out is the line left, or nothing.
        QStringList counts = talk.lines;
        counts.removeAll(QString());
        QCOMPARE(counts, sentTo.isEmpty() ? QStringList() : QStringList{"Printed: 3 labels to " + sentTo});
        QCOMPARE(talk.lines.value(talk.lines.size() - 1), sentTo.isEmpty() ? QString() : counts.last());
        QCOMPARE(recorded(), before + (end == PrintEnd::Printed ? 3 : 0));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        QVERIFY(!printer.programEndHeldOpen());
    }

    // A parallel hand-off that waits on a stalled printer, in a run with no window:
    // the talk is told how far the copy is and shows nothing, and its cancel (or
    // the time-out) stops the copy as the printing window's would. What the printer
    // already holds may still print, so the run is recorded and its pieces named.
    void stalledHandOffWithNoWindow_data()
    {
        QTest::addColumn<int>("cancelAt");  // the wait the talk cancels at; 0: never
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled through the talk") << 3 << HandOffCancelledMessage("Lpt1", true);
        QTest::newRow("the printer takes nothing for the wait") << 0 << HandOffStalledMessage("Lpt1", 1, true);
    }
    void stalledHandOffWithNoWindow()
    {
        QFETCH(int, cancelAt);
        QFETCH(QString, message);
        Road fixture;
        // Far more than the pipe holds, so the stalled printer holds the copy up.
        fixture.setTemplate("master", "{C|}{RC001;" + QString(200000, 'X') + "|}{RC002;@DEST|}{XS;I,@PQTY|}");
        fixture.setTec("Lpt1");
        const QString device = fixture.installation.path("lp0-fifo");
        StallingPrinter printer(device, 1000);
        fixture.device("LPT1", device);
        fixture.device("HandOffWaitMs", cancelAt ? "20000" : "300");
        // Records each wait, and whether a printing window showed meanwhile.
        struct Talk final : RecordingTalk {
            bool windowShown = false;
            bool handOffWaits(const QString& port, qint64 taken, qint64 size) override
            {
                for (QWidget* w : QApplication::topLevelWidgets())
                    windowShown = windowShown || (w->objectName() == "frmPrinting" && w->isVisible());
                return RecordingTalk::handOffWaits(port, taken, size);
            }
        } talk;
        talk.cancelAfterWaits = cancelAt;
        PrintJob j = MasterPiecesJob(Mawb, 1, 3);
        ScriptedPrompter prompter;
        const PrintJobOutcome outcome = labels::RunPrintJob(j, talk);
        QCOMPARE(outcome.status, PrintEnd::InDoubt);
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QVERIFY(!talk.windowShown);
        // The waits tell the printing window's lines, the bytes taken never going back.
        const qsizetype whole = fixture.spool().size();
        QVERIFY(whole > 200000);
        QVERIFY(!talk.waits.isEmpty());
        if (cancelAt) QCOMPARE(talk.waits.size(), cancelAt);
        static const QRegularExpression line("^Printing to Lpt1 \\.\\.\\. (\\d+) of (\\d+) bytes taken$");
        qint64 before = 0;
        for (const QString& w : talk.waits) {
            const QRegularExpressionMatch m = line.match(w);
            QVERIFY2(m.hasMatch(), qPrintable(w));
            QCOMPARE(m.captured(2).toLongLong(), qint64(whole));
            QVERIFY(m.captured(1).toLongLong() >= before);
            before = m.captured(1).toLongLong();
        }
        QVERIFY(before < whole);
        QCOMPARE(talk.waitsEnded, 1);
        // Told through the talk as the printing window's end would tell it; the
        // pieces in doubt are named.
        QStringList told = talk.messages();
        for (const Problem& p : outcome.problems) told << p.message;
        QCOMPARE(told.value(0), message);
        QVERIFY2(told.join('\n').contains("may still come out when it is back:\nWaybill " + Mawb + ": pieces 1 to 3"),
                 qPrintable(told.join('\n')));
        QCOMPARE(talk.lines, QStringList{QString()});  // the line of the print before goes; no count follows
        QCOMPARE(MainConnection->scalar("SELECT COALESCE(SUM(SN), 0) FROM PRINTREC WHERE MAWB = ?", {Mawb}).toInt(), 3);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        QCOMPARE(spool::runningTransfers(), 0);
    }

    // A send that fails ends the job at once and closes the port. What the line
    // already carried may print once the printer takes data again, so the run is
    // recorded and its pieces named, and the next print numbers on after them.
    void stalledLineEndsTheJob()
    {
        Road road;
        PrinterStandIn printer;
        QString why;
        QVERIFY2(printer.startSerial(&why), qPrintable(why));
        printer.setMode(PrinterStandIn::Mode::Stalled);
        road.device("COM1", printer.programDevice());
        road.device("OutBufferSize", "4096");
        road.setTemplate("master", "{C|}{RC001;" + QString(1 << 20, 'X') + "|}{XS;I,@PQTY|}");
        road.setTec("COM1", "300DPI", false, "115200");
        ScriptedPrompter prompter;
        prompter.expect("The printer port stopped taking data");
        prompter.expect("may still come out when it is back:\nWaybill 16012345675: pieces 1 to 3 (3 labels");
        QCOMPARE(shown::Job(MasterPiecesJob("16012345675", 1, 3)), PrintEnd::InDoubt);
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        QVERIFY(!printer.programEndHeldOpen());
        QVERIFY(road.notices.isEmpty());
        QCOMPARE(history::NextStartPiece(*MainConnection, "16012345675"), qint64(4));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    // The same on a network printer that takes the connection and never reads: the
    // hand-off ends at its wait, and the run is recorded with its pieces named.
    void networkPrinterThatStopsReading()
    {
        Road road;
        quint16 port = 0;
        const int listener = ListenOnLoopback(4, &port, 4096);
        QVERIFY(listener >= 0);
        road.device("HandOffWaitMs", "300");
        road.device("LPT1", QString("socket://127.0.0.1:%1").arg(port));
        road.setTemplate("master", "{C|}{RC001;" + QString(1 << 20, 'X') + "|}{XS;I,@PQTY|}");
        road.setTec("Lpt1");
        ScriptedPrompter prompter;
        prompter.expect(QString("The printer at Lpt1 (socket://127.0.0.1:%1) took no data for 1 seconds").arg(port));
        prompter.expect("may still come out when it is back:\nWaybill 16012345675: pieces 1 to 3 (3 labels");
        QCOMPARE(shown::Job(MasterPiecesJob("16012345675", 1, 3)), PrintEnd::InDoubt);
        ::close(listener);
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        QVERIFY(road.notices.isEmpty());
        QCOMPARE(history::NextStartPiece(*MainConnection, "16012345675"), qint64(4));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        QCOMPARE(spool::runningTransfers(), 0);
    }

    // One job at a time: a second one started while the first runs is refused,
    // and the first works on the values it was given.
    void oneJobAtATime()
    {
        Road road;
        road.setTec("Temp.tmp");
        PrintJob j = job();
        PrintEnd inner = PrintEnd::Printed;
        j.profile.afterPasses = [&] { inner = shown::Job(job()); };
        ScriptedPrompter prompter;
        prompter.expect(JobRunningMessage());
        QCOMPARE(shown::Job(j), PrintEnd::Printed);
        QCOMPARE(inner, PrintEnd::NotPrinted);
        QCOMPARE(road.spool(), QByteArray(Expected300));
    }

    // A choice of an earlier job never shapes a later one: on the same output, a
    // job sent to Lpt4 and one whose choice was cancelled come before it.
    void portChoiceIsPerJob()
    {
        Road road;
        road.lptFile(4);
        road.setTec("Lpt1");
        road.setAskPort(true);
        RoadOutput out;
        ScriptedPrompter prompter;
        const auto cancel = road.pickPort;
        road.pickPort = RoadFixture::choose(4);
        QCOMPARE(shown::Job(job(), out), PrintEnd::Printed);
        road.pickPort = cancel;
        QCOMPARE(shown::Job(job(), out), PrintEnd::NotPrinted);
        QVERIFY(out.state->LptSelectCancelled);
        road.notices.clear();
        road.setTec("Temp.tmp");
        QCOMPARE(shown::Job(job(), out), PrintEnd::Printed);
        QCOMPARE(road.notices, QStringList{"DATA SEND TO Temp.tmp"});
    }

    // A sheet run asks for the port once; every later row prints there and its
    // notice names it. A job after the run that is no row of it (a reprint) asks
    // again and leaves nothing for the jobs after it.
    void sheetRunKeepsItsPort()
    {
        Road road;
        road.setTec("Lpt1");
        const QString lpt1 = road.lptFile(1);
        const QString lpt3 = road.lptFile(3);
        road.setAskPort(true);
        road.pickPort = RoadFixture::choose(3);
        ScriptedPrompter prompter;
        QString runPort = "Lpt2";  // left from an earlier run: forgotten when this one starts
        {
            const SheetRunPort held(runPort);
            PrintJob row = job();
            row.runPort = &runPort;
            QCOMPARE(shown::Job(row), PrintEnd::Printed);
            QCOMPARE(shown::Job(row), PrintEnd::Printed);
        }
        QVERIFY(runPort.isEmpty());
        QCOMPARE(road.pickerShown, 1);
        // Both rows, one after the other.
        QCOMPARE(road.fileBytes(lpt3), QByteArray(Expected300).repeated(2));
        QVERIFY(road.fileBytes(lpt1).isEmpty());
        QCOMPARE(road.notices, (QStringList{"DATA SEND TO Lpt3", "DATA SEND TO Lpt3"}));
        QCOMPARE(shown::Job(job()), PrintEnd::Printed);
        QCOMPARE(road.pickerShown, 2);
        QVERIFY(runPort.isEmpty());
    }
};

QTEST_MAIN(tst_printjob)
#include "tst_printjob.moc"
