// The 4"x5" house print procedure of the printer-language road, driven by the
// engine's sheet run and batch run with no window: a recording talk hears what a
// clerk would, the labels reach the spool file, and the history and the queue are
// read back. A row whose history the database refuses ends either run there.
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
        return sheetrun::Run<house::HouseEntry>(reader, print, e, screen);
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
        batchrun::Run(b);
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
    CurrentStaffId = "1";
    CurrentStaffName = "Admin";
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
};

QTEST_MAIN(tst_house45runs)
#include "tst_house45runs.moc"
