// A main database of an older version is brought up to date when it is opened:
// every step once, in one transaction, every row kept.
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/SchemaUpgrade.h"
#include "core/StaffAccount.h"

#include <QDateTime>
#include <QTest>

namespace {

int version() { return MainConnection->scalar("PRAGMA user_version").toInt(); }

QStringList dates(const QString& table)
{
    QStringList out;
    for (const QVariantList& r :
         MainConnection->query("SELECT P_DATE, printdate FROM " + table + " ORDER BY rowid").readAll())
        out << r[0].toString() + "|" + r[1].toString();
    return out;
}

// An older database: the version before any step, history rows in both forms.
void makeOlder(TestInstallation& inst)
{
    inst.exec("PRAGMA user_version = 0");
    for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
        const QString table = QString::fromLatin1(t);
        inst.exec("INSERT INTO " + table + " (MAWB, P_DATE, printdate) VALUES "
                  "('16012345675', '2026-12-15', '2026-12-15T09:19:11'), "
                  "('16012345675', '2026-12-14', '2026-12-14 08:00:00'), "
                  "('16012345675', NULL, NULL), ('61800000010', '2026-12-13', 'not a date T')");
    }
}

// An older database of version `older` made by `statements` (on a new one) with one
// house row in PRINTREC, upgraded; its row kept.
void upgradeWithAHouseRow(const TestInstallation& inst, const QStringList& statements, int older)
{
    for (const QString& sql : statements) inst.exec(sql);
    inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, SN, Printed) "
              "VALUES (' ', 'KVR-1', 'HKG', 'Admin', 'ORIENT', 9, 8, 0)");
    inst.exec(QString("PRAGMA user_version = %1").arg(older));
    UpgradeMainDatabase(*MainConnection);
    QCOMPARE(version(), MainSchemaVersion());
    QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC WHERE HAWB = 'KVR-1' AND PQTY = 9").toInt(), 1);
}

// How many of the indexes named (a quoted list) the database holds.
int indexes(const QString& names)
{
    return MainConnection->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN (" + names + ")")
        .toInt();
}

}  // namespace

