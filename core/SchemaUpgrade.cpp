#include "SchemaUpgrade.h"

#include "StaffAccount.h"

#include <functional>

namespace {

// Step 1: one date form in every history table. Older versions stored some
// print times as "2026-12-15T09:19:11" and others as "2026-12-15 09:19:11"; the
// reports filter and sort by these columns, so every row gets the second form,
// which is also what the database's own date functions give.
void oneDateForm(db::Connection& c)
{
    for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
        for (const char* column : {"printdate", "P_DATE"}) {
            c.execute(QStringLiteral("UPDATE %1 SET %2 = substr(%2, 1, 10) || ' ' || substr(%2, 12) "
                                     "WHERE %2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T*'")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
        }
    }
}

// Step 2: the history query's table RPT_PRINT with the columns the query fills, in
// the order its grid shows them. The table is rebuilt (SQLite cannot reorder
// columns); every row comes along with the columns both shapes share, and each
// row's airline code is looked up by its waybill's prefix as a query would.
void queryTableColumns(db::Connection& c)
{
    c.execute(QStringLiteral(
        "CREATE TABLE main.RPT_PRINT_upgrade ("
        "P_DATE TEXT, USER TEXT COLLATE NOCASE, COM_NAME TEXT COLLATE NOCASE, MDEST TEXT COLLATE NOCASE, "
        "HDEST TEXT COLLATE NOCASE, DEPART TEXT COLLATE NOCASE, PQTY INTEGER, MAWB TEXT COLLATE NOCASE, "
        "HAWB TEXT COLLATE NOCASE, AIRLINE TEXT COLLATE NOCASE, CODE TEXT COLLATE NOCASE)"));
    c.execute(QStringLiteral(
        "INSERT INTO main.RPT_PRINT_upgrade (P_DATE, USER, COM_NAME, MDEST, HDEST, DEPART, MAWB, HAWB, AIRLINE, CODE) "
        "SELECT P_DATE, USER, COM_NAME, MDEST, HDEST, DEPART, MAWB, HAWB, AIRLINE, "
        "(SELECT A.CODE FROM main.AIRLINE A WHERE A.CODE = substr(R.MAWB, 1, 3) ORDER BY A.rowid LIMIT 1) "
        "FROM main.RPT_PRINT R ORDER BY R.rowid"));
    c.execute(QStringLiteral("DROP TABLE main.RPT_PRINT"));
    c.execute(QStringLiteral("ALTER TABLE main.RPT_PRINT_upgrade RENAME TO RPT_PRINT"));
}

// A queue table gets its row key and the columns of a queued house. A row key
// cannot be added to a table in place, so the queue is copied into a table of the
// new form (`columns`), each row keeping its values of `kept` (its rowid becomes
// its ID), and takes the old name. A queue that already has its key (a database
// created in this form) is left alone.
void keyQueueTable(db::Connection& c, const QString& table, const QString& columns, const QString& kept)
{
    bool keyed = false;
    bool present = false;
    for (const QVariantList& col : c.query(QStringLiteral("PRAGMA table_info(%1)").arg(table)).readAll()) {
        present = true;
        if (col.value(1).toString().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) keyed = true;
    }
    if (keyed) return;
    c.execute(QStringLiteral("CREATE TABLE %1_upgrade (ID INTEGER PRIMARY KEY AUTOINCREMENT, %2)").arg(table, columns));
    if (present) {
        c.execute(QStringLiteral("INSERT INTO %1_upgrade (ID, %2) SELECT rowid, %2 FROM %1 ORDER BY rowid")
                      .arg(table, kept));
        c.execute(QStringLiteral("DROP TABLE %1").arg(table));
    }
    c.execute(QStringLiteral("ALTER TABLE %1_upgrade RENAME TO %1").arg(table));
}

// Step 3: the house queue of the batch master-with-house windows (tmp_hawb).
void houseQueueColumns(db::Connection& c)
{
    keyQueueTable(c, QStringLiteral("tmp_hawb"),
                  QStringLiteral("MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, HDEST TEXT COLLATE NOCASE, "
                                 "COM_NAME TEXT COLLATE NOCASE, HTPCS INTEGER, STAFF_ID TEXT COLLATE NOCASE, "
                                 "HEXTRA INTEGER, DEPART TEXT COLLATE NOCASE, GROSS REAL, PQTY INTEGER, "
                                 "USER TEXT COLLATE NOCASE, StartFrom INTEGER, PrintHTPCS INTEGER"),
                  QStringLiteral("MAWB, HAWB, HDEST, COM_NAME, HTPCS, STAFF_ID"));
}

// Step 4: the queue of the batch house windows (tmp_househawb), whose rows belong
// to a window by FORMNAME. Rows of the older form name no window and are kept as
// they were.
void houseBatchQueueColumns(db::Connection& c)
{
    keyQueueTable(c, QStringLiteral("tmp_househawb"),
                  QStringLiteral("COM_NAME TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, HTPCS INTEGER, "
                                 "HDEST TEXT COLLATE NOCASE, HEXTRA INTEGER, DEPART TEXT COLLATE NOCASE, GROSS REAL, "
                                 "PQTY INTEGER, STAFF_ID TEXT COLLATE NOCASE, USER TEXT COLLATE NOCASE, "
                                 "StartFrom INTEGER, PrintHTPCS INTEGER, FORMNAME TEXT COLLATE NOCASE"),
                  QStringLiteral("COM_NAME, HAWB, HTPCS, HDEST, STAFF_ID"));
}

// Step 5: the print journal. Each run is entered here, and committed, before its
// first byte or job goes to the printer, and leaves it with its history commit;
// an entry still pending when its workstation starts again is a run that may
// have come out without its history. STATE: "pending", then "resolved" once its
// history was written at a start, until the next login there has been told.
// WRITES holds the run's history writes, to write them again.
void printJournal(db::Connection& c)
{
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PRINTJOURNAL (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "STATE TEXT COLLATE NOCASE NOT NULL DEFAULT 'pending', WINDOW TEXT COLLATE NOCASE, "
        "MAWB TEXT COLLATE NOCASE, HAWB TEXT COLLATE NOCASE, USER TEXT COLLATE NOCASE, "
        "WORKSTATION TEXT COLLATE NOCASE, FIRST_PIECE INTEGER, LAST_PIECE INTEGER, LABELS INTEGER, "
        "WRITES TEXT, CREATED TEXT)"));
}

