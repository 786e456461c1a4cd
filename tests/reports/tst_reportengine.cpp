// The report engine's data helpers on real databases: counted queries and grid
// bindings on the encrypted main database, a batch queue grid that stays on the
// main connection, the local result table and the rows copied into it.
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFiles.h"
#include "reports/ReportQuery.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// A work table of every kind of field the reports hold.
void makeWorkTable(db::Connection& c)
{
    c.executeScript(
        "CREATE TABLE WORK_T (MAWB TEXT(11) COLLATE NOCASE, PCS INTEGER, WEIGHT REAL, P_DATE DATETIME, "
        "FLIGHT DATE, PRINTED BOOLEAN, NOTE LONGTEXT, SMALL SMALLINT, EXTRA TEXT);");
}

// A query opened into a new record set as the reporter opens its work table; its
// row count.
int openedRows(const db::ConnectionPtr& conn, const QString& query, RecordsetPtr& rs, const QVariantList& params = {})
{
    rs = std::make_shared<ClientRecordset>();
    rs->open(conn, query, params);
    return rs->recordCount();
}

QString cells(const RecordsetPtr& rs)
{
    QStringList out;
    for (const QVariantList& r : rs->rows()) {
        QStringList row;
        for (const QVariant& v : r) row << (v.isNull() ? "null" : v.toString());
        out << row.join(",");
    }
    return out.join(" / ");
}

}  // namespace

class tst_reportengine : public QObject {
    Q_OBJECT

private slots:
    void countedQueriesOnTheEncryptedDatabase()
    {
        TestInstallation inst;
        makeWorkTable(*MainConnection);
        QTableView grid;
        RecordsetPtr rs;
        QCOMPARE(BindGridControl(MainConnection, rs, &grid, "SELECT * FROM WORK_T"), 1);
        QCOMPARE(rs->recordCount(), 0);
        QVERIFY(rs->isOpen() && rs->eof() && rs->bof());
        QCOMPARE(rs->fieldCount(), 9);

        for (int i = 1; i <= 3; ++i)
            MainConnection->execute("INSERT INTO WORK_T (MAWB, PCS) VALUES (?, ?)", {QString("1601234567%1").arg(i), i});
        RecordsetPtr before = rs;
        QCOMPARE(BindGridControl(MainConnection, rs, &grid, "SELECT MAWB, PCS FROM WORK_T ORDER BY PCS DESC"), 1);
        QCOMPARE(rs->recordCount(), 3);
        QVERIFY(rs != before);
        QCOMPARE(rs->absolutePosition(), 0);
        QCOMPARE(rs->value(rs->fieldIndex("pcs")).toInt(), 3);

        QVERIFY(BindGridControl(MainConnection, rs, &grid, "SELECT * FROM WORK_TT") < 0);
        QVERIFY(rs && !rs->isOpen());
        QCOMPARE(BindGridControl(nullptr, rs, &grid, "SELECT 1"), -ErrConnectionUnusable);
    }

    void gridBindings()
    {
        TestInstallation inst;
        makeWorkTable(*MainConnection);
        MainConnection->execute("INSERT INTO WORK_T (MAWB, PCS) VALUES ('16012345675', 4), ('16012345686', 5)");
        QTableView grid;
        RecordsetPtr rs;
        QCOMPARE(BindGridControl(MainConnection, rs, &grid, "SELECT MAWB, PCS FROM WORK_T ORDER BY PCS"), 1);
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("PCS"));
        QCOMPARE(grid.model()->index(1, 0).data().toString(), QString("16012345686"));

        // A blank query binds the record set the caller holds.
        auto mine = std::make_shared<ClientRecordset>();
        mine->appendField("A", adType::VarWChar, 5);
        mine->open();
        mine->addNew();
        mine->setValue(0, "x");
        rs = mine;
        QCOMPARE(BindGridControl(MainConnection, rs, &grid, "   "), 1);
        QCOMPARE(BoundModel(&grid)->recordset(), mine);
        QCOMPARE(grid.model()->index(0, 0).data().toString(), QString("x"));

        // A misspelt table: the grid keeps what it showed.
        QVERIFY(BindGridControl(MainConnection, rs, &grid, "SELECT * FROM WORKT") < 0);
        QCOMPARE(BoundModel(&grid)->recordset(), mine);
        QVERIFY(rs != mine);

