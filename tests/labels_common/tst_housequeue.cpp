// The queue of the batch house windows on its own: the table an older database is
// brought to, each window's and staff member's own rows, the piece numbering by a
// house's full counter key, and the queue's Save, pick and Delete over a window's
// named fields, with every refusal of Save.
#include "LongHouseQueue.h"
#include "QueryPlans.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/SchemaUpgrade.h"
#include "labels/common/window/HouseQueue.h"
#include "SignedIn.h"

#include <QCheckBox>
#include <QMap>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace housequeue;

namespace {

// A window with the queue's fields, named as the batch house windows name them.
struct QueueWindow {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QTableView* grid = nullptr;
    HouseQueue* queue = nullptr;

    explicit QueueWindow(const QueueRules& rules, const QString& prefix = "KVR-", bool extraShown = false)
    {
        for (const char* name : {"txtCom_name", "Txthawbno1", "Txthawbno2", "Txthawbno", "txtHtpcs", "Txthextra",
                                 "txtHdest", "txtDepa", "txtGross", "txtStartFrom", "txtPQty"}) {
            auto* b = new QLineEdit(w.get());
            b->setObjectName(name);
        }
        box("Txthextra")->setVisible(extraShown);
        box("Txthawbno")->hide();
        box("Txthawbno1")->setText(prefix);
        auto* c = new QCheckBox(w.get());
        c->setObjectName("chkHTOTALP");
        grid = new QTableView(w.get());
        grid->setObjectName("gridHAWB");
        grid->resize(900, 300);
        const queuegrid::QueueBoxes boxes{.txtCom_name = box("txtCom_name"), .Txthawbno1 = box("Txthawbno1"),
                                          .Txthawbno2 = box("Txthawbno2"), .Txthawbno = box("Txthawbno"),
                                          .txtHtpcs = box("txtHtpcs"), .Txthextra = box("Txthextra"),
                                          .chkHTOTALP = c, .txtHdest = box("txtHdest"), .txtDepa = box("txtDepa"),
                                          .txtGross = box("txtGross"), .txtStartFrom = box("txtStartFrom"),
                                          .txtPQty = box("txtPQty")};
        queue = new HouseQueue(w.get(), boxes, grid, rules);
        queue->RefreshHouseGrid();
    }
    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    void type(const QString& forwarder, const QString& hawb, const QString& htpcs, const QString& qty,
              const QString& hdest = "HKG", const QString& depa = "FRA")
    {
        box("txtCom_name")->setText(forwarder);
        box("Txthawbno2")->setText(hawb);
        box("txtHtpcs")->setText(htpcs);
        box("txtPQty")->setText(qty);
        box("txtHdest")->setText(hdest);
        box("txtDepa")->setText(depa);
    }
    // Makes grid row `r` current and selected, as a click on it does, and picks it.
    void pick(int r)
    {
        grid->selectRow(r);
        queue->PickHouseRow();
    }
};

void history(const QString& hawb, const QString& comName, int pqty, const QString& when, int printed = 0,
             const QString& hdest = "HKG", const QString& user = "Admin")
{
    MainConnection->execute("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                            "VALUES (' ', ?, ?, ?, ?, ?, ?, ?)",
                            {hawb, hdest, user, comName, pqty, printed, when});
}

QueuedHouse row(const QString& form, const QString& staff, const QString& comName, const QString& hawb, int pqty,
                const QString& hdest = "HKG")
{
    QueuedHouse h;
    h.formName = form;
    h.staffId = staff;
    h.user = "Admin";
    h.comName = comName;
    h.hawb = hawb;
    h.hdest = hdest;
    h.depart = "FRA";
    h.htpcs = 50;
    h.pqty = pqty;
    return h;
}

// HAWB:StartFrom:PQTY of a queue, in ID order.
QString queued(const QString& form = "frmHouse45Grid", const QString& staff = "1")
{
    return MainConnection
        ->scalar("SELECT group_concat(HAWB || ':' || ifnull(StartFrom, '-') || ':' || PQTY, ' ') FROM "
                 "(SELECT * FROM tmp_househawb WHERE FORMNAME = ? AND STAFF_ID = ? ORDER BY ID)",
                 {form, staff})
        .toString();
}

QString columns(const QString& names, qint64 id)
{
    db::Recordset rs = MainConnection->query("SELECT " + names + " FROM tmp_househawb WHERE ID = ?", {id});
    if (rs.eof()) return "none";
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << (rs.value(i).isNull() ? "null" : rs.value(i).toString());
    return out.join(',');
}

qint64 lastId() { return MainConnection->scalar("SELECT max(ID) FROM tmp_househawb").toLongLong(); }

}  // namespace

