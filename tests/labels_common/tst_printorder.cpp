// The order of a print and its history: nothing is recorded that the printer did
// not take, nothing is printed that cannot be recorded, and a process killed at
// any moment of a job leaves a sound database without half a print.
#include "MasterPiecesJob.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "StaffReader.h"
#include "StallingPrinter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/PrintJob.h"
#include "tests/support/ShownRuns.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace labels;

namespace {

const QString IssueCommand = "{XS;I,";

// A label stream far larger than a pipe holds, so a stalled reader holds it up.
QString bigTemplate() { return "{C|}{RC001;" + QString(200000, 'X') + "|}{RC002;@DEST|}{XS;I,@PQTY|}"; }

// A master-only print of two labels, numbered on from the waybill's next start as
// its window shows it when the job is made.
PrintJob job(const QString& mawb)
{
    return MasterPiecesJob(mawb, history::NextStartPiece(*MainConnection, mawb), 2);
}

int recorded(const QString& mawb)
{
    return MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC WHERE MAWB = ?", {mawb}).toInt()
           + MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE MAWB = ?", {mawb}).toInt();
}

// Clicks Cancel in the printing window as soon as it shows.
void cancelWhenPrinting(int* clicks)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clicks] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmPrinting" && w->isVisible()) {
                ++*clicks;
                w->findChild<QPushButton*>("cmdCancel")->click();
                timer->deleteLater();
                return;
            }
    });
    timer->start(10);
}

