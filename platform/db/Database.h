#pragma once
// The database layer: SQLite files through SQLCipher. A connection is opened with a
// key (encrypted main database) or without (plain company and report databases).
// Every value reaches SQL as a bound parameter; identifiers are never taken from
// user input. Record sets are forward-only and give fields by name, ignoring case.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A database failure; what() is the engine's own description.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), text(description) {}
    QString description() const { return text; }
private:
    QString text;
};

class Recordset;
class ChangeRecorder;
class ReadScope;

// The changes a stretch of work made on a connection, as the statements that made
// them with the values they were given. Made again in the same order on a database
// in the state the work started from, they make the same changes without the
// look-ups that worked them out. Incomplete when the work changed the database in
// a way that was not recorded (a script, or a change through a record set).
struct Changes {
    QList<std::pair<QByteArray, QVariantList>> statements;
    bool complete = true;
};

// Prepared statements kept for reuse: the same text is prepared once per connection
// and reset between uses. A statement in use is not in the cache, so two open record
// sets of one text each have their own. The oldest idle entries go past `capacity`.
class StatementCache {
public:
    explicit StatementCache(sqlite3* h, int capacity = 64) : raw(h), limit(capacity) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    // A statement for `sql`, reused when an idle one is kept, else newly prepared.
    sqlite3_stmt* take(const QByteArray& sql);
    // Gives a statement of `sql` back: reset, its parameters cleared, kept for reuse.
    void give(const QByteArray& sql, sqlite3_stmt* s);
    int prepares() const { return prepared; }
private:
    sqlite3* raw;
    int limit;
    int prepared = 0;
    QList<std::pair<QByteArray, sqlite3_stmt*>> idle;  // oldest first
};

class Connection {
public:
    enum class Mode { OpenExisting, Create };
    // Opens `path`. A non-empty `key` opens (or creates) an encrypted file; a wrong key
    // fails here with the engine's description. `busyTimeoutMs` bounds the wait on a
    // file locked by another workstation.
    static std::shared_ptr<Connection> open(const QString& path, const QByteArray& key = {},
                                            Mode mode = Mode::OpenExisting,
                                            int busyTimeoutMs = 5000);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with parameters; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements without parameters (schema files).
    void executeScript(const QString& sql);
    Recordset query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;

    // A write transaction; an open read scope of this connection ends first.
    void begin();
    void commit();
    void rollback();
    // A transaction of writes is open (an open read scope alone is none).
    bool inTransaction() const;

    QString path() const { return filePath; }
    // The engine opened the database for reading only (this account could not
    // write it then), this account may write it now, and nothing of the connection
    // is under way or would be lost (no temporary table): reopen() would let it
    // write. Something other than a file under the name counts as writable, so
    // that the open names it.
    bool readOnlyButWritableNow() const;
    // Opens the same file again, as open() did with `key`, in the place of this
    // connection's handle; throws db::Error and keeps the old one when it cannot.
    // Until readOnlyButWritableNow() is asked again, every write refused on the old
    // handle gives that refusal's words (and so those of reopenRefused()).
    void reopen(const QByteArray& key = {});
    void reopenRefused(const QString& why);
    sqlite3* handle() const { return raw; }
    // Statements prepared anew so far (the rest came from the cache).
    int prepareCount() const { return cache->prepares(); }

    // Changes the same as a number read earlier on this connection unless another
    // connection has committed a change to the file meanwhile (this connection's own
    // commits and rollbacks leave it as it is).
    qint64 dataVersion();
    // Makes recorded changes again, in order; throws db::Error.
    void apply(const Changes& changes);

private:
    friend class ChangeRecorder;
    friend class ReadScope;
    Connection(sqlite3* h, const QString& p);
    // Ends the open read scope before a statement that writes.
    void endReadScopeFor(sqlite3_stmt* s);
    sqlite3_stmt* prepare(const QByteArray& sql, const QVariantList& params);
    void note(const QByteArray& sql, sqlite3_stmt* s, const QVariantList& params);
    sqlite3* raw;
    QString filePath;
    int busyMs = 5000;
    std::shared_ptr<StatementCache> cache;
    Changes* recording = nullptr;
    ReadScope* reading = nullptr;
};