        QComboBox list;
        RecordsetPtr names;
        QCOMPARE(BindListControl(MainConnection, names, &list, "SELECT PCS, MAWB FROM WORK_T ORDER BY PCS", "mawb"), 1);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.itemText(0), QString("16012345675"));
        QVERIFY(BindListControl(MainConnection, names, &list, QString(), "NOSUCH") < 0);
    }

    // A batch window's queue grid runs on the main connection with its scope bound,
    // whatever database the reporter last pointed its own connection at.
    void queueGridStaysOnTheMainConnection()
    {
        TestInstallation inst;
        ReportDataConnection = db::Connection::open(inst.path("sales.mdb"), {}, db::Connection::Mode::Create);
        ReportDataConnection->executeScript(
            "CREATE TABLE tmp_hawb (MAWB TEXT, HAWB TEXT, HDEST TEXT, COM_NAME TEXT, HTPCS INTEGER, STAFF_ID TEXT);"
            "INSERT INTO tmp_hawb VALUES ('16012345675', 'REPORTDB', 'HKG', 'X', 1, '1');");
        const QString insert = "INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, HTPCS, STAFF_ID) VALUES (?, ?, ?, ?, ?)";
        MainConnection->execute(insert, {"16012345675", "H1", "HKG", 2, "1"});
        MainConnection->execute(insert, {"16012345675", "H2", "SIN", 3, "1"});
        MainConnection->execute(insert, {"16012345675", "OTHER-STAFF", "SIN", 3, "2"});
        MainConnection->execute(insert, {"99912345674", "OTHER-MAWB", "SIN", 3, "1"});

        const QString queue = "SELECT HAWB, HDEST, HTPCS FROM tmp_hawb WHERE MAWB = ? AND STAFF_ID = ? ORDER BY rowid";
        const QVariantList scope{"16012345675", "1"};
        QTableView grid;
        RecordsetPtr rs;
        QCOMPARE(BindGridControl(MainConnection, rs, &grid, queue, scope), 1);
        QCOMPARE(cells(rs), QString("H1,HKG,2 / H2,SIN,3"));
        RecordsetPtr counted;
        QCOMPARE(openedRows(MainConnection, queue, counted, scope), 2);
        // The reporter's database still holds only its own row.
        QCOMPARE(ReportDataConnection->scalar("SELECT group_concat(HAWB) FROM tmp_hawb").toString(), QString("REPORTDB"));
        ReportDataConnection.reset();
    }

    void fieldTypeClasses_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cls");
        const QList<QPair<QList<int>, QString>> table = {
            {{2, 3, 5, 6, 17, 18, 19, 20, 21}, "NUMERIC"}, {{7, 133}, "DATE"}, {{134}, "TIME"}, {{135}, "DATETIME"},
            {{8, 129, 130, 200, 201, 202, 203}, "STRING"}, {{11}, "BOOLEAN"}, {{128, 204, 205}, "BINARY"},
            {{4, 14, 16, 72, 131, 0}, "UNKNOWN"}};
        for (const auto& [codes, cls] : table)
            for (int c : codes) QTest::newRow(qPrintable(QString::number(c))) << c << cls;
    }
    void fieldTypeClasses()
    {
        QFETCH(int, code);
        QTEST(FieldTypeClass(code), "cls");
    }

    // Declared column types give the field types; the local table takes them with
    // whole numbers kept at their width.
    void fieldsAndTheirLocalTypes()
    {
        TestInstallation inst;
        makeWorkTable(*MainConnection);
        RecordsetPtr rs;
        QCOMPARE(openedRows(MainConnection, "SELECT *, PCS + 1 AS NEXT_PCS, 'x' AS LETTER, MAWB AS M2 FROM WORK_T", rs), 0);
        QStringList types;
        for (const FieldInfo& f : rs->fields()) types << QString("%1:%2/%3").arg(f.name).arg(f.type).arg(f.definedSize);
        QCOMPARE(types.join(" "), QString("MAWB:202/11 PCS:3/4 WEIGHT:5/8 P_DATE:135/16 FLIGHT:7/8 PRINTED:11/2 "
                                          "NOTE:203/1073741823 SMALL:2/2 EXTRA:202/255 NEXT_PCS:202/255 LETTER:202/255 M2:202/11"));
        FieldDefinitions defs;
        MapFieldsToAccess(*rs, defs);
        QStringList local;
        for (const FieldDefinition& d : defs) local << QString("%1/%2").arg(d.Type).arg(d.Size);
        QCOMPARE(local.join(" "), QString("10/11 4/4 7/8 8/16 8/8 1/2 12/255 3/2 10/255 10/255 10/255 10/11"));
    }

    void localTableReplacesTheFile()
    {
        TestInstallation inst;
        const LocalTableRef ref{inst.path("rpt/REPORT.MDB"), " LOCAL_T "};
        CreateLocalTable(ref, {{"A", 10, 20, true}, {"B", 4, 4, true}});
        auto first = db::Connection::open(ref.DatabaseFile);
        first->execute("INSERT INTO LOCAL_T VALUES ('x', 1)");
        first.reset();

        QCOMPARE(CreateLocalTable(ref, {{"C", 7, 8, true}, {"", 10, 5, true}, {"D", 10, 5, true}}), 1);
        auto local = db::Connection::open(ref.DatabaseFile);
        QCOMPARE(local->scalar("SELECT group_concat(name) FROM sqlite_master").toString(), QString("LOCAL_T"));
        RecordsetPtr rs;
        QCOMPARE(openedRows(local, "SELECT * FROM LOCAL_T", rs), 0);
        QCOMPARE(rs->fieldCount(), 1);
        QCOMPARE(rs->field(0).type, int(adType::Double));
        local.reset();

        // A field the local table cannot hold, or a name that is not plain: the file
        // from before stays as it was.
        QVERIFY_THROWS_EXCEPTION(db::Error, CreateLocalTable(ref, {{"BLOB", 0, 0, true}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, CreateLocalTable({ref.DatabaseFile, "T (x); DROP TABLE y"}, {{"A", 10, 5, true}}));
        QCOMPARE(db::Connection::open(ref.DatabaseFile)->scalar("SELECT count(*) FROM LOCAL_T").toInt(), 0);
    }

    // Result rows into the local table: every value bound, read back with its type.
    void rowsCopiedByInsert()
    {
        TestInstallation inst;
        QDir().mkpath(inst.path("DB"));
        auto data = db::Connection::open(inst.path("DB/sales.mdb"), TestInstallation::Key, db::Connection::Mode::Create);
        makeWorkTable(*data);
        const QString insert = "INSERT INTO WORK_T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        data->execute(insert, {" O'Neil ", 40000, 2.5, "2026-03-02 09:30:00", "2026-03-01", 1, "long note", 7, "not copied"});
        data->execute(insert, {QVariant(), QVariant(), QVariant(), "  ", QVariant(), QVariant(), QVariant(), QVariant(), "x"});
        data->execute(insert, {"", 3000000000LL, -1, "2026-12-31T23:59:59", "", 0, "", -40000, "y"});

        RecordsetPtr work;
        QCOMPARE(openedRows(data, "SELECT * FROM WORK_T", work), 3);
        FieldDefinitions defs;
        MapFieldsToAccess(*work, defs);
        defs.removeLast();  // EXTRA has no local column
        const LocalTableRef ref{inst.path("rpt/REPORT.MDB"), "LOCAL_T"};
        CreateLocalTable(ref, defs);
        auto local = db::Connection::open(ref.DatabaseFile);
        StreamedCopy copy(StatementRows(data->query("SELECT * FROM WORK_T")), local, ref, defs);
        while (copy.copy(2)) {}

        RecordsetPtr back;
        QCOMPARE(openedRows(local, "SELECT * FROM LOCAL_T ORDER BY rowid", back), 3);
        QStringList types;
        for (const FieldInfo& f : back->fields()) types << QString::number(f.type);
        QCOMPARE(types.join(","), QString("202,3,5,135,135,11,203,2"));
        // Stored dates carry no zone: they come back as they were written, not moved
        // through the local time zone.
        QCOMPARE(cells(back),
                 QString("O'Neil,40000,2.5,2026-03-02T09:30:00.000Z,2026-03-01T00:00:00.000Z,true,long note,7"
                         " / ,0,0,null,null,false,,0"
                         " / ,3000000000,-1,2026-12-31T23:59:59.000Z,null,false,,-40000"));
        QCOMPARE(back->value(back->fieldIndex("P_DATE")).typeId(), int(QMetaType::QDateTime));
        QCOMPARE(back->value(back->fieldIndex("PCS")).typeId(), int(QMetaType::LongLong));
        // Text keeps comparing without regard to case.
        QCOMPARE(local->scalar("SELECT count(*) FROM LOCAL_T WHERE MAWB = 'o''neil'").toInt(), 1);

        // A row that cannot be copied ends the copy with its error; none of the
        // copy's rows stay.
        local->execute("DELETE FROM LOCAL_T");
        data->execute(insert, {"16012345675", "twelve", 1, "", "", 0, "", 1, ""});
        StreamedCopy failing(StatementRows(data->query("SELECT * FROM WORK_T")), local, ref, defs);
        QVERIFY(failing.copy(2));  // the first stretch goes in
        QVERIFY_THROWS_EXCEPTION(db::Error, failing.copy(2));
        QCOMPARE(local->scalar("SELECT count(*) FROM LOCAL_T").toInt(), 0);
        QVERIFY(!local->inTransaction());
    }

    // A view that names its order in RPT_K columns is read a few rows at a time,
    // each stretch taking up after the last row read: every row comes once, in the
    // view's order, across runs of equal keys, missing values (which sort first),
    // keys equal but for letter case, and a criteria row; no statement stays open
    // between two stretches. A typed order reads by one statement.
    void resumedReadsGiveEveryRowOnceInOrder()
    {
        QTemporaryDir dir;
        auto c = db::Connection::open(dir.filePath("h.db"), {}, db::Connection::Mode::Create);
        c->executeScript(
            "CREATE TABLE H (U TEXT COLLATE NOCASE, D TEXT, N INTEGER);"
            "CREATE INDEX H_ud ON H (U, D);"
            "CREATE TEMP VIEW V (U, D, N, RPT_K1, RPT_K2, RPT_K3) AS SELECT U, D, N, U COLLATE NOCASE, D COLLATE BINARY, rowid "
            "FROM H ORDER BY U, D, rowid;");
        const QList<QVariant> users{"bob", QVariant(), "Alice", "BOB", "alice", "carl"};
        const QList<QVariant> days{"2026-03-02", QVariant(), "2026-03-01", "2026-03-02", "2026-03-03"};
        for (int i = 0; i < 60; ++i) c->execute("INSERT INTO H VALUES (?, ?, ?)", {users[i % 6], days[(i / 2) % 5], i});
        const QList<QVariantList> criteria{{}, {"2026-03-02"}};
        for (const QVariantList& params : criteria) {
            FilterClauses clauses;
            if (!params.isEmpty()) clauses.where = "D >= ?";
            clauses.params = params;
            const QList<QVariantList> want = c->query(FilterQuery("V", clauses), params).readAll();
            QVERIFY(want.size() > 20);
            for (int most : {1, 3, 7}) {
                auto rows = FilterRows(c, "V", clauses);
                QCOMPARE(rows->fields().mid(0, 3), (QStringList{"U", "D", "N"}));
                QList<QVariantList> got;
                const auto take = [&got](const db::Recordset& r) { got << QVariantList{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)}; };
                while (rows->read(most, take)) {
                    // Between two stretches the database takes a write.
                    c->execute("UPDATE H SET N = N WHERE rowid = 1");
                }
                QCOMPARE(got, want);
            }
        }
        FilterClauses ordered;
        ordered.orderBy = "\"N\" DESC";
        ordered.orders << OrderTerm{"\"N\"", true};
        auto rows = FilterRows(c, "V", ordered);
        QList<int> got;
        while (rows->read(25, [&got](const db::Recordset& r) { got << r.value(2).toInt(); })) {}
        QCOMPARE(got.size(), 60);
        QCOMPARE(got.first(), 59);
        QCOMPARE(got.last(), 0);
    }

    void recordsetShapeCloned()
    {
        TestInstallation inst;
        makeWorkTable(*MainConnection);
        MainConnection->execute("INSERT INTO WORK_T (MAWB, PCS) VALUES ('A', 1), ('B', 2), ('C', 3)");
        RecordsetPtr src;
        QCOMPARE(openedRows(MainConnection, "SELECT MAWB, PCS FROM WORK_T ORDER BY PCS", src), 3);
        ClientRecordset shape;
        CloneRecordsetShape(*src, shape);
        QCOMPARE(shape.fieldCount(), 2);
        QCOMPARE(shape.field(0).definedSize, 11);
        QCOMPARE(shape.recordCount(), 0);
    }

    void valueHelpers()
    {
        QCOMPARE(NullToZero(QVariant()).toInt(), 0);
        QCOMPARE(NullToZero(QVariant("x")).toString(), QString("x"));
        QCOMPARE(NullToEmpty(QVariant()), QString());
        QCOMPARE(NullToEmpty(QVariant(" a b ")), QString("a b"));
        QCOMPARE(NullToEmpty(QVariant(2.5)), QString("2.5"));
    }

    // Only a report's own work table is ever dropped.
    void workTablesOnly()
    {
        TestInstallation inst;
        MainConnection->execute("CREATE TABLE WORK_A (X INTEGER)");
        DropWorkTable(*MainConnection, " WORK_A ");
        QVERIFY(MainConnection->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'WORK_A'").toInt() == 0);
        DropWorkTable(*MainConnection, "NEVER_MADE");
        for (const char* name : {"STAFF", "tec", "PrintRec", "tmp_hawb", "COMNAME", "sqlite_master", "W; DROP TABLE STAFF", "[W]"})
            QVERIFY_THROWS_EXCEPTION(db::Error, DropWorkTable(*MainConnection, name));
        QCOMPARE(MainConnection->scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('STAFF', 'TEC', 'PRINTREC')").toInt(), 3);
        QVERIFY(IsProgramTable("RPT_PRINT"));
        QVERIFY(!IsProgramTable("WORK_SALES"));
    }
};

QTEST_MAIN(tst_reportengine)
#include "tst_reportengine.moc"
