// A drawn run of a printer-driver window killed once the spooler took its first
// label, before its history was committed, and the program started again on this
// workstation: the run is recorded as a print and the next login is told of it
// once, named by the window that printed it. One row a family of the drawn road:
// the master-with-house, the master-only and a small-house window.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "db/DeliveredDatabase.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

class tst_drawnindoubt : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    // The notices of the program's start and login on the installation in `folder`:
    // the runs resolved, and the texts the login showed.
    static QStringList startAgain(const QString& folder, int* resolved)
    {
        MainConnection = db::Connection::open(folder + "data/" + delivered::MainFile, TestInstallation::Key);
        CurrentStaffName = "Admin";
        *resolved = ResolveRunsInDoubt();
        ScriptedPrompter prompter;
        prompter.setLenient(true);
        TellRunsInDoubt();
        QStringList shown;
        for (const auto& box : prompter.shown()) shown << box.text;
        MainConnection.reset();
        return shown;
    }

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {{"Label_4x5", &catcher}, {"Label_4X3", &catcher}}, {}, false);
    }
    void cleanup() { MainConnection.reset(); }

    void killedAfterTheFirstLabelTaken_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("run");  // the waybill, house and pieces the notice names (a small house numbers none)
        QTest::newRow("master with house") << "frmFullocx" << "Waybill 16012345675, house A1: pieces 1 to 3";
        QTest::newRow("master only") << "frmMasterocx" << "Waybill 16012345675: pieces 1 to 3";
        QTest::newRow("small house") << "frmHouse43ocx" << "Waybill -, house A1";
    }
    void killedAfterTheFirstLabelTaken()
    {
        QFETCH(QString, window);
        QFETCH(QString, run);
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KELVANE_KILLED_WINDOW", window);
        helper.setProcessEnvironment(env);
        helper.start(DRAWN_WINDOW_HELPER, {"printUntilKilled"});
        QVERIFY2(helper.waitForStarted(5000), qPrintable(helper.errorString()));
        QByteArray said;
        // A loaded machine may take long to start it, open the window and reach the spooler.
        for (int i = 0; i < 12000 && !said.contains("taken ") && helper.state() == QProcess::Running; ++i) {
            helper.waitForReadyRead(10);
            said += helper.readAllStandardOutput();
        }
        said += helper.readAllStandardOutput();
        const qsizetype at = said.indexOf("installation ");
        const QString folder = at < 0 ? QString() : QString::fromLocal8Bit(said.mid(at + 13, said.indexOf('\n', at) - at - 13));
        const auto removed = qScopeGuard([folder] {
            if (!folder.isEmpty()) QDir(folder).removeRecursively();
        });
        ::kill(pid_t(helper.processId()), SIGKILL);
        helper.waitForFinished(5000);
        QVERIFY2(said.contains("taken "), (said + helper.readAllStandardError()).constData());
        QVERIFY(!folder.isEmpty());

        int resolved = 0;
        const QStringList told = startAgain(folder, &resolved);
        QCOMPARE(resolved, 1);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("The program ended while these labels were being printed"), qPrintable(told[0]));
        QVERIFY2(told[0].contains(run + " (3 labels, " + window + ", printed by Admin)"), qPrintable(told[0]));
        QCOMPARE(told[0].count(window), 1);
        // A second start tells nothing more.
        QCOMPARE(startAgain(folder, &resolved), QStringList());
        QCOMPARE(resolved, 0);
    }
};

QTEST_MAIN(tst_drawnindoubt)
#include "tst_drawnindoubt.moc"
