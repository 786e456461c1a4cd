// The 4"x5" house window as a user meets it: its layout by piece style, its
// switches and remembered values, its key rules, the next piece of the typed
// house, and the checks PRINT makes before anything is opened.
#include "LayoutFaults.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "labels/language/frmHouse45/frmHouse45.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives real frmHouse45 windows against a TestInstallation database and compares the public
// widgets with expected values. Each test writes its rows first and builds the window afterwards,
// because switches, piece style and remembered values are taken up during construction. The print
// format flag is static, so it outlives a window and is reset between tests. Tests of focus and
// keys show the window and wait until it is active; the others leave it unshown and therefore ask
// isHidden, since isVisible would be false for every widget.
class tst_frmhouse45 : public QObject {
    Q_OBJECT

    static void setPieceStyle(const TestInstallation& inst, const QVariant& printPcs)
    {
        // Cleared first so that an invalid QVariant leaves the table empty, which is the case of
        // no setting row, and a valid one leaves exactly one row.
        inst.exec("DELETE FROM tbl_Setting");
        if (printPcs.isValid())
            inst.exec("INSERT INTO tbl_Setting (HAWBPrefix, PrintPCS) VALUES ('KVR-', ?)", {printPcs});
    }
    // The control name is stored exactly as given, so a test can pass blanks or another letter
    // case. Rows go in by order of the calls, which matters where two switches act on the same
    // box.
    static void switchRow(const TestInstallation& inst, const QString& control, int on)
    {
        inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmHouse45', ?, ?)", {control, on});
    }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }

