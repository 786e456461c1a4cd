// The 4"x5" house print procedure of the printer-driver road with no window, on a
// private cupsd whose tagged queues take at most three jobs at once: a typed
// print and a queued house numbered from the house's counter, one job a label, with
// their history rows; a history the database refuses before anything is drawn; the
// reprint of a range, whose rows leave the counter where it was; refusals that send
// and record nothing; and last a spooler that stops part way through a queued
// house, which keeps only its labels not taken while the houses after it wait.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "RecordingTalk.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/families/House45Drawn.h"
#include "tests/labels_smallhouse_runs/SmallRuns.h"
#include "SignedIn.h"

#include <QTest>

namespace {

const QString Form = QStringLiteral("frmHouse45ocxGrid");

// A house of five pieces to HKG from FRA, its total printed, as the boxes give it.
house::HouseEntry typed(const QString& hawb, const QString& qty)
{
    house::HouseEntry e;
    e.comName = "ORIENT FREIGHT";
    e.hawb = hawb;
    e.hdest = "HKG";
    e.depa = "FRA";
    e.htpcs = "5";
    e.hextraShown = false;
    e.printTotal = true;
    e.gross = "12";
    e.pqty = qty;
    return e;
}

house45::DrawnOrder order(const house::HouseEntry& e, bool totalPlusExtra = false,
                          const batchrun::TakenWriter& taken = {})
{
    return {e, "Admin", {totalPlusExtra, !totalPlusExtra}, taken};
}

// The house's earlier print: its next piece `next`.
void printedBefore(const QString& hawb, int next)
{
    MainConnection->execute("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, SN, MTPCS, Printed) "
                            "VALUES (' ', ?, 'HKG', 'Admin', 'ORIENT FREIGHT', ?, 1, NULL, 0)",
                            {hawb, next});
}

// HAWB:SN:PQTY:MTPCS:reprint_qty of a history table's rows written by the test, in order.
QStringList rows(const char* table)
{
    QStringList r;
    for (const QVariantList& v :
         MainConnection
             ->query(QString("SELECT HAWB, SN, PQTY, MTPCS, IFNULL(reprint_qty, 0) FROM %1 WHERE HAWB LIKE 'KVR-%' "
                             "AND MTPCS IS NOT NULL ORDER BY rowid")
                         .arg(table))
             .readAll()) {
        QStringList cells;
        for (const QVariant& c : v) cells << c.toString();
        r << cells.join(':');
    }
    return r;
}

smallruns::Procedure drawnProcedure(RecordingTalk& talk)
{
    return [&talk](const housequeue::QueuedHouse& h, const batchrun::TakenWriter& taken) {
        return house45::PrintDrawn(order(housequeue::EntryOf(h, typed({}, {})), false, taken), talk);
    };
}

}  // namespace

class tst_house45drawn : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;
    JobCatcher holder{JobCatcher::Mode::Hold};
    std::unique_ptr<TestInstallation> inst;

    QStringList codesSince(qsizetype before, int n) { return pdfprobe::barcodes(catcher.jobsSince(before, n)); }

