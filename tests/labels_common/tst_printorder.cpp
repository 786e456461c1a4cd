// The order of a print and its history: nothing is recorded that the printer did
// not take, nothing is printed that cannot be recorded, and a process killed at
// any moment of a job leaves a sound database without half a print.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"
#include "labels/common/engine/PrintJob.h"
#include "platform/spool/Spool.h"

#include <QApplication>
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

PrintJob job(const QString& mawb)
{
    PrintJob j;
    j.profile = RoutineProfile(PrintRoutine::MasterNoralPrint);
    for (PrintPass& p : j.profile.passes) p.catalogue = {{"@DEST", {Effect::fill("dest")}}, {"@PQTY", {Effect::issue("pqty")}}};
    j.values.set("dest", "HKG").set("pqty", "2");
    j.history = [mawb] {
        MainConnection->execute("INSERT INTO PRINTREC (MAWB, SN) VALUES (?, 2)", {mawb});
        MainConnection->execute("INSERT INTO PRINTRECRPT (MAWB, SN) VALUES (?, 2)", {mawb});
    };
    return j;
}

int recorded(const QString& mawb)
{
    return MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC WHERE MAWB = ?", {mawb}).toInt()
           + MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE MAWB = ?", {mawb}).toInt();
}

// A parallel printer behind a pipe with the smallest buffer the system allows:
// it takes `limit` bytes and then stops reading (paper out) until resumed.
class StallingPrinter {
public:
    StallingPrinter(const QString& path, qsizetype limit) : limit(limit)
    {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        ::fcntl(fd, F_SETPIPE_SZ, 4096);
        worker = std::thread([this] {
            char buf[512];
            while (!stop) {
                qsizetype room;
                {
                    std::lock_guard l(m);
                    room = resumed ? qsizetype(sizeof buf) : qMin<qsizetype>(sizeof buf, this->limit - bytes.size());
                }
                const ssize_t n = room > 0 ? ::read(fd, buf, size_t(room)) : -1;
                if (n > 0) {
                    std::lock_guard l(m);
                    bytes.append(buf, n);
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(slowMs > 0 ? slowMs.load() : 2));
                }
                if (slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slowMs.load()));
            }
        });
    }
    ~StallingPrinter()
    {
        stop = true;
        worker.join();
        ::close(fd);
    }
    void resume()
    {
        std::lock_guard l(m);
        resumed = true;
    }
    QByteArray received() const
    {
        std::lock_guard l(m);
        return bytes;
    }
    std::atomic<int> slowMs{0};