class tst_housequeue : public QObject {
    Q_OBJECT
private slots:
    // A queue table of an older version: its rows keep their values, each takes its
    // rowid as ID, and the columns of a queued house are there; applied once.
    void olderQueueTableIsUpgraded()
    {
        TestInstallation inst;
        signIn();  // the installation has reset the logged-in user
        inst.exec("DROP TABLE tmp_househawb");
        inst.exec("CREATE TABLE tmp_househawb (HAWB TEXT COLLATE NOCASE, HDEST TEXT COLLATE NOCASE, "
                  "COM_NAME TEXT COLLATE NOCASE, HTPCS INTEGER, STAFF_ID TEXT COLLATE NOCASE)");
        inst.exec("INSERT INTO tmp_househawb VALUES ('KVR-A1', 'HKG', 'ORIENT', 4, '1'), ('KVR-B2', 'SIN', NULL, 6, '2')");
        inst.exec("PRAGMA user_version = 3");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(MainConnection->scalar("PRAGMA user_version").toInt(), MainSchemaVersion());
        QCOMPARE(inst.scalar("SELECT group_concat(ID || HAWB || HDEST || ifnull(COM_NAME, '-') || HTPCS || STAFF_ID || "
                             "ifnull(FORMNAME, '-'), ' ') FROM tmp_househawb")
                     .toString(),
                 QString("1KVR-A1HKGORIENT41- 2KVR-B2SIN-62-"));
        const qint64 id = AddHouse(*MainConnection, row("frmHouse45Grid", "1", "ORIENT", "kvr-a1", 3));
        QCOMPARE(id, qint64(3));
        // The table compares house waybills without regard to case, as before.
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tmp_househawb WHERE HAWB = 'KVR-A1'").toInt(), 2);
        // A database of this version already has the key: nothing changes.
        TestInstallation fresh;
        QStringList names;
        for (const QVariantList& c : fresh.openMain()->query("PRAGMA table_info(tmp_househawb)").readAll())
            names << c[1].toString();
        QCOMPARE(names.first(), QString("ID"));
        for (const char* c : {"COM_NAME", "HEXTRA", "DEPART", "GROSS", "PQTY", "USER", "StartFrom", "PrintHTPCS",
                              "FORMNAME"})
            QVERIFY2(names.contains(c), c);
    }

