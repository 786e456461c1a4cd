// The master-only print procedure of the printer-language road run with no window:
// a sheet run of both label sizes on the serial printer stand-in, its rows taken
// by the family's reader and printed by the family's procedure, what they tell
// recorded by a RecordingTalk, a held refusal told before what a later row's
// reading says; a database that refuses the first row's history and
// a printer that stops part way through the first row each end the run there; a
// typed PRINT asks its questions through the talk.
#include "PrinterStandIn.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "StallingPrinter.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/families/MasterOnlyPrint.h"
#include "labels/common/families/MasterOnlySheet.h"
#include "platform/db/Database.h"
#include "platform/sheet/Sheet.h"
#include "SignedIn.h"
#include "SheetColumns.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(master::Size)

namespace {

QVariantList row(const QString& mawb, const QString& dest, int qty)
{
    return {mawb, "ORIENT FREIGHT", dest, 20, 0, 1, qty};
}

// What a run shows, in order: each message told, each result's problems and notice.
struct Shown {
    QStringList messages;
    QStringList notices;
    QList<labels::PrintEnd> ends;
    sheetrun::Screen screen()
    {
        sheetrun::Screen s;
        s.tell = [this](const QString& m) { messages << m; };
        s.show = [this](const labels::PrintResult& r) {
            ends << r.end;
            for (const labels::Problem& p : r.problems) messages << p.message;
            if (r.notice) notices << *r.notice;
        };
        return s;
    }
};

// The sheet `rows` of "masteronly" run on label size `size` with no window.
bool runSheet(master::Size size, const QList<QVariantList>& rows, RecordingTalk& talk, Shown& shown, QString* error)
{
    QTemporaryDir dir;
    const QString book = dir.filePath("masters.xls");
    if (!xlsfixture::write(book, {xlsfixture::Sheet("masteronly", QList<QVariantList>{sheetcolumns::MasterOnly} + rows)},
                           error))
        return false;
    sheet::Table t;
    if (const std::optional<QString> refused = master::OpenSheet(book, t)) {
        *error = *refused;
        return false;
    }
    QString port;
    master::Entry base;
    base.extraShown = true;
    master::RunSheet(t, size, base, talk, shown.screen(), port);
    return true;
}

// Everything a run said, wherever it went: its results and its talk, and a box the
// program's own history reservation still shows itself.
QStringList said(const ScriptedPrompter& prompt, const RecordingTalk& talk, const Shown& shown)
{
    return prompt.texts() + talk.messages() + shown.messages;
}

int rowsOf(RoadFixture& road, const QString& mawb)
{
    return road.installation.scalar("SELECT COUNT(*) FROM PRINTREC WHERE MAWB = ?", {mawb}).toInt();
}

void addSizes()
{
    QTest::addColumn<master::Size>("size");
    QTest::addColumn<QString>("column");  // the template column of the 300-dpi pass
    QTest::newRow("4\"x5\"") << master::Size::S45 << "master";
    QTest::newRow("4\"x1.65\"") << master::Size::S165 << "master165";
}

}  // namespace

