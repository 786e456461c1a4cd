// The batch house windows as a user keeps them: what comes back after closing,
// the layout switches, the key rules and look-ups of the fields, the queue picked,
// changed and deleted through the grid, and each staff member's own queue; what
// all four sizes share: each grid's columns, the forwarder box on entry, and
// RETURN while a code box holds a code DEST lacks.
#include "HouseGridFixture.h"
#include "LongHouseQueue.h"
#include "QueryPlans.h"
#include "ReservedElsewhere.h"
#include "core/Connections.h"

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

class tst_window : public QObject {
    Q_OBJECT
private slots:
    // Closing keeps the remembered values; the window opens again with the forwarder,
    // the prefix, the typed part and the Print box, the rest empty, the focus in the
    // typed part, and the queue the same user left.
    void reopenedWindowShowsRememberedValuesAndQueue()
    {
        for (const char* name : {"frmHouse45Grid", "frmHouse43Grid"}) {
            HouseGridFixture f(name);
            QVERIFY(f.openFromPicker());
            f.queue("ORIENT FREIGHT", "A1", "2");
            f.check("chkHTOTALP")->setChecked(true);
            f.box("Txthextra")->setText("3");
            QVERIFY(f.reopen());
            QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
            QCOMPARE(f.box("Txthawbno1")->text(), QString("KVR-"));
            QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
            QCOMPARE(f.box("Txthawbno2")->maxLength(), 11);
            QVERIFY(f.check("chkHTOTALP")->isChecked());
            for (const char* empty : {"txtHtpcs", "Txthextra", "txtHdest", "txtDepa", "txtPQty"})
                QCOMPARE(f.box(empty)->text(), QString());
            QCOMPARE(f.focused(), QString("Txthawbno2"));
            QCOMPARE(f.grid()->model()->rowCount(), 1);
            QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = ? AND ControlName = 'txtHdest'",
                                   {name}).toString(), QString("HKG"));
            // Another staff member has a queue of their own in the same window.
            CurrentStaffId = "2";
            QVERIFY(f.reopen());
            QCOMPARE(f.grid()->model()->rowCount(), 0);
        }
    }

    // The family's switches: the extra box hidden moves Print into its place; the
    // print format "Total+ Extra" hides Start From and the print options.
    void layoutSwitches()
    {
        {
        HouseGridFixture f("frmHouse45Grid");
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES "
                    "('frmHouse45', 'TXTHEXTRA', 0), ('frmHouse45', 'chkOptPrintFormat', 1)");
        QVERIFY(f.openFromPicker());
        QVERIFY(!f.box("Txthextra")->isVisibleTo(f.w));
        QCOMPARE(f.check("chkHTOTALP")->x(), 3240 / 15);
        QVERIFY(!f.box("txtStartFrom")->isVisibleTo(f.w));
        QVERIFY(!f.get<QRadioButton>("OptReprint")->isVisibleTo(f.w));
        QVERIFY(f.get<QRadioButton>("OptPrint")->isChecked());
        QVERIFY(frmHouse45Grid::blnOptPrintFormat);
        }
        // The 4"x3" window reads its own family's switches and has no print format.
        HouseGridFixture g("frmHouse43Grid");
        QVERIFY(g.openFromPicker());
        QVERIFY(g.box("Txthextra")->isVisibleTo(g.w));
        QVERIFY(!g.get<QRadioButton>("OptPrint"));
    }

    // Keys and Enter as the fields take them.
    void fieldKeys()
    {
        HouseGridFixture f("frmHouse45Grid");
        QVERIFY(f.openFromPicker());
        QLineEdit* total = f.box("txtHtpcs");
        total->setFocus();
        QTest::keyClicks(total, "0a-1x0");
        QCOMPARE(total->text(), QString("10"));
        QTest::keyClick(total, Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), QString("10"));
        QCOMPARE(f.focused(), QString("Txthextra"));
        QTest::keyClicks(f.box("Txthextra"), "3");
        QTest::keyClick(f.box("Txthextra"), Qt::Key_Tab);
        QCOMPARE(f.box("txtPQty")->text(), QString("13"));
        QLineEdit* gross = f.box("txtGross");
        gross->setFocus();
        QTest::keyClicks(gross, "05/");
        QCOMPARE(gross->text(), QString("0"));
        QTest::keyClicks(gross, ".5");
        QCOMPARE(gross->text(), QString("0.5"));
        QTest::keyClicks(f.box("txtHdest"), "hkg");
        QCOMPARE(f.box("txtHdest")->text(), QString("HKG"));
        // A gross weight of 0 is refused when it is left; the focus stays.
        gross->setText("0");
        gross->setFocus();
        f.prompt.expect("The Gross Weight 0 should not be less than 1");
        QTest::keyClick(gross, Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtGross"));
    }

    // Leaving the typed part with an apostrophe: refused before any renumbering; a
    // typed part then shows where the house's next row would start.
    void houseNumberLeaveStep()
    {
        HouseGridFixture f("frmHouse45Grid");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                    "VALUES (' ', 'KVR-A1', 'HKG', 'Admin', 'ORIENT FREIGHT', 7, 0, '2026-12-14 10:00:00')");
        QVERIFY(f.openFromPicker());
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.box("txtHdest")->setText("HKG");
        QLineEdit* typed = f.box("Txthawbno2");
        typed->setFocus();
        QTest::keyClicks(typed, "A'1");
        f.prompt.expect("Single quotes not allowed here!Please clear it first.");
        QTest::keyClick(typed, Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("Txthawbno2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString());
        typed->setText("A1");
        QTest::keyClick(typed, Qt::Key_Tab);
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-A1"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("7"));
    }

    // A departure DEST lacks: each window's own words, the focus stays in the box.
    void unknownDeparture_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("4x5") << "frmHouse45Grid" << "The depature ZZZ is not existing in DATABASE !";
        QTest::newRow("4x3") << "frmHouse43Grid" << "The departure ZZZ is not existing in DATABASE !";
    }
    void unknownDeparture()
    {
        QFETCH(QString, window);
        QFETCH(QString, message);
        HouseGridFixture f(window);
        QVERIFY(f.openFromPicker());
        QLineEdit* depa = f.box("txtDepa");
        depa->setFocus();
        QTest::keyClicks(depa, "zzz");
        f.prompt.expect(message);
        QTest::keyClick(depa, Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtDepa"));
        depa->clear();
        QTest::keyClick(depa, Qt::Key_Tab);
        QVERIFY(f.focused() != "txtDepa");
    }

    // The queue through the grid: a pick loads the row with its typed part, Save
    // changes it (checked as a new row), Delete removes the current row only.
    void pickChangeAndDelete()
    {
        HouseGridFixture f("frmHouse45Grid");
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "3");
        f.queue("ORIENT FREIGHT", "B2", "2");
        QCOMPARE(f.queued(), QString("KVR-A1:1:3 KVR-B2:1:2"));
        QCOMPARE(f.focused(), QString("Txthawbno2"));
        f.box("Txthawbno2")->setText("C3");
        f.pick(0);
        // The typed part follows the picked row, so Save keeps its number.
        QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        const QString picked = "KVR-A1";
        f.box("txtPQty")->setText("11");
        f.prompt.expect("The House Total PCS must greater than the total print quantity.");
        f.click("cmdAdd");
        QVERIFY(f.prompt.done());
        f.box("txtPQty")->setText("4");
        f.click("cmdAdd");
        QCOMPARE(f.inst.scalar("SELECT PQTY FROM tmp_househawb WHERE HAWB = ?", {picked}).toInt(), 4);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_househawb").toInt(), 2);
        // Cancel leaves edit mode: the next Save adds a row.
        f.pick(1);
        f.click("cmdCancel");
        QCOMPARE(f.box("txtHdest")->text(), QString());

        f.pick(0);
        const QString first = f.grid()->model()->index(0, 1).data().toString();
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        f.click("cmdDelete");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_househawb WHERE HAWB = ?", {first}).toInt(), 0);
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        QCOMPARE(f.focused(), QString("txtCom_name"));
    }
    // In a long numbered queue Save and Delete read the rows of the house they
    // change and a page for the grid, not the whole queue.
    void saveAndDeleteReadAPageOfALongQueue()
    {
        HouseGridFixture f("frmHouse45Grid");
        QueueManyHouses(f.inst, "frmHouse45Grid", 3000, "ORIENT", "KVR-", "FRA");
        QVERIFY(f.openFromPicker());
        {
            const QueryPlans plans(*MainConnection, {"tmp_househawb"});
            f.queue("ORIENT", "7", "3");
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
        }
        QCOMPARE(f.inst.scalar("SELECT group_concat(StartFrom || ':' || PQTY, ' ') FROM tmp_househawb "
                               "WHERE HAWB = 'KVR-7'").toString(),
                 QString("1:2 3:3"));
        f.pick(0);
        const QString first = f.grid()->model()->index(0, 1).data().toString();
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        {
            const QueryPlans plans(*MainConnection, {"tmp_househawb"});
            f.click("cmdDelete");
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
        }
        QVERIFY(f.prompt.done());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_househawb WHERE HAWB = ?", {first}).toInt(), 0);
    }
    // Opening the window renumbers a long queue with one read of the house pieces
    // for the whole queue, not a look-up a house; each house starts past the
    // highest piece recorded for it since its last counter reset, or reserved by a
    // print on its way out elsewhere.
    void openNumbersALongQueueInOneRead()
    {
        HouseGridFixture f("frmHouse45Grid");
        QueueManyHouses(f.inst, "frmHouse45Grid", 3000, "ORIENT", "KVR-", "FRA");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, SN, Printed) VALUES "
                    "(' ', 'KVR-7', 'HKG', 'Admin', 'ORIENT', 11, 4, 0), (' ', 'KVR-7', 'HKG', 'Admin', 'ORIENT', 7, 6, 0), "
                    "(' ', 'KVR-8', 'HKG', 'Admin', 'ORIENT', 21, 20, 0), (' ', 'KVR-8', 'HKG', 'Admin', 'ORIENT', 4, 0, 0), "
                    "(' ', 'KVR-10', 'HKG', 'Clerk', 'ORIENT', 30, 29, 0)");
        history::HistoryValues v;
        v.MAWB = v.MDEST = " ";
        v.HAWB = "KVR-9";
        v.HDEST = "HKG";
        v.COM_NAME = "ORIENT";
        v.USER = "Admin";
        v.SN = 5;
        v.PQTY = 6;
        ReserveElsewhere(*MainConnection, "frmHouse45Grid", history::Family::House, v);
        {
            const QueryPlans plans(*MainConnection, {"PRINTREC"});
            QVERIFY(f.openFromPicker());
            QVERIFY2(plans.statements().size() <= 3, qPrintable(plans.statements().join('\n')));
            QCOMPARE(plans.scans(), QStringList());
            QVERIFY2(plans.rowsRead() <= 3001, qPrintable(QString::number(plans.rowsRead())));
        }
        QCOMPARE(f.inst.scalar("SELECT group_concat(x, ' ') FROM (SELECT HAWB || ':' || StartFrom AS x FROM tmp_househawb "
                               "WHERE HAWB IN ('KVR-7', 'KVR-8', 'KVR-9', 'KVR-10', 'KVR-11') ORDER BY ID)").toString(),
                 QString("KVR-7:11 KVR-8:4 KVR-9:6 KVR-10:1 KVR-11:1"));
    }
    // Each window's grid shows its own columns of the queue, in their order: the
    // windows without gross weight and start pieces show nine, and the queued
    // house's values stand under their captions.
    void gridColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("captions");
        const QStringList eleven{"FORWARDERS",        "HAWB#",     "House_Destination", "House_Total_PCS",
                                 "House_Total_PCS_Extra", "Print_House_Total_PCS", "House Destination",
                                 "Departure",         "Gross weight", "Start From",     "Print QTY"};
        QStringList nine = eleven;
        nine.removeAll("Gross weight");
        nine.removeAll("Start From");
        QTest::newRow("4x5") << "frmHouse45Grid" << eleven;
        QTest::newRow("4x3") << "frmHouse43Grid" << eleven;
        QTest::newRow("4x2") << "frmHouse42Grid" << nine;
        QTest::newRow("4x1.65") << "frmHouse41Grid" << nine;
    }
    void gridColumns()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, captions);
        HouseGridFixture f(window);
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        QTableView* g = f.grid();
        QCOMPARE(g->model()->rowCount(), 1);
        QStringList shown;
        QStringList values;
        const QHeaderView* header = g->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int col = header->logicalIndex(visual);
            if (g->isColumnHidden(col)) continue;
            shown << g->model()->headerData(col, Qt::Horizontal).toString();
            values << g->model()->index(0, col).data().toString();
        }
        QCOMPARE(shown, captions);
        QCOMPARE(values.value(shown.indexOf("HAWB#")), QString("KVR-A1"));
        QCOMPARE(values.value(shown.indexOf("Departure")), QString("FRA"));
        QCOMPARE(values.value(shown.indexOf("Print QTY")), QString("2"));
        // The grid after a reload shows the same columns.
        QVERIFY(f.reopen());
        int visible = 0;
        for (int col = 0; col < f.grid()->model()->columnCount(); ++col) visible += f.grid()->isColumnHidden(col) ? 0 : 1;
        QCOMPARE(visible, int(captions.size()));
    }

    // The forwarder box keeps its text unselected when it gets the focus, also
    // when a check sends the focus there; the code boxes still select theirs.
    void forwarderBoxKeepsItsTextOnEntry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("4x5") << "frmHouse45Grid";
        QTest::newRow("4x3") << "frmHouse43Grid";
        QTest::newRow("4x2") << "frmHouse42Grid";
        QTest::newRow("4x1.65") << "frmHouse41Grid";
    }
    void forwarderBoxKeepsItsTextOnEntry()
    {
        QFETCH(QString, window);
        HouseGridFixture f(window);
        QVERIFY(f.openFromPicker());
        QLineEdit* forwarder = f.box("txtCom_name");
        forwarder->setText("ORIENT FREIGHT");
        f.box("txtHdest")->setText("HKG");
        forwarder->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.focused(), QString("txtCom_name"));
        QVERIFY(!forwarder->hasSelectedText());
        f.box("txtHdest")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.box("txtHdest")->selectedText(), QString("HKG"));
        // The house check sends the focus to an unknown forwarder: its text stays
        // as typed, unselected.
        forwarder->setText("NOBODY LTD");
        f.box("Txthawbno2")->setText("A1");
        f.box("Txthawbno")->setText("KVR-A1");
        f.prompt.expect("The company name: NOBODY LTD is not existing in DATABASE !");
        QVERIFY(!f.w->Ch_house());
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtCom_name"));
        QVERIFY(!forwarder->hasSelectedText());
    }

    // RETURN while the destination or departure box holds a code DEST lacks leaves
    // that box, so its message shows again and the window stays open, at every
    // click. A Superior user who keeps the code leaves the box, and RETURN closes.
    void returnWithUnknownCode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("4x5 destination") << "frmHouse45Grid" << "txtHdest" << "The destination ZZZ is not existing";
        QTest::newRow("4x5 departure") << "frmHouse45Grid" << "txtDepa" << "The depature ZZZ is not existing";
        QTest::newRow("4x3 departure") << "frmHouse43Grid" << "txtDepa" << "The departure ZZZ is not existing";
        QTest::newRow("4x2 destination") << "frmHouse42Grid" << "txtHdest" << "The destination ZZZ is not existing";
        QTest::newRow("4x2 departure") << "frmHouse42Grid" << "txtDepa" << "The departure ZZZ is not existing";
        QTest::newRow("4x1.65 destination") << "frmHouse41Grid" << "txtHdest" << "The destinaton ZZZ is not existing";
        QTest::newRow("4x1.65 departure") << "frmHouse41Grid" << "txtDepa" << "The destinaton ZZZ is not existing";
    }
    void returnWithUnknownCode()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, message);
        HouseGridFixture f(window);
        CurrentUserType = "Operator";
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        const int remembered =
            f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = ?", {window}).toInt();
        QLineEdit* code = f.box(qPrintable(box));
        code->setFocus(Qt::MouseFocusReason);
        code->clear();
        QTest::keyClicks(code, "zzz");
        for (int click = 0; click < 2; ++click) {
            f.prompt.expect(message);
            f.click("cmdExit");
            QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
            QVERIFY(windows::find(window) == f.w);
            QVERIFY(f.w->isVisible());
            QCOMPARE(f.focused(), box);
            QCOMPARE(code->text(), QString("ZZZ"));
        }
        // The window did not close on the way: closing saves its values.
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = ?", {window}).toInt(), remembered);

        CurrentUserType = "superior";
        f.prompt.expect(message).expect(box == "txtHdest" ? "DO YOU WANT TO ADD THIS DEST. ? "
                                                          : "DO YOU WANT TO ADD THIS DEPA. ? ",
                                        ui::Answer::No);
        f.click("cmdExit");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(!windows::find(window));
        // The code kept is what the window remembers; the queue stays.
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = ? AND ControlName = ?",
                               {window, box == "txtHdest" ? "Txthdest" : "txtDepa"}).toString(),
                 QString("ZZZ"));
        QCOMPARE(f.queued(), QString(window == "frmHouse45Grid" ? "KVR-A1:1:2" : "KVR-A1:-:2"));
        f.w = nullptr;
    }

    // A blank code box lets RETURN close at once.
    void returnWithBlankCodeCloses()
    {
        HouseGridFixture f("frmHouse42Grid");
        QVERIFY(f.openFromPicker());
        f.box("txtDepa")->setFocus(Qt::MouseFocusReason);
        f.click("cmdExit");
        QVERIFY(f.prompt.shown().isEmpty());
        QVERIFY(!windows::find("frmHouse42Grid"));
        f.w = nullptr;
    }
};

QTEST_MAIN(tst_window)
#include "tst_window.moc"