    // Rows of one house count on from its next piece, found by the full key; other
    // windows' and staff members' rows are neither read nor renumbered.
    void renumberFollowsEachHouseCounter()
    {
        TestInstallation inst;
        signIn();
        history("KVR-A", "ORIENT", 5, "2026-12-14 10:00:00");
        history("KVR-A", "ORIENT", 40, "2026-12-14 11:00:00", 1);           // a reprint: not a counter
        history("KVR-A", "ORIENT", 30, "2026-12-14 12:00:00", 0, "SIN");    // another destination
        history("KVR-A", "ORIENT", 20, "2026-12-14 12:00:00", 0, "HKG", "Bob");  // another user
        history("KVR-A", "FAST", 12, "2026-12-13 09:00:00");
        db::Connection& c = *MainConnection;
        const qint64 a1 = AddHouse(c, row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 3));
        AddHouse(c, row("frmHouse45Grid", "1", "ORIENT", "KVR-B", 4));
        AddHouse(c, row("frmHouse45Grid", "1", "ORIENT ", "kvr-a", 2));  // the same counter
        AddHouse(c, row("frmHouse45Grid", "1", "FAST", "KVR-A", 2));
        AddHouse(c, row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 1, "SIN"));
        QueuedHouse other = row("frmHouse43Grid", "1", "ORIENT", "KVR-A", 2);
        other.startFrom = 77;
        AddHouse(c, other);
        other.formName = "frmHouse45Grid";
        other.staffId = "2";
        AddHouse(c, other);

        const QList<QueuedHouse> rows = Renumber(c, StaffQueue("frmHouse45Grid"), "Admin");
        QCOMPARE(rows.size(), 5);
        QCOMPARE(queued(), QString("KVR-A:5:3 KVR-B:1:4 kvr-a:8:2 KVR-A:12:2 KVR-A:30:1"));
        QCOMPARE(queued("frmHouse43Grid"), QString("KVR-A:77:2"));
        QCOMPARE(queued("frmHouse45Grid", "2"), QString("KVR-A:77:2"));
        QCOMPARE(NextQueuedPiece(c, rows, {"KVR-A", "HKG", "Admin", "orient"}), qint64(10));
        QCOMPARE(NextQueuedPiece(c, rows, {"KVR-C", "HKG", "Admin", "ORIENT"}), qint64(1));
        // The grid's order is by start piece; a run reads by house waybill.
        QCOMPARE(ReadQueue(c, StaffQueue("frmHouse45Grid")).first().hawb, QString("KVR-B"));
        QCOMPARE(ReadQueue(c, StaffQueue("frmHouse45Grid"), Order::Run).first().id, a1);
        // Changes and deletions by ID stay inside the queue's scope.
        QueuedHouse stranger = ReadQueue(c, {"frmHouse45Grid", "2"}).first();
        QVERIFY(!UpdateHouse(c, StaffQueue("frmHouse45Grid"), stranger, true));
        RemoveHouse(c, StaffQueue("frmHouse45Grid"), stranger.id);
        QCOMPARE(queued("frmHouse45Grid", "2"), QString("KVR-A:77:2"));
    }

    // A queue whose every row moves by an amount of its own (one house of many rows,
    // all at start 1 or without a start, its IDs far apart, other queues' rows among
    // them) is numbered in a few statements, each row at its place; the other
    // queues' rows are not written.
    void wholeQueueMovesEachRowItsOwnWay()
    {
        TestInstallation inst;
        signIn();
        history("KVR-A", "ORIENT", 7, "2026-12-14 10:00:00");
        db::Connection& c = *MainConnection;
        QStringList expected;
        qint64 next = 7;
        for (int i = 0; i < 40; ++i) {
            QueuedHouse h = row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 1 + i % 3);
            h.startFrom = i % 5 == 0 ? QVariant() : QVariant(1);
            AddHouse(c, h);
            expected << QString("KVR-A:%1:%2").arg(next).arg(h.pqty);
            next += h.pqty;
            QueuedHouse other = row(i % 2 ? "frmHouse43Grid" : "frmHouse45Grid", i % 2 ? "1" : "2", "ORIENT", "KVR-A", 2);
            other.startFrom = 1;
            AddHouse(c, other);
            // Far apart halfway: the statements take the IDs in runs of near ones.
            if (i == 20) inst.exec("INSERT INTO tmp_househawb (ID, FORMNAME, STAFF_ID, PQTY) VALUES (5000, 'x', '9', 0)");
        }
        const QString others = queued("frmHouse43Grid") + "|" + queued("frmHouse45Grid", "2");
        const QueryPlans plans(c, {"tmp_househawb"});
        Renumber(c, StaffQueue("frmHouse45Grid"), "Admin");
        QCOMPARE(queued(), expected.join(' '));
        QCOMPARE(queued("frmHouse43Grid") + "|" + queued("frmHouse45Grid", "2"), others);
        const QStringList updates = plans.statements().filter("UPDATE", Qt::CaseInsensitive);
        QVERIFY2(updates.size() <= 2, qPrintable(updates.join('\n')));
    }

    // A change renumbered from the houses it touches gives their rows the pieces the
    // whole renumber gives, and the same next pieces for those houses; with the
    // house numbered last, the same last row and every row as the whole renumber.
    void renumberingFromAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("houses");  // forwarder/house waybill/destination of each house changed
        const QString add = "INSERT INTO tmp_househawb (COM_NAME, HAWB, HDEST, PQTY, STAFF_ID, FORMNAME, StartFrom) "
                            "VALUES (%1, 2, '1', 'frmHouse45Grid', %2)";
        const QString moved = "INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                              "VALUES (' ', '%1', 'HKG', 'Admin', 'ORIENT', 40, 0, '2026-12-15 10:00:00')";
        QTest::newRow("no change") << QString() << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("added behind its house") << add.arg("'ORIENT', 'KVR-A', 'HKG'", "13")
                                                << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("added on a wrong piece") << add.arg("'ORIENT', 'KVR-A', 'HKG'", "99")
                                                << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("a new house") << add.arg("'ORIENT', 'KVR-C', 'HKG'", "7") << QStringList{"ORIENT/KVR-C/HKG"};
        QTest::newRow("a new house last in order") << add.arg("'ZETA', 'KVR-A', 'HKG'", "7")
                                                   << QStringList{"ZETA/KVR-A/HKG"};
        QTest::newRow("a house's first row deleted") << "DELETE FROM tmp_househawb WHERE ID = 1"
                                                     << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("the last house deleted") << "DELETE FROM tmp_househawb WHERE ID = 2"
                                                << QStringList{"ORIENT/KVR-B/HKG"};
        QTest::newRow("all deleted") << "DELETE FROM tmp_househawb" << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("edited into another house") << "UPDATE tmp_househawb SET HAWB = 'KVR-B' WHERE ID = 1"
                                                   << QStringList{"ORIENT/KVR-B/HKG", "ORIENT/KVR-A/HKG"};
        QTest::newRow("the house printed meanwhile") << moved.arg("KVR-A") << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("the last house printed meanwhile") << moved.arg("KVR-B") << QStringList{"FAST/KVR-A/HKG"};
        QTest::newRow("a row without a piece") << "UPDATE tmp_househawb SET StartFrom = NULL WHERE ID = 4"
                                               << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("a house beyond plain characters") << add.arg("'ÖRIENT', 'KVR-A', 'HKG'", "1")
                                                         << QStringList{"ÖRIENT/KVR-A/HKG"};
        QTest::newRow("a row of the house under a space Qt trims")
            << add.arg("'orient' || char(160), 'kvr-a', 'HKG'", "1") << QStringList{"ORIENT/KVR-A/HKG"};
        QTest::newRow("a row of the house under a letter Qt folds") // the Kelvin sign
            << add.arg("'ORIENT', char(8490) || 'VR-A', 'HKG'", "1") << QStringList{"ORIENT/KVR-A/HKG"};
    }
    void renumberingFromAChange()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, houses);
        TestInstallation inst;
        signIn();
        db::Connection& c = *MainConnection;
        history("KVR-A", "ORIENT", 5, "2026-12-14 10:00:00");
        history("KVR-B", "ORIENT", 20, "2026-12-14 10:00:00");
        // Houses in numbering order: FAST/KVR-A, ORIENT/KVR-A (IDs 1, 3, 4), ORIENT/KVR-A to
        // SIN, ORIENT/KVR-B last; another window's row apart.
        for (const QueuedHouse& h : {row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 3),
                                     row("frmHouse45Grid", "1", "ORIENT", "KVR-B", 4),
                                     row("frmHouse45Grid", "1", "ORIENT ", "kvr-a", 2),
                                     row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 3),
                                     row("frmHouse45Grid", "1", "FAST", "KVR-A", 2),
                                     row("frmHouse45Grid", "1", "ORIENT", "KVR-A", 1, "SIN"),
                                     row("frmHouse43Grid", "1", "ORIENT", "KVR-A", 2)})
            AddHouse(c, h);
        Renumber(c, StaffQueue("frmHouse45Grid"), "Admin");
        if (!change.isEmpty()) inst.exec(change);
        QList<house::HouseKey> keys;
        for (const QString& h : houses) {
            const QStringList k = h.split('/');
            keys << house::HouseKey{k[1], k[2], "Admin", k[0]};
        }
        const auto starts = [&c] {
            QMap<qint64, QString> byId;
            for (const QVariantList& r : c.query("SELECT ID, ifnull(StartFrom, '-') FROM tmp_househawb").readAll())
                byId[r[0].toLongLong()] = r[1].toString();
            return byId;
        };
        // The next piece of each house changed, after the queue's last row first.
        const auto nexts = [&](const QList<QueuedHouse>& rows, bool withLast) {
            QStringList out;
            if (withLast) out << (rows.isEmpty() ? QString("none") : QString::number(EndOf(rows.last())));
            for (const house::HouseKey& k : keys) out << QString::number(NextQueuedPiece(c, rows, k));
            return out;
        };
        const auto tried = [&c](const auto& work) {
            c.execute("SAVEPOINT tried");
            const auto result = work();
            c.execute("ROLLBACK TO tried");
            c.execute("RELEASE tried");
            return result;
        };
        const QMap<qint64, QString> before = starts();
        QList<qint64> changedRows;
        const auto [wholeNexts, whole] = tried([&] {
            const QList<QueuedHouse> all = Renumber(c, StaffQueue("frmHouse45Grid"), "Admin");
            for (const QueuedHouse& h : all) {
                const house::HouseKey r = KeyOf(h, "Admin");
                for (const house::HouseKey& k : keys)
                    if (!r.comName.compare(k.comName, Qt::CaseInsensitive) && !r.hawb.compare(k.hawb, Qt::CaseInsensitive) &&
                        !r.hdest.compare(k.hdest, Qt::CaseInsensitive))
                        changedRows << h.id;
            }
            return std::pair{nexts(all, true), starts()};
        });
        // As a Delete renumbers: with the house numbered last, every row as the whole renumber leaves it.
        const auto [deleteNexts, afterDelete] = tried([&] {
            return std::pair{nexts(RenumberHouses(c, StaffQueue("frmHouse45Grid"), "Admin", keys, true), true),
                             starts()};
        });
        QCOMPARE(deleteNexts, wholeNexts);
        QCOMPARE(afterDelete, whole);
        // As a typed house waybill renumbers: the rows of its houses as the whole
        // renumber leaves them, every other row untouched.
        const QList<QueuedHouse> rows = RenumberHouses(c, StaffQueue("frmHouse45Grid"), "Admin", keys, false);
        QCOMPARE(nexts(rows, false), wholeNexts.mid(1));
        QMap<qint64, QString> expected = before;
        for (qint64 id : changedRows) expected[id] = whole.value(id);
        QCOMPARE(starts(), expected);
    }

    // Opening a numbered queue as its window does (the house's next piece, the queue
    // renumbered, the grid's first page) runs the same statements however long the
    // queue is, and reads each further row once, with its house's next piece. The
    // pieces already stand, so nothing is written.
    void openReadsEachRowOnce()
    {
        struct Opened {
            QStringList statements;
            qint64 rows = 0;
            QString lastStart;
        };
        const auto open = [](int houses) {
            TestInstallation inst;
            signIn();
            QueueManyHouses(inst, "frmHouse45Grid", houses, "ORIENT", "KVR-", "FRA");
            const QueryPlans plans(*MainConnection, {"tmp_househawb", "PRINTREC", "PRINTJOURNAL"});
            QueueWindow f(House45GridRules());
            house::NextHousePiece(f.queue->fieldsKey());
            f.queue->ClearHouseFields();
            f.queue->RenumberStartFrom();
            return Opened{plans.statements(), plans.rowsRead(), f.box("txtStartFrom")->text()};
        };
        // Both longer than the grid's first page.
        const Opened shorter = open(300), longer = open(600);
        QCOMPARE(longer.statements, shorter.statements);
        QVERIFY2(!shorter.statements.join('\n').contains("UPDATE", Qt::CaseInsensitive),
                 qPrintable(shorter.statements.join('\n')));
        QCOMPARE(longer.rows - shorter.rows, qint64(600 - 300));
        // The last house in numbering order (KVR-99) ends its two labels at piece 2.
        QCOMPARE(longer.lastStart, QString("3"));
    }

    // Saved, picked, changed and deleted as a window does it: the columns each
    // takes, the typed part kept by a pick, a change checked as a new row, only the
    // current row deleted, another staff member's row untouched.
    void saveEditAndDelete()
    {
        TestInstallation inst;
        signIn();
        QueuedHouse stranger = row("frmHouse45Grid", "2", "ORIENT", "KVR-A1", 2);
        AddHouse(*MainConnection, stranger);
        QueueWindow f(House45GridRules());
        QCOMPARE(f.queue->shownRows(), 0);
        f.type(" ORIENT ", "A1", "10", "3");
        f.box("txtGross")->setText("12.5");
        ScriptedPrompter p;
        f.queue->Save();
        const qint64 first = lastId();
        QCOMPARE(columns("COM_NAME, HAWB, HTPCS, HDEST, HEXTRA, DEPART, GROSS, PQTY, STAFF_ID, USER, StartFrom, "
                         "PrintHTPCS, FORMNAME", first),
                 QString("ORIENT,KVR-A1,10,HKG,null,FRA,12.5,3,1,Admin,1,0,frmHouse45Grid"));
        // The fields stay for the next house; the same house again starts behind it.
        f.queue->Save();
        QCOMPARE(queued(), QString("KVR-A1:1:3 KVR-A1:4:3"));
        QCOMPARE(f.queue->shownRows(), 2);
        QCOMPARE(f.grid->model()->headerData(0, Qt::Horizontal).toString(), QString("FORWARDERS"));
        QCOMPARE(f.grid->model()->headerData(10, Qt::Horizontal).toString(), QString("Print QTY"));
        QVERIFY(f.grid->isColumnHidden(11));

        // A pick fills the typed part too, so the row keeps its number.
        f.box("Txthawbno2")->setText("B2");
        f.pick(0);
        QVERIFY(f.queue->editing());
        QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT"));
        // A change is checked as a new row would be.
        f.box("txtPQty")->setText("20");
        p.expect("The House Total PCS must greater than the total print quantity.");
        f.queue->Save();
        QVERIFY(p.done());
        QVERIFY(f.queue->editing());
        f.box("txtHdest")->setText("H'K");
        f.box("txtPQty")->setText("2");
        p.expect("Single quotes not allowed here!");
        f.queue->Save();
        QVERIFY(p.done());
        f.box("txtHdest")->setText("HKG");
        f.box("txtCom_name")->setText("ORIENT ");
        f.queue->Save();
        QVERIFY(!f.queue->editing());
        QCOMPARE(columns("COM_NAME, HAWB, HEXTRA, PQTY, StartFrom", first), QString("ORIENT ,KVR-A1,0,2,1"));

        // Delete: No keeps the row; a current row that is not selected is refused;
        // with rows selected, only the current one goes.
        p.expect("Are you sure?", ui::Answer::No);
        f.queue->Delete();
        f.grid->clearSelection();
        p.expect("Are you sure?", ui::Answer::Yes).expect("No record seleted!");
        f.queue->Delete();
        QVERIFY(p.done());
        QCOMPARE(queued(), QString("KVR-A1:1:2 KVR-A1:4:3"));
        f.grid->selectAll();
        f.grid->selectionModel()->setCurrentIndex(f.grid->model()->index(0, 1), QItemSelectionModel::NoUpdate);
        p.expect("Are you sure?", ui::Answer::Yes);
        f.queue->Delete();
        QVERIFY(p.done());
        // The rest is renumbered from the house's counter.
        QCOMPARE(queued(), QString("KVR-A1:1:3"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QCOMPARE(queued("frmHouse45Grid", "2"), QString("KVR-A1:-:2"));
        QCOMPARE(p.shown().size(), 6);
    }

    // The 4"x3" queue keeps no gross weight and no start piece; its Delete does not
    // renumber. A pick on an empty queue does nothing.
    void unnumberedQueue()
    {
        TestInstallation inst;
        signIn();
        QueueWindow f(House43GridRules(), "", true);
        f.queue->PickHouseRow();
        QVERIFY(!f.queue->editing());
        f.type("ORIENT", "XY1", "5", "5");
        f.box("Txthextra")->setText("1");
        f.box("txtGross")->setText("3");
        f.box("txtStartFrom")->setText("9");
        ScriptedPrompter p;
        f.queue->Save();
        f.queue->Save();
        QCOMPARE(queued("frmHouse43Grid"), QString("XY1:-:5 XY1:-:5"));
        QCOMPARE(columns("HEXTRA, GROSS", lastId()), QString("1,null"));
        // No prefix: the whole number is the typed part, and a blank one is refused.
        f.box("Txthawbno2")->clear();
        p.expect("H.A.W.B.# should not be empty!");
        f.queue->Save();
        QVERIFY(p.done());
        f.pick(1);
        QCOMPARE(f.box("Txthawbno2")->text(), QString("XY1"));
        f.box("txtPQty")->setText("2");
        f.queue->Save();
        QCOMPARE(queued("frmHouse43Grid"), QString("XY1:-:5 XY1:-:2"));
        f.grid->selectRow(0);
        f.box("txtStartFrom")->setText("9");
        p.expect("Are you sure?", ui::Answer::Yes);
        f.queue->Delete();
        QCOMPARE(queued("frmHouse43Grid"), QString("XY1:-:2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM tmp_househawb WHERE FORMNAME = 'frmHouse45Grid'").toInt(), 0);
    }

    void saveRefusesBadEntries_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("htpcs");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("hdest");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString total = "The House Total PCS must greater than the total print quantity.";
        // 4"x5": the run from the start piece on must fit the house total.
        QTest::newRow("45 fits") << true << "10" << "" << "1" << "10" << "HKG" << "A1" << "";
        QTest::newRow("45 one beyond") << true << "10" << "" << "1" << "11" << "HKG" << "A1" << total;
        QTest::newRow("45 later start fits") << true << "10" << "" << "6" << "5" << "HKG" << "A1" << "";
        QTest::newRow("45 later start beyond") << true << "10" << "" << "6" << "6" << "HKG" << "A1" << total;
        QTest::newRow("45 extra counts") << true << "10" << "2" << "1" << "12" << "HKG" << "A1" << "";
        QTest::newRow("45 no qty") << true << "" << "" << "1" << "" << "HKG" << "A1" << "Print QTY should not less than 1!";
        QTest::newRow("45 no qty late start") << true << "" << "" << "3" << "" << "HKG" << "A1" << total;
        QTest::newRow("blank destination") << true << "10" << "" << "1" << "1" << "  " << "A1"
                                           << "HOUSE DESTINATION and DEPARTURE not allow null!";
        QTest::newRow("quote in destination") << true << "10" << "" << "1" << "1" << "H'K" << "A1"
                                              << "Single quotes not allowed here!";
        // The prefix alone is no house: the house check's message.
        QTest::newRow("blank typed part") << false << "10" << "" << "" << "1" << "HKG" << " "
                                          << "THE HAWB SHOULD NOT BE BLANK !";
        // 4"x3": the quantity against the total, no start piece.
        QTest::newRow("43 fits") << false << "5" << "" << "" << "5" << "HKG" << "A1" << "";
        QTest::newRow("43 beyond") << false << "5" << "" << "" << "6" << "HKG" << "A1" << total;
    }
    void saveRefusesBadEntries()
    {
        QFETCH(bool, numbered);
        QFETCH(QString, htpcs);
        QFETCH(QString, extra);
        QFETCH(QString, start);
        QFETCH(QString, qty);
        QFETCH(QString, hdest);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestInstallation inst;
        signIn();
        // A numbering window's start piece comes from the house's history.
        if (numbered && start.toInt() > 1) history("KVR-" + typed, "ORIENT", start.toInt(), "2026-12-14 10:00:00");
        QueueWindow f(numbered ? House45GridRules() : House43GridRules(), "KVR-", !extra.isEmpty());
        f.type("ORIENT", typed, htpcs, qty, hdest);
        f.box("Txthextra")->setText(extra);
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        f.queue->Save();
        if (numbered && hdest == "HKG") QCOMPARE(f.box("txtStartFrom")->text(), start);
        QVERIFY(p.done());
        QCOMPARE(p.shown().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM tmp_househawb").toInt(), message.isEmpty() ? 1 : 0);
    }
};

QTEST_MAIN(tst_housequeue)
#include "tst_housequeue.moc"
