// The installed printers through a private cupsd: the label printer chosen by its
// size tag in the system's order, a PDF page of the label's size, and the spooler's
// job id as the only proof that a job was taken.
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "platform/printers/Printers.h"

#include <QPainter>
#include <QTest>

// Runs printer selection, page making and job submission against queues on a throwaway spooler,
// whose queues all deliver to one catcher. initTestCase has to run first: it starts the catcher so
// that its port is known, then the daemon, then adds the queues that the later tests name. The
// name-matching test works on plain lists, while the others depend on those queues. Page tests
// build a PDF in memory, submit it to a queue by name and judge the result by the job id, the
// error text and what the catcher received.
class tst_printers : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

private slots:
    void initTestCase()
    {
        if (!pdfprobe::missingTool().isEmpty()) QSKIP(qPrintable(pdfprobe::missingTool() + " not installed"));
        QVERIFY(catcher.start());
        QString error;
        // A machine where the daemon can't start skips the whole class, since QSKIP here stops
        // every test; a queue that can't be added afterwards is a failure.
        if (!cups.startDaemon(&error)) QSKIP(qPrintable(error));
        // Made out of the system's order on purpose: the list comes back sorted.
        for (const char* q : {"Master_4x5", "Desk", "Label_4X5", "House_4x1.65", "Closed_4x3"})
            QVERIFY2(cups.addRawQueue(q, catcher.port(), &error), qPrintable(error));
        // The closed queue stays installed, so it is still listed below, but a job sent to it is
        // refused.
        QVERIFY2(cups.rejectJobs("Closed_4x3", &error), qPrintable(error));
    }

    void findsTheFirstNameWithTheTag_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("found");
        QTest::newRow("first of two") << QStringList{"Desk", "A_4x5", "B_4x5"} << "4x5" << "A_4x5";
        QTest::newRow("capital X only") << QStringList{"Desk", "Zebra 4X5"} << "4x5" << "Zebra 4X5";
        // List order decides, not an exact match of case: A_4X5 wins although B_4x5 spells the tag
        // as given.
        QTest::newRow("capital before small") << QStringList{"A_4X5", "B_4x5"} << "4x5" << "A_4X5";
        QTest::newRow("tag given with capital X") << QStringList{"a_4x5"} << "4X5" << "a_4x5";
        QTest::newRow("blanks around the x") << QStringList{"Label 4 x 5"} << "4x5" << "";
        QTest::newRow("other size") << QStringList{"House_4x3", "House_4x2"} << "4x5" << "";
        QTest::newRow("dotted tag") << QStringList{"House_4x1.6", "House_4X1.65"} << "4x1.65"
                                    << "House_4X1.65";
        QTest::newRow("no printers") << QStringList{} << "4x5" << "";
        // An empty tag finds nothing, although every name contains an empty string.
        QTest::newRow("empty tag") << QStringList{"Desk"} << "" << "";
    }
    void findsTheFirstNameWithTheTag()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, tag);
        QFETCH(QString, found);
        QCOMPARE(printers::FindLabelPrinter(names, tag), found);
    }

    void selectsFromTheInstalledPrintersInTheSystemsOrder()
    {
        QCOMPARE(printers::InstalledPrinters(),
                 (QStringList{"Closed_4x3", "Desk", "House_4x1.65", "Label_4X5", "Master_4x5"}));
        // Label_4X5 sorts before Master_4x5, so it wins although Master_4x5 was added first.
        QVERIFY(printers::SelectLabelPrinter("4x5"));
        QCOMPARE(printers::CurrentPrinter(), QString("Label_4X5"));
        // No match keeps the current printer.
        QVERIFY(!printers::SelectLabelPrinter("4x2"));
        QCOMPARE(printers::CurrentPrinter(), QString("Label_4X5"));
        QVERIFY(printers::SelectLabelPrinter("4X1.65"));
        QCOMPARE(printers::CurrentPrinter(), QString("House_4x1.65"));
    }

    void aPageOfTheLabelSizeReachesThePrinterAsOneJob()
    {
        printers::LabelPage page(QSizeF(101.6, 76.2), "page test");
        const double dpm = page.dotsPerMm();
        // The box covers 10 to 40 mm across and 20 to 25 mm down; dpm turns millimetres into the
        // painter's dots.
        page.painter().fillRect(QRectF(10 * dpm, 20 * dpm, 30 * dpm, 5 * dpm), Qt::black);
        const QByteArray pdf = page.finish();
        QVERIFY(pdf.startsWith("%PDF"));
        const auto pages = pdfprobe::pages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05);
        QVERIFY(qAbs(pages[0].mm.height() - 76.2) < 0.05);
        // The origin is the top-left corner: the filled box stands 20 mm from the top.
        const QImage image = pdfprobe::render(pdf, 254);  // 10 dots to the millimetre
        // Pixel (250, 225) is 25 mm across and 22.5 mm down, inside the box; row 195 is 19.5 mm
        // down, just above its top edge.
        QCOMPARE(image.pixelColor(250, 225).lightness(), 0);
        QCOMPARE(image.pixelColor(250, 195).lightness(), 255);

        // Counted before submitting, so the wait is for this job and not an earlier one.
        const int before = int(catcher.jobs().size());
        const printers::JobResult job = printers::SubmitPdf("Desk", "page test", pdf);
        QVERIFY2(job.taken(), qPrintable(job.error));
        QVERIFY(catcher.waitForJobs(before + 1, 20000));
        // The queue is raw, so the bytes must arrive exactly as submitted.
        QCOMPARE(catcher.jobs().last(), pdf);
    }

    void aRefusedJobHasNoIdAndSaysWhy_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("not accepting jobs") << "Closed_4x3";
        QTest::newRow("no such queue") << "Missing_4x5";
    }
    void aRefusedJobHasNoIdAndSaysWhy()
    {
        QFETCH(QString, queue);
        printers::LabelPage page(QSizeF(50, 30));
        const printers::JobResult job = printers::SubmitPdf(queue, "refused", page.finish());
        QVERIFY(!job.taken());
        QCOMPARE(job.id, 0);
        QVERIFY(!job.error.isEmpty());
    }
};

QTEST_MAIN(tst_printers)
#include "tst_printers.moc"
