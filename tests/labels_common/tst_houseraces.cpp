// Several programs on one database folder print one 4"x5" house at once, each on
// a printer of its own: whatever order their histories commit in, and whichever of
// them is killed, no piece number reaches two printers (or one printer twice), and
// every label that reached a printer is recorded once.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "StallingPrinter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const QString Hawb = "KVR-67";

// A label stream larger than a pipe holds, so a printer that takes nothing holds
// its hand-off up; "@DEST" tells the label's pieces, first in the stream.
const QString Template = "{C|}{RC001;@DEST|}{RC002;" + QString(20000, 'X') + "|}{XS;I,@PQTY|}";

// The pieces a printer received, by the "P<first>-<last>" of each label.
QList<qint64> piecesIn(const QByteArray& bytes)
{
    QList<qint64> out;
    static const QRegularExpression label(R"(\{RC001;P(\d+)-(\d+)\|\})");
    for (auto m = label.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) {
        const QRegularExpressionMatch x = m.next();
        for (qint64 p = x.captured(1).toLongLong(); p <= x.captured(2).toLongLong(); ++p) out << p;
    }
    return out;
}

// The house's pieces as its history records them: each print row holds its labels
// (SN) below the next piece it leaves (PQTY).
QMap<qint64, int> recordedPieces()
{
    QMap<qint64, int> out;
    for (const QVariantList& r :
         MainConnection->query("SELECT PQTY, SN FROM PRINTREC WHERE HAWB = ? AND Printed = 0 AND SN > 0", {Hawb}).readAll())
        for (qint64 p = r[0].toLongLong() - r[1].toLongLong(); p < r[0].toLongLong(); ++p) ++out[p];
    return out;
}

int pending()
{
    return MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL WHERE STATE = 'pending'").toInt();
}

// One workstation: its program folder, whose Zorvic.ini maps LPT1 to its own
// printer, and the program printing there.
struct Workstation {
    QString folder;
    std::unique_ptr<StallingPrinter> printer;
    std::unique_ptr<QProcess> program;
    QByteArray said;

    Workstation(RoadFixture& road, int n, qsizetype limit)
    {
        folder = road.installation.path(QString("workstation-%1/").arg(n));
        QDir().mkpath(folder);
        const QString device = road.installation.path(QString("lp-%1").arg(n));
        printer = std::make_unique<StallingPrinter>(device, limit);
        road.device("LPT1", device);
        QFile::copy(road.installation.programFolder() + "Zorvic.ini", folder + "Zorvic.ini");
    }
    void start(RoadFixture& road, int jobs, qint64 ms, bool paced = false)
    {
        program = std::make_unique<QProcess>();
        QStringList args{folder, road.installation.databaseFolder() + delivered::MainFile, TestInstallation::Key,
                         QString::number(jobs), QString::number(ms)};
        if (paced) args << "paced";
        program->start(HOUSE_HELPER, args);
        QVERIFY2(program->waitForStarted(5000), qPrintable(program->errorString()));
    }
    void read()
    {
        if (program) said += program->readAllStandardOutput();
    }
    // Waits until the program has told `text` `times` times.
    bool told(const QByteArray& text, int times = 1)
    {
        for (QDeadlineTimer deadline(30000); said.count(text) < times && !deadline.hasExpired();) {
            program->waitForReadyRead(10);
            read();
        }
        return said.count(text) >= times;
    }
    bool finish()
    {
        const bool done = program->waitForFinished(60000);
        read();
        said += program->readAllStandardError();
        return done && program->exitCode() == 0;
    }
};

}  // namespace

