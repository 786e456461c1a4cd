// What the master-with-house windows of the printer-language road take from the keys
// typed into their boxes, one table of boxes over the 4"x5" and 4"x3" windows: where
// the two share a rule it stands once for each, and where the 4"x3" window differs
// (its total, house total, serial and house number) its own rows say how.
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
};

QTEST_MAIN(tst_entry)
#include "tst_entry.moc"