// Several reads that belong together in one read transaction. Outside one, every
// read statement takes the file's shared lock, looks for a hot journal and checks
// whether another workstation changed the file, then drops the lock again; inside
// it, the first read does that once and the rest read one state of the file. The
// lock it holds makes other workstations' commits wait, so it never outlives a
// short stretch of reads: it ends at release() or when it goes out of scope, when
// its connection begins a write transaction or runs a statement that writes, and
// before the program waits for the user (a box, a dialog, a file chooser, a
// pause). Inside a write transaction it is nothing: that transaction reads alike.
class ReadScope {
public:
    explicit ReadScope(Connection& c);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    // Ends the read transaction now (again: nothing).
    void release();
    // Ends every open read scope of the program (before a wait for the user).
    static void releaseAll();
    bool open() const { return conn != nullptr; }

private:
    Connection* conn = nullptr;
    ReadScope* outer = nullptr;  // the scope opened before this one, on any connection
};

// Records the changes made on a connection while it lives (one recorder at a time).
class ChangeRecorder {
public:
    explicit ChangeRecorder(Connection& c);
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;
    // What was recorded so far; recording goes on.
    const Changes& changes() const { return recorded; }

private:
    Connection& conn;
    Changes* outer;
    Changes recorded;
};

// A write transaction whose changes never reach the file: its rollback journal is
// kept in memory and changed pages are never spilled into the file before a commit,
// which it never makes. It holds the write lock, so nobody else changes the rows it
// reads, and it rolls back when it goes out of scope, leaving the file as it was,
// whatever happens meanwhile (a crash or a power cut included). For working out
// what a write will do before anything depends on it.
class TrialTransaction {
public:
    explicit TrialTransaction(Connection& c);
    ~TrialTransaction();
    TrialTransaction(const TrialTransaction&) = delete;
    TrialTransaction& operator=(const TrialTransaction&) = delete;

private:
    void restore();
    Connection& conn;
    QString journalMode;
    QVariant cacheSpill;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Rolls back on scope exit unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();
private:
    Connection& conn;
    bool done = false;
};

// A forward-only record set: positioned on the first row when opened.
class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool eof() const { return atEnd; }
    void moveNext();
    int fieldCount() const;
    QString fieldName(int i) const;
    // The column's declared type as the table's definition gives it ("TEXT(50)"),
    // "" for an expression.
    QString declaredType(int i) const;
    int fieldIndex(const QString& name) const;  // -1 when absent, case ignored
    QVariant value(int i) const;
    QVariant value(const QString& name) const;  // throws db::Error for an unknown field
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // Column i as text(value(i)) gives it; when that equals `same` it is `same`
    // itself, sharing its characters, so that the rows of a long read that repeat a
    // value do not each take a copy of it.
    QString text(int i, const QString& same = {}) const;
    // Reads every remaining row; handy for small look-ups and models.
    QList<QVariantList> readAll();

private:
    friend class Connection;
    Recordset(sqlite3_stmt* s, QByteArray text, Connection* c, std::weak_ptr<StatementCache> k);
    void step();
    void release();
    sqlite3_stmt* stmt = nullptr;
    QByteArray sql;
    Connection* conn = nullptr;
    std::weak_ptr<StatementCache> cache;
    bool atEnd = true;
};

// A read-only table model over a query, for the grids; refresh() runs it again.
// It counts the rows and reads the first page when it runs, and the other pages
// when they are shown (a few are kept): a queue of thousands of rows shows at
// once, and no statement stays open between reads, so no lock is held on a file
// that other workstations share.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    QueryModel(ConnectionPtr c, QString sql, QVariantList params = {}, QObject* parent = nullptr);
    // The same, its rows counted by `countSql` (of the same parameters, its one value
    // the number of rows `sql` gives): a count off an index, where counting `sql`
    // itself would work out every column of every row, the order included.
    QueryModel(ConnectionPtr c, QString sql, QVariantList params, QString countSql, QObject* parent);
    // Throws db::Error when the query fails (the model is then empty).
    void refresh();
    int rowCount(const QModelIndex& = {}) const override { return int(count); }
    int columnCount(const QModelIndex& = {}) const override { return names.size(); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    QVariant value(int row, const QString& column) const;
    QStringList columnNames() const { return names; }
    // Rows read since the last refresh.
    qint64 rowsRead() const { return read; }
private:
    static constexpr int PageRows = 256, PagesKept = 8;
    const QVariantList* row(int position) const;
    ConnectionPtr conn;
    QString text;
    QString countText;  // empty: the rows of `text` are counted
    QVariantList args;
    QStringList names;
    qint64 count = 0;
    mutable QList<std::pair<int, QList<QVariantList>>> pages;  // first row, rows; most recent last
    mutable qint64 read = 0;
};

// Text of a value as the old program's field-to-text conversion gave it (null -> "").
QString text(const QVariant& v);

}  // namespace db
