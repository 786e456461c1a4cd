// A printer that stops taking jobs in the middle of a run: the queue takes two jobs
// and, its device never read, refuses the third (cupsd's job limit per printer).
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "SampleLayout.h"
#include "ScriptedPrompter.h"
#include "labels/common/drawn/DrawnRun.h"

#include <QTest>

using namespace drawn;

class tst_drawnlimit : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher holder{JobCatcher::Mode::Hold};

private slots:
    void initTestCase()
    {
        QVERIFY(holder.start());
        cups.addConfig("MaxJobsPerPrinter 2");
        QString error;
        if (!cups.startDaemon(&error)) QSKIP(qPrintable(error));
        QVERIFY2(cups.addRawQueue("Label_4x5", holder.port(), &error), qPrintable(error));
    }

    void label3Of4IsRefusedAndLabels1To2ArePrinted()
    {
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect("Label 3 of 4 was not printed: ");
        const DrawnRunResult r = PrintDrawnLabels("4x5", sample::Layout(), sample::Labels(1, 4));
        QCOMPARE(r.status, DrawnRunResult::Status::Refused);
        QCOMPARE(r.printed, 2);
        QCOMPARE(r.jobIds.size(), 2);
        QVERIFY(prompter.done());
        QCOMPARE(prompter.shown().size(), 2);
        for (const auto& box : prompter.shown()) QCOMPARE(box.title, QString("print error"));
        QVERIFY2(r.error.contains("Quota limit reached"), qPrintable(r.error));
    }
};

QTEST_MAIN(tst_drawnlimit)
#include "tst_drawnlimit.moc"
