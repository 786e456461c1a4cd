#pragma once
// The plans of the statements a connection runs while a test acts: every statement
// that names one of the given tables is kept with its bound values and, when asked,
// explained by the engine, so a test can assert which tables are read whole.
#include "platform/db/Database.h"

#include <QPair>
#include <QSet>
#include <QStringList>

class QueryPlans {
public:
    QueryPlans(db::Connection& connection, const QStringList& tables);
    ~QueryPlans();
    QueryPlans(const QueryPlans&) = delete;
    QueryPlans& operator=(const QueryPlans&) = delete;

    // The statements seen so far that name a watched table, values filled in.
    QStringList statements() const { return seen; }
    // Each of those statements' plan lines, "statement => line".
    QStringList plans() const;
    // The plan lines that read a watched table whole ("SCAN TABLE X", a scan of an
    // index of it included).
    QStringList scans() const;
    // The statements seen that read a watched table with no transaction open: each
    // took the file's lock, looked for a hot journal and dropped the lock again.
    QStringList readsAlone() const { return alone; }
    // The result rows those statements handed to the program.
    qint64 rowsRead() const { return rows; }
    // The watched statement that took the most steps of the engine in one run, with
    // them: a look-up that reads k rows takes more than k steps, a seek a few dozen.
    QPair<QString, int> busiest() const { return most; }

private:
    static int traced(unsigned kind, void* self, void* statement, void* text);
    bool names(const QString& sql) const;
    db::Connection& conn;
    QStringList watched, seen, alone;
    QSet<void*> watching;  // the statements now running that name a watched table
    qint64 rows = 0;
    QPair<QString, int> most{QString(), 0};
};

// Counts the commits a connection makes while it lives.
class CommitCounter {
public:
    explicit CommitCounter(db::Connection& connection);
    ~CommitCounter();
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    int commits() const { return count; }

private:
    static int committed(void* self);
    db::Connection& conn;
    int count = 0;
};

// Counts the pages a connection reads from its file (its page cache's misses)
// from now on.
class PageReads {
public:
    explicit PageReads(db::Connection& connection);
    int count() const;

private:
    db::Connection& conn;
};

// Counts the pages a connection writes into its file (at its commits, or when its
// cache spills) from now on.
class PageWrites {
public:
    explicit PageWrites(db::Connection& connection);
    int count() const;

private:
    db::Connection& conn;
};
