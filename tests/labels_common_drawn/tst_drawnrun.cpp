// A run of the drawing engine through a private cupsd: one one-page PDF job per label
// on the queue whose name carries the size tag, barcodes that decode to their data,
// words where the layout puts them at their sizes, the bytes the run made.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "SampleLayout.h"
#include "ScriptedPrompter.h"
#include "labels/common/engine/DrawnRun.h"
#include "tests/support/ShownRuns.h"
#include "platform/printers/Printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

using namespace drawn;

namespace {
// The height of a word's box per point of its size, for the face the labels draw in:
// pdftotext boxes a word from the font's ascent to its descent.
double boxPerPoint()
{
    QFont f(DrawnFace(LabelFontName));
    f.setPixelSize(1000);
    f.setWeight(QFont::Black);
    const QFontMetricsF m(f);
    return (m.ascent() + m.descent()) / 1000.0 * 25.4 / 72.0;
}

// The document with the moment it was made blanked out.
QByteArray undated(QByteArray pdf)
{
    const qsizetype at = pdf.indexOf("/CreationDate (");
    if (at < 0) return pdf;
    for (qsizetype i = at + 15; i < pdf.size() && pdf[i] != ')'; ++i) pdf[i] = 'X';
    return pdf;
}
}  // namespace

class tst_drawnrun : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;
    JobCatcher other;

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher, &other},
                           {{"Label_4x5", &catcher}, {"House_4x3", &other}, {"Master_4x5", &other}});
    }

    void threeLabelsAreThreeJobsOfTheLabelsPage()
    {
        ScriptedPrompter prompter;
        const DrawnRunResult r = shown::PrintedLabels("4x5", sample::Layout(), sample::Labels(7, 3));
        QVERIFY2(r.complete(), qPrintable(r.error));
        QCOMPARE(r.printed, 3);
        QCOMPARE(r.jobIds.size(), 3);
        QVERIFY(r.jobIds[0] > 0 && r.jobIds[0] < r.jobIds[1] && r.jobIds[1] < r.jobIds[2]);
        QCOMPARE(printers::CurrentPrinter(), QString("Label_4x5"));
        QVERIFY(catcher.waitForJobs(3, 30000));
        QCOMPARE(other.jobs().size(), 0);

        const double k = boxPerPoint();
        const auto jobs = catcher.jobs();
        for (int i = 0; i < 3; ++i) {
            const QString piece = QString("%1").arg(7 + i, 4, 10, QChar('0'));
            const auto pages = pdfprobe::pages(jobs[i]);
            QCOMPARE(pages.size(), 1);
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05 && qAbs(pages[0].mm.height() - 127.0) < 0.05);

            QStringList codes = pdfprobe::barcodes(jobs[i]);
            codes.sort();
            QCOMPARE(codes, (QStringList{"160123456750" + piece, "KVR12345HKG" + piece}));

            // Word, X and Y of its top-left corner (the layout's X plus the shift), size.
            struct Expected { QString word; double x, y, size; };
            const QList<Expected> expected = {
                {"KELVANE", 6, 14, 23},  // fitted title: 11 characters
                {"AIR", 7.05, 51.18, 10},
                {"WAYBILL", -1, 51.18, 10},
                {"DESTINATION", 5.29, 63.17, 9},
                {"HKG", 17.63, 65.99, 20},
                {"12", -1, 65.99, 18},
                {piece, -1, 46.63, 10},  // first in the readable line
                {"KVR12345", 31, 90, 12},
                {"160", 31.74, 46.63, 10},
            };
            for (const Expected& e : expected) {
                const pdfprobe::Word* w = pages[0].find(e.word);
                QVERIFY2(w, qPrintable(e.word));
                if (e.x >= 0) QVERIFY2(qAbs(w->mm.left() - e.x) < 0.3, qPrintable(e.word + QString(" x %1").arg(w->mm.left())));
                QVERIFY2(qAbs(w->mm.top() - e.y) < 0.3, qPrintable(e.word + QString(" y %1").arg(w->mm.top())));
                QVERIFY2(qAbs(w->mm.height() - e.size * k) < 0.3,
                         qPrintable(e.word + QString(" height %1, expected %2").arg(w->mm.height()).arg(e.size * k)));
            }
        }
        QVERIFY(prompter.shown().isEmpty());
    }

    void aQueueThatRefusesJobsPrintsNothing()
    {
        QString error;
        QVERIFY2(cups.rejectJobs("Label_4x5", &error), qPrintable(error));
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect("Label 1 of 2 was not printed: ");
        const DrawnRunResult r = shown::PrintedLabels("4x5", sample::Layout(), sample::Labels(1, 2));
        QCOMPARE(r.status, labels::PrintEnd::Stopped);
        QCOMPARE(r.printed, 0);
        QVERIFY(prompter.done());
        QVERIFY2(r.error.contains("not accepting jobs"), qPrintable(r.error));
    }

    void aCompositionFailureSendsNoJobAtAll()
    {
        // Master_4x5 takes the jobs now that Label_4x5 refuses them; it sorts after it.
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4x5", catcher.port(), &error), qPrintable(error));  // accepting again
        const int before = other.connections();
        auto labels = sample::Labels(1, 4);
        labels[2].set("total", "twelve");
        ScriptedPrompter prompter;
        prompter.expect("print error,please check!").expect("Label 3 of 4: total holds \"twelve\"");
        const DrawnRunResult r = shown::PrintedLabels("4x5", sample::Layout(), labels);
        QCOMPARE(r.status, labels::PrintEnd::NotPrinted);
        QVERIFY(prompter.done());
        QTest::qWait(1500);
        QCOMPARE(catcher.jobs().size(), 3);  // only the first test's jobs
        QCOMPARE(other.connections(), before);
    }

    // What reaches the printer is, byte for byte, the run's own documents: its labels
    // drawn as the pages of one document and split, one valid one-page PDF a job.
    void theJobsAreTheRunsSplitDocuments()
    {
        ScriptedPrompter prompter;
        const qsizetype before = catcher.jobs().size();
        const QList<LabelValues> labels = sample::Labels(21, 3);
        const DrawnRunResult r = shown::PrintedLabels("4x5", sample::Layout(), labels);
        QVERIFY2(r.complete(), qPrintable(r.error));
        const QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        QCOMPARE(jobs.size(), 3);
        const LabelPdfs run(ComposeLabels(sample::Layout(), labels));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(undated(jobs[k]), undated(run.pdf(k)));
            const QStringList faults = pdfprobe::onePageFaults(jobs[k], QSizeF(101.6, 127.0));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        }
        QVERIFY(prompter.shown().isEmpty());
    }
};

QTEST_MAIN(tst_drawnrun)
#include "tst_drawnrun.moc"
