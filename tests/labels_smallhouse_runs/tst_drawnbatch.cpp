// The small house labels' printer-driver print procedure in a batch run with no
// window, on a private cupsd that takes at most two jobs a printer at once: each
// queued house drawn as one job a label, its history written with the labels the
// spooler took. A spooler that refuses a label part way through a house ends the
// run there: the house keeps only its labels not taken and the houses after it are
// not tried. A history the database refuses ends the run before anything goes out.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "SmallRuns.h"
#include "TestInstallation.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/drawn/SmallHouseLabels.h"
#include "labels/common/families/SmallHouse.h"
#include "SignedIn.h"

#include <QTest>

namespace {

const smallhouse::DrawnSize Size43{"4x3", 3.0, &drawn::HouseLabel43, false};
// The 4"x2" labels go to a printer that takes two jobs and holds them.
const smallhouse::DrawnSize Size42{"4x2", 2.0, &drawn::HouseLabel42, true};

}  // namespace

class tst_drawnbatch : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;
    JobCatcher holder{JobCatcher::Mode::Hold};
    std::unique_ptr<TestInstallation> inst;

    QStringList run(const QString& form, const smallhouse::DrawnSize& size, const QList<housequeue::QueuedHouse>& rows,
                    RecordingTalk& talk, smallruns::Run& r, const std::function<void()>& afterRow = {})
    {
        return smallruns::QueueRun(
            form, rows,
            [&](const housequeue::QueuedHouse& h, const batchrun::TakenWriter& taken) {
                return smallhouse::PrintDrawnHouse(housequeue::EntryOf(h), size, talk, taken);
            },
            r, afterRow);
    }

private slots:
    void initTestCase()
    {
        cups.addConfig("MaxJobsPerPrinter 2");
        startCatcherQueues(cups, {&catcher, &holder}, {{"Label_4X3", &catcher}, {"Label_4x2", &holder}}, {}, false);
    }
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        signIn();
    }
    void cleanup() { inst.reset(); }

    // Two houses drawn in one run, a job a label; both leave the queue with their
    // history rows of the size's label length.
    void queueRunDraws()
    {
        const QString form = "frmHouse43ocxgrid";
        const auto rows = smallruns::Queue(form, {{"KVR-880123", 1}, {"KVR-880124", 1}});
        RecordingTalk talk;
        smallruns::Run r;
        const qsizetype before = catcher.jobs().size();
        QCOMPARE(run(form, Size43, rows, talk, r), QStringList());
        QCOMPARE(r.shown.size(), 2);
        for (const labels::PrintResult& p : r.shown) {
            QCOMPARE(p.end, labels::PrintEnd::Printed);
            QCOMPARE(p.taken, 1);
            QVERIFY(p.problems.isEmpty());
        }
        QCOMPARE(catcher.jobsSince(before, 2).size(), 2);
        QCOMPARE(smallruns::Queued(form), QString());
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:1", "KVR-880124:1"}));
        QCOMPARE(MainConnection->scalar("SELECT SUM(Label) FROM PRINTRECBAK").toDouble(), 6.0);
        QCOMPARE(smallruns::Pending(), 0);
    }

    // The database refuses the first house's history: nothing goes out, and both
    // houses stay queued whole.
    void refusedHistoryEndsTheRun()
    {
        MainConnection = db::Connection::open(inst->databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        const QString form = "frmHouse43ocxgrid";
        const auto rows = smallruns::Queue(form, {{"KVR-880123", 1}, {"KVR-880124", 1}});
        db::ConnectionPtr other = inst->openMain();
        other->begin();
        RecordingTalk talk;
        smallruns::Run r;
        ScriptedPrompter boxes;
        boxes.setLenient(true);
        const int before = catcher.connections();
        const QStringList left = run(form, Size43, rows, talk, r);
        other->rollback();
        QCOMPARE(left, QStringList({"KVR-880123", "KVR-880124"}));
        QCOMPARE(r.shown.size(), 1);
        QCOMPARE(r.shown[0].end, labels::PrintEnd::HistoryRefused);
        QVERIFY2(r.messages(talk, boxes).join('\n').contains("database is locked"),
                 qPrintable(r.messages(talk, boxes).join('\n')));
        QTest::qWait(500);
        QCOMPARE(catcher.connections(), before);
        QCOMPARE(smallruns::Queued(form), QString("KVR-880123:1 KVR-880124:1"));
        QCOMPARE(smallruns::Recorded(), QStringList());
        QCOMPARE(smallruns::Pending(), 0);
    }

    // The spooler takes two labels of a house of three and refuses the third: the
    // run ends there, the two are recorded, the house stays queued with its one
    // label not taken, and the next house is not tried.
    void spoolerStoppedPartWayEndsTheRun()
    {
        const QString form = "frmHouse42ocxGrid";
        const auto rows = smallruns::Queue(form, {{"KVR-880123", 3}, {"KVR-880124", 1}});
        RecordingTalk talk;
        smallruns::Run r;
        const QStringList left = run(form, Size42, rows, talk, r);
        QCOMPARE(left, QStringList({"KVR-880123", "KVR-880124"}));
        QCOMPARE(r.shown.size(), 1);
        QCOMPARE(r.shown[0].end, labels::PrintEnd::Stopped);
        QCOMPARE(r.shown[0].taken, 2);
        QVERIFY(!r.shown[0].problems.isEmpty());
        QCOMPARE(holder.connections() <= 2, true);
        QCOMPARE(smallruns::Queued(form), QString("KVR-880123:1 KVR-880124:1"));
        QCOMPARE(smallruns::Recorded(), QStringList({"KVR-880123:2"}));
        QCOMPARE(smallruns::Recorded("PRINTRECRPT"), QStringList({"KVR-880123:2"}));
        QCOMPARE(smallruns::Pending(), 0);
    }
};

QTEST_MAIN(tst_drawnbatch)
#include "tst_drawnbatch.moc"
