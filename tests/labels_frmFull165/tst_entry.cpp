// The entry side of the 4"x1.65" master-with-house windows, driven through
// frmFull165 by control name: the waybill typed in parts, the master-only notice
// and the next start piece, the house number upper-cased, the house check, the
// keyboard order that reaches the off-screen buttons past RETURN, the layout switches,
// and the remembered values written on closing and read back on opening.
#include "Full165Fixture.h"
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/window/MasterEntry.h"

#include <QApplication>
#include <QLabel>

class tst_entry : public QObject {
    Q_OBJECT
private slots:
    void waybillInParts()
    {
        Full165Fixture f;
        f.open(true);
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        QTest::keyClicks(f.box("txtAWBNO1"), "1a60");  // letters are not taken
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.focused(), QString("txtAWBNO2"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        QTest::keyClicks(f.box("txtAWBNO2"), "1234");
        QCOMPARE(f.focused(), QString("txtAWBNO4"));
        QTest::keyClicks(f.box("txtAWBNO4"), "567");
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.focused(), QString("txtDEST"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
    }

    // A waybill printed as master only says so as it is completed, and starts after
    // its highest piece.
    void printedAsMasterOnly()
    {
        Full165Fixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('16012345675', 12, 12)");
        f.open();
        f.prompt.expect("This M.A.W.B# has been printed in Master only!");
        f.box("txtAWBNO2")->setText("1234");
        f.box("txtAWBNO4")->setText("567");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("13"));
    }

    void houseNumberAndHouseCheck()
    {
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.box("Txthawbno2")->clear();
        f.type("Txthawbno2", "ab-7");
        QCOMPARE(f.box("Txthawbno2")->text(), QString("AB-7"));
        f.box("txtHdest")->setFocus();
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-AB-7"));

        f.box("txtDepa")->setText("ZZZ");
        f.prompt.expect("The destinaton ZZZ is not existing in DATABASE !");
        QVERIFY(!f.w->Ch_house());
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtDepa"));
        f.box("txtDepa")->setText("FRA");
        f.box("txtCom_name")->setText("NOBODY");
        f.prompt.expect("The company name: NOBODY is not existing in DATABASE !");
        QVERIFY(!f.w->Ch_house());
        f.box("txtCom_name")->setText("AB");  // two characters are not looked up
        QVERIFY(f.w->Ch_house());
    }

    // The house check's tests in their order, each with its message and the box
    // that takes the focus.
    void houseCheck_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no house number") << "Txthawbno" << "" << "THE HAWB SHOULD NOT BE BLANK !" << "Txthawbno2";
        QTest::newRow("no house destination") << "txtHdest" << "" << "THE HOUSE DESTINATION SHOULD NOT BE BLANK !" << "txtHdest";
        QTest::newRow("no departure") << "txtDepa" << "" << "THE DEPATURE SHOULD NOT BE BLANK !" << "txtDepa";
        QTest::newRow("house destination unknown") << "txtHdest" << "QQQ" << "The destinaton QQQ is not existing in DATABASE !"
                                                   << "txtHdest";
        QTest::newRow("departure unknown") << "txtDepa" << "ZZZ" << "The destinaton ZZZ is not existing in DATABASE !" << "txtDepa";
        QTest::newRow("forwarder unknown") << "txtCom_name" << "NOBODY" << "The company name: NOBODY is not existing in DATABASE !"
                                           << "txtCom_name";
    }
    void houseCheck()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.box("Txthawbno")->setText("KVR-A1");
        f.box("txtPQty")->setFocus();
        f.box(qPrintable(box))->setText(value);
        f.prompt.expect(message);
        QVERIFY(!f.w->Ch_house());
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.focused(), focus);
    }

    // Tab goes past RETURN to the off-screen print, reprint and gross-weight
    // controls, then round to the waybill again.
    void keyboardOrder()
    {
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.get<QPushButton>("cmdExit")->setFocus(Qt::TabFocusReason);
        for (const char* name : {"cmdPrint", "cmdReprint", "chkCrossWeight", "txtAWBNO1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(f.focused(), QString(name));
        }
    }

    // The family's switches (stored under frmFull, read in any case) and the
    // remembered values: 17 under the window's name and its title switch.
    void switchesAndRememberedValues()
    {
        Full165Fixture f;
        f.inst.exec("DELETE FROM tblPrintCheck");
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES "
                    "('frmFull', 'chkTotalP', 0), ('frmFull', 'chkHTOTALP', 0), ('frmFull', 'txthExtra', 1), "
                    "('frmFull', 'chkTitlep', 0)");
        f.open();
        QVERIFY(!f.box("txtExtra")->isVisibleTo(f.w));
        QVERIFY(f.box("Txthextra")->isVisibleTo(f.w));  // the later row wins
        QVERIFY(!f.check("chkTitlep")->isChecked());
        QVERIFY(!f.box("txtGross")->isVisibleTo(f.w));
        f.fillJob();
        f.box("Txthextra")->setText("3");
        f.get<QPushButton>("cmdExit")->click();
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmFull165'").toInt(), 17);
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblPrintCheck WHERE Formname = 'frmFull165' AND "
                               "ControlName = 'chkTitlep'").toInt(), 0);

        f.open(true);
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234"));
        QCOMPARE(f.box("txtAWBNO4")->text(), QString("567"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
        QCOMPARE(f.box("Txthextra")->text(), QString("3"));
        QVERIFY(f.check("chkTotalP")->isChecked());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }

    // The master and quantity checks with their messages, in their order.
    void masterAndQuantityChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no destination") << "txtDEST" << "" << "THE DESTINATION SHOULD NOT BE BLANK";
        QTest::newRow("no airline") << "txtTitle" << "" << "THE AIRLINE CODE 160 IS NOT EXIST";
        QTest::newRow("no house") << "Txthawbno" << "" << "THE H.A.W.B.#  SHOULD NOT BE BLANK";
        QTest::newRow("extra without total") << "txtTotalPCS" << "" << "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT";
        QTest::newRow("start past 9999") << "txtStartFrom" << "9996" << "CAN'T OVER 9999";
        QTest::newRow("no start") << "txtStartFrom" << "0" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >";
    }
    void masterAndQuantityChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.box("Txthawbno")->setText("KVR-A1");
        f.box("txtStartFrom")->setText("1");
        f.box(qPrintable(box))->setText(value);
        f.prompt.expect(message);
        QVERIFY(!(f.w->CH_MASTER() && entry::ShowProblem(f.w, mh165::CheckQuantity(f.w->labelEntry()))));
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
    }
};

QTEST_MAIN(tst_entry)
#include "tst_entry.moc"
