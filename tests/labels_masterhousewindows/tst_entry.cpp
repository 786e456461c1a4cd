// What the master-with-house windows of the printer-language road take from the keys
// typed into their boxes, over the 4"x5" and 4"x3" windows: one table of boxes, in
// which the 4"x3" window's own rows say where it differs (its total, house total,
// serial and house number), and the print quantity the house pieces preset.
#include "MasterHouseWindows.h"

class tst_entry : public QObject {
    Q_OBJECT
private slots:
    // The box emptied, the keys typed into it: the text it shows.
    void keyRules_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        auto row = [](const char* window, const char* tag, const char* box, const char* typed, const char* result) {
            QTest::newRow(qPrintable(QString("%1: %2").arg(window, tag))) << window << box << typed << result;
        };
        row("frmFull", "no leading zero", "txtTotalPCS", "0120", "120");
        row("frmFull", "letters dropped", "txtPQty", "1a2", "12");
        row("frmFull", "house extra", "Txthextra", "03", "3");
        row("frmFull", "prefix digits", "txtAWBNO1", "x1", "1");
        row("frmFull", "last serial takes all", "txtAWBNO4", "a1", "a1");
        row("frmFull", "gross after zero", "txtGross", "05", "0");
        row("frmFull", "gross decimal", "txtGross", "0.5", "0.5");
        row("frmFull", "gross slash", "txtGross", "1/2", "1/2");
        row("frmFull", "code upper-cased", "txtHdest", "hkgx", "HKG");
        row("frmFull43", "total takes a leading zero, then only a point", "txtTotalPCS", "05.5", "0.5");
        row("frmFull43", "total takes a fraction, no letter", "txtTotalPCS", "1.5x", "1.5");
        row("frmFull43", "house total as the total", "txtHtpcs", "0/", "0");
        row("frmFull43", "serial takes letters", "txtAWBNO2", "12a", "12a");
        row("frmFull43", "house number upper-cased", "Txthawbno2", "abc12", "ABC12");
        row("frmFull43", "extra refuses a leading zero", "txtExtra", "03", "3");
    }
    void keyRules()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        LanguageWindowFixture f(window);
        f.open();
        f.box(qPrintable(box))->clear();
        f.type(qPrintable(box), typed);
        QCOMPARE(f.box(qPrintable(box))->text(), result);
    }

    // Enter in the house total goes on to the house extra and, on the 4"x5" window,
    // puts the house total into the print quantity over what it held; leaving the
    // house extra (by Tab or by Enter) makes the quantity the sum and goes on to the
    // house total's Print box.
    void housePiecesPresetThePrintQuantity_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("afterTotal");  // the quantity once the house total is left
        QTest::addColumn<int>("leaveExtra");      // the key that leaves the house extra
        QTest::newRow("frmFull") << "frmFull" << "12" << int(Qt::Key_Tab);
        QTest::newRow("frmFull43") << "frmFull43" << "9" << int(Qt::Key_Return);
    }
    void housePiecesPresetThePrintQuantity()
    {
        QFETCH(QString, window);
        QFETCH(QString, afterTotal);
        QFETCH(int, leaveExtra);
        LanguageWindowFixture f(window);
        f.open();
        f.box("txtPQty")->setText("9");
        f.type("txtHtpcs", "12");
        f.key("txtHtpcs", Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), afterTotal);
        QCOMPARE(f.focused(), QString("Txthextra"));
        QTest::keyClicks(f.box("Txthextra"), "3");
        f.key("Txthextra", Qt::Key(leaveExtra));
        QCOMPARE(f.box("txtPQty")->text(), QString("15"));
        QCOMPARE(f.focused(), QString("chkHTOTALP"));
    }
};

QTEST_MAIN(tst_entry)
#include "tst_entry.moc"
