// The master-with-house print procedure run with no window, as a sheet run and a
// batch run call it: the rows' refusals held and told once, the labels at the
// printer (the parallel port's file or a serial printer stand-in), the history and
// the queue, and the runs that end at a refused history or a line that stopped.
#include "LabelJobFixture.h"
#include "PrinterStandIn.h"
#include "RunKit.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/QueueStore.h"
#include "SignedIn.h"
#include "core/CoreTestSeams.h"

#include <QTest>

#include <optional>

namespace {

using masterhouse::Entry;

// A house of the demo master: pieces `start` on, `qty` labels.
Entry houseEntry(const QString& hawb, int start, int qty, const QString& dest = "HKG")
{
    Entry e = labeljob::masterHouseEntry();
    e.hawb = hawb;
    e.dest = dest;
    e.startFrom = QString::number(start);
    e.qty = QString::number(qty);
    return e;
}

// The rows of a sheet, already made into entries as a window's reader makes them.
struct Rows final : sheetrun::RowReader<Entry> {
    QList<Entry> rows;
    int rowCount() const override { return int(rows.size()); }
    sheetrun::RowTaken take(int row, Entry& e, QString&) override
    {
        e = rows[row];
        return sheetrun::RowTaken::Taken;
    }
};

// A sheet run of `rows` through the procedure: what it showed, in order, and the
// rows it printed.
struct SheetRun {
    RecordingTalk talk;
    queuedhouses::Told told;  // messages in order, "notice: ..." for a sent notice
    QStringList& shown = told.messages;
    QStringList tried;  // the house waybills the procedure was asked to print
    bool walked = false;

