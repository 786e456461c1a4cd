// Measures a connection's work through SQLite's own hooks and counters: statements on watched
// tables and their plans, commits, and pages read or written. QueryPlans and CommitCounter
// register their own address with the connection and withdraw it in their destructors, so the
// connection must outlive them. SQLite keeps one trace callback and one commit hook per
// connection; a second object of the same class replaces the first.
#define SQLITE_HAS_CODEC 1
#include "QueryPlans.h"

#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

QueryPlans::QueryPlans(db::Connection& connection, const QStringList& tables) : conn(connection), watched(tables)
{
    sqlite3_trace_v2(conn.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &QueryPlans::traced, this);
}

QueryPlans::~QueryPlans() { sqlite3_trace_v2(conn.handle(), 0, nullptr, nullptr); }

// SQLite calls this when a statement starts, for each row it gives and when it finishes. The start
// decides whether the statement is watched; rows are then matched by its pointer alone, without
// looking at its text again.
int QueryPlans::traced(unsigned kind, void* self, void* statement, void*)
{
    auto* plans = static_cast<QueryPlans*>(self);
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (kind == SQLITE_TRACE_ROW) {
        if (plans->watching.contains(statement)) ++plans->rows;
        return 0;
    }
    if (kind == SQLITE_TRACE_PROFILE) {
        // The steps of this run of the statement; the count starts again for the next.
        const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
        if (steps > plans->most.second && plans->names(sql)) plans->most = {sql, steps};
        return 0;
    }
    // A prepared statement can run again, and a new one can get a freed one's address, so
    // membership is settled afresh at each start.
    plans->watching.remove(statement);
    // The expanded text has the bound values written in, so plans() can explain it later without
    // binding anything. Null, as when memory runs out, leaves the statement unrecorded.
    char* expanded = sqlite3_expanded_sql(stmt);
    if (!expanded) return 0;
    const QString sql = QString::fromUtf8(expanded);
    sqlite3_free(expanded);
    if (!plans->names(sql)) return 0;
    plans->seen << sql;
    // Autocommit is on only outside an explicit transaction, so `alone` gathers the reads that ran
    // without one.
    if (sqlite3_get_autocommit(plans->conn.handle()) && sqlite3_stmt_readonly(stmt)) plans->alone << sql;
    plans->watching.insert(statement);
    return 0;
}

bool QueryPlans::names(const QString& sql) const
{
    // The EXPLAIN queries of plans() pass through the same trace; recording them would grow `seen`
    // while plans() is looping over it.
    if (sql.trimmed().startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive)) return false;
    // Whole words only, in either case: a watched "Job" matches "job" but not "Jobs" or "Job_id".
    for (const QString& t : watched)
        if (sql.contains(QRegularExpression("\\b" + QRegularExpression::escape(t) + "\\b",
                                            QRegularExpression::CaseInsensitiveOption)))
            return true;
    return false;
}

QStringList QueryPlans::plans() const
{
    QStringList out;
    for (const QString& sql : seen) {
        // A statement that makes, drops or renames a table or view reads no rows;
        // explained again, it would meet what it made.
        QString head = sql.trimmed();
        if (head.startsWith(QLatin1String("/*"))) head = head.mid(head.indexOf(QLatin1String("*/")) + 2).trimmed();
        const QString verb = head.section(' ', 0, 0).toUpper();
        if (verb == QLatin1String("CREATE") || verb == QLatin1String("DROP") || verb == QLatin1String("ALTER")) continue;
        // The last column holds the plan's wording, and a statement gives one line per plan row.
        // The plan is made now, against the present schema and indexes, not those of the time it
        // ran.
        for (const QVariantList& row : conn.query("EXPLAIN QUERY PLAN " + sql).readAll())
            out << sql + " => " + row.value(row.size() - 1).toString();
    }
    return out;
}

QStringList QueryPlans::scans() const
{
    QStringList out;
    for (const QString& line : plans()) {
        // Only the part after the last arrow is the plan, so the statement's own text cannot match
        // below.
        const QString detail = line.section(" => ", -1);
        for (const QString& t : watched)
            if (detail.contains(QRegularExpression("^SCAN TABLE " + QRegularExpression::escape(t) + "\\b",
                                                   QRegularExpression::CaseInsensitiveOption)))
                out << line;
    }
    return out;
}

CommitCounter::CommitCounter(db::Connection& connection) : conn(connection)
{
    sqlite3_commit_hook(conn.handle(), &CommitCounter::committed, this);
}

CommitCounter::~CommitCounter() { sqlite3_commit_hook(conn.handle(), nullptr, nullptr); }

int CommitCounter::committed(void* self)
{
    ++static_cast<CommitCounter*>(self)->count;
    // Any other value would make SQLite turn the commit into a rollback.
    return 0;
}

namespace {
// A page count of the connection's cache (`op`), from its last reset; `reset` starts it again.
int cachePages(db::Connection& c, int op, bool reset)
{
    // For these page counters SQLite reports the count in `current` and leaves the high mark at 0.
    int current = 0, highest = 0;
    sqlite3_db_status(c.handle(), op, &current, &highest, reset ? 1 : 0);
    return current;
}
}  // namespace

// The counter belongs to the connection, so making another PageReads on it also restarts the count
// of the first. count() does not reset and can be asked repeatedly.
PageReads::PageReads(db::Connection& connection) : conn(connection) { cachePages(conn, SQLITE_DBSTATUS_CACHE_MISS, true); }

int PageReads::count() const { return cachePages(conn, SQLITE_DBSTATUS_CACHE_MISS, false); }

// Pages count as they are written out of the cache; changes still held there are not yet included.
PageWrites::PageWrites(db::Connection& connection) : conn(connection)
{
    cachePages(conn, SQLITE_DBSTATUS_CACHE_WRITE, true);
}

int PageWrites::count() const { return cachePages(conn, SQLITE_DBSTATUS_CACHE_WRITE, false); }
