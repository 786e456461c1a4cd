// The house queue of the batch master-with-house window as a user keeps it: houses
// saved, picked, edited and deleted through the window, the start serials that
// continue the master's history, each staff member's own queue, the refusals of
// Save; and an older database's queue table brought to its present form.
#include "GridFixture.h"
#include "QueryPlans.h"

#include "core/Connections.h"
#include "core/SchemaUpgrade.h"
#include "labels/common/window/MasterHouseQueue.h"
#include "SignedIn.h"

#include <QCheckBox>

namespace {

QString column(GridFixture& f, const QString& hawb, const QString& columns)
{
    db::Recordset rs = f.inst.openMain()->query("SELECT " + columns + " FROM tmp_hawb WHERE HAWB = ?", {hawb});
    QStringList out;
    if (rs.eof()) return "none";
    for (int i = 0; i < rs.fieldCount(); ++i) out << (rs.value(i).isNull() ? "null" : rs.value(i).toString());
    return out.join(',');
}

}  // namespace

class tst_queue : public QObject {
    Q_OBJECT
private slots:
    // A queue table of an older version: its rows keep their values, each takes its
    // rowid as ID, and the columns of a queued house are there; applied once.
    void olderQueueTableIsUpgraded()
    {
        TestInstallation inst;
        inst.exec("DROP TABLE tmp_hawb");
        inst.exec("CREATE TABLE tmp_hawb (MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, "
                  "HDEST TEXT COLLATE NOCASE, COM_NAME TEXT COLLATE NOCASE, HTPCS INTEGER, STAFF_ID TEXT COLLATE NOCASE)");
        inst.exec("INSERT INTO tmp_hawb VALUES ('16012345675', 'KVR-A1', 'HKG', 'ORIENT', 4, '1'), "
                  "('16012345675', 'KVR-B2', 'SIN', NULL, 6, '2')");
        inst.exec("PRAGMA user_version = 1");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(MainConnection->scalar("PRAGMA user_version").toInt(), MainSchemaVersion());
        QCOMPARE(inst.scalar("SELECT group_concat(ID || HAWB || HDEST || ifnull(COM_NAME, '-') || HTPCS || STAFF_ID, ' ') "
                             "FROM tmp_hawb").toString(),
                 QString("1KVR-A1HKGORIENT41 2KVR-B2SIN-62"));
        inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, PQTY, StartFrom, PrintHTPCS, USER, HEXTRA, DEPART, GROSS) "
                  "VALUES ('16012345675', 'kvr-a1', 3, 7, 1, 'Admin', 0, 'FRA', 1.5)");
        QCOMPARE(inst.scalar("SELECT ID FROM tmp_hawb WHERE PQTY = 3").toInt(), 3);
        // The table compares house waybills without regard to case, as before.
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tmp_hawb WHERE HAWB = 'KVR-A1'").toInt(), 2);
        // A database of this version already has the key: nothing changes.
        TestInstallation fresh;
        QStringList columns;
        for (const QVariantList& c : fresh.openMain()->query("PRAGMA table_info(tmp_hawb)").readAll()) columns << c[1].toString();
        QCOMPARE(columns.first(), QString("ID"));
        QVERIFY(columns.contains("PrintHTPCS"));
    }

    // A Save in a long queue reads no more than it shows: the grid's page, the
    // count and the renumbering read the queue in its order off its index, with
    // no scan of the queue table and no sort of it, whatever its length.
    void saveReadsTheQueueInItsOrderWithoutSorting()
    {
        GridFixture f;
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HTPCS, HDEST, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) VALUES "
                    "('16012345675', 'KVR-1', 5, 'HKG', 2, '1', 'Admin', 1, 0), "
                    "('16012345675', 'KVR-2', 5, 'HKG', 3, '1', 'Admin', 3, 0), "
                    "('16099999995', 'KVR-3', 5, 'HKG', 3, '1', 'Admin', 1, 0)");
        QVERIFY(f.openFromPicker());
        f.master();
        const QueryPlans plans(*MainConnection, {"tmp_hawb"});
        f.queue("N1", "1");
        QCOMPARE(f.queued(), QString("KVR-1:1:2 KVR-2:3:3 KVR-N1:6:1"));
        const QString all = plans.plans().join('\n');
        QVERIFY2(all.contains("USING INDEX tmp_hawb_order") || all.contains("USING COVERING INDEX tmp_hawb_order"),
                 qPrintable(all));
        QVERIFY2(plans.scans().isEmpty(), qPrintable(plans.scans().join('\n')));
        QVERIFY2(!all.contains("TEMP B-TREE FOR ORDER BY"), qPrintable(all));
    }

    // After one change to a numbered queue (a house added, edited or deleted) the
    // queue is renumbered from the change, with the serials the whole queue's
    // renumbering gives: the master's history moving meanwhile, a row typed onto
    // another's serial or off the end, a moved row and a row without a serial
    // renumber the whole queue.
    void renumberingFromAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("atStart");
        QTest::addColumn<qint64>("atId");
        const QString add = "INSERT INTO tmp_hawb (ID, MAWB, HAWB, PQTY, STAFF_ID, StartFrom) "
                            "VALUES (5, '16012345675', 'KVR-5', 2, '1', %1)";
        QTest::newRow("added after the last") << add.arg(11) << 11LL << 5LL;
        QTest::newRow("first row's quantity grows") << "UPDATE tmp_hawb SET PQTY = 5 WHERE ID = 1" << 1LL << 1LL;
        QTest::newRow("middle row's quantity shrinks") << "UPDATE tmp_hawb SET PQTY = 1 WHERE ID = 2" << 3LL << 2LL;
        QTest::newRow("last row's quantity grows") << "UPDATE tmp_hawb SET PQTY = 9 WHERE ID = 4" << 7LL << 4LL;
        QTest::newRow("row edited, nothing changed") << "" << 3LL << 2LL;
        QTest::newRow("first row deleted") << "DELETE FROM tmp_hawb WHERE ID = 1" << 1LL << 1LL;
        QTest::newRow("middle row deleted") << "DELETE FROM tmp_hawb WHERE ID = 3" << 6LL << 3LL;
        QTest::newRow("last row deleted") << "DELETE FROM tmp_hawb WHERE ID = 4" << 7LL << 4LL;
        QTest::newRow("all deleted") << "DELETE FROM tmp_hawb WHERE STAFF_ID = '1'" << 1LL << 1LL;
        QTest::newRow("history moved meanwhile")
            << "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'KVR-OLD', 40, 40); " + add.arg(11)
            << 11LL << 5LL;
        QTest::newRow("added onto another row's serial") << add.arg(3) << 3LL << 5LL;
        QTest::newRow("added past the end") << add.arg(20) << 20LL << 5LL;
        QTest::newRow("edited row moved") << "UPDATE tmp_hawb SET StartFrom = 8 WHERE ID = 2" << 8LL << 2LL;
        QTest::newRow("a row without a serial")
            << "UPDATE tmp_hawb SET StartFrom = NULL WHERE ID = 3; " + add.arg(11) << 11LL << 5LL;
        QTest::newRow("a row without a serial, first row deleted")
            << "UPDATE tmp_hawb SET StartFrom = NULL WHERE ID = 3; DELETE FROM tmp_hawb WHERE ID = 1" << 1LL << 1LL;
        QTest::newRow("history moved, first row deleted")
            << "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'KVR-OLD', 40, 40); "
               "DELETE FROM tmp_hawb WHERE ID = 1"
            << 1LL << 1LL;
    }
    void renumberingFromAChange()
    {
        QFETCH(QString, change);
        QFETCH(qint64, atStart);
        QFETCH(qint64, atId);
        TestInstallation inst;
        CurrentStaffId = "1";
        // A numbered queue: pieces 1-2, 3-5, 6, 7-10; another staff member's row apart.
        inst.exec("INSERT INTO tmp_hawb (ID, MAWB, HAWB, PQTY, STAFF_ID, StartFrom) VALUES "
                  "(1, '16012345675', 'KVR-1', 2, '1', 1), (2, '16012345675', 'KVR-2', 3, '1', 3), "
                  "(3, '16012345675', 'KVR-3', 1, '1', 6), (4, '16012345675', 'KVR-4', 4, '1', 7), "
                  "(6, '16012345675', 'KVR-6', 4, '2', 9)");
        if (!change.isEmpty())
            for (const QString& statement : change.split("; ")) inst.exec(statement);
        const batch::QueueScope scope = batch::StaffQueue("16012345675");
        const auto serials = [&inst] {
            return inst.scalar("SELECT group_concat(ID || ':' || StartFrom, ' ') FROM "
                               "(SELECT * FROM tmp_hawb ORDER BY ID)").toString();
        };
        MainConnection->execute("SAVEPOINT whole");
        const qint64 wholeNext = batch::Renumber(*MainConnection, scope);
        const QString whole = serials();
        MainConnection->execute("ROLLBACK TO whole");
        MainConnection->execute("RELEASE whole");
        QCOMPARE(batch::RenumberAfter(*MainConnection, scope, {atStart, atId}), wholeNext);
        QCOMPARE(serials(), whole);
    }

    // Save and Delete in a long queue read a page of it, not the whole queue, and
    // closing the window reads none: the renumbering starts from the row saved or
    // deleted, the grid counts the queue off its index without working out its rows,
    // and the grid's columns are measured on the rows it can show.
    void saveDeleteAndCloseReadAPageOfALongQueue()
    {
        GridFixture f;
        f.inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                    "INSERT INTO tmp_hawb (MAWB, HAWB, HTPCS, HDEST, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "SELECT '16012345675', 'KVR-' || i, 5, 'HKG', 1, '1', 'Admin', i, 0 FROM n");
        QVERIFY(f.openFromPicker());
        f.master();
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3001"));
        {
            const QueryPlans plans(*MainConnection, {"tmp_hawb"});
            f.queue("N1", "2");
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
        }
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3003"));
        QCOMPARE(column(f, "KVR-N1", "StartFrom, PQTY"), QString("3001,2"));
        // The first row goes: every row after it moves up by its one label.
        f.pick(0);
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        {
            const QueryPlans plans(*MainConnection, {"tmp_hawb"});
            QTest::mouseClick(f.get<QPushButton>("cmdDelete"), Qt::LeftButton);
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
            const QStringList counts = plans.plans().filter("COUNT(*)", Qt::CaseInsensitive);
            QVERIFY2(!counts.isEmpty() && counts.filter("COVERING INDEX").size() == counts.size(),
                     qPrintable(plans.plans().join('\n')));
        }
        QVERIFY(f.prompt.done());
        QCOMPARE(column(f, "KVR-1", "StartFrom"), QString("none"));
        QCOMPARE(column(f, "KVR-2", "StartFrom"), QString("1"));
        QCOMPARE(column(f, "KVR-N1", "StartFrom, PQTY"), QString("3000,2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3002"));
        QCOMPARE(f.grid()->model()->rowCount(), 3000);
        // The grid shows the rows as they are numbered now.
        const QAbstractItemModel* shown = f.grid()->model();
        QCOMPARE(shown->index(0, 1).data().toString(), QString("KVR-2"));
        QCOMPARE(shown->index(0, 9).data().toString(), QString("1"));
        const QueryPlans plans(*MainConnection, {"tmp_hawb"});
        windows::unload("frmFullGrid");
        QVERIFY2(plans.rowsRead() <= 256, qPrintable(QString::number(plans.rowsRead())));
    }

    void saveAddsAndNumbersAfterTheHistory()
    {
        GridFixture f;
        // The master has printed pieces up to 40 with another house.
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'KVR-OLD', 40, 40)");
        QVERIFY(f.openFromPicker());
        f.master("99");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("41"));
        f.queue("A1", "10");
        // The fields keep their values for the next house; Start From moves on.
        QCOMPARE(f.box("txtHdest")->text(), QString("HKG"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("51"));
        f.queue("B2", "5");
        QCOMPARE(f.queued(), QString("KVR-A1:41:10 KVR-B2:51:5"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("56"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("MAWB#"));
        QCOMPARE(f.grid()->model()->headerData(10, Qt::Horizontal).toString(), QString("Print QTY"));
        QVERIFY(f.grid()->isColumnHidden(11));
        QCOMPARE(column(f, "KVR-A1", "MAWB, HTPCS, HDEST, HEXTRA, DEPART, GROSS, STAFF_ID, USER, PrintHTPCS"),
                 QString("16012345675,5,HKG,0,FRA,null,1,Admin,0"));
        QCOMPARE(f.focused(), QString("Txthawbno2"));
    }

    // A pick loads the row for editing, the typed part of its house waybill too, so
    // Save updates that row and keeps its number; the hidden extra box stores NULL
    // on an insert and a number on an update.
    void pickEditsTheRow()
    {
        GridFixture f;
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmFull', 'chkHTOTALP', 0)");
        f.open();
        f.master();
        QVERIFY(!f.box("Txthextra")->isVisibleTo(f.w));
        f.queue("A1", "3");
        f.box("txtGross")->setText("12.5");
        f.queue("B2", "4");
        QCOMPARE(column(f, "KVR-A1", "HEXTRA, GROSS"), QString("null,null"));
        QCOMPARE(column(f, "KVR-B2", "HEXTRA, GROSS"), QString("null,12.5"));
        f.box("Txthawbno2")->setText("ZZ");
        f.pick(0);
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-A1"));
        QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
        QCOMPARE(f.box("txtGross")->text(), QString());
        f.box("txtPQty")->setText("6");
        f.save();
        QCOMPARE(f.queued(), QString("KVR-A1:1:6 KVR-B2:7:4"));
        QCOMPARE(column(f, "KVR-A1", "HEXTRA, STAFF_ID, USER"), QString("0,1,Admin"));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_hawb").toInt(), 2);
        // Edit mode ended with the Save: the next one adds a row.
        f.queue("C3", "1");
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_hawb").toInt(), 3);
        // A window opened afresh starts with edit mode off and empty house fields.
        f.pick(0);
        windows::unload("frmFullGrid");
        f.open(true);
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("12"));
        QCOMPARE(f.grid()->model()->rowCount(), 3);
        f.queue("D4", "1");
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_hawb").toInt(), 4);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no serial") << "txtAWBNO2" << "" << "M.A.W.B # not allow null!";
        QTest::newRow("no departure") << "txtDepa" << "" << "HOUSE DESTINATION and DEPARTURE not allow null!";
        QTest::newRow("apostrophe in the house") << "Txthawbno2" << "O'1" << "Single quotes not allowed here!";
        QTest::newRow("master over 9999") << "txtTotalPCS" << "9998" << "Total pcs must not more than <9999>";
        QTest::newRow("house over master") << "txtHtpcs" << "23" << "The House Total PCS must less than the Master Total PCS.";
        QTest::newRow("no quantity") << "txtPQty" << "" << "Print QTY should not less than 1!";
        QTest::newRow("no house") << "Txthawbno2" << "" << "H.A.W.B.# should not be empty!";
    }
    void saveRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        GridFixture f;
        f.inst.exec("UPDATE tbl_Setting SET HAWBPrefix = ''");
        f.open();
        f.master();
        f.box("Txthawbno2")->setText("A1");
        f.box("txtHdest")->setText("HKG");
        f.box("txtHtpcs")->setText("5");
        f.box("txtDepa")->setText("FRA");
        f.box("txtPQty")->setText("2");
        f.box(qPrintable(box))->setText(value);
        f.prompt.expect(message);
        f.save();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_hawb").toInt(), 0);
    }

    void apostropheInTheDepartureIsKept()
    {
        GridFixture f;
        f.open();
        f.master();
        f.inst.exec("INSERT INTO DEST (DEST, L_NAME) VALUES ('O''K', 'test')");
        f.queue("A1", "2");
        f.box("Txthawbno2")->setText("B2");
        f.box("txtDepa")->setText("O'K");
        f.save();
        QCOMPARE(column(f, "KVR-B2", "DEPART"), QString("O'K"));
    }

    void deleteTakesTheSelectedRowOnly()
    {
        GridFixture f;
        f.open();
        f.master();
        f.prompt.expect("Are you sure?", ui::Answer::Yes).expect("No record seleted!");
        QTest::mouseClick(f.get<QPushButton>("cmdDelete"), Qt::LeftButton);
        QVERIFY(f.prompt.done());
        f.queue("A1", "2");
        f.queue("B2", "3");
        f.pick(0);
        f.prompt.expect("Are you sure?", ui::Answer::No);
        QTest::mouseClick(f.get<QPushButton>("cmdDelete"), Qt::LeftButton);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_hawb").toInt(), 2);
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        QTest::mouseClick(f.get<QPushButton>("cmdDelete"), Qt::LeftButton);
        QVERIFY(f.prompt.done());
        // The rest of the queue closes up behind it.
        QCOMPARE(f.queued(), QString("KVR-B2:1:3"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        QCOMPARE(f.box("txtHdest")->text(), QString());
    }

    // Two staff members queue houses of one master: each sees, numbers and edits
    // only their own rows.
    void eachStaffMemberKeepsOwnQueue()
    {
        GridFixture f;
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "VALUES ('16012345675', 'KVR-OTHER', 'HKG', 'FRA', 5, 7, '2', 'Mary', 1, 0)");
        f.open();
        f.master();
        f.queue("A1", "2");
        QCOMPARE(f.queued(), QString("KVR-A1:1:2"));
        QCOMPARE(f.queued("2"), QString("KVR-OTHER:1:7"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        // A row of another staff member is not changed through an edit either.
        const qint64 other = f.inst.scalar("SELECT ID FROM tmp_hawb WHERE STAFF_ID = '2'").toLongLong();
        batch::QueuedHouse h;
        h.id = other;
        h.hawb = "HIJACK";
        QVERIFY(!batch::UpdateHouse(*MainConnection, batch::StaffQueue("16012345675"), h));
        batch::RemoveHouse(*MainConnection, batch::StaffQueue("16012345675"), other);
        QCOMPARE(f.queued("2"), QString("KVR-OTHER:1:7"));
    }

    // The printer-driver window's queue: the house waybill typed whole, the fields
    // emptied by Save, and an edited row that may not take a number its queue holds
    // (letter case aside), checked as a new row is.
    void driverWindowRules()
    {
        TestInstallation inst;
        ScriptedPrompter prompt;
        signIn();
        QWidget w;
        for (const char* n : {"txtAWBNO", "txtAWBNO1", "txtAWBNO2", "txtAWBNO3", "Txthawbno", "txtHtpcs", "Txthextra",
                              "txtHdest", "txtDepa", "txtGross", "txtStartFrom", "txtPQty", "txtTotalPCS", "txtExtra"})
            (new QLineEdit(&w))->setObjectName(n);
        for (const char* n : {"chkTotalP", "chkHTOTALP"}) (new QCheckBox(&w))->setObjectName(n);
        auto* grid = new QTableView(&w);
        w.show();
        auto named = [&](const char* n) { return w.findChild<QLineEdit*>(n); };
        const queuegrid::QueueBoxes boxes{
            .Txthawbno = named("Txthawbno"), .txtHtpcs = named("txtHtpcs"), .Txthextra = named("Txthextra"),
            .chkHTOTALP = w.findChild<QCheckBox*>("chkHTOTALP"), .txtHdest = named("txtHdest"),
            .txtDepa = named("txtDepa"), .txtGross = named("txtGross"), .txtStartFrom = named("txtStartFrom"),
            .txtPQty = named("txtPQty"), .txtAWBNO = named("txtAWBNO"), .txtAWBNO1 = named("txtAWBNO1"),
            .txtAWBNO2 = named("txtAWBNO2"), .txtAWBNO3 = named("txtAWBNO3"), .txtTotalPCS = named("txtTotalPCS"),
            .txtExtra = named("txtExtra"), .chkTotalP = w.findChild<QCheckBox*>("chkTotalP")};
        batch::MasterHouseQueue q(&w, boxes, grid, batch::DriverQueueRules());
        auto set = [&](const char* n, const QString& t) { named(n)->setText(t); };
        auto text = [&](const char* n) { return named(n)->text(); };
        set("txtAWBNO", "16012345675");
        set("txtAWBNO1", "160");
        set("txtAWBNO2", "1234567");
        set("txtAWBNO3", "5");
        set("txtTotalPCS", "20");
        auto house = [&](const QString& hawb, const QString& qty) {
            set("Txthawbno", hawb);
            set("txtHdest", "HKG");
            set("txtDepa", "FRA");
            set("txtHtpcs", "5");
            set("txtPQty", qty);
            q.Save();
        };
        house("H-1", "2");
        QCOMPARE(text("Txthawbno"), QString());
        QCOMPARE(text("txtStartFrom"), QString("3"));
        house("H-2", "3");
        QCOMPARE(inst.scalar("SELECT group_concat(HAWB || ':' || StartFrom, ' ') FROM tmp_hawb").toString(),
                 QString("H-1:1 H-2:3"));
        grid->selectionModel()->setCurrentIndex(grid->model()->index(1, 0), QItemSelectionModel::SelectCurrent);
        q.PickHouseRow();
        QCOMPARE(text("Txthawbno"), QString("H-2"));
        QVERIFY(q.editing());
        for (const char* taken : {"H-1", "h-2 "}) {
            prompt.expect("New H.A.W.B# existed!");
            set("Txthawbno", taken);
            q.Save();
            QVERIFY(prompt.done());
            QVERIFY(q.editing());
        }
        set("Txthawbno", "H-2");
        set("txtPQty", "0");
        prompt.expect("Print QTY should not less than 1!");
        q.Save();
        QVERIFY(prompt.done());
        set("Txthawbno", "H-3");
        set("txtPQty", "4");
        q.Save();
        QVERIFY(!q.editing());
        QCOMPARE(inst.scalar("SELECT group_concat(HAWB || ':' || StartFrom || ':' || PQTY, ' ') FROM tmp_hawb").toString(),
                 QString("H-1:1:2 H-3:3:4"));
        QCOMPARE(text("txtPQty"), QString());
    }
};

QTEST_MAIN(tst_queue)
#include "tst_queue.moc"
