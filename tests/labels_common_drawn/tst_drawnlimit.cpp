// A printer that stops taking jobs in the middle of a run: the queue takes two jobs
// and, its device never read, refuses the third (cupsd's job limit per printer).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "SampleLayout.h"
#include "ScriptedPrompter.h"
#include "labels/common/engine/DrawnRun.h"
#include "tests/support/ShownRuns.h"

#include <QProcess>
#include <QTest>

using namespace drawn;

class tst_drawnlimit : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher holder{JobCatcher::Mode::Hold};

private slots:
    void initTestCase()
    {
        cups.addConfig("MaxJobsPerPrinter 2");
        startCatcherQueues(cups, {&holder}, {{"Label_4x5", &holder}}, {}, false);
    }

    void label3Of4IsRefusedAndLabels1To2ArePrinted()
    {
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect("Label 3 of 4 was not printed: ");
        const DrawnRunResult r = shown::PrintedLabels("4x5", sample::Layout(), sample::Labels(1, 4));
        QCOMPARE(r.status, labels::PrintEnd::Stopped);
        QCOMPARE(r.printed, 2);
        QCOMPARE(r.jobIds.size(), 2);
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), 2);
        for (const auto& box : prompter.shown()) QCOMPARE(box.title, QString("print error"));
        QVERIFY2(r.error.contains("Quota limit reached"), qPrintable(r.error));
        // The refused label left no job behind that could print later: the queue holds
        // the two it took.
        QProcess lpstat;
        lpstat.start("lpstat", {"-o", "Label_4x5"});
        QVERIFY(lpstat.waitForFinished(20000));
        const QList<QByteArray> jobs = lpstat.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(jobs.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(jobs[i].startsWith("Label_4x5-" + QByteArray::number(r.jobIds[i]) + " "), jobs[i].constData());
    }
};

QTEST_MAIN(tst_drawnlimit)
#include "tst_drawnlimit.moc"