class tst_houseraces : public QObject {
    Q_OBJECT
private slots:
    // The first program's printer takes nothing for a while, so its print commits
    // after two prints of the second program that started later: the second's next
    // print still starts past every piece printed, and its printer never gets a
    // piece twice.
    void firstCommitsAfterTheSecond()
    {
        RoadFixture road;
        road.setTec("Lpt1");
        road.setTemplate("master", Template);
        road.device("HandOffWaitMs", "20000");
        Workstation first(road, 1, 0), second(road, 2, qsizetype(1) << 30);
        first.start(road, 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(pending(), 1, 20000);

        second.start(road, 3, 60000, true);
        second.program->write("\n");
        QVERIFY2(second.told("printed 3 4"), second.said.constData());
        second.program->write("\n");
        QVERIFY2(second.told("printed 5 6"), second.said.constData());

        first.printer->resume();
        QVERIFY2(first.finish(), first.said.constData());
        QVERIFY2(first.said.contains("printed 1 2"), first.said.constData());

        second.program->write("\n");
        QVERIFY2(second.told("printed "), second.said.constData());
        second.program->closeWriteChannel();
        QVERIFY2(second.finish(), second.said.constData());
        QVERIFY2(second.said.contains("printed 7 8"), second.said.constData());

        QVERIFY(first.printer->drained() && second.printer->drained());
        QCOMPARE(piecesIn(second.printer->received()), (QList<qint64>{3, 4, 5, 6, 7, 8}));
        QCOMPARE(piecesIn(first.printer->received()), (QList<qint64>{1, 2}));
        QCOMPARE(history::NextHousePiece(*MainConnection, Hawb, "HKG", "Admin", "ORIENT FREIGHT"), 9);
        QCOMPARE(recordedPieces().size(), 8);
        QCOMPARE(pending(), 0);
    }

    // Four programs print one house for a few seconds, each on its own printer, one
    // of them killed at a random moment of each round and started again after this
    // workstation's start-up has resolved its run in doubt (KELVANE_KILLS rounds,
    // scripts/kill-restart four): no piece reaches a printer twice, and every label
    // that reached one is recorded once.
    void fourProgramsOneKilledAtRandom()
    {
        const int kills = qEnvironmentVariableIntValue("KELVANE_KILLS") > 0 ? qEnvironmentVariableIntValue("KELVANE_KILLS")
                                                                          : 2;
        RoadFixture road;
        road.setTec("Lpt1");
        road.setTemplate("master", Template);
        std::vector<std::unique_ptr<Workstation>> ws;
        for (int i = 0; i < 4; ++i) {
            ws.push_back(std::make_unique<Workstation>(road, i, qsizetype(1) << 30));
            // Printers of different speeds, so the prints commit out of order.
            ws.back()->printer->slowMs = 1 + i;
        }
        const qint64 runMs = 1000 + 1200 * qint64(kills);
        QElapsedTimer clock;
        clock.start();
        for (auto& w : ws) w->start(road, 100000, runMs);
        QMap<qint64, int> out;
        int resolved = 0;
        for (int round = 0; round < kills; ++round) {
            QTest::qWait(300 + int(QRandomGenerator::global()->bounded(800)));
            Workstation& w = *ws[QRandomGenerator::global()->bounded(4)];
            if (w.program->state() != QProcess::Running) continue;
            ::kill(pid_t(w.program->processId()), SIGKILL);
            QVERIFY(w.program->waitForFinished(5000));
            w.read();
            // This workstation starts again: its run in doubt is recorded first.
            ScriptedPrompter quiet;
            resolved += ResolveRunsInDoubt();
            QVERIFY2(quiet.shown().isEmpty(), qPrintable(quiet.texts().join('\n')));
            w.start(road, 100000, runMs - clock.elapsed());
        }
        const auto allFinished = [&] {
            for (auto& w : ws) QVERIFY2(w->finish(), w->said.constData());
            for (auto& w : ws) QVERIFY(w->printer->drained());  // what the pipes still hold reaches the printers
        };
        const auto labelsOut = [&] {
            QSet<qint64> pieces;
            for (auto& w : ws)
                for (qint64 p : piecesIn(w->printer->received())) pieces.insert(p);
            return qsizetype(pieces.size());
        };
        allFinished();
        if (QTest::currentTestFailed()) return;
        // A busy machine prints fewer labels in the rounds' time: the four print on,
        // all at once, a number of jobs (two labels each) instead of for a time,
        // until the run has put out enough labels to show what it shows.
        constexpr qsizetype Enough = 20;
        for (int topUp = 0; topUp < 3 && labelsOut() < Enough; ++topUp) {
            const int jobsEach = int((Enough - labelsOut() + 7) / 8);
            for (auto& w : ws) w->start(road, jobsEach, 600000);
            allFinished();
            if (QTest::currentTestFailed()) return;
        }
        resolved += ResolveRunsInDoubt();
        QCOMPARE(pending(), 0);

        for (auto& w : ws)
            for (qint64 p : piecesIn(w->printer->received())) ++out[p];
        const QMap<qint64, int> recorded = recordedPieces();
        int twice = 0, notRecorded = 0, recordedTwice = 0;
        for (auto it = out.cbegin(); it != out.cend(); ++it) {
            if (it.value() > 1) ++twice;
            if (recorded.value(it.key()) == 0) ++notRecorded;
        }
        for (int times : recorded) recordedTwice += times > 1;
        qInfo("four workstations, %d kills: %lld labels out, %lld labels recorded, %d pieces printed twice "
              "(%d runs in doubt resolved, %d labels out not recorded, %d pieces recorded twice)",
              kills, qint64(out.size()), qint64(recorded.size()), twice, resolved, notRecorded, recordedTwice);
        QVERIFY2(out.size() >= Enough, qPrintable(QString::number(out.size())));
        QCOMPARE(twice, 0);
        QCOMPARE(notRecorded, 0);
        QCOMPARE(recordedTwice, 0);
    }
};

QTEST_MAIN(tst_houseraces)
#include "tst_houseraces.moc"
