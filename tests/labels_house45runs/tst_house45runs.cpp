// The 4"x5" house print procedure of the printer-language road, driven by the
// engine's sheet run and batch run with no window: a recording talk hears what a
// clerk would, the labels reach the spool file, and the history and the queue are
// read back. A row whose history the database refuses ends either run there. The
// reprint of either window's rules reaches the serial printer and the parallel
// port and leaves the house's counter where it stands.
#include "PrinterStandIn.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/House45Print.h"
#include "labels/common/families/QueueStore.h"
#include "SignedIn.h"
#include "core/CoreTestSeams.h"

#include <QTest>

namespace {

house::HouseEntry entryOf(const QString& hawb, const QString& qty, const QString& total = "10")
{
    house::HouseEntry e;
    e.comName = "ORIENT FREIGHT";
    e.hawb = hawb;
    e.hdest = "HKG";
    e.depa = "FRA";
    e.htpcs = total;
    e.hextraShown = false;
    e.printTotal = true;
    e.gross = "12";
    e.pqty = qty;
    return e;
}

// The rows of a sheet, already read into entries.
class Rows : public sheetrun::RowReader<house::HouseEntry> {
public:
    explicit Rows(QList<house::HouseEntry> r) : rows(std::move(r)) {}
    int rowCount() const override { return int(rows.size()); }
    sheetrun::RowTaken take(int row, house::HouseEntry& e, QString&) override
    {
        e = rows[row];
        return sheetrun::RowTaken::Taken;
    }

private:
    QList<house::HouseEntry> rows;
};

struct Run {
    RecordingTalk talk;
    QStringList shown;  // what the run shows: held refusals and each print's problems

    // The sheet run over `rows`; true when every row was walked.
    bool sheet(const QList<house::HouseEntry>& rows)
    {
        Rows reader(rows);
        house::HouseEntry e;
        sheetrun::Screen screen{{}, [this](const QString& m) { shown << m; }};
        screen.show = [this](const labels::PrintResult& r) {
            for (const labels::Problem& p : r.problems) shown << p.message;
        };
        const sheetrun::RowPrint<house::HouseEntry> print = [this](house::HouseEntry& row) {
            return house45::Print({{row, 0, false}, house45::Source::SheetRow, "Admin"}, talk);
        };
        return sheetrun::Run<house::HouseEntry>(reader, print, labels::ProgramTalk(), e, screen);
    }

    // The queue of frmHouse45Grid holding `rows`, run as its PRINT runs it; the
    // house waybills left queued.
    QStringList queue(const QList<house::HouseEntry>& rows)
    {
        const housequeue::QueueScope scope{"frmHouse45Grid", "1"};
        for (const house::HouseEntry& e : rows) {
            housequeue::QueuedHouse h;
            h.comName = e.comName;
            h.hawb = e.hawb;
            h.hdest = e.hdest;
            h.depart = e.depa;
            h.htpcs = e.htpcs.toInt();
            h.printHtpcs = e.printTotal;
            h.gross = e.gross;
            h.pqty = e.pqty.toInt();
            h.staffId = scope.staffId;
            h.user = "Admin";
            h.formName = scope.formName;
            h.startFrom = 1;
            housequeue::AddHouse(*MainConnection, h);
        }
        batchrun::Batch<housequeue::QueuedHouse> b;
        b.rows = housequeue::Renumber(*MainConnection, scope, "Admin");
        b.pace = {false, 0};
        b.labelsTaken = [q = housequeue::PlaceOf(scope)](const housequeue::QueuedHouse& h, qint32 taken, qint32 all) {
            queuestore::AfterLabelsTaken(q, h.id, taken, all);
        };
        b.procedure = [this](const housequeue::QueuedHouse& h, const batchrun::TakenWriter& taken) {
            house::HouseEntry window;
            window.hextraShown = false;
            return house45::Print({{housequeue::EntryOf(h, window), 0, false}, house45::Source::Queued, "Admin", taken,
                                   h.pqty},
                                  talk);
        };
        b.show = [this](const labels::PrintResult& r) {
            for (const labels::Problem& p : r.problems) shown << p.message;
        };
        batchrun::Run(b, labels::ProgramTalk());
        QStringList left;
        for (const housequeue::QueuedHouse& h : housequeue::ReadQueue(*MainConnection, scope, housequeue::Order::Run))
            left << h.hawb + ":" + QString::number(h.pqty);
        return left;
    }
};

void setUp(RoadFixture& road)
{
    road.setTec("temp.tmp");
    road.installation.exec("UPDATE tbl_Setting SET PrintPCS = 0, HAWBPrefix = 'KVR-'");
    signIn();
}

// HAWB:SN:PQTY of the counting history rows, in the order written.
QString counted(RoadFixture& road)
{
    return road.installation
        .scalar("SELECT group_concat(x, ' ') FROM (SELECT HAWB || ':' || SN || ':' || PQTY AS x FROM PRINTREC "
                "WHERE Printed = 0 ORDER BY rowid)")
        .toString();
}

}  // namespace