// A mount namespace of this test's own, for read-only and full file systems.
QString privateMountsMissing()
{
    static const QString why = [] {
        if (::unshare(CLONE_NEWNS) != 0) return QString("no mount namespace: ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QString("mounts not private: ") + std::strerror(errno);
        return QString();
    }();
    return why;
}

bool readOnlyBind(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    return ::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace

class tst_printorder : public QObject {
    Q_OBJECT
private slots:
    // A parallel printer that stops taking bytes: the job waits while the printing
    // window shows, and a cancel or the time-out stops the copy and says so. What
    // the printer already holds comes out when it is back, so the run is recorded
    // and its pieces named at once; the next print continues after them. A device
    // that cannot be opened sends nothing and records nothing. A printer that takes
    // everything, however slowly, gets it whole and the print is recorded.
    void stallingParallelPrinter_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("timed out") << "time-out";
        QTest::newRow("wait ended from outside") << "ended";
        QTest::newRow("no device") << "missing";
        QTest::newRow("taken slowly") << "slow";
    }
    void stallingParallelPrinter()
    {
        QFETCH(QString, ending);
        RoadFixture road;
        road.setTemplate("master", bigTemplate());
        road.setTec("Lpt1");
        const QString device = road.installation.path("lp0-fifo");
        StallingPrinter printer(device, ending == "slow" ? 1 << 30 : 1000);
        if (ending == "slow") printer.slowMs = 1;
        road.device("LPT1", ending == "missing" ? road.installation.path("no-such-lp") : device);
        road.device("HandOffWaitMs", ending == "time-out" ? "300" : "20000");
        ScriptedPrompter prompter;
        int clicks = 0;
        if (ending == "cancel") {
            prompter.expect(HandOffCancelledMessage("Lpt1", true));
            cancelWhenPrinting(&clicks);
        }
        if (ending == "time-out") prompter.expect(HandOffStalledMessage("Lpt1", 1, true));
        if (ending == "ended") {
            // The program is being closed while the copy waits.
            QTimer::singleShot(400, qApp, [] { QCoreApplication::exit(0); });
            prompter.expect(HandOffInterruptedMessage("Lpt1", true));
        }
        if (ending == "cancel" || ending == "time-out" || ending == "ended")
            prompter.expect("may still come out when it is back:\nWaybill STALL: pieces 1 to 2 (2 labels");
        if (ending == "missing") prompter.expect("no-such-lp");
        const PrintEnd result = shown::Job(job("STALL"));
        if (ending == "ended") {
            // The program's own loop runs once and ends, so later waits wait again.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(prompter.shown().size(), ending == "slow" ? 0 : ending == "missing" ? 1 : 2);
        QCOMPARE(clicks, ending == "cancel" ? 1 : 0);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        const qsizetype whole = road.spool().size();
        QVERIFY(whole > 200000);
        if (ending == "slow") {
            QCOMPARE(result, PrintEnd::Printed);
            // The printer's reader takes what the pipe still holds on its own thread.
            QVERIFY(printer.drained());
            QCOMPARE(printer.received(), road.spool());
            QCOMPARE(recorded("STALL"), 2);
            QCOMPARE(road.notices, QStringList{"DATA SEND TO Lpt1"});
            return;
        }
        QVERIFY(road.notices.isEmpty());
        QCOMPARE(spool::runningTransfers(), 0);
        if (ending == "missing") {
            QCOMPARE(result, PrintEnd::NotPrinted);
            QCOMPARE(recorded("STALL"), 0);
            return;
        }
        QCOMPARE(result, PrintEnd::InDoubt);
        QCOMPARE(recorded("STALL"), 2);
        QCOMPARE(history::NextStartPiece(*MainConnection, "STALL"), qint64(3));
        // Back online: what the pipe still held comes through, and nothing after it.
        printer.resume();
        // All that the pipe held is read; a while more shows that nothing follows it.
        QVERIFY(printer.drained());
        QTest::qWait(300);
        const QByteArray got = printer.received();
        QVERIFY(got.size() > 1000);
        QVERIFY(got.size() < whole / 2);
        QVERIFY(!got.contains(IssueCommand.toLatin1()));
        // The next print numbers on after the pieces in doubt and goes out whole.
        prompter.clear();
        road.device("HandOffWaitMs", "20000");
        QCOMPARE(shown::Job(job("STALL")), PrintEnd::Printed);
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(history::NextStartPiece(*MainConnection, "STALL"), qint64(5));
    }

    // While a parallel print waits on its printer, another workstation reads the
    // staff table every 100 ms and another program of this computer starts and
    // logs in: nothing of them is refused, the database could be taken whole while
    // the print still waits, and the other program leaves this program's run alone
    // (it is no run in doubt while this program lives).
    void otherWorkstationsWorkWhileAPrintWaits()
    {
        const QString mawb = "16012345675";
        RoadFixture road;
        road.setTemplate("master", bigTemplate());
        road.setTec("Lpt1");
        const QString device = road.installation.path("lp0-fifo");
        StallingPrinter printer(device, 1000);
        road.device("LPT1", device);
        road.device("HandOffWaitMs", "20000");
        const QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        StaffReader reader(mainFile, TestInstallation::Key);
        QProcess other;
        QByteArray said;
        bool loggedInWhileWaiting = false;
        bool writableWhileWaiting = false;
        QString whyNotWritable;
        QObject::connect(&other, &QProcess::finished, &other, [&] {
            said = other.readAllStandardOutput() + other.readAllStandardError();
            loggedInWhileWaiting = printer.received().size() <= 1000;
            // The print still waits on its printer: nothing of it holds a lock.
            if (loggedInWhileWaiting)
                writableWhileWaiting = WritableWhileHeld(mainFile, TestInstallation::Key, &whyNotWritable);
            printer.resume();
        });
        // Once the print waits on its printer; should the other program hang, the
        // printer comes back anyway.
        QTimer::singleShot(300, &other, [&] {
            other.start(PRINT_HELPER, {road.installation.programFolder(), mainFile, TestInstallation::Key, "0", "login"});
        });
        QTimer::singleShot(20000, &other, [&] { printer.resume(); });
        ScriptedPrompter prompter;
        const PrintEnd result = shown::Job(job(mawb));
        if (other.state() != QProcess::NotRunning) QVERIFY(other.waitForFinished(20000));
        reader.stop();
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(result, PrintEnd::Printed);
        QVERIFY2(said.contains("resolved 0\nlogged in"), said.constData());
        QVERIFY(loggedInWhileWaiting);
        QVERIFY2(writableWhileWaiting, qPrintable(whyNotWritable));
        QVERIFY2(reader.reads() >= 3, qPrintable(QString::number(reader.reads())));
        QCOMPARE(reader.refused(), QStringList());
        QCOMPARE(recorded(mawb), 2);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    // Two programs print one waybill at once, one of them on a slow printer, each
    // numbering its labels from the start its window shows: the pieces that reach
    // their printers never meet, and each is in the history once.
    void twoProgramsPrintOneWaybillAtOnce()
    {
        const QString mawb = "16012345675";
        const int jobs = 8;
        RoadFixture road;
        road.setTec("temp.tmp");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        const QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        QProcess programs[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("KELVANE_PRINTER_MS", i == 0 ? "40" : "5");
            programs[i].setProcessEnvironment(env);
            const QString folder = road.installation.path(QString("program-%1/").arg(i));
            QDir().mkpath(folder);
            programs[i].start(PRINT_HELPER, {folder, mainFile, TestInstallation::Key, QString::number(jobs), "race"});
        }
        QMap<qint64, int> out;
        int moved = 0;
        for (QProcess& p : programs) {
            QVERIFY(p.waitForFinished(60000));
            const QByteArray said = p.readAllStandardOutput();
            QVERIFY2(p.exitCode() == 0, (said + p.readAllStandardError()).constData());
            for (const QByteArray& line : said.split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() == 3 && w[0] == "printed")
                    for (qint64 piece = w[1].toLongLong(); piece <= w[2].toLongLong(); ++piece) ++out[piece];
                if (w.value(0) == "moved") ++moved;
            }
        }
        qInfo("%d prints refused because the other program took their pieces first", moved);
        QCOMPARE(out.size(), 2 * jobs * 3);
        QCOMPARE(out.firstKey(), qint64(1));
        QCOMPARE(out.lastKey(), qint64(2 * jobs * 3));
        for (auto it = out.cbegin(); it != out.cend(); ++it) QCOMPARE(it.value(), 1);
        QCOMPARE(history::NextStartPiece(*MainConnection, mawb), qint64(2 * jobs * 3 + 1));
        QCOMPARE(MainConnection->scalar("SELECT SUM(SN) FROM PRINTREC WHERE MAWB = ?", {mawb}).toInt(), 2 * jobs * 3);
        QCOMPARE(MainConnection->scalar("SELECT SUM(SN) FROM PRINTRECRPT WHERE MAWB = ?", {mawb}).toInt(), 2 * jobs * 3);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    // A database that cannot take the history refuses the print before anything is
    // sent, with one message; a short lock of another workstation is waited for.
    void databaseThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("locked past the wait") << "locked" << "database is locked";
        // The file is named (%1), and why it cannot be written.
        const QString readOnly = "The file %1 lies on a file system that is mounted read-only, so nothing was written "
                                 "to the database.";
        QTest::newRow("read-only file") << "read-only file" << readOnly;
        QTest::newRow("read-only folder") << "read-only folder" << readOnly;
        QTest::newRow("full disk") << "full" << "database or disk is full";
        QTest::newRow("short lock") << "short lock" << "";
    }
    void databaseThatCannotBeWritten()
    {
        QFETCH(QString, state);
        QFETCH(QString, message);
        RoadFixture road;
        road.setTec("Lpt1");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        const QString lp = road.lptFile(1);
        QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        const int before = recorded("NOROOM");
        QString mounted, filler;
        auto cleanup = qScopeGuard([&] {
            MainConnection.reset();
            if (!filler.isEmpty()) QFile::remove(filler);
            if (!mounted.isEmpty()) ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
        });
        db::ConnectionPtr other;
        std::thread holder;
        int busyMs = 5000;
        if (state == "locked") {
            other = road.installation.openMain();
            other->begin();
            busyMs = 200;
        } else if (state == "short lock") {
            other = road.installation.openMain();
            other->begin();
            holder = std::thread([&other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                other->rollback();
            });
        } else {
            if (const QString why = privateMountsMissing(); !why.isEmpty()) QSKIP(qPrintable(why));
            MainConnection.reset();
            if (state == "full") {
                mounted = road.installation.path("tiny");
                QDir().mkpath(mounted);
                if (::mount("tmpfs", QFile::encodeName(mounted).constData(), "tmpfs", 0, "size=2m") != 0)
                    QSKIP(qPrintable(QString("no small file system: ") + std::strerror(errno)));
                const QString copy = mounted + "/" + delivered::MainFile;
                QVERIFY(QFile::copy(mainFile, copy));
                mainFile = copy;
                // Fill what is left of it.
                filler = mounted + "/filler";
                QFile f(filler);
                QVERIFY(f.open(QIODevice::WriteOnly));
                const QByteArray block(4096, 'F');
                while (f.write(block) == block.size() && f.flush()) {}
            } else {
                mounted = state == "read-only file" ? mainFile : road.installation.databaseFolder();
                if (!readOnlyBind(mounted)) QSKIP(qPrintable(QString("no read-only mount: ") + std::strerror(errno)));
            }
        }
        MainConnection = db::Connection::open(mainFile, TestInstallation::Key, db::Connection::Mode::OpenExisting, busyMs);
        ScriptedPrompter prompter;
        if (message.contains("%1")) message = message.arg(mainFile);
        if (!message.isEmpty()) prompter.expect(PrintHistoryRefusedMessage(message), ui::Answer::Ok);
        const PrintEnd result = shown::Job(job("NOROOM"));
        if (holder.joinable()) holder.join();
        if (other) other->rollback();
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        if (message.isEmpty()) {
            QCOMPARE(result, PrintEnd::Printed);
            QCOMPARE(recorded("NOROOM"), before + 2);
            QVERIFY(road.fileBytes(lp).contains(IssueCommand.toLatin1()));
            return;
        }
        QCOMPARE(result, PrintEnd::HistoryRefused);
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(road.fileBytes(lp).isEmpty());
        QVERIFY(road.notices.isEmpty());
        // Once the database can be written again it holds nothing of the job and is sound.
        MainConnection.reset();
        if (!filler.isEmpty()) QFile::remove(filler);
        MainConnection = db::Connection::open(mainFile, TestInstallation::Key);
        QCOMPARE(MainConnection->scalar("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(recorded("NOROOM"), before);
    }

    // Another workstation takes the database's exclusive lock while the labels go
    // out and keeps it: PRINT returns within the program's busy wait, telling which
    // pieces went out and that they are recorded at the next start, which records
    // them; the next print starts after them.
    void lockHeldAcrossTheHandOff()
    {
        const QString mawb = "16012345675";
        RoadFixture road;
        road.setTec("temp.tmp");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        const db::ConnectionPtr other = road.installation.openMain();
        PrintJob j = job(mawb);
        j.profile.afterPasses = [&other] { other->execute("BEGIN EXCLUSIVE"); };
        ScriptedPrompter prompter;
        prompter.expect("The print history of this job was not recorded.\ndatabase is locked\n\n"
                        "These labels went out to the printer:\nWaybill " + mawb + ": pieces 1 to 2 (2 labels");
        QElapsedTimer took;
        took.start();
        const PrintEnd result = shown::Job(std::move(j));
        const qint64 ms = took.elapsed();
        other->rollback();
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        QVERIFY2(prompter.shown().last().text.endsWith("They will be recorded as printed when the program starts "
                                                      "next on this computer."),
                 qPrintable(prompter.shown().last().text));
        QCOMPARE(result, PrintEnd::NotRecorded);
        // One busy wait (5 s) and the print's own work, not a second wait: a bound a
        // busy machine's slower work stays within.
        QVERIFY2(ms < 2 * 5000, qPrintable(QString("PRINT took %1 ms").arg(ms)));
        QVERIFY(road.spool().contains(IssueCommand.toLatin1()));
        QCOMPARE(recorded(mawb), 0);
        // Its pieces stay reserved meanwhile.
        QCOMPARE(history::NextStartPiece(*MainConnection, mawb), qint64(3));
        // The program ends and starts again on this workstation.
        MainConnection->execute("UPDATE PRINTJOURNAL SET INSTANCE = ''");
        QCOMPARE(ResolveRunsInDoubt(), 1);
        QCOMPARE(recorded(mawb), 2);
        QCOMPARE(history::NextStartPiece(*MainConnection, mawb), qint64(3));
    }

    // A printing process killed with SIGKILL at moments of its jobs (rows written
    // but not committed, labels being sent, and at random over many jobs): the
    // database stays sound and holds every print whole or not at all.
    void killedWhilePrinting_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("randomKills");
        QTest::newRow("rows written") << "rows" << 0;
        QTest::newRow("labels being sent") << "send" << 0;
        QTest::newRow("at random") << "none" << 12;
    }
    void killedWhilePrinting()
    {
        QFETCH(QString, moment);
        QFETCH(int, randomKills);
        RoadFixture road;
        road.setTec("temp.tmp");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        MainConnection.reset();
        const QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        int committedSoFar = 0;
        for (int round = 0; round < qMax(1, randomKills); ++round) {
            QProcess helper;
            helper.setProcessChannelMode(QProcess::SeparateChannels);
            helper.start(PRINT_HELPER, {road.installation.programFolder(), mainFile, TestInstallation::Key,
                                        randomKills ? "100000" : "1", moment});
            QVERIFY2(helper.waitForStarted(5000), qPrintable(helper.errorString()));
            QByteArray said;
            if (randomKills) {
                // Once its first job is committed (a loaded machine may take long to
                // start the helper and open the database), let it run a little
                // longer and kill it wherever it is.
                for (int i = 0; i < 3000 && !said.contains("committed "); ++i) {
                    helper.waitForReadyRead(10);
                    said += helper.readAllStandardOutput();
                }
                QVERIFY2(said.contains("committed "), said.constData());
                QTest::qWait(int(QRandomGenerator::global()->bounded(250)));
            } else {
                const QByteArray marker = (moment == "rows" ? "rows 1" : "sending 1");
                for (int i = 0; i < 1000 && !said.contains(marker); ++i) {
                    helper.waitForReadyRead(10);
                    said += helper.readAllStandardOutput();
                }
                QVERIFY2(said.contains(marker), said.constData());
            }
            ::kill(pid_t(helper.processId()), SIGKILL);
            QVERIFY(helper.waitForFinished(5000));
            said += helper.readAllStandardOutput();
            QVERIFY2(!said.contains("failed"), (said + helper.readAllStandardError()).constData());
            const int committed = int(said.count("committed "));
            committedSoFar += committed;

            auto c = db::Connection::open(mainFile, TestInstallation::Key);
            QCOMPARE(c->scalar("PRAGMA integrity_check").toString(), QString("ok"));
            // Every print is in all three tables or in none of them.
            QList<QList<QVariantList>> tables;
            for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
                tables << c->query(QString("SELECT HAWB, SN FROM %1 WHERE MAWB = 'KILLTEST' ORDER BY HAWB")
                                       .arg(table)).readAll();
            QCOMPARE(tables[1], tables[0]);
            QCOMPARE(tables[2], tables[0]);
            // Each announced commit is there; at most the one killed after its commit,
            // before it could say so, is there besides.
            const int rows = int(tables[0].size());
            QVERIFY2(rows >= committedSoFar && rows <= committedSoFar + 1,
                     qPrintable(QString("%1 rows, %2 commits").arg(rows).arg(committedSoFar)));
            committedSoFar = rows;
            if (!randomKills) QCOMPARE(rows, 0);
            // The next process starts where this one left off: clear the job names.
            c->execute("UPDATE PRINTREC SET HAWB = HAWB || '-' || ? WHERE MAWB = 'KILLTEST' AND HAWB NOT LIKE '%-%'", {round});
            c->execute("UPDATE PRINTRECBAK SET HAWB = HAWB || '-' || ? WHERE MAWB = 'KILLTEST' AND HAWB NOT LIKE '%-%'", {round});
            c->execute("UPDATE PRINTRECRPT SET HAWB = HAWB || '-' || ? WHERE MAWB = 'KILLTEST' AND HAWB NOT LIKE '%-%'", {round});
        }
        if (randomKills) QVERIFY2(committedSoFar > 0, "the helper never finished a print");
    }

    // A run killed between its hand-off and its history commit, and the program
    // started again: its pieces are in the history, the next print starts after
    // them and the next login is told which they were. Then the same over many
    // kills at random moments (KELVANE_KILLS, scripts/bench/kill-restart): every
    // label that may have come out is recorded, and no piece comes out twice.
    void killedAfterTheHandOffAndStartedAgain_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("kills");
        const int kills = qEnvironmentVariableIntValue("KELVANE_KILLS");
        QTest::newRow("between hand-off and commit") << "pieces-send" << 1;
        QTest::newRow("at random") << "pieces" << (kills > 0 ? kills : 6);
        QTest::newRow("stalling printer, at random") << "pieces-stall" << (kills > 0 ? kills : 3);
    }
    void killedAfterTheHandOffAndStartedAgain()
    {
        QFETCH(QString, moment);
        QFETCH(int, kills);
        const QString mawb = "16012345675";
        RoadFixture road;
        // The stalling variant prints to a parallel printer that now and then stops
        // for longer than the hand-off waits: a label is out once any of its bytes
        // reached the printer.
        const bool stall = moment == "pieces-stall";
        std::unique_ptr<StallingPrinter> printer;
        if (stall) {
            road.setTec("Lpt1");
            road.setTemplate("master", "{C|}{RC002;@DEST|}{RC001;" + QString(20000, 'X') + "|}{XS;I,@PQTY|}");
            const QString device = road.installation.path("lp0-fifo");
            printer = std::make_unique<StallingPrinter>(device, 1 << 30);
            printer->pauses = true;
            road.device("LPT1", device);
            road.device("HandOffWaitMs", "100");
        } else {
            road.setTec("temp.tmp");
            road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        }
        MainConnection.reset();
        const QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        QMap<qint64, int> out;  // piece -> times it was sent
        int inDoubt = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess helper;
            helper.start(PRINT_HELPER, {road.installation.programFolder(), mainFile, TestInstallation::Key,
                                        "100000", stall ? "pieces" : moment});
            QVERIFY2(helper.waitForStarted(5000), qPrintable(helper.errorString()));
            QByteArray said;
            // Once its first job ended (or, between hand-off and commit, its first
            // job waits there).
            const auto reached = [&] {
                if (moment == "pieces-send") return said.contains("waiting 1");
                return said.contains("committed ") || said.contains("in-doubt ");
            };
            for (int i = 0; i < 3000 && !reached(); ++i) {
                helper.waitForReadyRead(10);
                said += helper.readAllStandardOutput();
            }
            QVERIFY2(reached(), said.constData());
            if (moment != "pieces-send") QTest::qWait(int(QRandomGenerator::global()->bounded(stall ? 400 : 150)));
            QVERIFY2(helper.state() == QProcess::Running, (said + helper.readAllStandardError()).constData());
            ::kill(pid_t(helper.processId()), SIGKILL);
            QVERIFY(helper.waitForFinished(5000));
            said += helper.readAllStandardOutput();
            if (stall) QVERIFY(printer->drained());  // what the pipe still holds reaches the printer
            const QByteArray atPrinter = stall ? printer->received() : QByteArray();
            for (const QByteArray& line : said.split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() == 2 && w[0] == "in-doubt") ++inDoubt;
                if (w.size() != 4 || w[0] != "sending") continue;
                if (stall && !atPrinter.contains("{RC002;HKG " + w[1] + "|}")) continue;
                for (qint64 p = w[2].toLongLong(); p <= w[3].toLongLong(); ++p) ++out[p];
            }
            if (stall) printer->clear();
            // The program starts again on this workstation.
            MainConnection = db::Connection::open(mainFile, TestInstallation::Key);
            QCOMPARE(MainConnection->scalar("PRAGMA integrity_check").toString(), QString("ok"));
            CurrentStaffName = "Admin";
            const int pendingBefore =
                MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL WHERE STATE = 'pending'").toInt();
            QVERIFY(pendingBefore <= 1);
            QCOMPARE(ResolveRunsInDoubt(), pendingBefore);
            ScriptedPrompter prompter;
            if (pendingBefore) prompter.expect("The program ended while these labels were being printed");
            TellRunsInDoubt();
            QCOMPARE(prompter.shown().size(), pendingBefore);
            if (moment == "pieces-send") {
                QCOMPARE(pendingBefore, 1);
                QVERIFY2(prompter.shown()[0].text.contains("Waybill " + mawb + ": pieces 1 to 2 (2 labels"),
                         qPrintable(prompter.shown()[0].text));
                QCOMPARE(history::NextStartPiece(*MainConnection, mawb), qint64(3));
            }
            QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
            MainConnection.reset();
        }
        auto c = db::Connection::open(mainFile, TestInstallation::Key);
        const qint64 recorded = history::NextStartPiece(*c, mawb) - 1;
        int twice = 0;
        qint64 highestOut = 0;
        for (auto it = out.cbegin(); it != out.cend(); ++it) {
            if (it.value() > 1) ++twice;
            highestOut = qMax(highestOut, it.key());
        }
        qInfo("%s, %d kills: %lld labels out, %lld labels recorded, %d pieces printed twice (%d runs in doubt)",
              stall ? "stalling printer" : "spool file", kills, qint64(out.size()), recorded, twice, inDoubt);
        QCOMPARE(twice, 0);
        // Every label that may have come out is recorded.
        QVERIFY2(recorded >= highestOut, qPrintable(QString("%1 recorded, up to %2 out").arg(recorded).arg(highestOut)));
    }
};

QTEST_MAIN(tst_printorder)
#include "tst_printorder.moc"
