#pragma once
// Record sets as the reporter and the batch windows use them: a client-side
// snapshot of a query (or rows added in memory) with named, typed fields and a
// cursor that moves both ways and knows the row count; and an item model that
// shows one in a grid or a combo.
//
// SQLite keeps no field types of its own, so a field's type is the ADO type code
// that its declared column type stands for (FieldTypeFromDeclaration); an
// expression column takes the type of its first value.
#include "platform/db/Database.h"
#include "platform/db/PagedRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace reports {

// ADO data type codes used by the helpers.
namespace adType {
inline constexpr int SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
                     BSTR = 8, Boolean = 11, Decimal = 14, TinyInt = 16, UnsignedTinyInt = 17,
                     UnsignedSmallInt = 18, UnsignedInt = 19, BigInt = 20, UnsignedBigInt = 21,
                     Guid = 72, Binary = 128, Char = 129, WChar = 130, Numeric = 131, DBDate = 133,
                     DBTime = 134, DBTimeStamp = 135, VarChar = 200, LongVarChar = 201,
                     VarWChar = 202, LongVarWChar = 203, VarBinary = 204, LongVarBinary = 205;
}

// The description of a read or move where there is no current row.
QString NoCurrentRecordMessage();

struct FieldInfo {
    QString name;
    int type = 0;         // ADO type code
    int definedSize = 0;  // characters of a text field, bytes of the others
};

// The ADO type and defined size that a declared column type stands for
// ("INTEGER" 3, "REAL" 5, "DATE" 7, "DATETIME" 135, "TEXT(50)" 202 of 50,
// "BOOLEAN" 11, "LONGTEXT" 203 ...). An empty declaration gives type 0.
FieldInfo FieldTypeFromDeclaration(const QString& declaredType);

class ClientRecordset : public QObject {
    Q_OBJECT
public:
    ClientRecordset() = default;

    // Shape of an in-memory record set, before open().
    void appendField(const QString& name, int type, int definedSize);
    // Opens with no source: an empty, updatable record set of the appended fields.
    void open();
    // Opens `sql` on `conn` as a static, read-only snapshot positioned on its first
    // row. Throws db::Error when the engine refuses the query.
    void open(const db::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
    // Opens a table of `conn` whose rows stay in the table: they are read a page at
    // a time as they are asked for, and changes, removals and sorts are made on the
    // table. `store` writes a changed value into the row of a rowid (false: it
    // refused and has said why).
    using Store = std::function<bool(qint64 rowId, int field, const QVariant& value)>;
    void openTable(const db::ConnectionPtr& conn, const QString& table, Store store);
    bool isPaged() const { return bool(paged); }
    // The rowid of the row at a 0-based position of a table opened with openTable.
    qint64 rowIdAt(int row) const;
    // " ORDER BY ..." of the rows as shown, for statements on a table opened with openTable.
    QString orderClause() const;
    // Rows were added at the end of a table opened with openTable: bound models show them.
    void tableGrew();
    // Rows read from the table so far (openTable).
    qint64 rowsRead() const { return paged ? paged->rowsRead() : 0; }
    bool isOpen() const { return opened; }
    bool isReadOnly() const { return readOnly; }

    int fieldCount() const { return int(fieldList.size()); }
    const QList<FieldInfo>& fields() const { return fieldList; }
    const FieldInfo& field(int i) const { return fieldList.at(i); }
    int fieldIndex(const QString& name) const;  // -1 when absent; case ignored

    int recordCount() const { return paged ? int(paged->count()) : int(data.size()); }
    bool bof() const { return pos < 0 || recordCount() == 0; }
    bool eof() const { return pos >= recordCount() || recordCount() == 0; }
    int absolutePosition() const { return pos; }  // 0-based
    void moveFirst();
    void moveNext();
    void move(int rows);  // from the current row; throws past either end

    // Values of the current row; db::Error at BOF/EOF or for an unknown field.
    QVariant value(int i) const;
    // The value of a field in the row at a 0-based position, for models.
    QVariant valueAt(int row, int i) const;
    // Every row of a record set held in memory.
    const QList<QVariantList>& rows() const { return data; }

    // Adds an empty row and makes it current; setValue() fills it.
    void addNew();
    void setValue(int i, const QVariant& v);
    void setValueAt(int row, int i, const QVariant& v);
    // Removes the row at a 0-based position; the row after it (or the new last)
    // becomes current.
    void removeRow(int row);
    // Orders the rows ascending by one field (nulls first, numbers by value, text
    // without regard to case); equal rows keep their order. The first row becomes
    // current.
    // A table opened with openTable is written anew in that order, so that the
    // insertion order is the order shown; its rows get new rowids.
    void sortByField(int field);
    // Ends the statement that reads the pages of a table opened with openTable: the
    // engine empties or drops no table while one of the connection's statements
    // reads it.
    void stopReading();
    // Runs the query again (a snapshot of a query) or goes back to the first row
    // (an in-memory record set); bound models show the rows afresh.
    void requery();

signals:
    void reset();
    void appended(int first, int last);
    void valueChanged(int row, int column);

private:
    void requireOpen() const;
    void requireRow() const;
    void requireUpdatable() const;
    void load();
    void sortTable(const QString& column);

    QList<FieldInfo> fieldList;
    QList<QVariantList> data;
    int pos = -1;
    bool opened = false;
    bool readOnly = false;
    db::ConnectionPtr source;
    QString query;
    QVariantList args;
    static constexpr const char* SortedSuffix = "__sorted";
    std::shared_ptr<db::PagedRows> paged;
    Store store;
    QString table;
};

using RecordsetPtr = std::shared_ptr<ClientRecordset>;

// A grid's or a combo's data source: one column per field, the field name as
// heading (a caption may be set in its place), cells locked until unlocked.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The field name of a column, whatever heading it shows.
    static constexpr int FieldNameRole = Qt::UserRole + 1;

    explicit RecordsetModel(RecordsetPtr rs, QObject* parent = nullptr);
    RecordsetPtr recordset() const { return rs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString fieldName(int column) const;
    int columnOf(const QString& fieldName) const;  // -1 when absent
    void setColumnLocked(int column, bool locked);
    bool isColumnLocked(int column) const { return !unlocked.contains(column); }

private:
    RecordsetPtr rs;
    QSet<int> unlocked;
    QHash<int, QString> captions;
};

}  // namespace reports
