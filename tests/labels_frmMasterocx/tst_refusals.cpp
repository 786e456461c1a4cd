// frmMasterocx's refusals, through a private cupsd whose one tagged queue takes two
// jobs and then refuses (its device is never read): every check before the drawing
// with its message and nothing sent or recorded, the entry keys, and closing with
// its remembered values. No tagged printer and a label refused part way are checked
// with frmFullocx (labels_driverwindows).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverMasterFixture.h"
#include "JobCatcher.h"

#include <QTest>

class tst_refusals : public QObject, HoldingQueues {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startHoldingQueues();
    }

    // Every check of PRINT in its place: its message, no job, no row.
    void refusedBeforeDrawing_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("printTotal");
        QTest::addColumn<QString>("message");
        QTest::newRow("total of 10000") << "1234567" << "5" << "HKG" << "9999" << "1" << "2" << true
                                        << "The Total PCS must less than 9999";
        QTest::newRow("wrong check digit") << "1234567" << "4" << "HKG" << "10" << "" << "2" << true
                                           << "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !";
        QTest::newRow("short waybill") << "12345" << "" << "HKG" << "10" << "" << "2" << true
                                       << "MAWB 16012345 is not correct !";
        QTest::newRow("unknown destination") << "1234567" << "5" << "ZZZ" << "10" << "" << "2" << true
                                             << "THE DESTINATION ZZZ IS NOT EXIST";
        QTest::newRow("quantity over the total") << "1234567" << "5" << "HKG" << "10" << "" << "11" << true
                                                 << "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER";
        QTest::newRow("zero quantity") << "1234567" << "5" << "HKG" << "10" << "" << "0" << true
                                        << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        QTest::newRow("total empty, extra given") << "1234567" << "5" << "HKG" << "" << "5" << "2" << true
                                                  << "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT";
        QTest::newRow("empty quantity unticked") << "1234567" << "5" << "HKG" << "10" << "" << "" << false
                                                 << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        QTest::newRow("zero quantity unticked") << "1234567" << "5" << "HKG" << "10" << "" << "0" << false
                                                << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        QTest::newRow("beyond piece 9998 unticked") << "1234567" << "5" << "HKG" << "" << "" << "9999" << false
                                                    << "CAN'T OVER 9999";
    }
    void refusedBeforeDrawing()
    {
        QFETCH(QString, serial);
        QFETCH(QString, digit);
        QFETCH(QString, dest);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(QString, qty);
        QFETCH(bool, printTotal);
        QFETCH(QString, message);
        addTaggedQueue();
        DriverMasterFixture f;
        QVERIFY(f.open());
        f.prompt.setLenient(true);  // the leave-field checks of the boxes
        f.typeMawb("160", serial, digit);
        if (dest == "ZZZ") {
            // A Superior may leave a missing destination when not adding it.
            CurrentUserType = "Superior";
            f.prompt.setLenient(false);
            f.prompt.expect("The destinaton ZZZ is not existing in DATABASE !")
                .expect("DO YOU WANT TO ADD THIS DEST. ? ", ui::Answer::No);
        }
        f.entry(dest, total, qty, printTotal);
        QVERIFY(f.prompt.done());
        f.box("txtExtra")->setText(extra);
        f.prompt.clear();
        f.prompt.setLenient(false);
        f.prompt.expect(message);
        const int connections = holder.connections();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.historyRows(), 0);
        QTest::qWait(200);
        QCOMPARE(holder.connections(), connections);
        f.prompt.setLenient(true);  // the box the check left the focus in is left on closing
    }

    // The boxes' keys: the prefix and the serial move on when full, the check digit
    // never; "0" is not taken into an empty number box; Enter in the total copies
    // it into the quantity, in the extra the sum; the destination is cut to three
    // capitals.
    void entryKeys()
    {
        addTaggedQueue();
        DriverMasterFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("020"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234567"));
        f.type("txtAWBNO1", "16a0");
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.focused(), QString("txtAWBNO2"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        f.type("txtAWBNO2", "1234567");
        QCOMPARE(f.focused(), QString("txtAWBNO3"));
        QTest::keyClicks(f.box("txtAWBNO3"), "5");
        QCOMPARE(f.focused(), QString("txtAWBNO3"));
        f.key("txtAWBNO3", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("txtDEST"));
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QTest::keyClicks(f.box("txtDEST"), "hkgx");
        QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
        f.key("txtDEST", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("txtTotalPCS"));
        QTest::keyClicks(f.box("txtTotalPCS"), "012");
        QCOMPARE(f.box("txtTotalPCS")->text(), QString("12"));
        f.key("txtTotalPCS", Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), QString("12"));
        QCOMPARE(f.focused(), QString("txtExtra"));
        QTest::keyClicks(f.box("txtExtra"), "3");
        f.key("txtExtra", Qt::Key_Tab);
        QCOMPARE(f.box("txtPQty")->text(), QString("15"));
        QCOMPARE(f.focused(), QString("chkTotalP"));
        QVERIFY(f.prompt.shown().isEmpty());
    }

    // Closing keeps the eight values; the next opening splits the waybill into its
    // three boxes. The master family's switch hides the extra box.
    void closingKeepsTheValues()
    {
        addTaggedQueue();
        {
            DriverMasterFixture f;
            QVERIFY(f.open());
            f.typeMawb("160", "1234567", "5");
            f.entry("HKG", "20", "3", true);
            f.box("txtExtra")->setText("2");
            f.close();
            QVERIFY(windows::find("frmPrintmenu"));
            QVERIFY(frmMDImain::instance()->mnuprint->isEnabled());
            QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmMasterocx'").toInt(), 8);

            f.setSwitch("frmMaster", "chkTotalP", false);
            QVERIFY(f.open());
            QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
            QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234567"));
            QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
            QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
            QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
            QVERIFY(f.check("chkTotalP")->isChecked());
            QVERIFY(!f.box("txtExtra")->isVisibleTo(f.w));
            QCOMPARE(f.box("txtExtra")->text(), QString("2"));
            QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        }
    }

    // A remembered waybill printed with a house says so while the window opens, and
    // its start piece follows the highest piece of the waybill.
    void restoredWaybillPrintedWithAHouse()
    {
        addTaggedQueue();
        DriverMasterFixture f;
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('frmMasterocx', 'txtAWBNO', "
                    "'16012345675')");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'H1', 7, 7)");
        f.inst.exec("INSERT INTO PRINTRECBAK (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'H1', 7, 7)");
        f.prompt.expect("This M.A.W.B# has been printed in Master with House!");
        QVERIFY(f.open());
        QVERIFY(f.prompt.done());
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234567"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }
};

QTEST_MAIN(tst_refusals)
#include "tst_refusals.moc"
