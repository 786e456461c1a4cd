// frmFullocx as a user drives it, through a private cupsd: each label one PDF job on
// the queue whose name carries "4x5", its two barcodes (the master with the piece,
// the house with its pieces) and its words where the label puts them, the pair's
// three history rows (and a PNG of the label), a second house of the master after
// the first house's pieces, and the title switch missing. A reprint of a range is
// checked with frmMasterocx (labels_driverwindows).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverFullFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class tst_print : public QObject, DrawingQueues {
    Q_OBJECT

    // The word nearest to the top `y` among those with this text.
    static const pdfprobe::Word* word(const pdfprobe::Page& page, const QString& text, double y)
    {
        const pdfprobe::Word* w = nullptr;
        for (const pdfprobe::Word& c : page.words)
            if (c.text == text && (!w || qAbs(c.mm.top() - y) < qAbs(w->mm.top() - y))) w = &c;
        return w;
    }

private slots:
    void initTestCase() { startDrawingQueues(); }

    // Three labels from piece 1: three one-page jobs, each with the master barcode
    // of its piece and the house barcode, the words at their places (1 mm right of
    // their base place); the pair's PRINTREC, PRINTRECBAK and report rows.
    void newPrintDrawsOneJobPerLabel()
    {
        DriverFullFixture f;
        f.setSwitch("frmFull", "chkTitlep", true);
        f.setSwitch("frmFull", "chkCrossWeight", true);
        QVERIFY(f.open());
        QCOMPARE(f.w->windowTitle(), QString("Print Master And House"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        f.fillJob("A1", "3");
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.box("txtCheckdigit")->text(), QString("5"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        f.box("txtGross")->setText("12.5");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));

        const QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        QCOMPARE(jobs.size(), 3);
        QCOMPARE(office.jobs().size(), 0);
        for (int i = 0; i < 3; ++i) {
            const QString piece = QString("000%1").arg(i + 1);
            const auto pages = pdfprobe::pages(jobs[i]);
            QCOMPARE(pages.size(), 1);
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05 && qAbs(pages[0].mm.height() - 127.0) < 0.05);
            QStringList codes = pdfprobe::barcodes(jobs[i]);
            codes.sort();
            QCOMPARE(codes, (QStringList{"160123456750" + piece, "A1HKG12"}));
            // Word, left edge (-1: not compared), top of the text line.
            struct Expected { QString word; double x, y; };
            const QList<Expected> expected = {
                {"CATHAY", 6.05, 9},  // 14 characters: the 11-15 band, 21 pt at 9 mm
                {"160", 32.74, 44.83},
                {piece, -1, 44.83},
                {"AIR", 8.05, 49.38},
                {"DESTINATION", 6.29, 61.37},
                {"TOTAL", 64.49, 61.37},
                {"HKG", 18.63, 64.19},
                {"20+2", 64.49, 66.31},
                {"ORIENT", 9.81, 76},  // 14 characters: 23 pt at 76 mm
                {"HAWB#", 8.05, 99.5},
                {"DEPARTURE", 79.48, 99.5},
                {"A1", 16.87, 102.62},
                {"FRA", 80.36, 102.79},
                {"GROSS", 33.62, 110.97},
                {"12.5", 34.15, 114.61},
                {"10+2", 63.61, 114.43},
            };
            for (const Expected& e : expected) {
                const pdfprobe::Word* w = word(pages[0], e.word, e.y + 2);
                QVERIFY2(w, qPrintable(e.word));
                if (e.x >= 0)
                    QVERIFY2(qAbs(w->mm.left() - e.x) < 0.4, qPrintable(e.word + QString(" x %1").arg(w->mm.left())));
                // The word's box starts below the top of its line by the font's leading.
                QVERIFY2(w->mm.top() >= e.y - 0.2 && w->mm.top() < e.y + 3,
                         qPrintable(e.word + QString(" y %1").arg(w->mm.top())));
            }
        }
        QCOMPARE(f.pair("MTPCS").toInt(), 3);
        QCOMPARE(f.pair("SN").toInt(), 3);
        QCOMPARE(f.pair("Label").toInt(), 15);
        QCOMPARE(f.pair("PRINTONLY_QTY").toInt(), 3);
        QCOMPARE(f.pair("HTPCS").toInt(), 12);
        QCOMPARE(f.pair("SCRMTPCS").toInt(), 20);
        QCOMPARE(f.pair("SCRMEXTRA").toInt(), 2);
        QCOMPARE(f.pair("SCRHTPCS").toInt(), 10);
        QCOMPARE(f.pair("SCRHEXTRA").toInt(), 2);
        QCOMPARE(f.pair("COM_NAME").toString(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.pair("HDEST").toString(), QString("HKG"));
        QCOMPARE(f.pair("Printed").toInt(), 0);
        QCOMPARE(f.pair("MTPCS", "A1", "PRINTRECBAK").toInt(), 3);
        QCOMPARE(f.pair("SN", "A1", "PRINTRECBAK").toInt(), 3);
        QCOMPARE(f.reportOf("SN").toInt(), 3);
        QCOMPARE(f.reportOf("MTPCS").toInt(), 3);
        QCOMPARE(f.reportOf("HTPCS").toInt(), 12);
        QCOMPARE(f.reportOf("SCRMEXTRA").toInt(), 2);
        QCOMPARE(f.historyRows(), 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));

        // The label as a picture, for review.
        const QString dir = qEnvironmentVariable("KELVANE_BINARY_DIR", QDir::tempPath()) + "/screenshots";
        QDir().mkpath(dir);
        const QString png = dir + "/frmFullocx-label.png";
        QVERIFY(pdfprobe::writePng(jobs[0], png, 200));
        QVERIFY(QFileInfo(png).size() > 1000);
    }

    // A second house of the same master starts after the first house's last piece;
    // the first house printed again continues after the second's (one run of pieces
    // for the whole master).
    void secondHouseContinuesTheMaster()
    {
        DriverFullFixture f;
        QVERIFY(f.open());
        f.fillJob("A1", "4");
        qsizetype before = catcher.jobs().size();
        f.print();
        QCOMPARE(catcher.jobsSince(before, 4).size(), 4);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("5"));

        f.set({{"Txthawbno", "B2"}, {"txtPQty", "3"}});
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        QCOMPARE(jobs.size(), 3);
        QVERIFY(pdfprobe::barcodes(jobs[0]).contains("1601234567500005"));
        QVERIFY(pdfprobe::barcodes(jobs[2]).contains("1601234567500007"));
        QVERIFY(pdfprobe::barcodes(jobs[2]).contains("B2HKG12"));
        QCOMPARE(f.pair("MTPCS", "B2").toInt(), 7);
        QCOMPARE(f.pair("MTPCS", "B2", "PRINTRECBAK").toInt(), 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));

        // House A1 again: Enter in its box looks the start up for the whole master.
        f.type("Txthawbno", "A1");
        f.key("Txthawbno", Qt::Key_Return);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        f.set({{"txtPQty", "2"}});
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        jobs = catcher.jobsSince(before, 2);
        QCOMPARE(jobs.size(), 2);
        QVERIFY(pdfprobe::barcodes(jobs[0]).contains("1601234567500008"));
        QCOMPARE(f.pair("MTPCS").toInt(), 9);
        QCOMPARE(f.pair("SN").toInt(), 6);
        QCOMPARE(f.pair("MTPCS", "A1", "PRINTRECBAK").toInt(), 6);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("10"));
    }

    // No title switch row: the label starts with three blanks in the title's place
    // and no gross weight; the rest is drawn.
    void missingTitleSwitch()
    {
        DriverFullFixture f;
        QVERIFY(f.open());
        f.fillJob("A1", "1");
        f.box("txtGross")->setText("12.5");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        const QList<QByteArray> jobs = catcher.jobsSince(before, 1);
        QCOMPARE(jobs.size(), 1);
        const pdfprobe::Page page = pdfprobe::pages(jobs[0]).value(0);
        QVERIFY(!page.find("CATHAY"));
        QVERIFY(!page.find("GROSS"));
        QVERIFY(!page.find("12.5"));
        QVERIFY(page.find("ORIENT"));
        QCOMPARE(f.pair("SN").toInt(), 1);
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