private slots:
    void initTestCase()
    {
        cups.addConfig("MaxJobsPerPrinter 3");
        startCatcherQueues(cups, {&catcher, &holder}, {{"Zebra_4x5", &catcher}});
    }
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        signIn();
        // The jobs of the test before have left the spooler.
        QTest::qWait(300);
    }
    void cleanup() { inst.reset(); }

    // A new print numbers its labels from the house's counter (each label one job
    // whose barcode reads house, destination and piece, or the house total under
    // "Total+ Extra"), writes the three rows of the labels taken and gives back the
    // house's next piece; a queued house does so in a batch run and leaves the queue.
    void newPrints_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("totalPlusExtra");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("recorded");  // HAWB:SN:PQTY:MTPCS:reprint_qty
        QTest::newRow("typed, from the counter") << false << false << QStringList{"KVR-1HKG3", "KVR-1HKG4"}
                                                 << "KVR-1:2:5:4:0";
        QTest::newRow("typed, Total+ Extra") << false << true << QStringList{"KVR-1HKG5", "KVR-1HKG5"}
                                             << "KVR-1:2:5:4:0";
        QTest::newRow("queued house") << true << false << QStringList{"KVR-1HKG3", "KVR-1HKG4"} << "KVR-1:2:5:4:0";
    }
    void newPrints()
    {
        QFETCH(bool, queued);
        QFETCH(bool, totalPlusExtra);
        QFETCH(QStringList, codes);
        QFETCH(QString, recorded);
        printedBefore("KVR-1", 3);
        RecordingTalk talk;
        const qsizetype before = catcher.jobs().size();
        labels::PrintResult r;
        if (queued) {
            smallruns::Run run;
            const auto queue = smallruns::Queue(Form, {{"KVR-1", 2}});
            QCOMPARE(smallruns::QueueRun(Form, queue, drawnProcedure(talk), run), QStringList());
            QCOMPARE(run.shown.size(), 1);
            r = run.shown[0];
            QCOMPARE(smallruns::Queued(Form), QString());
        } else {
            r = house45::PrintDrawn(order(typed("KVR-1", "2"), totalPlusExtra), talk);
        }
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.value(0).message));
        QCOMPARE(r.end, labels::PrintEnd::Printed);
        QCOMPARE(r.taken, 2);
        QCOMPARE(r.nextStart.value_or(0), qint64(5));
        QCOMPARE(talk.starts, QList<qint64>{3});
        QCOMPARE(codesSince(before, 2), codes);
        for (const char* table : {"PRINTREC", "PRINTRECRPT"}) QCOMPARE(rows(table), QStringList{recorded});
        // The backup row counts the house's pieces up to the last one printed.
        QCOMPARE(rows("PRINTRECBAK"), QStringList{"KVR-1:4:5:4:0"});
        QCOMPARE(smallruns::Pending(), 0);
    }

    // A database another workstation holds past the wait refuses the history before
    // the first label: nothing is drawn or recorded, and a queued house stays whole.
    void refusedHistorySendsNothing_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::newRow("typed") << false;
        QTest::newRow("queued house") << true;
    }
    void refusedHistorySendsNothing()
    {
        QFETCH(bool, queued);
        MainConnection = db::Connection::open(inst->databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        const auto queue = smallruns::Queue(Form, {{"KVR-1", 2}, {"KVR-2", 1}});
        RecordingTalk talk;
        smallruns::Run run;
        const int before = catcher.connections();
        db::ConnectionPtr other = inst->openMain();
        other->begin();
        labels::PrintResult r;
        if (queued) {
            QCOMPARE(smallruns::QueueRun(Form, queue, drawnProcedure(talk), run), (QStringList{"KVR-1", "KVR-2"}));
            QCOMPARE(run.shown.size(), 1);
            r = run.shown[0];
        } else {
            r = house45::PrintDrawn(order(typed("KVR-1", "2")), talk);
        }
        other->rollback();
        QCOMPARE(r.end, labels::PrintEnd::HistoryRefused);
        QCOMPARE(r.taken, 0);
        QVERIFY(!r.nextStart);
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.problems[0].message.startsWith(PrintHistoryRefusedMessage("database is locked")),
                 qPrintable(r.problems[0].message));
        QTest::qWait(300);
        QCOMPARE(catcher.connections(), before);
        QCOMPARE(rows("PRINTREC") + rows("PRINTRECBAK") + rows("PRINTRECRPT"), QStringList());
        QCOMPARE(smallruns::Queued(Form), QString("KVR-1:2 KVR-2:1"));
        QCOMPARE(smallruns::Pending(), 0);
    }

    // A range of a house whose counter stands past its total: drawn with the range's
    // pieces, its rows of a reprint carrying the counter, so the next piece stays.
    void reprintRange()
    {
        printedBefore("KVR-1", 6);
        RecordingTalk talk;
        const qsizetype before = catcher.jobs().size();
        const labels::PrintResult r = house45::ReprintDrawn(order(typed("KVR-1", "1")), 2, 2, talk);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.value(0).message));
        QCOMPARE(r.end, labels::PrintEnd::Printed);
        QCOMPARE(r.taken, 2);
        QVERIFY(!r.nextStart);
        QCOMPARE(codesSince(before, 2), (QStringList{"KVR-1HKG2", "KVR-1HKG3"}));
        // MTPCS: the quantity and the counter.
        for (const char* table : {"PRINTREC", "PRINTRECRPT"}) QCOMPARE(rows(table), QStringList{"KVR-1:2:6:7:2"});
        QCOMPARE(rows("PRINTRECBAK"), QStringList());
        QCOMPARE(house::NextHousePiece(house::KeyOf(typed("KVR-1", "1"), "Admin")), 6);
    }

    // What the procedure refuses after reading the counter, with nothing drawn or
    // recorded: a new print past the house total from the counter, a reprint range
    // past it. "Total+ Extra" numbers no pieces, so its print has no start range.
    void refusals_data()
    {
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("totalPlusExtra");
        QTest::addColumn<QString>("message");
        QTest::newRow("new print past the total") << false << false
                                                  << "The Num of startfrom must be less than 3\r\n or Print QTY less than 2";
        QTest::newRow("reprint past the total") << true << false << "The reprint must not go beyond the house total pcs 5 !";
        QTest::newRow("Total+ Extra prints") << false << true << "";
    }
    void refusals()
    {
        QFETCH(bool, reprint);
        QFETCH(bool, totalPlusExtra);
        QFETCH(QString, message);
        printedBefore("KVR-1", 4);
        RecordingTalk talk;
        const qsizetype before = catcher.jobs().size();
        const house45::DrawnOrder o = order(typed("KVR-1", "3"), totalPlusExtra);
        const labels::PrintResult r = reprint ? house45::ReprintDrawn(o, 4, 3, talk) : house45::PrintDrawn(o, talk);
        QCOMPARE(talk.starts, QList<qint64>{4});
        if (message.isEmpty()) {
            QCOMPARE(r.end, labels::PrintEnd::Printed);
            QCOMPARE(codesSince(before, 3), (QStringList{"KVR-1HKG5", "KVR-1HKG5", "KVR-1HKG5"}));
            return;
        }
        QCOMPARE(r.end, labels::PrintEnd::NotPrinted);
        QCOMPARE(r.problems.size(), 1);
        QCOMPARE(r.problems[0].message, message);
        QTest::qWait(300);
        QCOMPARE(catcher.jobs().size(), before);
        QCOMPARE(rows("PRINTREC") + rows("PRINTRECBAK") + rows("PRINTRECRPT"), QStringList());
    }

    // The spooler takes the first house's label and two of the second's three, and
    // refuses the third: the first leaves the queue with its rows, the second stays
    // with its one label not taken and its two recorded (the counter past them only),
    // the third is not tried. (Run last: the holding queue keeps its jobs.)
    void spoolerStopsPartWay()
    {
        QString error;
        // Sorted before the catcher's queue, it is the tagged printer from now on.
        QVERIFY2(cups.addRawQueue("Label_4X5", holder.port(), &error), qPrintable(error));
        const auto queue = smallruns::Queue(Form, {{"KVR-1", 1}, {"KVR-2", 3}, {"KVR-3", 1}});
        RecordingTalk talk;
        smallruns::Run run;
        QCOMPARE(smallruns::QueueRun(Form, queue, drawnProcedure(talk), run), (QStringList{"KVR-2", "KVR-3"}));
        QCOMPARE(run.shown.size(), 2);
        QCOMPARE(run.shown[0].end, labels::PrintEnd::Printed);
        const labels::PrintResult& stopped = run.shown[1];
        QCOMPARE(stopped.end, labels::PrintEnd::Stopped);
        QCOMPARE(stopped.taken, 2);
        QCOMPARE(stopped.nextStart.value_or(0), qint64(3));
        QCOMPARE(stopped.problems.value(0).message, QString("print error,please check!"));
        QVERIFY2(stopped.problems.value(1).message.startsWith("Label 3 of 3 was not printed: "),
                 qPrintable(stopped.problems.value(1).message));
        QCOMPARE(smallruns::Queued(Form), QString("KVR-2:1 KVR-3:1"));
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
            QCOMPARE(rows(table), (QStringList{"KVR-1:1:2:1:0", "KVR-2:2:3:2:0"}));
        QCOMPARE(smallruns::Pending(), 0);
    }
};

QTEST_MAIN(tst_house45drawn)
#include "tst_house45drawn.moc"
