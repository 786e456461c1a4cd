// A drawn run killed between the spooler taking its labels and its history
// commit, and the program started again: the pieces are in the history, the next
// print starts after them and the next login is told which they were. A run killed
// after its label's job was made and before the label was sent leaves the empty job
// held until the program starts again there, which cancels it. Then the same over
// many kills at random moments (KELVANE_KILLS, scripts/kill-restart drawn): every
// label that reached the printer is recorded, no piece reaches it twice and no job
// stays held.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"
#include "platform/printers/Printers.h"

#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>

void register_core();

namespace {

const QString Mawb = "16012345675";

struct Helper {
    QProcess process;
    QByteArray said;

    void start(const TestInstallation& inst, int jobs, const QString& moment)
    {
        process.start(DRAWN_HELPER, {inst.programFolder(), inst.databaseFolder() + delivered::MainFile,
                                     TestInstallation::Key, QString::number(jobs), moment});
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
    }
    // Reads what it tells until `marker` (a loaded machine may take long to start
    // it, open the database and reach the spooler).
    bool waitFor(const QByteArray& marker)
    {
        for (int i = 0; i < 6000 && !said.contains(marker); ++i) {
            process.waitForReadyRead(10);
            said += process.readAllStandardOutput();
        }
        return said.contains(marker);
    }
    void kill()
    {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
        said += process.readAllStandardOutput();
    }
    // The job it says it made and did not send.
    int created() const
    {
        const qsizetype at = said.indexOf("created ");
        return at < 0 ? 0 : said.mid(at + 8, said.indexOf('\n', at) - at - 8).toInt();
    }
    // The pieces it says the spooler took.
    QList<qint64> handed() const
    {
        QList<qint64> pieces;
        for (const QByteArray& line : said.split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w.size() == 3 && w[0] == "handed") pieces << w[2].toLongLong();
        }
        return pieces;
    }
};

// The piece each job printed says on its page.
QList<qint64> piecesOf(const QList<QByteArray>& jobs)
{
    static const QRegularExpression word("^PIECE-(\\d+)$");
    QList<qint64> pieces;
    for (const QByteArray& job : jobs)
        for (const pdfprobe::Page& page : pdfprobe::pages(job))
            for (const pdfprobe::Word& w : page.words)
                if (const auto m = word.match(w.text); m.hasMatch()) pieces << m.captured(1).toLongLong();
    return pieces;
}

// The jobs left without their label that the starts cancelled.
int emptyJobsCancelled = 0;

// The program starting again on this workstation, and its next login: the runs
// in doubt resolved and told. The notice, empty when there was none; what went
// wrong after a "!".
QString startAgain(const TestInstallation& inst)
{
    MainConnection = inst.openMain();
    if (MainConnection->scalar("PRAGMA integrity_check").toString() != "ok") return "!integrity check failed";
    CurrentStaffName = "Admin";
    const int pending = MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL WHERE STATE = 'pending'").toInt();
    if (ResolveRunsInDoubt() != pending) return "!not every run in doubt resolved";
    emptyJobsCancelled += printers::CancelUnsentJobs();
    ScriptedPrompter prompter;
    if (pending) prompter.expect("The program ended while these labels were being printed");
    TellRunsInDoubt();
    if (!prompter.done() || prompter.shown().size() != (pending ? 1 : 0)) return "!notice: " + prompter.texts().join('|');
    if (MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt() != 0) return "!journal not empty";
    return pending ? prompter.shown()[0].text : QString();
}