    void run(const QList<Entry>& rows)
    {
        Rows reader;
        reader.rows = rows;
        masterhouse::PrintRequest request;
        request.origin = masterhouse::Origin::SheetRow;
        const sheetrun::RowPrint<Entry> print = [&](Entry& e) {
            tried << e.hawb;
            return masterhouse::Print(e, talk, request);
        };
        sheetrun::Screen screen;
        screen.tell = [this](const QString& m) { shown << m; };
        screen.show = [this](const labels::PrintResult& r) {
            for (const labels::Problem& p : r.problems) shown << p.message;
            if (r.notice) shown << "notice: " + *r.notice;
        };
        Entry entry;
        walked = sheetrun::Run<Entry>(reader, print, labels::ProgramTalk(), entry, screen);
    }
};

// The database's main connection with a short busy wait, and another workstation
// holding its write lock.
struct LockedDatabase {
    db::ConnectionPtr other;
    explicit LockedDatabase(TestInstallation& inst)
    {
        MainConnection = db::Connection::open(inst.databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        other = inst.openMain();
        other->begin();
    }
    ~LockedDatabase() { other->rollback(); }
};

// A serial printer stand-in that stops taking data, and a template larger than
// the line holds, so a job stops part way.
bool stallingSerial(RoadFixture& road, PrinterStandIn& printer, QString* why)
{
    if (!printer.startSerial(why)) return false;
    printer.setMode(PrinterStandIn::Mode::Stalled);
    road.device("COM1", printer.programDevice());
    road.device("OutBufferSize", "4096");
    road.setTemplate("masterhouse", "{C|}{RC001;" + QString(1 << 20, 'X') + "|}{XS;I,0001,0000C3200|}");
    road.setTec("COM1", "300DPI", false, "115200");
    return true;
}

// A queued house printed by the printer-language procedure, as frmFullGrid prints it.
labels::PrintResult printQueued(const batch::QueuedHouse& h, const Entry& e, labels::PrintTalk& talk,
                                const batchrun::TakenWriter& taken)
{
    masterhouse::PrintRequest r;
    r.member = masterhouse::Member::FullGrid;
    r.origin = masterhouse::Origin::QueueRow;
    r.taken = taken;
    r.queued = h.pqty;
    return masterhouse::Print(e, talk, r);
}

}  // namespace

class tst_procedure : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        signIn();
    }

    // Rows refused one after another for one reason, a destination DEST lacks, give
    // one message with their number; the good rows around them print to the
    // parallel port's file, each with its notice, and are recorded.
    void sheetRowsOnTheSpoolRoad()
    {
        RoadFixture road;
        road.setTec("Lpt1");
        const QString lpt = road.lptFile(1);
        SheetRun run;
        run.run({houseEntry("KVR-1", 1, 2), houseEntry("KVR-2", 3, 2, "XYZ"), houseEntry("KVR-3", 3, 2, "XYZ"),
                 houseEntry("KVR-4", 3, 4)});
        QVERIFY(run.walked);
        QCOMPARE(run.shown, (QStringList{"notice: DATA SEND TO Lpt1",
                                         labels::RowsRefused("The destinaton XYZ is not existing in DATABASE !", 2),
                                         "notice: DATA SEND TO Lpt1"}));
        QCOMPARE(queuedhouses::printrec(road.installation), QString("KVR-1:2:2 KVR-4:4:6"));
        // The file holds the last row's job: its pieces follow the first row's.
        const QByteArray sent = road.fileBytes(lpt);
        QVERIFY(sent.contains("{RB01;1601234567500003|}"));
        QVERIFY(sent.contains("{XS;I,0004"));
    }

    // A typed entry's unknown destination was said when its box was left: the
    // procedure refuses it without a word, and a row whose code a Superior was
    // already asked about likewise.
    void destinationSaidOnce_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed") << int(masterhouse::Origin::Typed) << false << "";
        QTest::newRow("sheet row") << int(masterhouse::Origin::SheetRow) << false
                                   << "The destinaton XYZ is not existing in DATABASE !";
        QTest::newRow("sheet row, asked") << int(masterhouse::Origin::SheetRow) << true << "";
    }
    void destinationSaidOnce()
    {
        QFETCH(int, origin);
        QFETCH(bool, told);
        QFETCH(QString, message);
        RoadFixture road;
        RecordingTalk talk;
        masterhouse::PrintRequest r;
        r.origin = masterhouse::Origin(origin);
        r.destinationTold = told;
        const labels::PrintResult result = masterhouse::Print(houseEntry("KVR-1", 1, 2, "XYZ"), talk, r);
        QCOMPARE(result.end, labels::PrintEnd::NotPrinted);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems[0].message, message);
        QVERIFY(road.spool().isEmpty());
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }



    // The queue prints house by house on a serial printer; each house leaves the
    // queue with its history rows.
    void queueRunOnASerialPrinter()
    {
        RoadFixture road;
        PrinterStandIn printer;
        QString why;
        if (!printer.startSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
        road.device("COM1", printer.programDevice());
        road.setTec("COM1");
        queuedhouses::QueueRun run;
        run.run(queuedhouses::queue({{"KVR-A1", 2}, {"KVR-B2", 1}}), printQueued);
        QCOMPARE(run.left, QStringList());
        QCOMPARE(queuedhouses::queued(), QString());
        QCOMPARE(queuedhouses::printrec(road.installation), QString("KVR-A1:2:2 KVR-B2:1:3"));
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        QVERIFY(printer.printed().contains("{RB01;1601234567500003|}"));
    }


    // A run ends at a row whose history the database refused (another workstation
    // holds it past the wait: nothing sent, nothing recorded) or whose serial line
    // stopped part way (its labels recorded as printed and their pieces named): the
    // rows after it are not tried, and a queued house stays queued unless its
    // labels were recorded.
    void runsEndThere_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<QStringList>("told");    // what each message holds, in order
        QTest::addColumn<QString>("printrec");
        QTest::addColumn<QString>("queued");
        const QStringList locked{PrintHistoryRefusedMessage("database is locked")};
        const QStringList stopped{"The printer port stopped taking data", "pieces 1 to 2"};
        QTest::newRow("sheet, locked") << false << false << locked << "" << "";
        QTest::newRow("sheet, stalled") << false << true << stopped << "KVR-A1:2:2" << "";
        QTest::newRow("queue, locked") << true << false << locked << "" << "KVR-A1:2 KVR-B2:1";
        QTest::newRow("queue, stalled") << true << true << stopped << "KVR-A1:2:2" << "KVR-B2:1";
    }
    void runsEndThere()
    {
        QFETCH(bool, queue);
        QFETCH(bool, stalled);
        QFETCH(QStringList, told);
        QFETCH(QString, printrec);
        QFETCH(QString, queued);
        RoadFixture road;
        PrinterStandIn printer;
        QString why;
        if (stalled && !stallingSerial(road, printer, &why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
        if (!stalled) road.setTec("Lpt1");
        const QString lpt = road.lptFile(1);
        QStringList tried;
        QStringList shown;
        {
            std::optional<LockedDatabase> locked;
            if (queue) {
                const QList<batch::QueuedHouse> rows = queuedhouses::queue({{"KVR-A1", 2}, {"KVR-B2", 1}});
                if (!stalled) locked.emplace(road.installation);
                queuedhouses::QueueRun run;
                run.run(rows, printQueued);
                tried = run.tried;
                // What the road told while the print went on comes before the result.
                shown = run.talk.messages() + run.shown;
                // The houses the run says are still queued are those the queue keeps: a
                // house recorded in doubt with all its labels has left it.
                QStringList kept;
                for (const QString& h : queued.split(' ')) kept << h.section(':', 0, 0);
                QCOMPARE(run.left, kept);
            } else {
                if (!stalled) locked.emplace(road.installation);
                SheetRun run;
                run.run({houseEntry("KVR-A1", 1, 2), houseEntry("KVR-B2", 3, 1)});
                tried = run.tried;
                shown = run.talk.messages() + run.shown;
                QVERIFY(!run.walked);
            }
        }
        QCOMPARE(tried, QStringList{"KVR-A1"});
        QCOMPARE(shown.size(), told.size());
        for (qsizetype i = 0; i < told.size(); ++i) QVERIFY2(shown[i].contains(told[i]), qPrintable(shown.join('|')));
        QVERIFY(road.fileBytes(lpt).isEmpty());
        QCOMPARE(queuedhouses::printrec(road.installation), printrec);
        QCOMPARE(queuedhouses::queued(), queued);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }
};

QTEST_MAIN(tst_procedure)
#include "tst_procedure.moc"
