// The small house labels' printer-language print procedure with no window: a sheet
// run and a queue run, each through the engine's run and the family's procedure,
// with a recording talk, to a parallel printer (a pipe that reads everything, or
// one that stalls). The run ends where the engine promises: after a history the
// database refused, or a printer that stopped part way, no row after it is
// printed, and the queue keeps what was not printed.
#include "RoadFixture.h"
#include "SmallRuns.h"
#include "StallingPrinter.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/SmallHouse.h"
#include "SignedIn.h"
#include "core/CoreTestSeams.h"

#include <QTest>

using smallhouse::From;
using smallhouse::Size;

namespace {

// The sheet "house45" of a workbook as its reader gives it: forwarder, house
// waybill, destination, total, extra pieces, "Print", departure, quantity.
sheet::Table sheetOf(const QList<QVariantList>& rows)
{
    return sheet::Table("house45",
                        {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2",
                         "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "PRINT_QTY"},
                        rows);
}

QVariantList row(const char* hawb, int qty = 2) { return {"ORIENT FREIGHT", hawb, "HKG", 5, 0, 1, "FRA", qty}; }

// The rows of a sheet as the small house entries a window's reader takes them into.
struct Rows final : sheetrun::RowReader<house::SheetRowTaken> {
    sheet::Table t;
    explicit Rows(sheet::Table table) : t(std::move(table)) {}
    int rowCount() const override { return t.rowCount(); }
    sheetrun::RowTaken take(int r, house::SheetRowTaken& taken, QString& message) override
    {
        taken = smallhouse::TakeSheetRow(t, r, {0, 1, 2, 3, 4, 5, 6, 7}, "KVR-", 11, {}, true);
        message = taken.refusal;
        return message.isEmpty() ? sheetrun::RowTaken::Taken : sheetrun::RowTaken::Refused;
    }
};

using smallruns::Run;

}  // namespace

class tst_languageruns : public QObject {
    Q_OBJECT

    std::unique_ptr<RoadFixture> road;

    void start()
    {
        road = std::make_unique<RoadFixture>();
        road->setTec("Lpt1");
        signIn();
    }
    // A sheet run of `size` through the family's procedure.
    bool sheetRun(Size size, const QList<QVariantList>& rows, RecordingTalk& talk, Run& run,
                  const std::function<void()>& afterRow = {})
    {
        Rows reader(sheetOf(rows));
        QString port;
        smallhouse::LanguagePrint how;
        how.size = size;
        how.from = From::SheetRow;
        how.runPort = &port;
        sheetrun::Screen screen;
        screen.paint = [] {};
        screen.tell = [&run](const QString& m) { run.told << m; };
        screen.show = [&run, &afterRow](const labels::PrintResult& r) {
            run.shown << r;
            if (afterRow) afterRow();
        };
        house::SheetRowTaken entry;
        return sheetrun::Run<house::SheetRowTaken>(
            reader, [&](house::SheetRowTaken& r) { return smallhouse::PrintHouse({r.entry, r.prefix, r.number}, how, talk); },
            labels::ProgramTalk(), entry, screen);
    }
    // A batch run of the queue of `form` through the family's procedure; the houses left queued.
    QStringList queueRun(Size size, const QString& form, const QList<housequeue::QueuedHouse>& rows, RecordingTalk& talk,
                         Run& run, const std::function<void()>& afterRow = {})
    {
        return smallruns::QueueRun(
            form, rows,
            [&](const housequeue::QueuedHouse& h, const batchrun::TakenWriter& taken) {
                smallhouse::LanguagePrint how;
                how.size = size;
                how.from = From::QueueRow;
                how.taken = taken;
                how.queued = h.pqty;
                return smallhouse::PrintHouse({housequeue::EntryOf(h), {}, {}}, how, talk);
            },
            run, afterRow);
    }
    // The main connection waits only briefly for a lock another connection holds.
    void shortBusyWait()
    {
        MainConnection = db::Connection::open(road->installation.databaseFolder() + delivered::MainFile,
                                              TestInstallation::Key, db::Connection::Mode::OpenExisting, 200);
    }
    // The house templates of a size made longer than a pipe holds, so a printer that
    // stops reading stops the hand-off part way.
    void longTemplates(Size size)
    {
        const labels::FamilyDescription& f = smallhouse::Describe(size).family;
        road->setTemplate(f.column300,
                          "{C|}{RC001;" + QString(200000, 'X') + "|}{RC002;@HAWBNO|}{RC003;@HDEST|}{XS;I,@PQTY,0000C3200|}");
    }

private slots:
    void cleanup() { road.reset(); }

