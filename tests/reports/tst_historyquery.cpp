// The "Query" window as a user drives it, opened through the main window's toolbar
// key "query": its lists, the airline options, Filter over a real history, the
// column widths, and the user's own RPT_PRINT; and the upgrade that gives an older
// database's RPT_PRINT the query's columns.
#include "core/CoreTestSeams.h"
#include "OpenThroughToolbar.h"
#include "QueryPlans.h"

#include <QRegularExpression>
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/SchemaUpgrade.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "reports/frmQuery.h"
#include "tests/core/WindowTestKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

void register_core();
void register_reports();

namespace {

const QStringList QueryColumns{"P_DATE", "USER", "COM_NAME", "MDEST", "HDEST", "DEPART", "PQTY", "MAWB", "HAWB", "AIRLINE", "CODE"};

// Airlines 160, 618, 999; six history rows (named by their HAWB or a tag in HAWB):
// m1 Alice 160 HKG 03/01, m2 Bob 618 LAX 03/02, h1 a house of Alice (blank MAWB and
// MDEST) 03/02, m3 Carol 999 SIN 03/03, m4 Alice 160 03/10 (outside), m5 Dave with an
// unknown prefix 03/02. No row has a departure.
void addHistory(const TestInstallation& inst)
{
    inst.exec("DELETE FROM AIRLINE");
    inst.exec("INSERT INTO AIRLINE (CODE, AIRLINE) VALUES ('618', 'Singapore'), ('160', 'Cathay'), ('999', 'Air China')");
    const char* sql = "INSERT INTO PRINTRECBAK (P_DATE, printdate, USER, COM_NAME, MDEST, HDEST, PQTY, MAWB, HAWB) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    auto add = [&](const char* date, const char* user, const char* com, const QVariant& mdest, const QVariant& hdest,
                   int pqty, const char* mawb, const char* tag) {
        inst.exec(sql, {date, QString(date) + " 10:00:00", user, com, mdest, hdest, pqty, mawb, tag});
    };
    add("2026-03-01", "Alice", "ACME", "HKG", QVariant(), 10, "16012345675", "m1");
    add("2026-03-02", "Bob", "O'Neil Cargo", "LAX", QVariant(), 5, "61812345675", "m2");
    add("2026-03-02", "Alice", "ACME", " ", "NRT", 3, " ", "h1");
    add("2026-03-03", "Carol", "Fast Air", "SIN", QVariant(), 7, "99912345672", "m3");
    add("2026-03-10", "Alice", "ACME", "HKG", QVariant(), 2, "16012345686", "m4");
    add("2026-03-02", "Dave", "ACME", "HKG", QVariant(), 1, "12312345675", "m5");
}

frmQuery* openQuery() { return OpenThroughToolbar<frmQuery>("query", "frmQuery"); }

QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

void choose(QComboBox* c, const QString& text)
{
    QVERIFY2(c->isEnabled(), qPrintable(c->objectName() + " is disabled"));
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text + " is not in " + c->objectName()));
    c->setCurrentIndex(i);
}

// The grid's rows as "tag/CODE".
QStringList shown(frmQuery* q)
{
    QStringList out;
    QAbstractItemModel* m = q->gridShow->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 8).data().toString() + "/" + m->index(r, 10).data().toString();
    return out;
}

}  // namespace

class tst_historyquery : public QObject {
    Q_OBJECT

    struct Session {
        Session() { addHistory(inst); }
        TestInstallation inst;
        ScriptedPrompter p;
        WindowTestKit kit;
    };

private slots:
    void initTestCase()
    {
        register_core();
        register_reports();
    }

