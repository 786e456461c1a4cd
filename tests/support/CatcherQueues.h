#pragma once
// The private cupsd of a printing test program, set up once in initTestCase: raw
// queues whose jobs go to job catchers.
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QList>
#include <QTest>

struct CatcherQueue {
    const char* name;
    JobCatcher* catcher;
};

// The whole of an initTestCase (after any cups.addConfig): skips the test program
// without the PDF tools (where `needPdfTools`) or without cupsd, and fails it where
// a catcher or a queue cannot be set up. The catchers start in order, the queues
// are added in order, and `defaultQueue`, where named, becomes the default.
inline void startCatcherQueues(CupsDaemon& cups, const QList<JobCatcher*>& catchers,
                               const QList<CatcherQueue>& queues, const QString& defaultQueue = {},
                               bool needPdfTools = true)
{
    if (needPdfTools && !pdfprobe::missingTool().isEmpty())
        QSKIP(qPrintable(pdfprobe::missingTool() + " not installed"));
    for (JobCatcher* c : catchers) QVERIFY(c->start());
    QString error;
    if (!cups.startDaemon(&error)) QSKIP(qPrintable(error));
    for (const CatcherQueue& q : queues) QVERIFY2(cups.addRawQueue(q.name, q.catcher->port(), &error), qPrintable(error));
    if (!defaultQueue.isEmpty()) QVERIFY2(cups.setDefault(defaultQueue, &error), qPrintable(error));
}

// The drawing road of the 4"x5" printer-driver windows: the untagged "A_Office"
// queue onto `office`, sorting first and the default, and the tagged "Zebra_4x5"
// onto `catcher`, which keeps every job's PDF.
struct DrawingQueues {
    CupsDaemon cups;
    JobCatcher catcher;
    JobCatcher office;

    // The whole of an initTestCase.
    void startDrawingQueues()
    {
        startCatcherQueues(cups, {&catcher, &office}, {{"A_Office", &office}, {"Zebra_4x5", &catcher}}, "A_Office");
    }
};

// The refusing road of the printer-driver windows: an untagged "Office_Laser" queue
// onto `office` and, once added, the tagged "Label_4X5" queue onto `holder`, which
// holds its connections unread; with two jobs a printer at the most, the third job
// of a run is refused.
struct HoldingQueues {
    CupsDaemon cups;
    JobCatcher office;
    JobCatcher holder{JobCatcher::Mode::Hold};
    bool tagged = false;

    // The whole of an initTestCase.
    void startHoldingQueues()
    {
        cups.addConfig("MaxJobsPerPrinter 2");
        startCatcherQueues(cups, {&office, &holder}, {{"Office_Laser", &office}}, {}, false);
    }
    // Adds the tagged queue, once: the tests before the first call run without it.
    void addTaggedQueue()
    {
        if (tagged) return;
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4X5", holder.port(), &error), qPrintable(error));
        tagged = true;
    }
    // Cancels the jobs the tagged queue holds, so the next run starts with the whole
    // job limit.
    void releaseHeldJobs()
    {
        QString error;
        QVERIFY2(cups.cancelJobs("Label_4X5", &error), qPrintable(error));
    }
};