    // A sheet of four rows on each size: the good rows go out to the printer, each
    // with its history as a sheet row's; the two rows refused one after another for
    // one reason are held and told once with their number; the port is the run's.
    void sheetRunPrints_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("4x3") << int(Size::S43);
        QTest::newRow("4x2") << int(Size::S42);
        QTest::newRow("4x1.65") << int(Size::S41);
    }
    void sheetRunPrints()
    {
        QFETCH(int, size);
        start();
        const QString lpt = road->lptFile(1);
        RecordingTalk talk;
        Run run;
        ScriptedPrompter boxes;
        QVariantList unknown = row("KVR-880124");
        unknown[2] = "XXX";
        // What reached the port at each printed row.
        QByteArray sent;
        const auto atRow = [&] {
            if (run.shown.last().end == labels::PrintEnd::Printed) sent += road->fileBytes(lpt);
        };
        QVERIFY(sheetRun(Size(size), {row("KVR-880123", 3), unknown, unknown, row("KVR-880125", 1)}, talk, run, atRow));
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(run.shown.size(), 3);
        QCOMPARE(run.shown[0].end, labels::PrintEnd::Printed);
        QCOMPARE(run.shown[0].notice.value_or(QString()), QString("DATA SEND TO Lpt1"));
        QCOMPARE(run.shown[1].problems.size(), 1);
        QCOMPARE(run.shown[1].problems[0].message,
                 labels::RowsRefused("The destinaton XXX is not existing in DATABASE !", 2));
        QCOMPARE(run.shown[1].problems[0].focus, QString("txtHdest"));
        QCOMPARE(run.shown[2].end, labels::PrintEnd::Printed);
        QVERIFY(talk.told.isEmpty());
        QVERIFY(sent.contains("KVR-880123") && sent.contains("{XS;I,0003") && sent.contains("KVR-880125") &&
                !sent.contains("KVR-880124"));
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:3", "KVR-880125:1"}));
        QCOMPARE(smallruns::Recorded("PRINTRECBAK").size(), 2);
        QCOMPARE(smallruns::Pending(), 0);
    }

    // Another workstation takes the database's write lock after the first row: the
    // second row's history is refused before anything of it goes out, the run ends
    // there, and the third row is never printed. The same in a queue run: the
    // refused house and the one after it stay queued whole.
    void refusedHistoryEndsTheRun_data()
    {
        QTest::addColumn<bool>("queueRun");
        QTest::newRow("sheet run") << false;
        QTest::newRow("queue run") << true;
    }
    void refusedHistoryEndsTheRun()
    {
        QFETCH(bool, queueRun);
        start();
        const QString lpt = road->lptFile(1);
        shortBusyWait();
        db::ConnectionPtr other = road->installation.openMain();
        RecordingTalk talk;
        Run run;
        ScriptedPrompter boxes;
        boxes.setLenient(true);
        bool locked = false;
        QByteArray sent;
        const auto lockAfterFirst = [&] {
            sent += road->fileBytes(lpt);
            if (!locked) other->begin();
            locked = true;
        };
        if (queueRun) {
            const QString form = "frmHouse42Grid";
            const auto rows = smallruns::Queue(form, {{"KVR-880123", 2}, {"KVR-880124", 2}, {"KVR-880125", 1}});
            const QStringList left = this->queueRun(Size::S42, form, rows, talk, run, lockAfterFirst);
            other->rollback();
            QCOMPARE(left, QStringList({"KVR-880124", "KVR-880125"}));
            QCOMPARE(smallruns::Queued(form), QString("KVR-880124:2 KVR-880125:1"));
        } else {
            QVERIFY(!sheetRun(Size::S43, {row("KVR-880123"), row("KVR-880124"), row("KVR-880125")}, talk, run,
                              lockAfterFirst));
            other->rollback();
        }
        QCOMPARE(run.shown.size(), 2);
        QCOMPARE(run.shown[1].end, labels::PrintEnd::HistoryRefused);
        QVERIFY2(run.messages(talk, boxes).join('\n').contains("database is locked"),
                 qPrintable(run.messages(talk, boxes).join('\n')));
        QVERIFY(sent.contains("KVR-880123") && !sent.contains("KVR-880124") && !sent.contains("KVR-880125"));
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:2"}));
        QCOMPARE(smallruns::Pending(), 0);
    }