    void opensWithItsLists()
    {
        Session s;
        frmQuery* q = openQuery();
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QString("Query"));
        QVERIFY(windows::isChild("frmQuery"));
        QCOMPARE(windows::frameOf(q)->pos(), QPoint(0, 0));
        QCOMPARE(items(q->cboAirLine), (QStringList{"Air China", "Cathay", "Singapore"}));
        QCOMPARE(items(q->cboCode), (QStringList{"160", "618", "999"}));
        QCOMPARE(items(q->cboCodeTo), items(q->cboCode));
        QCOMPARE(items(q->cboUser), (QStringList{"Alice", "Bob", "Carol", "Dave"}));
        QCOMPARE(items(q->cboMDest), (QStringList{" ", "HKG", "LAX", "SIN"}));
        QCOMPARE(items(q->cboHDest), QStringList{"NRT"});
        QCOMPARE(items(q->cboDepart), QStringList{});
        QVERIFY(!items(q->cboCompany).isEmpty());
        QCOMPARE(q->cboUser->currentText(), QString("Alice"));
        for (QWidget* w : std::initializer_list<QWidget*>{q->cboCode, q->cboCodeTo, q->cboAirLine, q->cboUser, q->cboCompany,
                                                          q->cboMDest, q->cboHDest, q->cboDepart})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{q->optEnable, q->optCode, q->optAirLine, q->optUser,
                                                                          q->optCompany, q->optMDest, q->optHDest, q->optDepart})
            QVERIFY(!b->isChecked());
        QCOMPARE(q->cmdExit->text(), QString("R e t u r n"));
        QCOMPARE(q->gridShow->model()->columnCount(), 11);
        for (int c = 0; c < 11; ++c) QCOMPARE(q->gridShow->model()->headerData(c, Qt::Horizontal).toString(), QueryColumns[c]);

        // The airline options: Code and Name switch the lists and tick Enable;
        // unticking Enable clears both.
        q->optCode->click();
        QVERIFY(q->optEnable->isChecked() && q->cboCode->isEnabled() && q->cboCodeTo->isEnabled() && !q->cboAirLine->isEnabled());
        q->optAirLine->click();
        QVERIFY(q->cboAirLine->isEnabled() && !q->cboCode->isEnabled());
        q->optEnable->click();
        QVERIFY(!q->optCode->isChecked() && !q->optAirLine->isChecked() && !q->cboAirLine->isEnabled());
        q->optEnable->click();
        QVERIFY(!q->cboAirLine->isEnabled() && !q->cboCode->isEnabled());
        q->optUser->click();
        QVERIFY(q->cboUser->isEnabled());
        q->optUser->click();
        QVERIFY(!q->cboUser->isEnabled());

        q->cmdExit->click();
        WindowTestKit::flush();
        QVERIFY(!windows::find("frmQuery"));
        QVERIFY(s.p.done() && s.p.shown().isEmpty());
    }

    void filterNarrowsTheHistory_data()
    {
        // Settings: "code:A-B", "name:X", "user:X", "company:X", "mdest:X", "hdest:X",
        // "depart", "code-off" (Code chosen, then Enable unticked).
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("expected");
        const QStringList range{"m1/160", "m2/618", "h1/", "m3/999", "m5/"};
        QTest::newRow("dates only") << "03/01/2026" << "03/03/2026" << QStringList{} << range;
        QTest::newRow("one day") << "03/02/2026" << "03/02/2026" << QStringList{} << QStringList{"m2/618", "h1/", "m5/"};
        QTest::newRow("code range") << "03/01/2026" << "03/03/2026" << QStringList{"code:160-618"}
                                    << QStringList{"m1/160", "m2/618", "h1/", "m5/"};
        QTest::newRow("code range reversed") << "03/01/2026" << "03/03/2026" << QStringList{"code:618-160"}
                                             << QStringList{"m1/160", "m2/618", "h1/", "m5/"};
        QTest::newRow("name keeps houses") << "03/01/2026" << "03/03/2026" << QStringList{"name:Singapore"}
                                           << QStringList{"m2/618", "h1/", "m5/"};
        QTest::newRow("Enable unticked") << "03/01/2026" << "03/03/2026" << QStringList{"code-off"} << range;
        QTest::newRow("user") << "03/01/2026" << "03/03/2026" << QStringList{"user:Alice"} << QStringList{"m1/160", "h1/"};
        QTest::newRow("company, apostrophe") << "03/01/2026" << "03/03/2026" << QStringList{"company:O'Neil Cargo"}
                                             << QStringList{"m2/618"};
        QTest::newRow("master dest removes houses") << "03/01/2026" << "03/03/2026" << QStringList{"mdest:HKG"}
                                                    << QStringList{"m1/160", "m5/"};
        QTest::newRow("master dest blank") << "03/01/2026" << "03/03/2026" << QStringList{"mdest: "} << QStringList{"h1/"};
        QTest::newRow("house dest keeps masters") << "03/01/2026" << "03/03/2026" << QStringList{"hdest:NRT"} << range;
        QTest::newRow("no departures") << "03/01/2026" << "03/03/2026" << QStringList{"depart"} << range;
        QTest::newRow("together") << "2026-03-01" << "2026-03-03" << QStringList{"code:999-160", "user:Alice", "mdest:HKG"}
                                  << QStringList{"m1/160"};
    }
    void filterNarrowsTheHistory()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, expected);
        Session s;
        auto& company = s.inst;
        auto c = company.openCompany();
        c->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('O''Neil Cargo')");
        frmQuery* q = openQuery();
        QVERIFY(q);
        q->dateFrom->setText(from);
        q->dateTo->setText(to);
        for (const QString& setting : settings) {
            const QString kind = setting.section(':', 0, 0), value = setting.section(':', 1);
            if (kind == "code" || kind == "code-off") {
                q->optCode->click();
                if (kind == "code-off") q->optEnable->click();
                else {
                    choose(q->cboCode, value.section('-', 0, 0));
                    choose(q->cboCodeTo, value.section('-', 1));
                }
            } else if (kind == "name") {
                q->optAirLine->click();
                choose(q->cboAirLine, value);
            } else {
                const QHash<QString, std::pair<QCheckBox*, QComboBox*>> boxes{
                    {"user", {q->optUser, q->cboUser}},     {"company", {q->optCompany, q->cboCompany}},
                    {"mdest", {q->optMDest, q->cboMDest}},  {"hdest", {q->optHDest, q->cboHDest}},
                    {"depart", {q->optDepart, q->cboDepart}}};
                boxes[kind].first->click();
                if (kind != "depart") choose(boxes[kind].second, value);
            }
        }
        q->cmdBrowser->click();
        QVERIFY2(s.p.shown().isEmpty(), qPrintable(s.p.texts().join(" | ")));
        QCOMPARE(q->lblState->text(), QString("State:Finish"));
        QCOMPARE(shown(q), expected);
        // Every row has its airline name beside its code.
        QAbstractItemModel* m = q->gridShow->model();
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->index(r, 9).data().isNull(), m->index(r, 10).data().isNull());
    }

    // Widths the user set survive Filter; a date that cannot be read is refused
    // with the rows left as they were; the rows are this user's own and stay for
    // the next opening.
    void widthsDatesAndOwnRows()
    {
        Session s;
        frmQuery* q = openQuery();
        QVERIFY(q);
        q->dateFrom->setText("03/01/2026");
        q->dateTo->setText("03/03/2026");
        q->cmdBrowser->click();
        QCOMPARE(shown(q).size(), 5);
        q->gridShow->horizontalHeader()->resizeSection(1, 41);
        QCOMPARE(q->ColumnWidths[1], 41 * 15);
        const int other = q->gridShow->columnWidth(7);
        q->optUser->click();
        q->cmdBrowser->click();
        QCOMPARE(q->gridShow->columnWidth(1), 41);
        QCOMPARE(q->gridShow->columnWidth(7), other);
        QCOMPARE(shown(q), (QStringList{"m1/160", "h1/"}));

        for (const char* bad : {"", "31/31/2026", "yesterday"}) {
            q->dateTo->setText(bad);
            s.p.expect("Please enter a valid date in \"To:\"");
            q->cmdBrowser->click();
            QVERIFY(s.p.done());
            QCOMPARE(shown(q), (QStringList{"m1/160", "h1/"}));
        }
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM RPT_PRINT").toInt(), 2);
        // Another workstation's connection sees none of these rows, and its own
        // query leaves them alone.
        auto other_ws = s.inst.openMain();
        QCOMPARE(other_ws->scalar("SELECT COUNT(*) FROM RPT_PRINT").toInt(), 0);
        other_ws->execute("INSERT INTO RPT_PRINT (HAWB) VALUES ('theirs')");
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM RPT_PRINT").toInt(), 2);

        q->cmdExit->click();
        WindowTestKit::flush();
        // A value printed meanwhile is listed at the next opening; the last rows show.
        s.inst.exec("INSERT INTO PRINTRECBAK (P_DATE, USER) VALUES ('2026-03-02', 'Eve')");
        q = qobject_cast<frmQuery*>(windows::show("frmQuery"));
        WindowTestKit::flush();
        QVERIFY(q);
        QVERIFY(items(q->cboUser).contains("Eve"));
        QCOMPARE(shown(q), (QStringList{"m1/160", "h1/"}));
        QVERIFY(s.p.done());
    }

    // The date range is read through the history's date index, never by reading
    // the whole history; a day's rows with a time of day, its last second included,
    // are that day's. Whether the day's rows stand together in the history or far
    // apart, the same rows come in the order they were written.
    void oneDayIsReadThroughTheIndex()
    {
        Session s;
        s.inst.exec("INSERT INTO PRINTRECBAK (P_DATE, USER, HAWB) VALUES ('2026-03-02 23:59:59', 'Eve', 'late'), "
                    "('2026-03-03 00:00:00', 'Eve', 'next'), ('2026-03-01 23:59:59', 'Eve', 'before')");
        frmQuery* q = openQuery();
        QVERIFY(q);
        q->dateFrom->setText("03/02/2026");
        q->dateTo->setText("03/02/2026");
        const QRegularExpression dateIndex("USING (COVERING )?INDEX PRINTRECBAK_date \\(P_DATE>\\? AND P_DATE<\\?\\)");
        for (const char* rows : {"together", "far apart"}) {
            const QueryPlans plans(*MainConnection, {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"});
            q->cmdBrowser->click();
            QStringList expected{"m2/618", "h1/", "m5/", "late/"};
            if (QLatin1String(rows) == QLatin1String("far apart")) expected << "typed/";
            QCOMPARE(shown(q), expected);
            QVERIFY(!plans.statements().isEmpty());
            QVERIFY2(plans.plans().join('\n').contains(dateIndex), qPrintable(plans.plans().join('\n')));
            QVERIFY2(plans.scans().isEmpty(), qPrintable(plans.scans().join('\n')));
            // Rows that stand together are read as one stretch of the history.
            QCOMPARE(plans.plans().join('\n').contains("USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"),
                     QLatin1String(rows) == QLatin1String("together"));
            // Many rows of other days, then one of that day.
            s.inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                        "INSERT INTO PRINTRECBAK (P_DATE, USER, HAWB) SELECT '2026-04-01', 'Eve', 'other' FROM n");
            s.inst.exec("INSERT INTO PRINTRECBAK (P_DATE, USER, HAWB) VALUES ('2026-03-02', 'Eve', 'typed')");
        }
        QVERIFY(s.p.shown().isEmpty());
    }

    void emptyAirlineTableStillOpens()
    {
        Session s;
        s.inst.exec("DELETE FROM AIRLINE");
        frmQuery* q = openQuery();
        QVERIFY(q);
        QCOMPARE(q->cboAirLine->count(), 0);
        QCOMPARE(q->cboCode->count(), 0);
        q->dateFrom->setText("03/01/2026");
        q->dateTo->setText("03/03/2026");
        q->optAirLine->click();
        q->cmdBrowser->click();
        QCOMPARE(shown(q), (QStringList{"m1/", "m2/", "h1/", "m3/", "m5/"}));
        QVERIFY(s.p.shown().isEmpty());
    }

    // An older database's RPT_PRINT (other columns, in another order) gets the
    // query's eleven columns; every row stays with what it had in common.
    void upgradeGivesTheQueryColumns()
    {
        TestInstallation inst;
        inst.exec("DROP TABLE RPT_PRINT");
        inst.exec("CREATE TABLE RPT_PRINT (MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, P_DATE TEXT, USER TEXT COLLATE NOCASE, "
                  "MDEST TEXT COLLATE NOCASE, HDEST TEXT COLLATE NOCASE, COM_NAME TEXT COLLATE NOCASE, DEPART TEXT COLLATE NOCASE, "
                  "AIRLINE TEXT COLLATE NOCASE, SN INTEGER, Label REAL)");
        inst.exec("INSERT INTO RPT_PRINT (MAWB, HAWB, P_DATE, USER, AIRLINE, SN) VALUES "
                  "('16012345675', NULL, '2026-03-01', 'Alice', 'CATHAY PACIFIC', 3), (' ', 'H1', '2026-03-02', 'bob', NULL, 1)");
        // The version before this step (the history dates' step only).
        inst.exec("PRAGMA user_version = 1");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(MainConnection->scalar("PRAGMA user_version").toInt(), MainSchemaVersion());
        db::Recordset rs = MainConnection->query("SELECT * FROM main.RPT_PRINT ORDER BY rowid");
        QStringList columns;
        for (int i = 0; i < rs.fieldCount(); ++i) columns << rs.fieldName(i);
        QCOMPARE(columns, QueryColumns);
        QList<QVariantList> rows = rs.readAll();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][QueryColumns.indexOf("MAWB")].toString(), QString("16012345675"));
        QCOMPARE(rows[0][QueryColumns.indexOf("CODE")].toString(), QString("160"));
        QCOMPARE(rows[0][QueryColumns.indexOf("AIRLINE")].toString(), QString("CATHAY PACIFIC"));
        QCOMPARE(rows[1][QueryColumns.indexOf("USER")].toString(), QString("bob"));
        QVERIFY(rows[1][QueryColumns.indexOf("CODE")].isNull());
        // Text still compares without regard to case.
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM main.RPT_PRINT WHERE USER = 'BOB'").toInt(), 1);
    }
};

QTEST_MAIN(tst_historyquery)
#include "tst_historyquery.moc"
