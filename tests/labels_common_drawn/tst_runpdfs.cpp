// A run's labels drawn as the pages of one document and split into one PDF a label:
// each a valid one-page document of its own label with its font embedded, the font
// made once for the whole run, every page printing as the label drawn alone does,
// and a document the splitter cannot read giving no page at all.
#include "LongestLabels.h"
#include "PdfProbe.h"
#include "SampleLayout.h"
#include "labels/common/drawn/LabelOutput.h"
#include "platform/printers/Printers.h"
#include "platform/printers/PdfSplitter.h"

#include <QRegularExpression>
#include <QTest>

using namespace drawn;

class tst_runpdfs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!pdfprobe::missingTool().isEmpty()) QSKIP(qPrintable(pdfprobe::missingTool() + " not installed"));
    }

    void eachLabelIsADocumentOfItsOwnWithTheRunsFont()
    {
        QString error;
        QList<DrawnLabel> labels = ComposeLabels(sample::Layout(), sample::Labels(7, 4), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const LabelPdfs run(labels);
        QCOMPARE(run.size(), 4);
        QCOMPARE(run.documents(), 1);
        QList<QByteArray> runFonts;
        for (int k = 0; k < 4; ++k) {
            const QByteArray pdf = run.pdf(k);
            const QStringList faults = pdfprobe::onePageFaults(pdf, QSizeF(101.6, 127.0));
            QVERIFY2(faults.isEmpty(), qPrintable(QString("label %1: %2").arg(k + 1).arg(faults.join("; "))));
            // Its own label's page, no other.
            const auto pages = pdfprobe::pages(pdf);
            QCOMPARE(pages.size(), 1);
            for (int piece = 7; piece < 11; ++piece)
                QCOMPARE(bool(pages[0].find(QString("%1").arg(piece, 4, 10, QChar('0')))), piece == 7 + k);
            // Each font it uses embedded once, the same bytes in every label.
            const QList<QByteArray> files = pdfprobe::fontFiles(pdf);
            QCOMPARE(files.size(), pdfprobe::fonts(pdf).size());
            if (k == 0) runFonts = files;
            QCOMPARE(files, runFonts);
        }
        // Label 1 drawn alone has fewer glyphs (no 8, no 9): the font every label
        // carries is the one made for the whole run.
        QVERIFY(pdfprobe::fontFiles(LabelPdf(labels[0])) != runFonts);

        // A label of another size starts a document of its own.
        labels += longest::LongestLabels("house 4x3", &error).first();
        const LabelPdfs mixed(labels);
        QCOMPARE(mixed.documents(), 2);
        QVERIFY(pdfprobe::onePageFaults(mixed.pdf(3), QSizeF(101.6, 127.0)).isEmpty());
        const QStringList faults = pdfprobe::onePageFaults(mixed.pdf(4), labels[4].pageMm);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // Pixel for pixel at the printers' 203 dpi, each label as its run's page and as
    // the label drawn alone, for every drawn size at its longest values.
    void pagesPrintAsTheLabelDrawnAlone_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("sample 4x5") << QString("sample 4x5");
        for (const QString& size : longest::Sizes) QTest::newRow(qPrintable(size)) << size;
    }
    void pagesPrintAsTheLabelDrawnAlone()
    {
        QFETCH(QString, size);
        QString error;
        const QList<DrawnLabel> labels = size == "sample 4x5"
                                             ? ComposeLabels(sample::Layout(), sample::Labels(9998, 2), &error)
                                             : longest::LongestLabels(size, &error);
        QVERIFY2(error.isEmpty() && !labels.isEmpty(), qPrintable(error));
        const LabelPdfs run(labels);
        QCOMPARE(run.documents(), 1);
        for (qsizetype k = 0; k < labels.size(); ++k) {
            const QImage alone = pdfprobe::render(LabelPdf(labels[k]), 203);
            const QImage page = pdfprobe::render(run.pdf(k), 203);
            QVERIFY(!alone.isNull() && !page.isNull());
            QCOMPARE(page.size(), alone.size());
            QVERIFY2(page == alone, qPrintable(QString("label %1 of %2 differs").arg(k + 1).arg(labels.size())));
        }
    }

    void whatTheSplitterCannotReadGivesNoPage_data()
    {
        QString error;
        const QList<DrawnLabel> labels = ComposeLabels(sample::Layout(), sample::Labels(1, 2), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        printers::LabelPage page(labels[0].pageMm, labels[0].title);
        PaintLabel(page.painter(), page.dotsPerMm(), labels[0]);
        page.newPage();
        PaintLabel(page.painter(), page.dotsPerMm(), labels[1]);
        const QByteArray whole = page.finish();
        QVERIFY(printers::PdfSplitter(whole).ok());

        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("not a PDF") << QByteArray("%!PS-Adobe-3.0\n");
        QTest::newRow("cut short") << whole.left(whole.size() / 2);
        QByteArray moved = whole;
        const qsizetype at = moved.lastIndexOf("startxref\n") + 10;
        moved.replace(at, moved.indexOf('\n', at) - at, "15");
        QTest::newRow("startxref not at the table") << moved;
        // The length of the first content stream one off: the stream no longer ends
        // where its length says.
        QByteArray longer = whole;
        const QRegularExpressionMatch length =
            QRegularExpression("/Contents ([0-9]+) 0 R").match(QString::fromLatin1(longer));
        QVERIFY(length.hasMatch());
        const qsizetype content = longer.indexOf("\n" + length.captured(1).toLatin1() + " 0 obj");
        const QRegularExpressionMatch indirect =
            QRegularExpression("/Length ([0-9]+) 0 R").match(QString::fromLatin1(longer), content);
        QVERIFY(indirect.hasMatch());
        const qsizetype value = longer.indexOf("\n" + indirect.captured(1).toLatin1() + " 0 obj\n") +
                                indirect.captured(1).size() + 8;
        longer[value] = longer[value] == '9' ? '8' : char(longer[value] + 1);
        QTest::newRow("a stream's length off") << longer;
    }
    void whatTheSplitterCannotReadGivesNoPage()
    {
        QFETCH(QByteArray, pdf);
        const printers::PdfSplitter split(pdf);
        QVERIFY(!split.ok());
        QVERIFY(!split.error().isEmpty());
        QCOMPARE(split.pages(), 0);
        QVERIFY(split.page(0).isEmpty());
    }
};

QTEST_MAIN(tst_runpdfs)
#include "tst_runpdfs.moc"