class tst_schemaupgrade : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseIsCurrent()
    {
        TestInstallation inst;
        QCOMPARE(version(), MainSchemaVersion());
    }

    // A database made before the history's date indexes gets them, its rows kept.
    void historyGetsItsDateIndex()
    {
        TestInstallation inst;
        inst.exec("DROP INDEX PRINTRECBAK_date");
        inst.exec("DROP INDEX PRINTRECRPT_date");
        inst.exec("INSERT INTO PRINTRECBAK (MAWB, P_DATE) VALUES ('16012345675', '2026-12-15 09:19:11')");
        // The version before the first date index (the print journal's).
        inst.exec("PRAGMA user_version = 5");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(version(), MainSchemaVersion());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                        "name = 'PRINTRECBAK_date' AND tbl_name = 'PRINTRECBAK'").toInt(), 1);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                        "name = 'PRINTRECRPT_date' AND tbl_name = 'PRINTRECRPT'").toInt(), 1);
        QCOMPARE(dates("PRINTRECBAK"), QStringList{"2026-12-15 09:19:11|"});
    }

    // A database made before the house piece indexes gets them, its rows kept, and
    // its houses number on as before.
    void historyGetsTheHousePieceIndexes()
    {
        TestInstallation inst;
        upgradeWithAHouseRow(inst, {"DROP INDEX PRINTREC_housepieces", "DROP INDEX PRINTREC_houseresets"}, 12);
        QCOMPARE(indexes("'PRINTREC_housepieces', 'PRINTREC_houseresets'"), 2);
    }

    // A database made with the history's unused indexes loses them, every row
    // kept; the look-ups they stood beside still read their rows by an index.
    void historyDropsItsUnusedIndexes()
    {
        TestInstallation inst;
        upgradeWithAHouseRow(inst,
                             {"CREATE INDEX PRINTREC_house ON PRINTREC (HAWB, HDEST, USER, COM_NAME)",
                              "CREATE INDEX PRINTRECBAK_mawb ON PRINTRECBAK (MAWB)",
                              "INSERT INTO PRINTRECBAK (MAWB, HAWB, SN) VALUES ('16012345675', 'KVR-1', 8)"},
                             16);
        QCOMPARE(indexes("'PRINTREC_house', 'PRINTRECBAK_mawb'"), 0);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECBAK WHERE MAWB = '16012345675'").toInt(), 1);
        for (const char* look :
             {"SELECT MAWB FROM PRINTRECBAK WHERE MAWB = '16012345675'",
              "SELECT rowid FROM PRINTRECBAK WHERE MAWB = '16012345675' AND HAWB = 'KVR-1' ORDER BY rowid LIMIT 1",
              "SELECT MAX(PQTY) FROM PRINTREC WHERE HAWB = 'KVR-1' AND HDEST = 'HKG' AND USER = 'Admin' AND "
              "COM_NAME = 'ORIENT' AND Printed = 0"}) {
            const QString plan = MainConnection->query(QString("EXPLAIN QUERY PLAN ") + look).readAll().value(0).value(3).toString();
            QVERIFY2(plan.contains("USING") && plan.contains("INDEX"), qPrintable(QString(look) + " => " + plan));
        }
    }

    void historyDatesGetOneForm()
    {
        TestInstallation inst;
        makeOlder(inst);
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(version(), MainSchemaVersion());
        const QStringList want{"2026-12-15|2026-12-15 09:19:11", "2026-12-14|2026-12-14 08:00:00", "|",
                               "2026-12-13|not a date T"};
        for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) QCOMPARE(dates(t), want);
        // Applied once: a row written later in the older form is not touched again.
        inst.exec("INSERT INTO PRINTREC (printdate) VALUES ('2026-12-16T10:00:00')");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(dates("PRINTREC").last(), QString("|2026-12-16T10:00:00"));
    }

    // A database whose login counts grew without bound (IDs of 32,762 characters
    // among them) keeps only what the throttle now keeps: no count of an ID longer
    // than a login ID can be, and the 1,000 IDs tried last, known or not.
    void loginCountsComeWithinTheirBound()
    {
        TestInstallation inst;
        {
            // 1,200 counts, one a second, every tenth of an ID of 32,762 characters.
            db::Transaction t(*MainConnection);
            for (int i = 0; i < 1200; ++i)
                MainConnection->execute("INSERT INTO LOGINFAIL (LOGIN_ID, FAILURES, LAST_FAILURE) VALUES (?, 3, ?)",
                                        {i % 10 ? QString("id-%1").arg(i) : QString(32762, QChar('x')) + QString::number(i),
                                         QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addSecs(i).toString(Qt::ISODateWithMs)});
            MainConnection->execute("UPDATE LOGINFAIL SET LOGIN_ID = 'admin' WHERE LOGIN_ID = 'id-1199'");
            t.commit();
        }
        inst.exec("PRAGMA user_version = 13");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(version(), MainSchemaVersion());
        const auto count = [](const QString& where) {
            return MainConnection->scalar("SELECT count(*) FROM LOGINFAIL WHERE " + where).toInt();
        };
        QCOMPARE(count("length(LOGIN_ID) > 30"), 0);
        QCOMPARE(count("1"), 1000);
        // Of the 1,080 short IDs the 80 tried first went.
        QCOMPARE(count("LOGIN_ID IN ('id-1', 'id-88')"), 0);
        QCOMPARE(count("LOGIN_ID IN ('id-89', 'id-1198')"), 2);
        QCOMPARE(MainConnection->scalar("SELECT FAILURES FROM LOGINFAIL WHERE LOGIN_ID = 'admin'").toInt(), 3);
    }

    // A database made before the count of all login IDs gets it, empty, its counts
    // per login ID kept as they were; the throttle counts into it from then on.
    void loginCountOfAllIdsIsAdded()
    {
        TestInstallation inst;
        inst.exec("DROP TABLE LOGINBUDGET");
        inst.exec("INSERT INTO LOGINFAIL (LOGIN_ID, FAILURES, LAST_FAILURE) VALUES ('admin', 3, '2026-03-02T09:00:00.000')");
        inst.exec("PRAGMA user_version = 14");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(version(), MainSchemaVersion());
        QCOMPARE(MainConnection->scalar("SELECT count(*) FROM LOGINBUDGET").toInt(), 0);
        QCOMPARE(MainConnection->scalar("SELECT FAILURES || ' ' || LAST_FAILURE FROM LOGINFAIL").toString(),
                 QString("3 2026-03-02T09:00:00.000"));
        QVERIFY(CheckLogin("nobody", "a wrong guess").unchecked.isEmpty());
        QCOMPARE(MainConnection->scalar("SELECT sum(TRIES) FROM LOGINBUDGET").toInt(), 1);
    }

    void failedUpgradeChangesNothing()
    {
        TestInstallation inst;
        makeOlder(inst);
        inst.exec("CREATE TRIGGER no_rpt BEFORE UPDATE ON PRINTRECRPT "
                  "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
        QVERIFY_THROWS_EXCEPTION(db::Error, UpgradeMainDatabase(*MainConnection));
        QCOMPARE(version(), 0);
        QCOMPARE(dates("PRINTREC").first(), QString("2026-12-15|2026-12-15T09:19:11"));
        QVERIFY(!MainConnection->inTransaction());
    }
};

QTEST_MAIN(tst_schemaupgrade)
#include "tst_schemaupgrade.moc"