class tst_house45runs : public QObject {
    Q_OBJECT
private slots:
    // Three sheet rows: the second counts on from the first's pieces, the third is
    // refused by its quantity and said once; the labels of the last job printed
    // are the second row's pieces 4 and 5.
    void sheetRowsPrintWithNoWindow()
    {
        RoadFixture road;
        setUp(road);
        Run run;
        QVERIFY(run.sheet({entryOf("KVR-A", "3"), entryOf("KVR-A", "2"), entryOf("KVR-B", "0")}));
        QCOMPARE(counted(road), QString("KVR-A:3:4 KVR-A:2:6"));
        QCOMPARE(run.talk.starts, (QList<qint64>{1, 4, 1}));
        QCOMPARE(run.shown, QStringList{"The print Qty 0 should not be less than < 1 > ! "});
        const QByteArray spool = road.spool();
        TEC_VERIFY_STREAM(spool);
        const tec::Stream s = tec::parse(spool);
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels[0].quantity, 2);
        QVERIFY2(s.labels[0].field(tec::Field::Barcode, 1)->value(1).startsWith("KVR-AHKG"), spool.constData());
        QVERIFY(s.labels[0].field(tec::Field::Barcode, 1)->value(1).endsWith("04"));
    }

    // A queue of three houses: each prints from its own counter and leaves the
    // queue with its history; a house refused by its total stays queued.
    void queuePrintsWithNoWindow()
    {
        RoadFixture road;
        setUp(road);
        road.installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, SN, Printed) "
                               "VALUES (' ', 'KVR-B', 'HKG', 'Admin', 'ORIENT FREIGHT', 9, 8, 0)");
        Run run;
        QCOMPARE(run.queue({entryOf("KVR-A", "3"), entryOf("KVR-B", "4"), entryOf("KVR-C", "2")}), QStringList{"KVR-B:4"});
        QCOMPARE(counted(road), QString("KVR-B:8:9 KVR-A:3:4 KVR-C:2:3"));
        QCOMPARE(run.shown, QStringList{"The Num of startfrom must be less than 7\r\n or Print QTY less than 2"});
    }

    // The database refuses the second house's history: nothing of it is sent or
    // recorded, the clerk is told once, and the house after it is not tried; in
    // the queue both stay.
    void runsEndAtARefusedHistory_data()
    {
        QTest::addColumn<bool>("queue");
        QTest::newRow("sheet run") << false;
        QTest::newRow("batch run") << true;
    }
    void runsEndAtARefusedHistory()
    {
        QFETCH(bool, queue);
        RoadFixture road;
        setUp(road);
        road.installation.exec("CREATE TRIGGER no_room BEFORE INSERT ON PRINTREC WHEN NEW.HAWB = 'KVR-B' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        Run run;
        // Where the reservation still says its refusal itself, it is the one box.
        ScriptedPrompter boxes;
        boxes.setLenient(true);
        const QList<house::HouseEntry> rows{entryOf("KVR-A", "3"), entryOf("KVR-B", "2"), entryOf("KVR-C", "2")};
        if (queue) {
            QCOMPARE(run.queue(rows), (QStringList{"KVR-B:2", "KVR-C:2"}));
        } else {
            QVERIFY(!run.sheet(rows));
        }
        QCOMPARE(counted(road), QString("KVR-A:3:4"));
        const QStringList said = boxes.texts() + run.talk.messages() + run.shown;
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.value(0).startsWith(PrintHistoryRefusedMessage("disk full")), qPrintable(said.join('|')));
        QVERIFY(!road.spool().contains("KVR-C"));
        QVERIFY(!road.spool().contains("KVR-B"));
    }

    // Pieces 3 to 5 of house KVR-A, whose pieces 1 to 8 were printed, reprinted by
    // the single window's rules and the batch window's, on the serial printer and
    // on the parallel port: the labels go out once, a reprint row records them
    // (MTPCS the last piece printed again, PQTY the counter) and the counter stays
    // at 9. Another workstation holding the database's write lock refuses the
    // history before anything goes out; the checks refuse with their message.
    void reprintThroughTheProcedure_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("port");  // COM1: the serial printer stand-in; Lpt1: a file
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("forwarder");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("refusal");  // the one message; empty: printed
        QTest::newRow("single window, serial") << false << "COM1" << false << "KVR-A" << "ORIENT FREIGHT" << 3 << "";
        QTest::newRow("single window, parallel") << false << "Lpt1" << false << "KVR-A" << "ORIENT FREIGHT" << 3 << "";
        QTest::newRow("batch window, serial") << true << "COM1" << false << "KVR-A" << "ORIENT FREIGHT" << 3 << "";
        QTest::newRow("batch window, parallel") << true << "Lpt1" << false << "KVR-A" << "ORIENT FREIGHT" << 3 << "";
        QTest::newRow("single window, locked database")
            << false << "Lpt1" << true << "KVR-A" << "ORIENT FREIGHT" << 3 << "database is locked";
        QTest::newRow("batch window, locked database")
            << true << "COM1" << true << "KVR-A" << "ORIENT FREIGHT" << 3 << "database is locked";
        QTest::newRow("single window, over 9999")
            << false << "COM1" << false << "KVR-A" << "ORIENT FREIGHT" << 10000
            << "The reprint Qty 10000 must not be more than 9999 !";
        QTest::newRow("batch window, over 9999")
            << true << "Lpt1" << false << "" << "ORIENT FREIGHT" << 10000
            << "The reprint Qty 10000 must not be more than 9999 !";
        QTest::newRow("batch window checks the house")
            << true << "COM1" << false << "" << "ORIENT FREIGHT" << 3 << "THE HAWB SHOULD NOT BE BLANK !";
        QTest::newRow("command characters")
            << false << "Lpt1" << false << "KVR-A" << "ORIENT {FREIGHT" << 3
            << "The FORWARDERS NAME must not hold the characters { | } or control characters !";
    }
    void reprintThroughTheProcedure()
    {
        QFETCH(bool, batch);
        QFETCH(QString, port);
        QFETCH(bool, locked);
        QFETCH(QString, hawb);
        QFETCH(QString, forwarder);
        QFETCH(int, qty);
        QFETCH(QString, refusal);
        RoadFixture road;
        setUp(road);
        PrinterStandIn printer;
        QString lpt;
        if (port == "COM1") {
            QString error;
            if (!printer.startSerial(&error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
            road.device("COM1", printer.programDevice());
        } else {
            lpt = road.lptFile(1);
        }
        road.setTec(port);
        road.installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, SN, Printed) "
                               "VALUES (' ', 'KVR-A', 'HKG', 'Admin', 'ORIENT FREIGHT', 9, 1, 0)");
        house::HouseEntry e = entryOf(hawb, "1");
        e.comName = forwarder;
        const house::HouseKey key = house::KeyOf(entryOf("KVR-A", "1"), "Admin");
        const qint32 counter = house::NextHousePiece(key);
        QCOMPARE(counter, 9);
        db::ConnectionPtr other;
        if (locked) {
            other = road.installation.openMain();
            other->execute("BEGIN IMMEDIATE");
            other->execute("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('00000000000', 0, 0)");
        }
        ScriptedPrompter boxes;
        boxes.setLenient(true);
        RecordingTalk talk;
        house45::ReprintOrder order{{e, 0, false}, 3, qty, counter,
                                    batch ? house45::ReprintWindow::Batch : house45::ReprintWindow::Single};
        const labels::PrintResult r = house45::Reprint(order, talk);
        if (other) other->rollback();
        const auto out = [&] { return lpt.isEmpty() ? printer.printed() : road.fileBytes(lpt); };
        const int reprintRows = road.installation.scalar("SELECT COUNT(*) FROM PRINTREC WHERE Printed = 1").toInt();
        QStringList said = boxes.texts() + talk.messages();
        for (const labels::Problem& p : r.problems) said << p.message;

        if (refusal.isEmpty()) {
            QCOMPARE(r.end, labels::PrintEnd::Printed);
            QVERIFY2(said.isEmpty(), qPrintable(said.join('|')));
            QCOMPARE(r.notice, std::optional<QString>("DATA SEND TO " + port));
            // Read once the label has come whole, up to its issue command.
            QVERIFY2(QTest::qWaitFor([&] { return tec::parse(out()).issuedLabels() >= 1; }, 30000), out().constData());
            const QByteArray bytes = out();
            TEC_VERIFY_STREAM(bytes);
            const tec::Stream s = tec::parse(bytes);
            QCOMPARE(s.labels.size(), 1);
            QCOMPARE(s.labels[0].quantity, 3);
            // The first piece again, in the window's own form: four digits, or the
            // digits of the house total in the batch window.
            QCOMPARE(s.labels[0].field(tec::Field::Barcode, 1)->value(1),
                     QString(batch ? "KVR-AHKG03" : "KVR-AHKG0003"));
            QCOMPARE(reprintRows, 1);
            QCOMPARE(road.installation
                         .scalar("SELECT PQTY || ' ' || MTPCS || ' ' || SN || ' ' || reprint_qty FROM PRINTREC "
                                 "WHERE Printed = 1")
                         .toString(),
                     QString("9 5 3 3"));
        } else {
            QCOMPARE(r.end, locked ? labels::PrintEnd::HistoryRefused : labels::PrintEnd::NotPrinted);
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].contains(refusal), qPrintable(said[0]));
            QVERIFY(!r.notice);
            QVERIFY(out().isEmpty());
            QCOMPARE(reprintRows, 0);
            QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        }
        // A reprint never uses up the pieces still to print, nor moves the window's start.
        QVERIFY(!r.nextStart);
        QCOMPARE(house::NextHousePiece(key), counter);
        QCOMPARE(road.installation.scalar("SELECT COUNT(*) FROM PRINTREC WHERE Printed = 0").toInt(), 1);
    }
};

QTEST_MAIN(tst_house45runs)
#include "tst_house45runs.moc"