    // The parallel printer stops reading part way through the first row: its labels
    // may still come out, so they are recorded as printed (in a queue run the house
    // leaves the queue with them) and the run ends there; the next row is never sent.
    void printerStoppedPartWayEndsTheRun_data()
    {
        QTest::addColumn<bool>("queueRun");
        QTest::newRow("sheet run") << false;
        QTest::newRow("queue run") << true;
    }
    void printerStoppedPartWayEndsTheRun()
    {
        QFETCH(bool, queueRun);
        start();
        const Size size = queueRun ? Size::S41 : Size::S43;
        longTemplates(size);
        const QString device = road->installation.path("lp0-fifo");
        StallingPrinter printer(device, 1000);
        road->device("LPT1", device);
        road->device("HandOffWaitMs", "300");
        RecordingTalk talk;
        Run run;
        ScriptedPrompter boxes;
        boxes.setLenient(true);
        if (queueRun) {
            const QString form = "frmHouse41Grid";
            const auto rows = smallruns::Queue(form, {{"KVR-880123", 2}, {"KVR-880124", 1}});
            this->queueRun(size, form, rows, talk, run);
            // The labels in doubt count as printed: the house left the queue with them.
            QCOMPARE(smallruns::Queued(form), QString("KVR-880124:1"));
        } else {
            QVERIFY(!sheetRun(size, {row("KVR-880123"), row("KVR-880124")}, talk, run));
        }
        QCOMPARE(run.shown.size(), 1);
        QCOMPARE(run.shown[0].end, labels::PrintEnd::InDoubt);
        QVERIFY2(run.messages(talk, boxes).join('\n').contains("may still come out"),
                 qPrintable(run.messages(talk, boxes).join('\n')));
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:2"}));
        printer.resume();
        QTest::qWait(300);
        QVERIFY(!printer.received().contains("KVR-880124"));
        QCOMPARE(smallruns::Pending(), 0);
    }

    // A queue run of three houses: each printed house leaves the queue with its
    // history, a house refused by its checks stays and the run goes on.
    void queueRunPrints()
    {
        start();
        const QString lpt = road->lptFile(1);
        const QString form = "frmHouse43Grid";
        auto rows = smallruns::Queue(form, {{"KVR-880123", 2}, {"KVR-880124", 9}, {"KVR-880125", 1}});
        RecordingTalk talk;
        Run run;
        ScriptedPrompter boxes;
        QByteArray sent;
        const auto atRow = [&] {
            if (run.shown.last().end == labels::PrintEnd::Printed) sent += road->fileBytes(lpt);
        };
        QCOMPARE(queueRun(Size::S43, form, rows, talk, run, atRow), QStringList({"KVR-880124"}));
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(run.shown.size(), 3);
        QCOMPARE(run.shown[1].problems.size(), 1);
        QCOMPARE(run.shown[1].problems[0].message, QString("The print Qty 9 must less than house total pcs! "));
        QCOMPARE(smallruns::Queued(form), QString("KVR-880124:9"));
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:2", "KVR-880125:1"}));
        QVERIFY(sent.contains("KVR-880123HKG5") && sent.contains("KVR-880125") && !sent.contains("KVR-880124"));
    }
};

QTEST_MAIN(tst_languageruns)
#include "tst_languageruns.moc"
