// The 4"x3" master-with-house window as a user meets it: the values it remembers
// after a print (only in the rows that exist) and the 4"x5" window's layout switches
// it reads. The key rules in which it differs from the 4"x5" window, and the print
// quantity the house pieces preset, are checked with that window's
// (labels_masterhousewindows).
#include "Full43Fixture.h"

namespace {

// Inserts blank rows for the named controls. The window fills only rows that already exist, so a
// test that expects remembered values must call this before printing. The empty Value lets a later
// query tell an untouched row from a written one.
void addEntryRows(Full43Fixture& f, const QStringList& names)
{
    for (const QString& n : names)
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('frmFull43', ?, '')", {n});
}

// Counts the window's rows whether blank or filled, so a row inserted by the window itself would
// show up as a higher count.
int entryRows(Full43Fixture& f)
{
    return f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmFull43'").toInt();
}

}  // namespace

// Tests that need database rows add them before f.open(), since the window reads its remembered
// values and layout switches while opening.
class tst_window : public QObject {
    Q_OBJECT
private slots:
    void remembersAfterAPrintInExistingRowsOnly()
    {
        Full43Fixture f;
        // The waybill is typed into four boxes but remembered under the single name txtAWBNO.
        const QStringList names{"txtAWBNO", "txtCheckdigit", "txtDEST", "txtTitle", "txtTotalPCS", "txtExtra",
                                "txtCom_name", "Txthawbno2", "txtHdest", "txtHtpcs", "txtDepa", "txtPQty",
                                "chkTotalP", "chkHTOTALP"};
        addEntryRows(f, names);
        // The capital T matters: this spelling produces the sent notice that remembering depends
        // on, while "temp.tmp" gives none.
        f.road.setTec("Temp.tmp");
        f.open();
        f.fillJob("B7", "3");
        f.clickPrint();
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Temp.tmp"});
        // An unchanged count shows that the print updated the rows in place and added no
        // duplicates.
        QCOMPARE(entryRows(f), int(names.size()));
        // The stored number joins the boxes in the order 1, 2, 4, 3: 160 + 1234 + 567 + 5.
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = 'frmFull43' AND ControlName = 'txtAWBNO'")
                     .toString(),
                 QString("16012345675"));
        // A ticked check box is stored as "1".
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = 'frmFull43' AND ControlName = 'chkTotalP'")
                     .toString(),
                 QString("1"));

        // Values typed since the print are not remembered when the window closes.
        f.box("txtDEST")->setText("SIN");
        windows::unload("frmFull43");
        f.open(true);
        // Reopening splits the stored number into 3, 4, 3 and 1 digits; the last digit goes to
        // txtAWBNO3, not txtAWBNO4.
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234"));
        QCOMPARE(f.box("txtAWBNO4")->text(), QString("567"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
        QCOMPARE(f.box("Txthawbno2")->text(), QString("B7"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }

    void withoutRowsNothingIsRemembered()
    {
        Full43Fixture f;
        f.road.setTec("Temp.tmp");
        f.open();
        f.fillJob();
        f.clickPrint();
        // The notice did appear, so the missing rows alone explain why nothing is kept.
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(entryRows(f), 0);
        windows::unload("frmFull43");
        f.open(true);
        QCOMPARE(f.box("txtDEST")->text(), QString());
        QCOMPARE(f.box("txtAWBNO")->text(), QString());
    }

    // Two ways for PRINT to end without the sent notice: output to the spool file itself, and a
    // cancelled port choice.
    void nothingRememberedWithoutTheSentNotice_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("askPort");
        QTest::newRow("spool file as written") << "temp.tmp" << false;
        QTest::newRow("port choice cancelled") << "Lpt1" << true;
    }
    void nothingRememberedWithoutTheSentNotice()
    {
        QFETCH(QString, output);
        QFETCH(bool, askPort);
        Full43Fixture f;
        // The rows exist here, so their absence cannot be the reason nothing is stored.
        addEntryRows(f, {"txtDEST", "txtPQty"});
        f.road.setTec(output);
        f.road.lptFile(1);
        f.road.setAskPort(askPort);  // the picker is answered Cancel
        f.open();
        f.fillJob();
        f.clickPrint();
        QVERIFY(f.road.notices.isEmpty());
        // The rows were added blank, so a single non-empty Value would mean the window had written
        // to them.
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmFull43' AND Value <> ''").toInt(), 0);
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    void aShortRememberedWaybillIsSplitAsFarAsItGoes()
    {
        Full43Fixture f;
        // Seven digits fill the first two boxes, 123 and 4567, and leave nothing for the last two.
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('frmFull43', 'txtAWBNO', '1234567')");
        f.open(true);
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("123"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("4567"));
        QCOMPARE(f.box("txtAWBNO4")->text(), QString());
        QCOMPARE(f.box("txtAWBNO3")->text(), QString());
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }

    void layoutSwitchesOfTheFamily()
    {
        Full43Fixture f;
        // The switches are stored under frmFull, the 4"x5" window's name, not under frmFull43.
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmFull', 'chkTotalP', 0)");
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmFull', 'txthExtra', 0)");
        f.open();
        // isVisibleTo asks about the box relative to its window, so the result does not depend on
        // the window itself being on screen.
        QVERIFY(!f.box("txtExtra")->isVisibleTo(f.w));
        QVERIFY(!f.box("Txthextra")->isVisibleTo(f.w));
        QVERIFY(f.box("txtTotalPCS")->isVisibleTo(f.w));
        // No title switch row: the airline title stays on.
        QVERIFY(f.check("chkTitlep")->isChecked());
        // Enter in the total moves to its Print box, past the hidden extra box.
        f.box("txtTotalPCS")->setFocus();
        f.key("txtTotalPCS", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("chkTotalP"));
    }

    void returnGivesBackThePrintMenu()
    {
        Full43Fixture f;
        f.open();
        QTest::mouseClick(f.get<QPushButton>("cmdExit"), Qt::LeftButton);
        QVERIFY(!windows::find("frmFull43"));
        QVERIFY(windows::find("frmPrintmenu"));
    }
};

// These tests click and move focus in real widgets, so they need the full application object that
// QTEST_MAIN creates.
QTEST_MAIN(tst_window)
#include "tst_window.moc"
