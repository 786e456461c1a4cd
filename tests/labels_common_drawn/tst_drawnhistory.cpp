// The history of a drawn run is taken before its first job: a database that
// cannot take it sends nothing; the labels the spooler took are what is recorded,
// and the journal holds nothing of the run afterwards. A long run stays within the
// spooler's default job limit.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DrawnRecorder.h"
#include "JobCatcher.h"
#include "SampleLayout.h"
#include "ScriptedPrompter.h"
#include "StaffReader.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/DrawnRun.h"
#include "tests/support/ShownRuns.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace drawn;

namespace {

const QString Mawb = "16012345675";

// The rows of a master-only print of the labels taken.
DrawnHistory masterHistory()
{
    return [](int taken) {
        history::HistoryValues v;
        v.MAWB = Mawb;
        v.MDEST = "HKG";
        v.SN = taken;
        v.lastPiece = taken;
        RecordRun(history::Family::MasterOnly, history::Run::Print, v);
    };
}

qint64 recorded() { return MainConnection->scalar("SELECT COALESCE(SUM(SN), 0) FROM PRINTREC").toLongLong(); }
int journal() { return MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(); }

}  // namespace

class tst_drawnhistory : public QObject {
    Q_OBJECT
    CupsDaemon cups;  // the spooler's default limits
    JobCatcher catcher;

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {}, {}, false);
        // A printer on the local network that answers no status questions.
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4x5", catcher.port(), &error, "snmp=false"), qPrintable(error));
    }

    void init() { CurrentStaffName = "Mary"; }
    void cleanup() { MainConnection.reset(); }

    // Another workstation holds the write lock past the wait: one message, no job
    // reaches the spooler, nothing is recorded.
    void aLockedDatabaseSendsNoJob()
    {
        TestInstallation inst;
        MainConnection = db::Connection::open(inst.databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        db::ConnectionPtr other = inst.openMain();
        other->begin();
        const int before = catcher.connections();
        ScriptedPrompter prompter;
        prompter.expect(PrintHistoryRefusedMessage("database is locked"));
        const DrawnRunResult r =
            shown::PrintedLabels("4x5", sample::Layout(), sample::Labels(1, 3), masterHistory());
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(r.status, labels::PrintEnd::HistoryRefused);
        QCOMPARE(r.printed, 0);
        QVERIFY(!r.recorded);
        QTest::qWait(300);
        QCOMPARE(catcher.connections(), before);
        other->rollback();
        QCOMPARE(recorded(), 0);
        QCOMPARE(journal(), 0);
    }

    // What the printer took is recorded, and only that: all, those before the label
    // it refused, or nothing.
    void theLabelsTakenAreRecorded_data()
    {
        QTest::addColumn<int>("refuseFrom");
        QTest::addColumn<int>("taken");
        QTest::newRow("all taken") << 0 << 5;
        QTest::newRow("label 3 refused") << 3 << 2;
        QTest::newRow("label 1 refused") << 1 << 0;
    }
    void theLabelsTakenAreRecorded()
    {
        QFETCH(int, refuseFrom);
        QFETCH(int, taken);
        TestInstallation inst;
        DrawnRecorder recorder;
        recorder.refuseFrom = refuseFrom;
        ScriptedPrompter prompter;
        if (refuseFrom) prompter.expect("print error,please check!").expect(QString("Label %1 of 5 was not printed: ").arg(refuseFrom));
        const DrawnRunResult r =
            shown::DrawnLabels(sample::Layout(), sample::Labels(1, 5), recorder, masterHistory());
        QVERIFY(prompter.done());
        QCOMPARE(r.printed, taken);
        QCOMPARE(r.recorded, taken > 0);
        QCOMPARE(recorded(), qint64(taken));
        QCOMPARE(journal(), 0);
    }

    // While a run of 200 labels goes to a spooler that takes 10 ms a job (two
    // seconds in all), another workstation reads the staff table every 100 ms: no read is
    // refused and the database could be taken whole half way, since nothing of the run
    // holds a lock while the labels go out.
    void otherWorkstationsReadThroughoutARun()
    {
        TestInstallation inst;
        struct SlowSpooler : DrawnRecorder {
            QString mainFile;
            int handed = 0;
            bool writableMidRun = false;
            QString whyNot;
            Handed hand(const DrawnLabel& label) override
            {
                // Half way, with the run standing in the spooler's call, the
                // database could be taken whole: the run holds no lock there.
                if (++handed == 100) writableMidRun = WritableWhileHeld(mainFile, TestInstallation::Key, &whyNot);
                QThread::msleep(10);
                return DrawnRecorder::hand(label);
            }
        } spooler;
        spooler.mainFile = inst.databaseFolder() + delivered::MainFile;
        StaffReader reader(inst.databaseFolder() + delivered::MainFile, TestInstallation::Key);
        ScriptedPrompter prompter;
        const DrawnRunResult r =
            shown::DrawnLabels(sample::Layout(), sample::Labels(1, 200), spooler, masterHistory());
        reader.stop();
        QVERIFY2(r.complete(), qPrintable(r.error));
        QVERIFY(r.recorded);
        QCOMPARE(recorded(), qint64(200));
        QCOMPARE(journal(), 0);
        QVERIFY2(reader.reads() >= 5, qPrintable(QString::number(reader.reads())));
        QCOMPARE(reader.refused(), QStringList());
        QVERIFY2(spooler.writableMidRun, qPrintable(spooler.whyNot));
    }

    // A thousand labels, one job each, on a spooler with its default job limit
    // (500 active jobs): the run waits while too many of its jobs are pending and
    // completes, every label recorded. The spooler takes a job in about 0.1-0.2 s
    // here, so the run takes minutes: it runs where KELVANE_LONG_RUNS is set.
    void aThousandLabelsCompleteWithinTheJobLimit()
    {
        if (qEnvironmentVariableIsEmpty("KELVANE_LONG_RUNS")) QSKIP("a run of minutes: set KELVANE_LONG_RUNS to run it");
        TestInstallation inst;
        const int before = int(catcher.jobs().size());
        ScriptedPrompter prompter;
        QElapsedTimer t;
        t.start();
        const DrawnRunResult r =
            shown::PrintedLabels("4x5", sample::Layout(), sample::Labels(1, 1000), masterHistory());
        QVERIFY2(r.complete(), qPrintable(r.error));
        QCOMPARE(r.printed, 1000);
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(recorded(), qint64(1000));
        QCOMPARE(journal(), 0);
        QVERIFY(catcher.waitForJobs(before + 1000, 120000));
        qInfo("1000 drawn labels in %lld ms", qint64(t.elapsed()));
    }
};

QTEST_MAIN(tst_drawnhistory)
#include "tst_drawnhistory.moc"