class tst_languageprocedure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        signIn();
    }

    // Two rows of one waybill, three rows refused one after another for a
    // destination the reference data lacks, and a good row: the printer gets the
    // three good rows' labels with their pieces, the history holds them, and the
    // three refusals are told once with their number.
    void sheetRunOnTheSerialPrinter_data() { addSizes(); }
    void sheetRunOnTheSerialPrinter()
    {
        QFETCH(master::Size, size);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        RoadFixture road;
        PrinterStandIn printer;
        QString error;
        if (!printer.startSerial(&error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        road.device("COM1", printer.programDevice());
        road.setTec("COM1");
        ScriptedPrompter prompt;
        RecordingTalk talk;
        Shown shown;
        QVERIFY2(runSheet(size,
                          {row("16012345675", "HKG", 3), row("16012345675", "HKG", 2), row("61812345675", "ZZZ", 2),
                           row("61812345675", "ZZZ", 2), row("61812345675", "ZZZ", 2), row("61812345675", "HKG", 2)},
                          talk, shown, &error),
                 qPrintable(error));
        QVERIFY2(printer.waitForLabels(3), printer.printed().constData());
        const QByteArray bytes = printer.printed();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream s = tec::parse(bytes);
        QCOMPARE(s.labels.size(), 3);
        const QList<int> quantities{3, 2, 2};
        const QStringList firstPieces{"1601234567500001", "1601234567500004", "6181234567500001"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.labels[i].quantity, quantities[i]);
            QCOMPARE(s.labels[i].field(tec::Field::Barcode, 1)->value(1), firstPieces[i]);
        }
        QCOMPARE(shown.messages,
                 QStringList{labels::RowsRefused("THE DESTINATION ZZZ IS NOT EXIST", 3)});
        QCOMPARE(shown.notices, QStringList(3, "DATA SEND TO COM1"));
        QVERIFY2(talk.told.isEmpty(), qPrintable(talk.messages().join('\n')));
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join('\n')));
        QCOMPARE(road.installation.scalar("SELECT MTPCS FROM PRINTREC WHERE MAWB = '16012345675'").toInt(), 5);
        QCOMPARE(road.installation.scalar("SELECT MTPCS FROM PRINTREC WHERE MAWB = '61812345675'").toInt(), 2);
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    // A row refused for its destination is held while the next row is read; that
    // row's prefix names no airline, and the reader's message about it is told
    // after the held refusal, in the order the rows came; the print then refuses
    // that row for its title, and nothing goes out.
    void heldRefusalToldBeforeAMissingAirline()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        RoadFixture road;
        road.setTec("temp.tmp");
        ScriptedPrompter prompt;
        Shown shown;
        // What the talk tells goes into the run's one list of messages.
        struct InOrder final : RecordingTalk {
            QStringList* all = nullptr;
            void tell(const labels::Problems& problems) override
            {
                RecordingTalk::tell(problems);
                for (const labels::Problem& p : problems) *all << p.message;
            }
        } talk;
        talk.all = &shown.messages;
        QString error;
        QVERIFY2(runSheet(master::Size::S45, {row("61812345675", "ZZZ", 2), row("99912345675", "HKG", 2)}, talk, shown,
                          &error),
                 qPrintable(error));
        QCOMPARE(shown.messages,
                 (QStringList{"THE DESTINATION ZZZ IS NOT EXIST", "THE AIRLINE CODE 999 IS NO EXISTING IN DATABASE !",
                              "THE AIRLINE CODE 999 IS NOT EXIST"}));
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join('\n')));
        QVERIFY(road.spool().isEmpty());
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }

    // Another workstation holds the database's write lock past the wait when the
    // first row reserves its pieces: that row's history is refused before anything
    // goes out, the refusal is told once, and the second row is not tried.
    void refusedHistoryEndsTheRun_data() { addSizes(); }
    void refusedHistoryEndsTheRun()
    {
        QFETCH(master::Size, size);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        RoadFixture road;
        road.setTec("temp.tmp");
        db::ConnectionPtr other = road.installation.openMain();
        other->execute("BEGIN IMMEDIATE");
        other->execute("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('00000000000', 0, 0)");
        ScriptedPrompter prompt;
        prompt.setLenient(true);
        RecordingTalk talk;
        Shown shown;
        QString error;
        const bool ran =
            runSheet(size, {row("16012345675", "HKG", 3), row("61812345675", "HKG", 2)}, talk, shown, &error);
        other->rollback();
        QVERIFY2(ran, qPrintable(error));
        QCOMPARE(shown.ends, QList<labels::PrintEnd>{labels::PrintEnd::HistoryRefused});
        const QStringList all = said(prompt, talk, shown);
        QCOMPARE(all.size(), 1);
        QVERIFY2(all[0].contains("database is locked"), qPrintable(all[0]));
        QVERIFY(shown.notices.isEmpty());
        QVERIFY(road.spool().isEmpty());
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    // A parallel printer that stops taking bytes part way through the first row's
    // labels: the row is recorded as printed and its pieces named, and the run ends
    // there; the second row goes nowhere and has no history.
    void stoppedPartWayEndsTheRun_data() { addSizes(); }
    void stoppedPartWayEndsTheRun()
    {
        QFETCH(master::Size, size);
        QFETCH(QString, column);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        RoadFixture road;
        road.setTemplate(column, "{C|}{RC001;" + QString(200000, 'X') + "|}{RC002;@DEST|}{XS;I,@PQTY|}");
        road.setTec("Lpt1");
        const QString device = road.installation.path("lp0-fifo");
        StallingPrinter printer(device, 1000);
        road.device("LPT1", device);
        road.device("HandOffWaitMs", "300");
        ScriptedPrompter prompt;
        prompt.setLenient(true);
        RecordingTalk talk;
        Shown shown;
        QString error;
        QVERIFY2(runSheet(size, {row("16012345675", "HKG", 3), row("61812345675", "SIN", 2)}, talk, shown, &error),
                 qPrintable(error));
        QCOMPARE(shown.ends, QList<labels::PrintEnd>{labels::PrintEnd::InDoubt});
        const QStringList all = said(prompt, talk, shown);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0], HandOffStalledMessage("Lpt1", 1, true));
        QVERIFY2(all[1].contains("Waybill 16012345675: pieces 1 to 3 (3 labels"), qPrintable(all[1]));
        QCOMPARE(rowsOf(road, "16012345675"), 1);
        QCOMPARE(rowsOf(road, "61812345675"), 0);
        // The spool file still holds the first row's job: the second was never made.
        QVERIFY(road.spool().contains("HKG"));
        QVERIFY(!road.spool().contains("SIN"));
        printer.resume();
    }

    // A typed PRINT of a waybill printed before asks through the talk whether to go
    // on: No prints nothing and leaves the focus in the serial's box; Yes prints on
    // from the next piece.
    void typedPrintAsksThroughTheTalk()
    {
        RoadFixture road;
        road.setTec("temp.tmp");
        road.installation.exec("INSERT INTO PRINTREC (MAWB, MDEST, MTPCS, SN) VALUES ('16012345675', 'HKG', 3, 3)");
        ScriptedPrompter prompt;
        master::Entry e;
        e.mawb = "16012345675";
        e.title = "CATHAY PACIFIC";
        e.dest = "HKG";
        e.total = "20";
        e.totalOn = true;
        e.startFrom = "4";
        e.qty = "2";
        RecordingTalk talk;
        talk.answers = {ui::Answer::No};
        labels::PrintResult r = master::PrintTyped(e, master::Size::S45, talk);
        QCOMPARE(talk.questions, QStringList{"This 16012345675 has been printed!!"});
        QCOMPARE(r.end, labels::PrintEnd::NotPrinted);
        QCOMPARE(r.problems.size(), 1);
        QCOMPARE(r.problems[0].focus, QString("txtAWBNO2"));
        QVERIFY(road.spool().isEmpty());

        talk.answers = {ui::Answer::Yes};
        r = master::PrintTyped(e, master::Size::S45, talk);
        QCOMPARE(r.end, labels::PrintEnd::Printed);
        QVERIFY(r.problems.isEmpty());
        QCOMPARE(r.nextStart, std::optional<qint64>(6));
        QCOMPARE(tec::parse(road.spool()).labels.value(0).field(tec::Field::Barcode, 1)->value(1),
                 QString("1601234567500004"));
        QCOMPARE(road.installation.scalar("SELECT MTPCS FROM PRINTREC WHERE MAWB = '16012345675'").toInt(), 5);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join('\n')));
    }
};

QTEST_MAIN(tst_languageprocedure)
#include "tst_languageprocedure.moc"