// The jobs the queue still holds, as the spooler lists them.
QString jobsNotDone()
{
    QProcess lpstat;
    lpstat.start("lpstat", {"-o", "Label_4x5"});
    lpstat.waitForFinished(10000);
    return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

class tst_drawnkill : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {});
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4x5", catcher.port(), &error, "snmp=false"), qPrintable(error));
    }
    void cleanup()
    {
        MainConnection.reset();
        CompanyConnection.reset();
    }

    void killedBetweenTheHandOffAndTheCommit()
    {
        TestInstallation inst;
        MainConnection.reset();
        const qsizetype before = catcher.jobs().size();
        {
            Helper h;
            h.start(inst, 1, "pieces-handed");
            QVERIFY2(h.waitFor("waiting 1"), h.said.constData());
            h.kill();
            QCOMPARE(h.handed(), (QList<qint64>{1, 2}));
        }
        const QList<QByteArray> taken = catcher.jobsSince(before, 2);
        QCOMPARE(piecesOf(taken), (QList<qint64>{1, 2}));

        const QString notice = startAgain(inst);
        QVERIFY2(notice.contains("Waybill " + Mawb + ": pieces 1 to 2 (2 labels"), qPrintable(notice));
        QVERIFY2(notice.contains("printed by Admin"), qPrintable(notice));
        QCOMPARE(history::NextStartPiece(*MainConnection, Mawb), qint64(3));
        QCOMPARE(MainConnection->scalar("SELECT SN FROM PRINTREC WHERE MAWB = ?", {Mawb}).toInt(), 2);
        // A second start tells nothing more.
        MainConnection.reset();
        QCOMPARE(startAgain(inst), QString());
        MainConnection.reset();

        // The next print starts after them.
        Helper next;
        next.start(inst, 1, "pieces");
        QVERIFY2(next.waitFor("committed 1"), next.said.constData());
        QVERIFY(next.process.waitForFinished(10000));
        QCOMPARE(next.handed(), (QList<qint64>{3, 4}));
        QCOMPARE(piecesOf(catcher.jobsSince(before + 2, 2)), (QList<qint64>{3, 4}));
        MainConnection = inst.openMain();
        QCOMPARE(history::NextStartPiece(*MainConnection, Mawb), qint64(5));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
    }

    void killedBetweenCreatingAJobAndSendingIt()
    {
        TestInstallation inst;
        MainConnection.reset();
        const qsizetype before = catcher.jobs().size();
        Helper killed, running;
        killed.start(inst, 1, "job-created");
        QVERIFY2(killed.waitFor("created "), killed.said.constData());
        killed.kill();
        running.start(inst, 1, "job-created");
        QVERIFY2(running.waitFor("created "), running.said.constData());
        const QList<int> jobs = sorted({killed.created(), running.created()});
        QVERIFY(jobs[0] > 0);
        QCOMPARE(sorted(printers::ActiveJobs("Label_4x5", jobs)), jobs);

        // Where the program starts again on this workstation, the killed program's
        // job goes; the running program's job stays.
        QCOMPARE(printers::CancelUnsentJobs(), 1);
        QCOMPARE(printers::ActiveJobs("Label_4x5", jobs), QList<int>{running.created()});

        // The other program ends too (killed as well), and the program's own start
        // cancels its job.
        running.kill();
        register_core();
        {
            ScriptedPrompter prompter;
            prompter.setLenient(true);
            const mode_t mask = ::umask(022);
            const bool started = Main();
            ::umask(mask);
            windows::unload("frmLicense");
            QVERIFY(started);
        }
        QCOMPARE(printers::ActiveJobs("Label_4x5", jobs), QList<int>());
        QCOMPARE(printers::CancelUnsentJobs(), 0);
        // Nothing of either reached the printer.
        QTest::qWait(500);
        QCOMPARE(catcher.jobs().size(), before);
    }

    // KELVANE_KILLS kills (3 by default) at random moments of a run of many.
    void killedAtRandomAndStartedAgain()
    {
        const int kills = qEnvironmentVariableIntValue("KELVANE_KILLS") > 0 ? qEnvironmentVariableIntValue("KELVANE_KILLS") : 3;
        TestInstallation inst;
        MainConnection.reset();
        const qsizetype before = catcher.jobs().size();
        int handed = 0;
        emptyJobsCancelled = 0;
        for (int round = 0; round < kills; ++round) {
            Helper h;
            h.start(inst, 100000, "pieces");
            QVERIFY2(h.waitFor("committed "), h.said.constData());
            QTest::qWait(int(QRandomGenerator::global()->bounded(400)));
            h.kill();
            QVERIFY2(!h.said.contains("failed"), (h.said + h.process.readAllStandardError()).constData());
            handed += int(h.handed().size());
            const QString notice = startAgain(inst);
            QVERIFY2(!notice.startsWith('!'), qPrintable(notice));
            MainConnection.reset();
        }
        // The spooler hands on what it took after the process ended, too: at least
        // what was told, and a label taken just before the kill besides.
        QVERIFY(catcher.waitForJobs(int(before) + handed, 60000));
        // The labels sent go out; no job is left held without its label.
        QTRY_COMPARE_WITH_TIMEOUT(jobsNotDone(), QString(), 20000);
        QTest::qWait(1500);
        const QList<QByteArray> all = catcher.jobs();
        const QList<qint64> out = piecesOf(all.mid(before));
        QCOMPARE(out.size(), all.size() - before);
        QMap<qint64, int> times;
        for (qint64 p : out) ++times[p];
        int twice = 0;
        qint64 highestOut = 0;
        for (auto it = times.cbegin(); it != times.cend(); ++it) {
            if (it.value() > 1) ++twice;
            highestOut = qMax(highestOut, it.key());
        }
        MainConnection = inst.openMain();
        const qint64 recorded = history::NextStartPiece(*MainConnection, Mawb) - 1;
        qInfo("%d kills: %lld labels out, %lld labels recorded, %d pieces printed twice, %d empty jobs cancelled",
              kills, qint64(out.size()), recorded, twice, emptyJobsCancelled);
        QCOMPARE(twice, 0);
        // Every label that reached the printer is recorded.
        QVERIFY2(recorded >= highestOut, qPrintable(QString("%1 recorded, up to %2 out").arg(recorded).arg(highestOut)));
    }
};

QTEST_MAIN(tst_drawnkill)
#include "tst_drawnkill.moc"