private slots:
    // Qt Test runs this before every test function and every data row. Without it a row that turns
    // the static flag on would change the layout expected by the next one.
    void init() { frmHouse45::blnOptPrintFormat = false; }

    void layoutByPieceStyle_data()
    {
        QTest::addColumn<QVariant>("printPcs");
        QTest::addColumn<bool>("compact");
        QTest::newRow("Serial per Total PCS") << QVariant(0) << false;
        QTest::newRow("Total with Extra PCS") << QVariant(1) << true;
        // Without a row the window behaves as for PrintPCS 1, the compact layout.
        QTest::newRow("no tbl_Setting row") << QVariant() << true;
    }
    void layoutByPieceStyle()
    {
        QFETCH(QVariant, printPcs);
        QFETCH(bool, compact);
        TestInstallation inst;
        setPieceStyle(inst, printPcs);
        frmHouse45 w;
        QCOMPARE(w.intPrintPCS, compact ? 1 : 0);
        // Positions are written in twips, 15 to a pixel at 96 dpi, so 7680 is 512 pixels. The
        // divisions are integer ones: 4960 / 15 gives 330, not 330.67.
        QCOMPARE(w.width(), 7680 / 15);
        QCOMPARE(w.height(), (compact ? 5535 : 6135) / 15);
        QCOMPARE(w.txtStartFrom->y(), (compact ? 4960 : 3480) / 15);
        // In the compact layout the quantity sits at 3480 / 15 = 232, the very row the start-from
        // box has in the other layout.
        QCOMPARE(w.txtPQty->y(), (compact ? 3480 : 3960) / 15);
        QCOMPARE(w.Frame1->height(), (compact ? 4100 : 4575) / 15);
        QCOMPARE(w.cmdPrint->pos(), compact ? QPoint(1845 / 15, 4400 / 15) : QPoint(1260 / 15, 4860 / 15));
        QCOMPARE(w.OptReprint->isEnabled(), !compact);
        // Out of sight where the print quantity takes the start-from row.
        QCOMPARE(w.OptPrint->isHidden(), compact);
        QCOMPARE(w.OptReprint->isHidden(), compact);
        // Only direct children are tested, because geometry() is relative to the parent and a
        // widget inside a frame would be measured from that frame.
        for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isHidden()) QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName() + " is cut by the window"));
        const QStringList overlaps = layout::Overlaps(&w);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));
        // Pictures are saved only when the variable names a folder. The row's tag is part of the
        // file name, so the three rows don't overwrite each other.
        if (const QString folder = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR"); !folder.isEmpty())
            w.grab().save(folder + "/frmHouse45-" + QTest::currentDataTag() + ".png");
        QVERIFY(w.OptPrint->isChecked());
        QCOMPARE(w.txtStartFrom->text(), QString("1"));
        QCOMPARE(w.windowTitle(), QString("Print House Only 4\"x5\" Label"));
    }

    void switches_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<bool>("formatOn");
        QTest::addColumn<bool>("grossShown");
        QTest::newRow("none") << QStringList{} << QList<int>{} << true << false << true;
        QTest::newRow("extra off, any case and blanks") << QStringList{" txthExtra "} << QList<int>{0} << false << false << true;
        // This row and the next hold the same two values in opposite order. Both switches act on
        // the extra box and the later one decides: total on last shows it, extra off last hides
        // it.
        QTest::newRow("extra off, then total on") << QStringList{"TXTHEXTRA", "chkHTOTALP"} << QList<int>{0, 1} << true << false << true;
        QTest::newRow("total on, then extra off") << QStringList{"chkHTOTALP", "TXTHEXTRA"} << QList<int>{1, 0} << false << false << true;
        // Names that differ only in case name one switch.
        QTest::newRow("print format in capitals") << QStringList{"CHKOPTPRINTFORMAT"} << QList<int>{1} << true << true << true;
        QTest::newRow("gross weight off") << QStringList{"chkh45CrossWeight"} << QList<int>{0} << true << false << false;
    }
    void switches()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, values);
        QFETCH(bool, extraShown);
        QFETCH(bool, formatOn);
        QFETCH(bool, grossShown);
        TestInstallation inst;
        setPieceStyle(inst, 0);
        // Inserted in the listed order, on which the two rows with both switches depend.
        for (int i = 0; i < names.size(); ++i) switchRow(inst, names[i], values[i]);
        frmHouse45 w;
        QCOMPARE(!w.Txthextra->isHidden(), extraShown);
        QCOMPARE(!w.LblHtpcsAdd->isHidden(), extraShown);
        QCOMPARE(frmHouse45::blnOptPrintFormat, formatOn);
        QCOMPARE(w.OptReprint->isHidden(), formatOn);
        QCOMPARE(w.txtStartFrom->isHidden(), formatOn);
        QCOMPARE(!w.txtGross->isHidden(), grossShown);
        // Works out as unchecked in all five rows: the only one naming this switch sets it to 0,
        // which also hides the weight.
        QCOMPARE(w.chkh45CrossWeight->isChecked(), grossShown && names.contains("chkh45CrossWeight"));
        // With the extra hidden, the total check box moves to 3240 / 15 = 216 pixels. The lookup
        // is exact, so only the row with the blanks around the name gets here.
        if (names.contains(" txthExtra ")) QCOMPARE(w.chkHTOTALP->x(), 3240 / 15);
    }

    // The first window reads the switch as 1 and is destroyed at the end of its block. The second
    // finds no row and must leave the static flag alone; as init() cleared it, true can only come
    // from the first window.
    void printFormatSurvivesAMissingRow()
    {
        TestInstallation inst;
        switchRow(inst, "chkOptPrintFormat", 1);
        { frmHouse45 w; }
        inst.exec("DELETE FROM tblPrintCheck");
        frmHouse45 w;
        QVERIFY(frmHouse45::blnOptPrintFormat);
    }

    void rememberedValues()
    {
        TestInstallation inst;
        inst.exec("DELETE FROM tbl_Setting");
        // Form and control names differ in letter case from the widgets' own and must still match.
        // The name "other" belongs to none of the boxes checked below.
        const QList<QPair<QString, QString>> rows = {
            {"Txthawbno1", "ABCDE"}, {"Txthawbno2", "1234567890123"}, {"Txthdest", "hkg"}, {"TXTCOM_NAME", "ORIENT FREIGHT"},
            {"txtPQty", "4"}, {"chkHTOTALP", "1"}, {"other", "x"}};
        for (const auto& r : rows)
            inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('FRMHOUSE45', ?, ?)", {r.first, r.second});
        {
            frmHouse45 w;
            QCOMPARE(w.Txthawbno1->text(), QString("ABCDE"));
            // The two waybill boxes share 15 characters: a prefix of 5 leaves 10, so the
            // remembered 13 digits are cut to 10. The prefix of 7 further down leaves 8.
            QCOMPARE(w.Txthawbno2->maxLength(), 10);
            QCOMPARE(w.Txthawbno2->text(), QString("1234567890"));
            QCOMPARE(w.txtHdest->text(), QString("HKG"));  // stored as "Txthdest", shown upper-cased
            QCOMPARE(w.txtCom_name->text(), QString("ORIENT FREIGHT"));
            QCOMPARE(w.txtPQty->text(), QString("4"));
            QVERIFY(w.chkHTOTALP->isChecked());
            QVERIFY(!w.chkDbLink->isChecked());
        }
        inst.exec("INSERT INTO tbl_Setting (HAWBPrefix, DatabaseLinking, PrintPCS) VALUES ('ABCDEFG', 1, 0)");
        frmHouse45 w;
        // The prefix from tbl_Setting takes precedence over the remembered ABCDE.
        QCOMPARE(w.Txthawbno1->text(), QString("ABCDEFG"));
        QCOMPARE(w.Txthawbno2->maxLength(), 8);
        QVERIFY(w.chkDbLink->isChecked());
    }

    void leavingTheHawbReadsTheNextPiece()
    {
        TestInstallation inst;
        setPieceStyle(inst, 0);
        CurrentStaffName = "Admin";
        // KVR-555 is the prefix from setPieceStyle joined to the digits typed below. Staff name,
        // destination and company agree with what the test sets.
        inst.exec("INSERT INTO PRINTREC (HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                  "VALUES ('KVR-555', 'HKG', 'Admin', 'ORIENT FREIGHT', 12, 0, '2026-12-01T10:00:00')");
        frmHouse45 w;
        w.show();
        QApplication::setActiveWindow(&w);
        // Focus events reach the boxes only in an active window, and the lookup hangs on the
        // waybill box losing the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtCom_name->setText("ORIENT FREIGHT");
        w.txtHdest->setText("HKG");
        w.Txthawbno2->setFocus();
        QTest::keyClicks(w.Txthawbno2, "555");
        w.txtHtpcs->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.Txthawbno->text(), QString("KVR-555"));
        QCOMPARE(w.txtStartFrom->text(), QString("12"));
        QCOMPARE(w.printedpcs, 12);
        // Leaving again without a change reads nothing new.
        inst.exec("UPDATE PRINTREC SET PQTY = 30");
        // A second lookup would now bring 30, so the 12 that stays shows that none was made.
        w.Txthawbno2->setFocus();
        w.txtHtpcs->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.txtStartFrom->text(), QString("12"));
        w.hide();
    }

    void numberBoxesAndEnter()
    {
        TestInstallation inst;
        setPieceStyle(inst, 0);
        frmHouse45 w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtHtpcs->setFocus();
        // The leading 0 and the letters are refused, leaving 1 and 0.
        QTest::keyClicks(w.txtHtpcs, "0a1x0");
        QCOMPARE(w.txtHtpcs->text(), QString("10"));
        QTest::keyClick(w.txtHtpcs, Qt::Key_Return);
        QCOMPARE(w.txtPQty->text(), QString("10"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Txthextra));
        QTest::keyClicks(w.Txthextra, "2");
        QTest::keyClick(w.Txthextra, Qt::Key_Return);
        // Return in the extra box adds it to the total: 10 + 2 = 12.
        QCOMPARE(w.txtPQty->text(), QString("12"));
        w.txtGross->setFocus();
        QTest::keyClicks(w.txtGross, "05");
        // The weight accepts a leading 0 but no digit straight after it; a decimal point may
        // follow, giving 0.5.
        QCOMPARE(w.txtGross->text(), QString("0"));
        QTest::keyClicks(w.txtGross, ".5");
        QCOMPARE(w.txtGross->text(), QString("0.5"));
        w.txtDepa->setFocus();
        QTest::keyClicks(w.txtDepa, "tpex");
        // Letters are upper-cased and the fourth is dropped.
        QCOMPARE(w.txtDepa->text(), QString("TPE"));
        w.hide();
    }

    void printChecksBeforeTheJob_data()
    {
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("message");
        // Neither number is over the limit alone; the sum 9000 + 1000 = 10000 is.
        QTest::newRow("over 9999 with the extra") << "1" << "9000" << "1000" << false << "1" << "" << "Total pcs must not more than <9999>";
        // The waybill is blank here too, yet the total is what gets reported, so that check comes
        // before the waybill's. The next row differs only in the tick and reaches the waybill
        // message.
        QTest::newRow("ticked and blank total") << "" << "" << "" << true << "1" << "" << "Print pcs must not more than TOTAL PCS";
        QTest::newRow("blank hawb") << "" << "" << "" << false << "1" << "" << "THE HAWB SHOULD NOT BE BLANK !";
        QTest::newRow("blank quantity") << "1" << "" << "" << false << "" << "" << "The print Qty  should not be less than < 1 > ! ";
        QTest::newRow("quantity above the total") << "1" << "10" << "" << false << "11" << ""
                                                  << "The print Qty 11 must less than house total pcs! ";
        // The total is blank, so the comparison with it does not stop 10000 before the 9999 limit
        // does.
        QTest::newRow("more than the printer counts") << "1" << "" << "" << false << "10000" << ""
                                                      << "The print Qty 10000 must not be more than 9999 !";
        QTest::newRow("a command character") << "1" << "" << "" << false << "1" << "OR{" << "must not hold the characters";
    }
    void printChecksBeforeTheJob()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, ticked);
        QFETCH(QString, qty);
        QFETCH(QString, com);
        QFETCH(QString, message);
        TestInstallation inst;
        setPieceStyle(inst, 0);
        frmHouse45 w;
        // The window starts with the prefix KVR- filled in, so a blank waybill needs both boxes
        // emptied.
        if (hawb.isEmpty()) w.Txthawbno1->clear();
        w.Txthawbno2->setText(hawb);
        w.txtHdest->setText("HKG");
        w.txtHtpcs->setText(total);
        w.Txthextra->setText(extra);
        w.chkHTOTALP->setChecked(ticked);
        w.txtPQty->setText(qty);
        w.txtCom_name->setText(com);
        ScriptedPrompter p;
        p.expect(message);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QVERIFY(p.done());
        // Exactly one message: the first check that fails ends the click.
        QCOMPARE(p.shown().size(), 1);
        // Asks the window for its focus widget, since QApplication::focusWidget() would give
        // nothing for a window that was never shown.
        if (hawb.isEmpty() && !ticked) QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.Txthawbno2));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_frmhouse45)
#include "tst_frmhouse45.moc"
