// The master-with-house print procedure of the printer-driver road run with no
// window, as the batch run calls it, through a private cupsd whose one tagged
// queue takes two jobs and then refuses: the houses taken leave the queue with
// their rows, the house the spooler stopped part way stays queued with only its
// labels not taken, and the houses after it are not tried; a history the database
// refuses ends the run before anything is drawn.
#include "CatcherQueues.h"
#include "LabelJobFixture.h"
#include "RunKit.h"
#include "RecordingTalk.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/QueueStore.h"
#include "SignedIn.h"

#include <QTest>

namespace {

// A queued house printed by the drawn procedure, as frmFullocxGrid prints it.
labels::PrintResult printQueued(const batch::QueuedHouse& h, const masterhouse::Entry& e, labels::PrintTalk& talk,
                                const batchrun::TakenWriter& taken)
{
    masterhouse::DrawnRequest r;
    r.first = qint32(h.startFrom);
    r.count = h.pqty;
    r.queued = true;
    r.taken = taken;
    return masterhouse::PrintDrawn(e, talk, r);
}

}  // namespace

class tst_drawnprocedure : public QObject, HoldingQueues {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startHoldingQueues();
        addTaggedQueue();
    }
    void init()
    {
        signIn();
    }

    // A database another workstation holds past the wait refuses the first house's
    // history before anything is drawn: the run ends, every house stays queued whole.
    // (Run first: the tagged queue takes two jobs in all.)
    void aRefusedHistoryEndsTheRun()
    {
        TestInstallation inst;
        QVERIFY(!drawn::NoLabelPrinter("4x5"));
        const QList<batch::QueuedHouse> rows = queuedhouses::queue({{"KVR-A1", 1}, {"KVR-B2", 1}});
        MainConnection = db::Connection::open(inst.databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        db::ConnectionPtr other = inst.openMain();
        queuedhouses::QueueRun run;
        other->begin();
        run.run(rows, printQueued);
        other->rollback();
        QCOMPARE(run.tried, QStringList{"KVR-A1"});
        QCOMPARE(run.shown, QStringList{PrintHistoryRefusedMessage("database is locked")});
        QCOMPARE(run.left, (QStringList{"KVR-A1", "KVR-B2"}));
        QCOMPARE(queuedhouses::queued(), QString("KVR-A1:1 KVR-B2:1"));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QTest::qWait(300);
        QCOMPARE(holder.connections(), 0);
    }

    // The spooler takes the first house's label and the second house's first, and
    // refuses its second: the first house leaves the queue with its rows, the second
    // stays with its one label not taken (its taken label recorded), the third is
    // not tried.
    void aHouseStoppedPartWayStaysQueued()
    {
        TestInstallation inst;
        QVERIFY(!drawn::NoLabelPrinter("4x5"));
        const QList<batch::QueuedHouse> rows = queuedhouses::queue({{"KVR-A1", 1}, {"KVR-B2", 2}, {"KVR-C3", 1}});
        queuedhouses::QueueRun run;
        run.run(rows, printQueued);
        QCOMPARE(run.tried, (QStringList{"KVR-A1", "KVR-B2"}));
        QCOMPARE(run.shown.size(), 2);
        QCOMPARE(run.shown[0], QString("print error,please check!"));
        QVERIFY2(run.shown[1].startsWith("Label 2 of 2 was not printed: "), qPrintable(run.shown[1]));
        QCOMPARE(run.left, (QStringList{"KVR-B2", "KVR-C3"}));
        QCOMPARE(queuedhouses::queued(), QString("KVR-B2:1 KVR-C3:1"));
        QCOMPARE(queuedhouses::printrec(inst), QString("KVR-A1:1:1 KVR-B2:1:2"));
    }
};

QTEST_MAIN(tst_drawnprocedure)
#include "tst_drawnprocedure.moc"