// The index that serves the history query's date range over PRINTRECBAK.
void historyDateIndexes(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTRECBAK_date ON PRINTRECBAK (P_DATE)"));
}

// The reporter's history: its reports select by the printing date too.
void reportDateIndex(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTRECRPT_date ON PRINTRECRPT (P_DATE)"));
}

// The program instance that made a journal entry (host, boot, process id and the
// process's start time): two programs of one computer share its host name, so
// only an entry whose instance is gone is a run in doubt at a start.
void journalInstance(db::Connection& c)
{
    bool present = false;
    for (const QVariantList& col : c.query(QStringLiteral("PRAGMA table_info(PRINTJOURNAL)")).readAll())
        if (col.value(1).toString().compare(QLatin1String("INSTANCE"), Qt::CaseInsensitive) == 0) present = true;
    if (!present) c.execute(QStringLiteral("ALTER TABLE PRINTJOURNAL ADD COLUMN INSTANCE TEXT"));
}

// The user report's own order, user then printing date as printed: a choice of
// the report reads its first rows off this index at once, however long the
// history, where any other order sorts the whole history first.
void reportUserIndex(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTRECRPT_user ON PRINTRECRPT (USER, P_DATE)"));
}

// The login throttle's count of wrong passwords per login ID (case-folded) and the
// time of the last one, shared by every window that checks a password and kept
// across starts of the program.
void loginFailures(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS LOGINFAIL (LOGIN_ID TEXT COLLATE NOCASE NOT NULL "
                             "PRIMARY KEY, FAILURES INTEGER NOT NULL DEFAULT 0, LAST_FAILURE TEXT)"));
}

// The batch queues in the order their grids show them and their pieces are
// numbered in, start piece then as saved (ID): a queue of thousands of houses
// shows its first page and renumbers without sorting the queue first.
void queueOrderIndexes(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS tmp_hawb_order ON tmp_hawb (MAWB, STAFF_ID, StartFrom, PQTY)"));
    c.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS tmp_househawb_order ON tmp_househawb (FORMNAME, STAFF_ID, StartFrom)"));
}

// A waybill's history by its houses and by its pieces: a sheet of one master's
// houses asks for the pair's first row and the waybill's highest piece at every
// row, which otherwise read every row the waybill has printed so far. The indexes
// of the waybill alone stay: they hand its rows over in the order they were written.
void waybillPieceIndexes(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTREC_pair ON PRINTREC (MAWB, HAWB)"));
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTREC_pieces ON PRINTREC (MAWB, MTPCS)"));
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTRECBAK_pair ON PRINTRECBAK (MAWB, HAWB)"));
}

