// frmFullocxGrid's house queue as a user edits it: every refusal of "&Save" with
// its message and nothing written; a picked house edited (a waybill another queued
// house holds, also in other letter case, refused with "New H.A.W.B# existed!", a
// print quantity of 0 refused as for a new house, then saved into its row); the
// check digit left showing the typed master's queue; the window closed while a
// house is being edited opening again with its master, its queue and edit mode off;
// and the batch check before a run, each refusal with its message, a refused house
// opened for editing and nothing recorded.
#include "DriverGridFixture.h"

#include "core/TwipsLayout.h"

#include <QTest>

class tst_queue : public QObject {
    Q_OBJECT

private slots:
    void saveRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("check digit blank") << "txtAWBNO3" << "" << "M.A.W.B # not allow null!";
        QTest::newRow("departure blank") << "txtDepa" << " " << "HOUSE DESTINATION and DEPARTURE not allow null!";
        QTest::newRow("house destination blank") << "txtHdest" << "" << "HOUSE DESTINATION and DEPARTURE not allow null!";
        QTest::newRow("apostrophe") << "Txthawbno" << "A'1" << "Single quotes not allowed here!";
        QTest::newRow("house over master") << "txtHtpcs" << "23" << "The House Total PCS must less than the Master Total PCS.";
        QTest::newRow("quantity 0") << "txtPQty" << "0" << "Print QTY should not less than 1!";
        QTest::newRow("house waybill blank") << "Txthawbno" << " " << "H.A.W.B.# should not be empty!";
    }
    // One box spoiled in an otherwise good house: its message, nothing queued, the
    // fields as they were.
    void saveRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.house("A1", "2");
        f.box(qPrintable(box))->setText(value);
        f.prompt.expect(message);
        f.save();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.box(qPrintable(box))->text(), value);
    }

    // An apostrophe in the house waybill is said as the box is left, and the focus
    // comes back to it; a blank house destination is left without a word, an
    // unknown departure is named and keeps the focus.
    void houseBoxesLeft()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.type("Txthawbno", "A'1");
        f.prompt.expect("Single quotes not allowed here!Please clear it first.");
        f.key("Txthawbno", Qt::Key_Tab);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.focused(), QString("Txthawbno"));
        f.box("Txthawbno")->setText("A1");
        f.key("Txthawbno", Qt::Key_Tab);
        QCOMPARE(f.focused(), QString("txtHdest"));
        f.key("txtHdest", Qt::Key_Tab);
        QCOMPARE(f.focused(), QString("txtHtpcs"));
        f.type("txtDepa", "XYZ");
        f.prompt.expect("The departure XYZ is not existing in DATABASE !");
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.focused(), QString("txtDepa"));
    }

    // A picked house is loaded for editing; another queued waybill, also in other
    // letter case, is refused; a quantity of 0 is refused as for a new house; the
    // saved house keeps its row, and another staff member's queue is neither shown
    // nor changed.
    void editPickedHouse()
    {
        DriverGridFixture f;
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "VALUES ('16012345675', 'A1', 'HKG', 'FRA', 5, 4, '2', 'Mary', 1, 0)");
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "2");
        f.queue("B2", "3");
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        f.pick(1);
        QCOMPARE(f.box("Txthawbno")->text(), QString("B2"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3"));

        for (const char* taken : {"A1", "a1"}) {
            f.box("Txthawbno")->setText(taken);
            f.prompt.expect("New H.A.W.B# existed!");
            f.save();
            QVERIFY2(f.prompt.done(), taken);
            QVERIFY(f.editing());
        }
        f.box("Txthawbno")->setText("B2");
        f.box("txtPQty")->setText("0");
        f.prompt.expect("Print QTY should not less than 1!");
        f.save();
        QVERIFY(f.prompt.done());
        QVERIFY(f.editing());

        f.box("Txthawbno")->setText("B9");
        f.box("txtPQty")->setText("4");
        f.save();
        QCOMPARE(f.prompt.shown().size(), 3);
        QVERIFY(!f.editing());
        QCOMPARE(f.queued(), QString("A1:1:2 B9:3:4"));
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("7"));
        QCOMPARE(f.focused(), QString("Txthawbno"));
        QCOMPARE(f.queued("2"), QString("A1:1:4"));

        // Cancel leaves edit mode and empties the house.
        f.pick(0);
        QVERIFY(f.editing());
        QTest::mouseClick(f.w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!f.editing());
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }

    // Leaving the check digit shows the typed master's queue with its next piece;
    // a master printed as master only is said so, and nothing is blocked.
    void checkDigitShowsTheQueue()
    {
        DriverGridFixture f;
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "VALUES ('16012345675', 'A1', 'HKG', 'FRA', 5, 4, '1', 'Admin', 0, 0)");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', NULL, 8, 8)");
        QVERIFY(f.open());
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        f.prompt.setLenient(true);
        f.typeMawb("160", "1234567", "5");
        QVERIFY(f.prompt.texts().contains("This M.A.W.B# has been printed in Master only!"));
        QVERIFY(f.prompt.texts().contains("This 16012345675 has been printed!!"));
        QCOMPARE(f.box("txtCheckdigit")->text(), QString("5"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        QCOMPARE(f.queued(), QString("A1:9:4"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("13"));
    }

    // Closed while a house is being edited: the master, its totals and forwarder
    // come back, the house part is empty, the grid lists the queue, and "&Save"
    // adds a new row.
    void reopenedOutsideEditMode()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "2");
        f.pick(0);
        QVERIFY(f.editing());
        f.close();
        QVERIFY(windows::find("frmPrintmenu") && windows::find("frmPrintmenu")->isVisible());
        QVERIFY(f.open());
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234567"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QVERIFY(f.check("chkTotalP")->isChecked());
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        QVERIFY(!f.editing());
        f.queue("A1", "1");
        QCOMPARE(f.queued(), QString("A1:1:2 A1:3:1"));
    }

    // The family's switches read when the window loads: the master extra hidden
    // puts the master's Print box in its place (6960 twips), the house extra shown
    // keeps the house's Print box beside it (3960 twips); the check boxes keep
    // their remembered state; no gross-weight row leaves the weight shown.
    void familySwitches()
    {
        DriverGridFixture f;
        f.setSwitch("frmFull", "chkTotalP", false);
        f.setSwitch("frmFull", "chkHTOTALP", true);
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('frmFullocxGrid', 'chkTotalP', '1')");
        QVERIFY(f.open());
        QVERIFY(!f.box("txtExtra")->isVisible());
        QVERIFY(!f.w->findChild<QWidget*>("LblTotalPCSAdd")->isVisible());
        QCOMPARE(f.check("chkTotalP")->x(), layout::px(6960));
        QVERIFY(f.check("chkTotalP")->isChecked());
        QVERIFY(f.box("Txthextra")->isVisible());
        QCOMPARE(f.check("chkHTOTALP")->x(), layout::px(3960));
        QVERIFY(f.box("txtGross")->isVisible());
    }

    void batchCheckRefused_data()
    {
        QTest::addColumn<QString>("change");   // SQL run on the good queue before PRINT
        QTest::addColumn<bool>("totalPrinted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("failing");  // the house opened for editing ("": none)
        const QString modify = "Modify this HAWB problem first please.";
        QTest::newRow("no house queued") << "DELETE FROM tmp_hawb" << true << QStringList{"No HAWB to print!"} << "";
        QTest::newRow("blank house waybill") << "UPDATE tmp_hawb SET HAWB = '' WHERE HAWB = 'B2'" << true
                                             << QStringList{"THE H.A.W.B.#  SHOULD NOT BE BLANK", modify} << "";
        QTest::newRow("quantity 0") << "UPDATE tmp_hawb SET PQTY = 0 WHERE HAWB = 'B2'" << false
                                    << QStringList{"The print Qty 0 should not be less than < 1 > ! ", modify} << "B2";
        QTest::newRow("house over master") << "UPDATE tmp_hawb SET HTPCS = 30 WHERE HAWB = 'B2'" << true
                                           << QStringList{"The House Total PCS must less than the Master Total PCS.", modify}
                                           << "B2";
        QTest::newRow("quantity over master") << "UPDATE tmp_hawb SET HTPCS = 30, PQTY = 23 WHERE HAWB = 'B2'" << false
                                              << QStringList{"The Print Qty must less than the Master Total PCS.", modify}
                                              << "B2";
        QTest::newRow("pieces over the total") << "UPDATE tmp_hawb SET PQTY = 5, HTPCS = 5 WHERE HAWB = 'B2'; "
                                                  "UPDATE tmp_hawb SET PQTY = 18, HTPCS = 18 WHERE HAWB = 'A1'"
                                               << true << QStringList{"THE QTY OF PRINTING IS OVER THE TOTAL PCS", modify}
                                               << "B2";
        QTest::newRow("house printed before") << "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, PRINTONLY_QTY) "
                                                 "VALUES ('16012345675', 'B2', 8, 9, 4)"
                                              << false
                                              << QStringList{"The Print qty Should not be more than the Master and House total PCS.",
                                                             modify}
                                              << "B2";
    }
    // A queue of two good houses spoiled in one place: PRINT says what the check
    // found, opens a refused house for editing, and draws and records nothing.
    void batchCheckRefused()
    {
        QFETCH(QString, change);
        QFETCH(bool, totalPrinted);
        QFETCH(QStringList, messages);
        QFETCH(QString, failing);
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master(false, totalPrinted);
        f.queue("A1", "2");
        f.queue("B2", "3", "3");
        for (const QString& sql : change.split(';')) f.inst.exec(sql);
        const int before = f.historyRows();
        for (const QString& m : messages) f.prompt.expect(m);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), messages.size());
        QCOMPARE(f.historyRows(), before);
        QCOMPARE(f.editing(), messages.contains("Modify this HAWB problem first please."));
        if (!failing.isEmpty()) QCOMPARE(f.box("Txthawbno")->text(), failing);
        if (messages.first().startsWith("The print Qty")) QCOMPARE(f.focused(), QString("txtPQty"));
        QVERIFY(f.w->findChild<QPushButton*>("cmdPrintNew")->isEnabled());
    }
};

QTEST_MAIN(tst_queue)
#include "tst_queue.moc"
