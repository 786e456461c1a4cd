#pragma once
// The report engine's data helpers: counted queries and their grid and list
// bindings, field type classes, copies of record set shapes and rows, the
// reporter's local result table, value and quoting helpers, and the choice of the
// program's printer when the main window loads.
//
// Every helper takes the connection it runs on: the reporter passes its report's
// data connection, a batch window its queue's main connection, so a queue statement
// never reaches a report database.
#include "ClientRecordset.h"
#include "ReportIdentifiers.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QComboBox;
class QTableView;

namespace reports {

// Error numbers the query helpers return negated: a connection that cannot be
// used, and a statement or binding the engine refused.
inline constexpr int ErrConnectionUnusable = 3709;
inline constexpr int ErrEngine = 2147467259;  // 0x80004005

// With a query that is not blank, opens it (with its bound values) on `conn` into a
// new record set in `rs`, whose row count is then known (the counted opening,
// `OpenCounted`, is this one: the record set counts its rows); then makes `rs` the
// grid's data source. 1, or minus the error number (the grid then keeps its
// previous source). Shows nothing.
int BindGridControl(const db::ConnectionPtr& conn, RecordsetPtr& rs, QTableView* grid,
                    const QString& query = QString(), const QVariantList& params = {});
// The same for a combo; a list field that is not blank is the column it shows.
int BindListControl(const db::ConnectionPtr& conn, RecordsetPtr& rs, QComboBox* list,
                    const QString& query = QString(), const QString& listField = QString(),
                    const QVariantList& params = {});
// The model a grid was bound to, or nullptr.
RecordsetModel* BoundModel(QTableView* grid);

// "NUMERIC", "DATE", "TIME", "DATETIME", "STRING", "BOOLEAN", "BINARY" or "UNKNOWN".
QString FieldTypeClass(int adoType);

// DAO field type codes of the local result table.
namespace daoType {
inline constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6,
                     Double = 7, Date = 8, Text = 10, Memo = 12, BigInt = 16, Decimal = 20, Time = 22;
}

struct FieldDefinition {
    QString Name;
    qint16 Type = 0;
    qint32 Size = 0;
    bool AllowZeroLength = true;
};
// One element per field, in field order; readers stop at the first empty name.
using FieldDefinitions = QList<FieldDefinition>;

struct LocalTableRef {
    QString DatabaseFile;
    QString TableName;
};

// The result record set takes the work table's shape; its rows then come from the
// local table, which StreamedCopy fills, so no row is copied from record set to
// record set (`CopyRecordAt`, `CopyAllRecords`).
void CloneRecordsetShape(const ClientRecordset& source, ClientRecordset& target);

// Fills `defs` (grown when shorter) element by element from the fields of `rs`. Whole numbers keep their
// width (16, 32 or 64 bits); a type the local table cannot hold stays 0.
void MapFieldsToAccess(const ClientRecordset& rs, FieldDefinitions& defs);
// Deletes the file (unless keepFile > 0), creates a plain database there and the
// table from the definitions up to the first empty name, with declared types and
// case-blind text. Returns 1; throws db::Error (nothing is created for a bad name
// or a field without type).
int CreateLocalTable(const LocalTableRef& ref, const FieldDefinitions& defs, int keepFile = 0);
// A connection to the local result database (or a print's data file made from it):
// a plain file of this user alone, made anew at every report choice, so nothing in
// it needs the disk's waits or the overwriting of freed pages; its sorts and copies
// go to temporary files, not into memory.
db::ConnectionPtr OpenLocalResult(const QString& file);
// The insert of rows into the local table: the fields of a source (by name) that
// are columns of the table, each value in the form its column holds, bound as a
// parameter (so no text is quoted into the statement: no `QuoteSqlText`).
class LocalInsert {
public:
    // Throws db::Error for a bad table name, or when no field is a column of it.
    LocalInsert(const QStringList& sourceFields, const LocalTableRef& ref, const FieldDefinitions& defs);
    // One row; `valueOf` gives the value of a source field by its index.
    void insert(db::Connection& local, const std::function<QVariant(int field)>& valueOf) const;
private:
    struct Copied { int field; int type; };
    QList<Copied> copied;
    QString sql;
};
// A value as a local column of the DAO type holds it; db::Error for a value the
// column cannot hold.
QVariant LocalValue(const QVariant& v, int daoType);

// The rows of a result, read a stretch at a time.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList fields() const = 0;
    // Hands up to `most` more rows to `take`, in order; false once no row remains.
    virtual bool read(int most, const std::function<void(const db::Recordset&)>& take) = 0;
};
// The rows of one statement, kept open from the first row to the last.
std::unique_ptr<RowSource> StatementRows(db::Recordset rows);

// The rows of a result copied into the local table as they are read, a stretch at
// a time: nothing holds them between the query and the table. This is the
// reporter's `CopyRowsByInsert`.
class StreamedCopy {
public:
    // Throws db::Error as LocalInsert does.
    StreamedCopy(std::unique_ptr<RowSource> source, db::ConnectionPtr local, const LocalTableRef& ref,
                 const FieldDefinitions& defs);
    // Copies up to `most` more rows in one transaction; true while rows remain. A
    // row that fails empties the local table and throws its error.
    bool copy(int most);
    bool finished() const { return done; }
    qint64 copied() const { return count; }
private:
    std::unique_ptr<RowSource> rows;
    db::ConnectionPtr conn;
    QString table;
    LocalInsert into;
    qint64 count = 0;
    bool done = false;
};

QVariant NullToZero(const QVariant& v);
QString NullToEmpty(const QVariant& v);

// A table of the program's own databases (STAFF, TEC, PRINTREC ...).
bool IsProgramTable(const QString& name);
// Throws db::Error with a clear message when `name` is not a plain identifier, or,
// for a work table, is one of the program's own tables.
void CheckTableName(const QString& name, const QString& role, bool workTable);
// Drops the report's work table (or view) on `conn` when it exists, after CheckTableName.
void DropWorkTable(db::Connection& conn, const QString& name);

// The first installed printer whose name, in capitals, holds TEC.PRINTER in
// capitals becomes the program's printer. A failure shows its description
// ("Set Default Printer", critical) and changes nothing.
void SelectTecPrinter(const db::ConnectionPtr& main);

}  // namespace reports