private:
    qsizetype limit;
    int fd = -1;
    bool resumed = false;
    std::atomic<bool> stop{false};
    mutable std::mutex m;
    QByteArray bytes;
    std::thread worker;
};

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
    // window shows, and a cancel or the time-out stops the copy, says so and
    // records nothing; nothing more of it reaches the printer later. A printer that
    // takes everything, however slowly, gets it whole and the print is recorded.
    void stallingParallelPrinter_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("timed out") << "time-out";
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
        road.device("LPT1", device);
        road.device("HandOffWaitMs", ending == "time-out" ? "300" : "20000");
        ScriptedPrompter prompter;
        int clicks = 0;
        if (ending == "cancel") {
            prompter.expect(HandOffCancelledMessage("Lpt1"));
            cancelWhenPrinting(&clicks);
        }
        if (ending == "time-out") prompter.expect(HandOffStalledMessage("Lpt1", 1));
        const PrintJobResult result = RunPrintJob(job("STALL"));
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(clicks, ending == "cancel" ? 1 : 0);
        const qsizetype whole = road.spool().size();
        QVERIFY(whole > 200000);
        if (ending == "slow") {
            QCOMPARE(result, PrintJobResult::Sent);
            QCOMPARE(printer.received(), road.spool());
            QCOMPARE(recorded("STALL"), 2);
            QCOMPARE(road.notices, QStringList{"DATA SEND TO Lpt1"});
            return;
        }
        QCOMPARE(result, PrintJobResult::NotSent);
        QCOMPARE(recorded("STALL"), 0);
        QVERIFY(road.notices.isEmpty());
        QCOMPARE(spool::runningTransfers(), 0);
        // Back online: what the pipe still held comes through, and nothing after it.
        printer.resume();
        QTest::qWait(300);
        const QByteArray got = printer.received();
        QVERIFY(got.size() < whole / 2);
        QVERIFY(!got.contains(IssueCommand.toLatin1()));
    }

    // A database that cannot take the history refuses the print before anything is
    // sent, with one message; a short lock of another workstation is waited for.
    void databaseThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("locked past the wait") << "locked" << "database is locked";
        QTest::newRow("read-only file") << "read-only file" << "attempt to write a readonly database";
        QTest::newRow("read-only folder") << "read-only folder" << "attempt to write a readonly database";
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
        if (!message.isEmpty()) prompter.expect(PrintHistoryRefusedMessage(message), ui::Answer::Ok);
        const PrintJobResult result = RunPrintJob(job("NOROOM"));
        if (holder.joinable()) holder.join();
        if (other) other->rollback();
        QVERIFY2(prompter.done(), qPrintable(prompter.texts().join('\n')));
        if (message.isEmpty()) {
            QCOMPARE(result, PrintJobResult::Sent);
            QCOMPARE(recorded("NOROOM"), before + 2);
            QVERIFY(road.fileBytes(lp).contains(IssueCommand.toLatin1()));
            return;
        }
        QCOMPARE(result, PrintJobResult::HistoryRefused);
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
        QTest::newRow("between hand-off and commit") << "pieces-send" << 1;
        QTest::newRow("at random") << "pieces" << qMax(1, qEnvironmentVariableIntValue("KELVANE_KILLS") > 0
                                                               ? qEnvironmentVariableIntValue("KELVANE_KILLS")
                                                               : 6);
    }
    void killedAfterTheHandOffAndStartedAgain()
    {
        QFETCH(QString, moment);
        QFETCH(int, kills);
        const QString mawb = "16012345675";
        RoadFixture road;
        road.setTec("temp.tmp");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        MainConnection.reset();
        const QString mainFile = road.installation.databaseFolder() + delivered::MainFile;
        QMap<qint64, int> out;  // piece -> times it was sent
        for (int round = 0; round < kills; ++round) {
            QProcess helper;
            helper.start(PRINT_HELPER, {road.installation.programFolder(), mainFile, TestInstallation::Key,
                                        "100000", moment});
            QVERIFY2(helper.waitForStarted(5000), qPrintable(helper.errorString()));
            QByteArray said;
            const QByteArray marker = moment == "pieces-send" ? "waiting 1" : "committed ";
            for (int i = 0; i < 3000 && !said.contains(marker); ++i) {
                helper.waitForReadyRead(10);
                said += helper.readAllStandardOutput();
            }
            QVERIFY2(said.contains(marker), said.constData());
            if (moment == "pieces") QTest::qWait(int(QRandomGenerator::global()->bounded(150)));
            ::kill(pid_t(helper.processId()), SIGKILL);
            QVERIFY(helper.waitForFinished(5000));
            said += helper.readAllStandardOutput();
            for (const QByteArray& line : said.split('\n')) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() == 4 && w[0] == "sending")
                    for (qint64 p = w[2].toLongLong(); p <= w[3].toLongLong(); ++p) ++out[p];
            }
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
        qInfo("%d kills: %lld labels out, %lld labels recorded, %d pieces printed twice", kills,
              qint64(out.size()), recorded, twice);
        QCOMPARE(twice, 0);
        // Every label that may have come out is recorded.
        QVERIFY2(recorded >= highestOut, qPrintable(QString("%1 recorded, up to %2 out").arg(recorded).arg(highestOut)));
    }
};

QTEST_MAIN(tst_printorder)
#include "tst_printorder.moc"
