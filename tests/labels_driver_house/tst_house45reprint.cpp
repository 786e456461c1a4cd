// The reprint and the counter reset of frmHouse45ocx through frmReprint45ocx: a
// range of a completed house drawn again with its two rows and the counter left
// where it was, a house never printed, a cancelled dialog, and a reset that the
// next print continues from.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverHouseFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QTest>

class tst_house45reprint : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    QStringList codesOf(qsizetype before, int n) { return pdfprobe::barcodes(catcher.jobsSince(before, n)); }
    void printHouse(DriverHouseFixture& f, const QString& total, const QString& qty)
    {
        f.house("ORIENT FREIGHT", "RP1", total, "HKG", "TPE", qty);
        const qsizetype before = catcher.jobs().size();
        f.print();
        QCOMPARE(codesOf(before, qty.toInt()).size(), qty.toInt());
    }

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {{"Zebra_4x5", &catcher}}, "Zebra_4x5");
    }

    // All five pieces printed; pieces 3 and 4 again: two jobs numbered from the
    // range, one PRINTREC and one PRINTRECRPT row, no PRINTRECBAK row, Start From kept.
    void reprintOfACompletedHouse()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse45", "chkOptPrintFormat", false);
        QVERIFY(f.open());
        printHouse(f, "5", "5");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        f.option("OptReprint")->click();
        int maxNum = 0;
        f.reprint = [&](frmReprint45ocx* d) {
            maxNum = d->intMaxNum;
            QCOMPARE(d->txtRecount->text(), QString("1"));
            d->txtReprintfrom->setText("3");
            d->TxtreprintQTY->setText("2");
            d->cmdOK1->click();
        };
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(maxNum, 6);
        QCOMPARE(codesOf(before, 2), (QStringList{"RP1HKG3", "RP1HKG4"}));
        const QList<pdfprobe::Page> page = pdfprobe::pages(catcher.jobs().last());
        QVERIFY(page.value(0).find("4/5"));
        QCOMPARE(f.rows("PRINTREC"), 2);
        QCOMPARE(f.rows("PRINTRECRPT"), 2);
        QCOMPARE(f.rows("PRINTRECBAK"), 1);
        for (const char* table : {"PRINTREC", "PRINTRECRPT"}) {
            QCOMPARE(f.newest(table, "SN").toInt(), 2);
            QCOMPARE(f.newest(table, "Label").toDouble(), 10.0);
            QCOMPARE(f.newest(table, "reprint_qty").toInt(), 2);
            QCOMPARE(f.newest(table, "PRINTONLY_QTY").toInt(), 0);
            QCOMPARE(f.newest(table, "MTPCS").toInt(), 11);  // the quantity 5 and Start From 6
            QCOMPARE(f.newest(table, "HTPCS").toInt(), 5);
            QCOMPARE(f.newest(table, "PQTY").toInt(), 6);
            QCOMPARE(f.newest(table, "Printed").toInt(), 0);
            QCOMPARE(f.newest(table, "MAWB").toString(), QString(" "));
        }
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        // A second reprint opens the dialog with "1" again.
        f.reprint = [&](frmReprint45ocx* d) {
            QCOMPARE(d->txtReprintfrom->text(), QString("1"));
            QCOMPARE(d->TxtreprintQTY->text(), QString("1"));
            d->cmdCancel->click();
        };
        f.print();
        QCOMPARE(f.reprintShown, 2);
        QCOMPARE(f.rows("PRINTREC"), 2);
        // A new print after the reprint starts where the counter stood.
        f.option("OptPrint")->click();
        f.box("txtHtpcs")->setText("7");
        f.box("txtPQty")->setText("2");
        const qsizetype after = catcher.jobs().size();
        f.print();
        QCOMPARE(codesOf(after, 2), (QStringList{"RP1HKG6", "RP1HKG7"}));
    }

    // Nothing printed yet: the dialog refuses every range; Cancel draws and records nothing.
    void houseNeverPrinted()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse45", "chkOptPrintFormat", false);
        QVERIFY(f.open());
        f.house("ORIENT FREIGHT", "NEW1", "5", "HKG", "TPE", "1");
        f.option("OptReprint")->click();
        f.reprint = [&](frmReprint45ocx* d) {
            d->cmdOK1->click();
            d->cmdCancel->click();
        };
        f.prompt.expect("The labels are not printed!");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QTest::qWait(200);
        QCOMPARE(catcher.jobs().size(), before);
        QCOMPARE(f.rows("PRINTREC") + f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT"), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
    }

    // The reset OK: the counter row makes 8 the next piece; nothing is drawn, and the
    // next print starts at 8.
    void counterReset()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse45", "chkOptPrintFormat", false);
        QVERIFY(f.open());
        printHouse(f, "10", "3");
        f.option("OptReprint")->click();
        f.reprint = [&](frmReprint45ocx* d) {
            d->txtRecount->setText("8");
            d->CmdOK2->click();
        };
        f.prompt.expect("Are you sure ?", ui::Answer::Yes);
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        QCOMPARE(f.box("txtPQty")->text(), QString("1"));
        QCOMPARE(f.newest("PRINTREC", "PQTY").toInt(), 8);
        QCOMPARE(f.rows("PRINTRECRPT"), 1);
        QTest::qWait(200);
        QCOMPARE(catcher.jobs().size(), before);
        f.option("OptPrint")->click();
        f.box("txtPQty")->setText("2");
        f.print();
        QCOMPARE(codesOf(before, 2), (QStringList{"RP1HKG8", "RP1HKG9"}));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("10"));
    }
};

QTEST_MAIN(tst_house45reprint)
#include "tst_house45reprint.moc"