// A house's piece counter by its full key: its highest next piece (PQTY) and its
// newest counter reset (a row of no labels, SN 0), among the rows not marked
// printed, each read off an index in one seek however often the house was printed.
void housePieceIndexes(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTREC_housepieces ON PRINTREC "
                             "(HAWB, HDEST, USER, COM_NAME, Printed, PQTY)"));
    c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS PRINTREC_houseresets ON PRINTREC "
                             "(HAWB, HDEST, USER, COM_NAME, Printed, SN)"));
}

// The login throttle's counts within their bound: a count of a login ID longer
// than any login ID can be is never read again (such a try is refused before it
// is counted), and of the rest only the IDs tried last are kept, as every try
// keeps them from now on.
void loginFailureBound(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM LOGINFAIL WHERE length(LOGIN_ID) > ?"), {LoginIdLength});
    c.execute(QStringLiteral("DELETE FROM LOGINFAIL WHERE rowid NOT IN (SELECT rowid FROM LOGINFAIL "
                             "ORDER BY LAST_FAILURE DESC, rowid DESC LIMIT ?)"),
              {loginthrottle::MaxCountedIds});
}

// The login throttle's count of wrong passwords of all login IDs together: the
// tries counted in each minute (MINUTE, minutes since 1970 UTC) and the time of
// the newest (LAST_TRY, milliseconds since 1970 UTC). An older database starts it
// empty; its counts per login ID stay as they were.
void siteLoginBudget(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS LOGINBUDGET (MINUTE INTEGER NOT NULL PRIMARY KEY, "
                             "TRIES INTEGER NOT NULL DEFAULT 0, LAST_TRY INTEGER)"));
}

// The login throttle's own time: each workstation's last try (SEEN, milliseconds of
// the database's time) and how far the database's time is ahead of that
// workstation's clock (AHEAD, milliseconds, negative when behind). An older
// database starts it empty.
void loginClock(db::Connection& c)
{
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS LOGINCLOCK (WORKSTATION TEXT NOT NULL PRIMARY KEY, "
                             "AHEAD INTEGER NOT NULL, SEEN INTEGER NOT NULL)"));
}

// The history's indexes that no look-up reads, which every print's rows had to
// keep up all the same: a PRINTREC row written its entry in PRINTREC_house (house
// waybill, destination, user and forwarder), whose every reading is served by the
// house piece indexes that begin with the same columns, and a PRINTRECBAK row its
// entry in PRINTRECBAK_mawb, whose readings (printed with house, a pair's first
// row) PRINTRECBAK_pair serves from its waybill column. At a year's history each
// such entry costs a print a leaf of a deep tree read, journalled and written.
void unusedHistoryIndexes(db::Connection& c)
{
    c.execute(QStringLiteral("DROP INDEX IF EXISTS PRINTREC_house"));
    c.execute(QStringLiteral("DROP INDEX IF EXISTS PRINTRECBAK_mawb"));
}

const QList<std::function<void(db::Connection&)>>& steps()
{
    static const QList<std::function<void(db::Connection&)>> list{oneDateForm, queryTableColumns,
                                                                  houseQueueColumns, houseBatchQueueColumns,
                                                                  printJournal, historyDateIndexes,
                                                                  reportDateIndex, journalInstance, reportUserIndex,
                                                                  loginFailures, queueOrderIndexes,
                                                                  waybillPieceIndexes, housePieceIndexes,
                                                                  loginFailureBound, siteLoginBudget, loginClock,
                                                                  unusedHistoryIndexes};
    return list;
}

}  // namespace

int MainSchemaVersion() { return int(steps().size()); }

void UpgradeMainDatabase(db::Connection& main)
{
    const int have = main.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (have >= MainSchemaVersion()) return;
    std::unique_ptr<db::Transaction> tx;
    if (!main.inTransaction()) tx = std::make_unique<db::Transaction>(main);
    for (int i = have; i < MainSchemaVersion(); ++i) steps()[i](main);
    // The version is stored in the file header, inside the same transaction.
    main.execute(QStringLiteral("PRAGMA user_version = %1").arg(MainSchemaVersion()));
    if (tx) tx->commit();
}
