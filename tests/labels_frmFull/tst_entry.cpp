// The entry side of the 4"x5" master-with-house window: opening, the fields' focus
// moves, the waybill parts and check digit, the look-ups when a field is left, the
// house check, the master checks and closing. The fields' key rules and the print
// quantity the house pieces preset are checked with the 4"x3" window's
// (labels_masterhousewindows).
#include "FullFixture.h"
#include "QueryPlans.h"
#include "core/Connections.h"
#include "core/Frmsel_for.h"
#include "core/CoreTestSeams.h"

#include <QPushButton>

#include "core/Values.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/window/MasterEntry.h"

// Each test builds its own FullFixture, opens the window through it, drives the boxes by name and
// reads back text, focus and the database tables. Messages go through f.prompt: the expected ones
// are queued before the step that raises them, and done() then tells whether they came. The slots
// ending in _data supply the rows for the slot of the same name without the suffix. Some tests go
// through key presses and focus changes, others set the texts directly and call Ch_house,
// CH_MASTER or CheckQuantity. The user type and the calling form's name are globals outside the
// fixture, so a test that depends on them sets them itself.
class tst_entry : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningWithNothingStored()
    {
        FullFixture f(true);
        f.open(true);
        for (const char* n : {"txtAWBNO1", "txtAWBNO2", "txtAWBNO4", "txtDEST", "txtCom_name", "Txthawbno1",
                              "Txthawbno2", "txtHdest", "txtPQty", "txtStartFrom"})
            QVERIFY2(f.box(n)->text().isEmpty(), n);
        // With nothing stored the optional boxes are shown; rememberedValuesAndSwitches has the
        // opposite case, where stored zeros hide txtExtra and txtGross.
        for (const char* n : {"txtExtra", "Txthextra", "txtGross", "LblGross", "LblGrossKg"})
            QVERIFY2(f.w->findChild<QWidget*>(n)->isVisible(), n);
        QVERIFY(f.get<QRadioButton>("OptPrint")->isChecked());
        QVERIFY(!f.check("chkDbLink")->isChecked());
        QVERIFY(!f.box("txtStartFrom")->isEnabled());
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        QCOMPARE(f.w->windowTitle(), QString("Print Master with House 4\" x 5\" Label"));
    }

    void typingTheWaybillMovesOnAndFillsTheCheckDigit()
    {
        FullFixture f;
        f.open(true);
        f.type("txtAWBNO1", "160");
        QCOMPARE(f.focused(), QString("txtAWBNO2"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        f.type("txtAWBNO2", "1234");
        QCOMPARE(f.focused(), QString("txtAWBNO4"));
        QTest::keyClicks(f.box("txtAWBNO4"), "567");
        QCOMPARE(f.focused(), QString("txtDEST"));
        // The check digit is the remainder of the seven-digit serial divided by 7: 1234567 = 7 x
        // 176366 + 5, so 5. The full number is then 160, 1234, 567 and 5 put together.
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.box("txtCheckdigit")->text(), QString("5"));
        // PRINTREC holds no piece for this waybill yet, so the start is 1.
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));

        // The next start piece follows the highest piece printed for the waybill.
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES ('16012345686', 'A', 7), "
                    "('16012345686', 'B', 12)");
        // The rows have to be in PRINTREC before this text is set, because changing the serial is
        // what runs the look-up. 1234568 leaves 6, which gives 16012345686, the number the rows
        // were stored under. Their highest MTPCS over both houses is 12, so the start becomes 13.
        f.box("txtAWBNO4")->setText("568");
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345686"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("13"));
    }

    void unknownPrefixEmptiesTheAirline()
    {
        FullFixture f;
        f.open(true);
        f.prompt.expect("THE AIRLINE CODE 999 IS NO EXISTING IN DATABASE !");
        f.type("txtAWBNO1", "999");
        QVERIFY(f.prompt.done());
        QVERIFY(f.box("txtTitle")->text().isEmpty());
        // The message does not hold the user in the prefix box: the focus has moved on just as for
        // a known airline.
        QCOMPARE(f.focused(), QString("txtAWBNO2"));
    }

    void selectedTextTakesALeadingZero()
    {
        FullFixture f;
        f.open();
        f.box("txtPQty")->setText("12");
        // A line edit selects its whole text when it gets the focus by Tab. The typed 0 therefore
        // replaces 12; with nothing selected it would be added to it.
        f.box("txtPQty")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.box("txtPQty"), "0");
        QCOMPARE(f.box("txtPQty")->text(), QString("0"));
    }

    void codeSetByTheProgramIsCut()
    {
        FullFixture f;
        f.open();
        // setText sends no key events, so the capitals and the cut to three letters must also work
        // on text that was not typed.
        f.box("txtDepa")->setText("abcd");
        QCOMPARE(f.box("txtDepa")->text(), QString("ABC"));
    }

    void unknownDestination_data()
    {
        QTest::addColumn<QString>("userType");
        // An answer of -1 means the second question is not expected at all, which is why the
        // column is an int and not a ui::Answer.
        QTest::addColumn<int>("answer");
        // staysInBox is compared only while the window is still shown, so its value in the last
        // row has no effect.
        QTest::addColumn<bool>("staysInBox");
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("operator") << "Operator" << -1 << true << true;
        QTest::newRow("superior says no") << "Superior" << int(ui::Answer::No) << false << true;
        // The blanks and small letters show that the user type is compared trimmed and without
        // regard to case.
        QTest::newRow("superior adds it") << " superior " << int(ui::Answer::Yes) << true << false;
    }
    void unknownDestination()
    {
        QFETCH(QString, userType);
        QFETCH(int, answer);
        QFETCH(bool, staysInBox);
        QFETCH(bool, windowShown);
        FullFixture f;
        f.open();
        CurrentUserType = userType;
        // Cleared so that the name compared at the end can only have been set during this row.
        CallerFormName.clear();
        f.prompt.expect("The destinaton XYZ is not existing in DATABASE !");
        if (answer >= 0) f.prompt.expect("DO YOU WANT TO ADD THIS DEST. ? ", ui::Answer(answer));
        f.type("txtDEST", "xyz");
        f.key("txtDEST", Qt::Key_Return);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.box("txtHdest")->text(), QString("XYZ"));  // the house follows in every case
        QCOMPARE(f.w->isVisible(), windowShown);
        // Compared as a bool so that both directions are checked: an operator is held in txtDEST,
        // and a superior who answers No must have left it.
        if (windowShown) QCOMPARE(f.focused() == "txtDEST", staysInBox);
        if (!windowShown) {
            QCOMPARE(CallerFormName, QString("frmFull"));
            QVERIFY(windows::requests().contains("FrmModifyDatabase"));
        }
    }

    void knownCodesAndTheDeparture()
    {
        FullFixture f;
        f.open();
        f.type("txtDEST", "hkg");
        f.key("txtDEST", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("txtTotalPCS"));
        QCOMPARE(f.box("txtHdest")->text(), QString("HKG"));
        CurrentUserType = "SUPERIOR";
        f.prompt.expect("The destinaton QQQ is not existing in DATABASE !");
        // The first message is the same for a departure as for a destination; only this question
        // tells them apart. After No the focus goes on to the next field, and the unknown code
        // does not hold it.
        f.prompt.expect("DO YOU WANT TO ADD THIS DEPA. ? ", ui::Answer::No);
        f.type("txtDepa", "QQQ");
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtGross"));
    }

    void grossWeightNotAboveZero()
    {
        FullFixture f;
        f.open();
        f.prompt.expect("The Gross Weight 0 should not be less than 1");
        f.type("txtGross", "0");
        f.key("txtGross", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtGross"));
        QTest::keyClicks(f.box("txtGross"), ".5");
        // The message speaks of less than 1, but the limit this pins is above zero: 0 is held in
        // the box and 0.5 goes on to txtPQty.
        f.key("txtGross", Qt::Key_Tab);  // 0.5 passes
        QCOMPARE(f.focused(), QString("txtPQty"));
    }

    // Cancel in the forwarder picker empties the forwarder box; the focus goes on
    // to the house waybill.
    void pickerCancelEmptiesTheForwarder()
    {
        FullFixture f;
        f.open();
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        // The handler must be in place before the click that opens the picker. QVERIFY inside the
        // lambda returns from the lambda only, so the test body goes on after a failure there.
        f.dialog = [](QDialog* d) {
            auto* picker = qobject_cast<Frmsel_for*>(d);
            QVERIFY(picker);
            picker->Cmdcancel->click();
        };
        f.get<QPushButton>("cmdSelect")->click();
        QCOMPARE(f.dialogs, QStringList{"Frmsel_for"});
        QCOMPARE(f.box("txtCom_name")->text(), QString(""));
        QCOMPARE(f.focused(), QString("Txthawbno2"));
    }

    void forwarderEnterGoesToSelect()
    {
        FullFixture f;
        f.open();
        f.type("txtCom_name", "nobody");
        f.key("txtCom_name", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("cmdSelect"));
        f.box("txtCom_name")->setText("orient freight");
        // The first Return left the focus on cmdSelect. Without moving it back, the last
        // comparison would hold even if the second Return did nothing.
        f.box("txtCom_name")->setFocus();
        f.key("txtCom_name", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("cmdSelect"));
    }

    void rememberedValuesAndSwitches()
    {
        FullFixture f;
        // The second row has the form name in capitals and blanks round the control name, and must
        // still be found. The frmOther row must not be taken, so txtHtpcs stays empty.
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES "
                    "('frmFull', 'txtAWBNO', '16012345675'), ('FRMFULL', ' txtDEST ', 'hkg'), "
                    "('frmFull', 'Txthawbno1', 'OLD'), ('frmFull', 'chkTotalP', '1'), "
                    "('frmFull', 'TXTPQTY', '9'), ('frmOther', 'txtHtpcs', '4')");
        // The prefix from the settings wins over the remembered Txthawbno1: the box shows ABCD,
        // not OLD.
        f.inst.exec("UPDATE tbl_Setting SET HAWBPrefix = 'ABCD', DatabaseLinking = 1");
        // chkTotalP is stored in both tables with different meanings. The 1 in tblFormEntry is the
        // tick of the check box; the 0 here hides txtExtra. chkCrossWeight 0 hides txtGross in the
        // same way, while chkTitlep 1 comes back as a tick. There is no row for the house extra,
        // so Txthextra stays visible.
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES "
                    "('frmFull', 'chkTotalP', 0), ('frmFull', 'chkCrossWeight', 0), ('frmFull', 'chkTitlep', 1)");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES ('16012345675', 'H', 4)");
        f.open(true);
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234"));
        QCOMPARE(f.box("txtAWBNO4")->text(), QString("567"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
        QCOMPARE(f.box("txtPQty")->text(), QString("9"));  // one key whatever its case
        QVERIFY(f.box("txtHtpcs")->text().isEmpty());
        QVERIFY(f.check("chkTotalP")->isChecked());
        QCOMPARE(f.box("Txthawbno1")->text(), QString("ABCD"));
        QCOMPARE(f.box("Txthawbno2")->maxLength(), 11);
        QVERIFY(f.check("chkDbLink")->isChecked());
        QVERIFY(f.check("chkTitlep")->isChecked());
        QVERIFY(!f.box("txtExtra")->isVisible());
        // With txtExtra hidden the check box stands at 3240 / 15 = 216.
        QCOMPARE(f.check("chkTotalP")->x(), 3240 / 15);
        QVERIFY(!f.box("txtGross")->isVisible());
        QVERIFY(f.box("Txthextra")->isVisible());
        // The highest piece stored for the restored waybill is 4, so restoring the number also
        // looks up the next start piece.
        QCOMPARE(f.box("txtStartFrom")->text(), QString("5"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));  // restoring did not run through the fields
    }

    void closingRemembersTheEntry()
    {
        FullFixture f;
        f.open();
        // The prefix is not set in this test, yet the stored number begins with 160: the window
        // already holds it after this kind of opening.
        f.box("txtAWBNO2")->setText("1234");
        f.box("txtAWBNO4")->setText("567");
        f.box("txtExtra")->setText("2");
        f.check("chkHTOTALP")->setChecked(true);
        f.check("chkTitlep")->setChecked(true);
        {
            // The remembered boxes and the window's own switch are one commit.
            const CommitCounter commits(*MainConnection);
            QTest::mouseClick(f.get<QPushButton>("cmdExit"), Qt::LeftButton);
            QCOMPARE(commits.commits(), 1);
        }
        QVERIFY(!windows::find("frmFull"));
        QVERIFY(windows::requests().contains("frmPrintmenu"));
        // Reads the table itself, so the checks do not depend on the window's own restoring.
        auto stored = [&](const char* name) {
            return f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = 'frmFull' AND ControlName = ?",
                                 {name}).toString();
        };
        QCOMPARE(stored("txtAWBNO"), QString("16012345675"));
        QCOMPARE(stored("txtExtra"), QString("2"));
        QCOMPARE(stored("chkHTOTALP"), QString("1"));
        // An unticked box is written as 0 and not left out, so a tick from an earlier session
        // cannot survive.
        QCOMPARE(stored("chkTotalP"), QString("0"));
        // chkTitlep is kept in tblPrintCheck, apart from the remembered boxes in tblFormEntry.
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblPrintCheck WHERE Formname = 'frmFull' AND "
                               "ControlName = 'chkTitlep'").toInt(), 1);
        // A second closing updates the same rows.
        f.open();
        f.box("txtExtra")->setText("3");
        // Unloading without the exit button must store the entry as well.
        windows::unload("frmFull");
        QCOMPARE(stored("txtExtra"), QString("3"));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE ControlName = 'txtExtra'").toInt(), 1);
        // The total is taken after two closings, so a row added twice under any control name would
        // show here. A newly remembered control changes this number.
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry").toInt(), 17);
    }

    void houseCheck_data()
    {
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("hdest");
        QTest::addColumn<QString>("depa");
        QTest::addColumn<QString>("forwarder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The small letters in the departure and the forwarder show that the look-ups ignore case.
        QTest::newRow("valid") << "H1" << "HKG" << "sin" << "orient freight" << "" << "";
        QTest::newRow("blank hawb") << "   " << "HKG" << "SIN" << "" << "THE HAWB SHOULD NOT BE BLANK !" << "Txthawbno2";
        QTest::newRow("both empty") << "H1" << "" << "" << "" << "THE HOUSE DESTINATION SHOULD NOT BE BLANK !" << "txtHdest";
        QTest::newRow("no departure") << "H1" << "HKG" << "" << "" << "THE DEPATURE SHOULD NOT BE BLANK !" << "txtDepa";
        // When both codes are unknown only the house destination is reported, so it is checked
        // before the departure.
        QTest::newRow("both unknown") << "H1" << "QQQ" << "ZZZ" << "" << "The destinaton QQQ is not existing in DATABASE !" << "txtHdest";
        QTest::newRow("departure unknown") << "H1" << "HKG" << "ZZZ" << "" << "The destinaton ZZZ is not existing in DATABASE !" << "txtDepa";
        // A two-letter forwarder is accepted without being found in the database, unlike the three
        // letters of the next row, whose blanks are trimmed before the look-up and in the message.
        QTest::newRow("two letters pass") << "H1" << "HKG" << "SIN" << "AB" << "" << "";
        QTest::newRow("unknown forwarder") << "H1" << "HKG" << "SIN" << " ABC " << "The company name: ABC is not existing in DATABASE !" << "txtCom_name";
    }
    void houseCheck()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, hdest);
        QFETCH(QString, depa);
        QFETCH(QString, forwarder);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FullFixture f;
        f.open();
        f.box("Txthawbno")->setText(hawb);
        f.box("txtHdest")->setText(hdest);
        f.box("txtDepa")->setText(depa);
        f.box("txtCom_name")->setText(forwarder);
        // Puts the focus on a box that no row names, so the final comparison proves that the check
        // itself moved it.
        f.box("txtPQty")->setFocus();
        if (!message.isEmpty()) f.prompt.expect(message);
        QCOMPARE(f.w->Ch_house(), message.isEmpty());
        QVERIFY(f.prompt.done());
        if (!message.isEmpty()) {
            // The expected text may be only part of what is shown, so the whole message is
            // compared here.
            QCOMPARE(f.prompt.shown().first().text, message);
            QCOMPARE(f.focused(), focus);
        }
    }

    void quantityChecks_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole range") << "1" << "10" << "" << "10" << "";
        // The extra raises the limit: 10 + 2 = 12, and the last piece is 1 + 12 - 1 = 12.
        QTest::newRow("extra counts hidden or not") << "1" << "10" << "2" << "12" << "";
        QTest::newRow("no start") << "" << "10" << "" << "1" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >";
        QTest::newRow("start past total") << "11" << "10" << "" << "1" << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER";
        QTest::newRow("extra without total") << "1" << "" << "5" << "1" << "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT";
        // The quantity alone is already above the total, 11 against 10, and gets the same message
        // as a start past the total.
        QTest::newRow("quantity past total") << "1" << "10" << "" << "11" << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER";
        QTest::newRow("no quantity") << "1" << "10" << "" << "" << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        // The last piece would be 9990 + 10 - 1 = 9999, still within the total, and the 9999
        // message is expected all the same.
        QTest::newRow("over 9999") << "9990" << "9999" << "" << "10" << "CAN'T OVER 9999";
        // Start and quantity are each within the total here, but the last piece is 5 + 7 - 1 = 11,
        // past 10.
        QTest::newRow("last piece past total") << "5" << "10" << "" << "7" << "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
    }
    void quantityChecks()
    {
        QFETCH(QString, start);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        FullFixture f;
        f.open();
        f.box("txtStartFrom")->setText(start);
        f.box("txtTotalPCS")->setText(total);
        f.box("txtExtra")->setText(extra);
        f.box("txtPQty")->setText(qty);
        if (!message.isEmpty()) f.prompt.expect(message);
        // CheckQuantity only returns the problem; ShowProblem puts it on the screen and gives true
        // when there is none.
        QCOMPARE(entry::ShowProblem(f.w, masterhouse::CheckQuantity(f.w->labelEntry())), message.isEmpty());
        QVERIFY(f.prompt.done());
    }

    void masterChecks_data()
    {
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("result");
        QTest::newRow("valid") << "16012345675" << "HKG" << "CATHAY" << "H1" << "" << true;
        // With its leading blank this text is eleven characters long but has only ten digits, so
        // counting characters alone would let it through.
        QTest::newRow("short") << " 1601234567" << "HKG" << "CATHAY" << "H1" << "INVALID MASTER WAYBILL NO." << false;
        QTest::newRow("twelve digits") << "160123456751" << "HKG" << "CATHAY" << "H1" << "INVALID MASTER WAYBILL NO." << false;
        QTest::newRow("letter") << "1601234A562" << "HKG" << "CATHAY" << "H1" << "INVALID MASTER WAYBILL NO." << false;
        QTest::newRow("wrong check digit") << "16012345674" << "HKG" << "CATHAY" << "H1"
                                           << "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !" << false;
        QTest::newRow("no dest") << "16012345675" << " " << "CATHAY" << "H1" << "THE DESTINATION SHOULD NOT BE BLANK" << false;
        QTest::newRow("no airline") << "16012345675" << "HKG" << "" << "H1" << "THE AIRLINE CODE 160 IS NOT EXIST" << false;
        QTest::newRow("no house") << "16012345675" << "HKG" << "CATHAY" << " " << "THE H.A.W.B.#  SHOULD NOT BE BLANK" << false;
        // The one row that fails without a message: CH_MASTER returns false and nothing is shown.
        QTest::newRow("unknown dest") << "16012345675" << "QQQ" << "CATHAY" << "H1" << "" << false;
    }
    void masterChecks()
    {
        QFETCH(QString, mawb);
        QFETCH(QString, dest);
        QFETCH(QString, title);
        QFETCH(QString, hawb);
        QFETCH(QString, message);
        QFETCH(bool, result);
        FullFixture f;
        f.open();
        f.box("txtAWBNO")->setText(mawb);
        f.box("txtDEST")->setText(dest);
        f.box("txtTitle")->setText(title);
        f.box("Txthawbno")->setText(hawb);
        if (!message.isEmpty()) f.prompt.expect(message);
        QCOMPARE(f.w->CH_MASTER(), result);
        QVERIFY(f.prompt.done());
        // The exact count catches a second message, and for the unknown destination it proves the
        // silence.
        QCOMPARE(f.prompt.shown().size(), message.isEmpty() ? 0 : 1);
    }

    void checkDigitNeverFails()
    {
        QCOMPARE(entry::CheckDigitOf("16012345675"), QString("5"));
        // The number may come without its check digit: the seven digits after the prefix count,
        // and 4567890 leaves 5.
        QCOMPARE(entry::CheckDigitOf("1234567890"), QString("5"));
        // A serial that is not a number gives 0, as does the empty text below.
        QCOMPARE(entry::CheckDigitOf("123abcdefg"), QString("0"));
        // Only seven of the eight nines may be used: 9999999 leaves 2, while 99999999 would leave
        // 1.
        QCOMPARE(entry::CheckDigitOf("12399999999"), QString::number(9999999 % 7));
        QCOMPARE(entry::CheckDigitOf(""), QString("0"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it for the test to link.
QTEST_MAIN(tst_entry)
#include "tst_entry.moc"
