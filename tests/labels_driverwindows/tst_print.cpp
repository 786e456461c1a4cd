// What the 4"x5" printer-driver label windows frmFullocx and frmMasterocx print
// alike, each opened through the main window as the program opens it, through a
// private cupsd whose tagged queue keeps every job's PDF: a reprint of a range after
// a print, and a new print after the reprint.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverWindows.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QTest>

class tst_print : public QObject, DrawingQueues {
    Q_OBJECT

private slots:
    void initTestCase() { startDrawingQueues(); }

    // A reprint of `qty` labels from piece 2 after a print of 5: those labels, each a
    // job with the barcodes of its piece (and on frmFullocx the house's), the row
    // counts them as printed again (5 a label), its piece counter, PRINTRECBAK and
    // Start From unchanged. A new print after the reprint continues after the 5
    // printed: the reprinted labels use up no pieces.
    void reprintOfARange_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("houseCode");  // the house barcode on each label; "": none
        QTest::addColumn<QString>("strQty");     // the dialog's quantity left to print; "": not looked at
        // frmFullocx: house total 12 less the 5 printed.
        QTest::newRow("frmFullocx") << 0 << 3 << "A1HKG12" << "7";
        QTest::newRow("frmMasterocx") << 1 << 2 << "" << "";
    }
    void reprintOfARange()
    {
        QFETCH(int, window);
        QFETCH(int, qty);
        QFETCH(QString, houseCode);
        QFETCH(QString, strQty);
        const DriverWindow& w = driverWindows()[window];
        DriverWindowFixture f(w.name, w.steps, registerDriverWindows);
        QVERIFY(f.open());
        w.fill(f, "5");
        qsizetype before = catcher.jobs().size();
        f.print();
        QCOMPARE(catcher.jobsSince(before, 5).size(), 5);

        f.option("OptReprint")->click();
        int maxNum = 0;
        QString shownQty;
        f.reprint = [&](FrmReprintocx* d) {
            maxNum = d->intMaxNum;
            shownQty = d->strQTY;
            d->txtReprintfrom->setText("2");
            d->TxtreprintQTY->setText(QString::number(qty));
            d->cmdOK1->click();
        };
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, 1);
        QCOMPARE(maxNum, 6);
        if (!strQty.isEmpty()) QCOMPARE(shownQty, strQty);
        const QList<QByteArray> jobs = catcher.jobsSince(before, qty);
        QCOMPARE(jobs.size(), qty);
        for (int i = 0; i < qty; ++i) {
            QStringList expected{QString("160123456750000%1").arg(i + 2)};
            if (!houseCode.isEmpty()) expected << houseCode;
            QStringList codes = pdfprobe::barcodes(jobs[i]);
            codes.sort();
            QCOMPARE(codes, expected);
        }
        QCOMPARE(recorded(f, w, "PRINTREC", "SN").toInt(), 5 + qty);
        QCOMPARE(recorded(f, w, "PRINTREC", "Label").toInt(), 5 * (5 + qty));
        QCOMPARE(recorded(f, w, "PRINTREC", "Printed").toInt(), 1);
        QCOMPARE(recorded(f, w, "PRINTREC", "reprint_qty").toInt(), qty);
        QCOMPARE(recorded(f, w, "PRINTREC", "MTPCS").toInt(), 5);
        QCOMPARE(recorded(f, w, "PRINTREC", "PRINTONLY_QTY").toInt(), 5);
        if (!w.hawb.isNull()) QCOMPARE(recorded(f, w, "PRINTRECBAK", "SN").toInt(), 5);
        QCOMPARE(recorded(f, w, "PRINTRECRPT", "SN").toInt(), 5 + qty);
        QCOMPARE(recorded(f, w, "PRINTRECRPT", "reprint_qty").toInt(), qty);
        QCOMPARE(recorded(f, w, "PRINTRECRPT", "MTPCS").toInt(), 5);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        QCOMPARE(f.box("txtPQty")->text(), QString::number(qty));

        f.option("OptPrint")->click();
        f.box("txtPQty")->setText("7");
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(catcher.jobsSince(before, 7).size(), 7);
        QCOMPARE(recorded(f, w, "PRINTREC", "MTPCS").toInt(), 12);
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
