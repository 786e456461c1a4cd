/*
 * Runs a query or opens a table, holds the result as typed fields under a cursor, and shows it in
 * Qt views. Rows live in one of two places: `data` for snapshots and rows added in memory, `paged`
 * for rows that stay in a table, and the methods branch on which is in use. Memory rows pass
 * through typedValue() when stored and paged rows when read, so both give the same types. An open
 * call comes first, because cursor moves and changes throw on a closed record set. Row changes end
 * in reset, appended or valueChanged, which RecordsetModel passes on to its views.
 */
#include "ClientRecordset.h"

#include "ReportIdentifiers.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace reports {
namespace {

// Filled during static initialisation by a function that only builds a string from a literal, so
// no other global has to be ready first.
const QString NoCurrentRow = NoCurrentRecordMessage();

// Compared with a word already turned to upper case, so a `name` has to be written in capitals to
// be found.
struct TypeName {
    const char* name;
    int type;
    int size;  // 0: the declared length, or 255 for a text without one
};

// Declared types as the program's schemas and the report definitions write them,
// with the Jet names beside SQLite's.
constexpr TypeName DeclaredTypes[] = {
    {"BOOLEAN", adType::Boolean, 2}, {"BOOL", adType::Boolean, 2}, {"BIT", adType::Boolean, 2},
    {"YESNO", adType::Boolean, 2}, {"LOGICAL", adType::Boolean, 2},
    {"TINYINT", adType::UnsignedTinyInt, 1}, {"BYTE", adType::UnsignedTinyInt, 1},
    {"SMALLINT", adType::SmallInt, 2}, {"SHORT", adType::SmallInt, 2}, {"INT2", adType::SmallInt, 2},
    {"INTEGER", adType::Integer, 4}, {"INT", adType::Integer, 4}, {"LONG", adType::Integer, 4},
    {"INT4", adType::Integer, 4}, {"COUNTER", adType::Integer, 4},
    {"BIGINT", adType::BigInt, 8}, {"INT8", adType::BigInt, 8},
    {"SINGLE", adType::Single, 4}, {"FLOAT4", adType::Single, 4},
    {"REAL", adType::Double, 8}, {"DOUBLE", adType::Double, 8}, {"FLOAT", adType::Double, 8},
    {"FLOAT8", adType::Double, 8},
    {"CURRENCY", adType::Currency, 8}, {"MONEY", adType::Currency, 8},
    {"DECIMAL", adType::Decimal, 16}, {"NUMERIC", adType::Numeric, 19},
    {"DATE", adType::Date, 8}, {"DATETIME", adType::DBTimeStamp, 16}, {"TIMESTAMP", adType::DBTimeStamp, 16},
    {"TIME", adType::DBTime, 6},
    {"CHAR", adType::Char, 0}, {"CHARACTER", adType::Char, 0},
    {"TEXT", adType::VarWChar, 0}, {"VARCHAR", adType::VarWChar, 0}, {"NVARCHAR", adType::VarWChar, 0},
    {"NCHAR", adType::VarWChar, 0}, {"STRING", adType::VarWChar, 0},
    {"MEMO", adType::LongVarWChar, 1073741823}, {"LONGTEXT", adType::LongVarWChar, 1073741823},
    {"NOTE", adType::LongVarWChar, 1073741823}, {"CLOB", adType::LongVarWChar, 1073741823},
    {"NTEXT", adType::LongVarWChar, 1073741823}, {"LONGCHAR", adType::LongVarWChar, 1073741823},
    {"BINARY", adType::Binary, 0}, {"VARBINARY", adType::VarBinary, 0},
    {"BLOB", adType::LongVarBinary, 1073741823}, {"LONGBINARY", adType::LongVarBinary, 1073741823},
    {"IMAGE", adType::LongVarBinary, 1073741823}, {"OLEOBJECT", adType::LongVarBinary, 1073741823},
    {"GUID", adType::Guid, 16},
};

// An ISO-8601 date or date and time ("2026-03-02", "2026-03-02 09:30:00").
QDateTime isoDateTime(const QString& text, bool* dateOnly)
{
    // Ten characters are taken as a date alone: "2026-03-02" becomes midnight of that day. A day
    // that does not parse gives an invalid QDateTime, which typedValue() tests for.
    const QString t = text.trimmed();
    *dateOnly = t.size() == 10;
    // Stored dates carry no zone: they are read as they stand, never through the
    // local time zone (which would look the zone's rules up for every value).
    const QDate day = QDate::fromString(t.left(10), Qt::ISODate);
    if (*dateOnly) return QDateTime(day, QTime(0, 0), Qt::UTC);
    // The size is tested before index 10 is read. Eleven characters would be a date and a
    // separator with no time text behind them.
    if (!day.isValid() || t.size() < 12 || (t[10] != ' ' && t[10] != 'T')) return {};
    const QTime time = QTime::fromString(t.mid(11), Qt::ISODate);
    if (!time.isValid()) return {};
    return QDateTime(day, time, Qt::UTC);
}

// A stored value as a field of `type` gives it; a value that does not fit the
// type is kept as it was stored.
QVariant typedValue(const QVariant& v, int type)
{
    // Nulls leave before the switch, so a null in a Boolean field stays null and does not become
    // false.
    if (v.isNull()) return v;
    const bool text = v.typeId() == QMetaType::QString;
    switch (type) {
    case adType::Boolean:
        // Any number but 0 is true, so 1 and -1 both count. Text in a Boolean field is kept as
        // text.
        if (!text) return v.toDouble() != 0;
        return v;
    case adType::Date: case adType::DBDate: case adType::DBTimeStamp: {
        if (!text) return v;
        bool dateOnly = false;
        const QDateTime dt = isoDateTime(v.toString(), &dateOnly);
        if (!dt.isValid()) return v;
        // The field type decides what a bare date becomes: "2026-03-02" gives a QDate in a DATE
        // column but a QDateTime at 00:00 in a DATETIME column. A DATE value stored with a time
        // keeps that time.
        if (dateOnly && type != adType::DBTimeStamp) return dt.date();
        return dt;
    }
    case adType::DBTime: {
        // A value that is not text gets an invalid QTime here, and the next line then returns it
        // as it was stored.
        const QTime t = text ? QTime::fromString(v.toString().trimmed(), Qt::ISODate) : QTime();
        return t.isValid() ? QVariant(t) : v;
    }
    default:
        return v;
    }
}

// The first value that is not null decides for the whole column: 1 followed by 2.5 makes it
// BigInt. A column without rows, or with nulls alone, counts as text of 255.
FieldInfo typeOfValues(const QString& name, const QList<QVariantList>& rows, int column)
{
    for (const QVariantList& r : rows) {
        const QVariant& v = r.at(column);
        if (v.isNull()) continue;
        switch (v.typeId()) {
        case QMetaType::LongLong: return {name, adType::BigInt, 8};
        case QMetaType::Double: return {name, adType::Double, 8};
        case QMetaType::QByteArray: return {name, adType::LongVarBinary, 1073741823};
        default: return {name, adType::VarWChar, 255};
        }
    }
    return {name, adType::VarWChar, 255};
}

}  // namespace

QString NoCurrentRecordMessage()
{
    return QStringLiteral(
        "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
}

FieldInfo FieldTypeFromDeclaration(const QString& declaredType)
{
    // Group 1 is the leading word and group 2 the first number in the parentheses: "VARCHAR(50)"
    // gives VARCHAR and 50, "DECIMAL(10,2)" gives DECIMAL and 10. Further words may stand between,
    // as in "DOUBLE PRECISION". An empty declaration does not match and leaves type 0.
    static const QRegularExpression shape(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)[^(]*(?:\\(\\s*(\\d+)[^)]*\\))?"));
    const QRegularExpressionMatch m = shape.match(declaredType);
    if (!m.hasMatch()) return {};
    const QString word = m.captured(1).toUpper();
    const int length = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    for (const TypeName& t : DeclaredTypes) {
        // A size fixed in the table wins over a declared length: "INTEGER(10)" stays 4, "TEXT(50)"
        // takes 50 and plain "TEXT" takes 255.
        if (word == QLatin1String(t.name))
            return {QString(), t.type, t.size ? t.size : (length > 0 ? length : 255)};
    }
    // Any other name: the column affinity SQLite gives it.
    const QString all = declaredType.toUpper();
    // The order of these tests matters, as a name may contain more than one of the fragments:
    // "FLOATING POINT" holds both INT and FLOA, and comes out as BigInt because INT is tested
    // first.
    if (all.contains("INT")) return {QString(), adType::BigInt, 8};
    if (all.contains("CHAR") || all.contains("CLOB") || all.contains("TEXT"))
        return {QString(), adType::VarWChar, length > 0 ? length : 255};
    if (all.contains("BLOB")) return {QString(), adType::LongVarBinary, 1073741823};
    if (all.contains("REAL") || all.contains("FLOA") || all.contains("DOUB")) return {QString(), adType::Double, 8};
    return {QString(), adType::Numeric, 19};
}

void ClientRecordset::appendField(const QString& name, int type, int definedSize)
{
    // addNew() makes each row as long as fieldList, so the list must not grow once rows can exist.
    if (opened) throw db::Error(QStringLiteral("Operation is not allowed when the object is open."));
    fieldList.append({name, type, definedSize});
}

void ClientRecordset::open()
{
    if (opened) throw db::Error(QStringLiteral("Operation is not allowed when the object is open."));
    opened = true;
    readOnly = false;
    // Only the rows and the cursor start afresh; the fields appended before this call are the
    // shape and stay.
    data.clear();
    pos = -1;
    emit reset();
}

void ClientRecordset::open(const db::ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    if (opened) throw db::Error(QStringLiteral("Operation is not allowed when the object is open."));
    if (!conn) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    source = conn;
    query = sql;
    args = params;
    readOnly = true;
    // `opened` is set after load() has returned, so a query that throws leaves the record set
    // closed and open() can be tried again.
    load();
    opened = true;
    emit reset();
}

// Serves both open() and requery(). It works on local copies and assigns the members at the end,
// so an exception from the query or the reading leaves the earlier snapshot and cursor as they
// were.
void ClientRecordset::load()
{
    db::Recordset r = source->query(query, args);
    QList<FieldInfo> shape;
    QStringList declared;
    for (int i = 0; i < r.fieldCount(); ++i) {
        shape.append({r.fieldName(i), 0, 0});
        declared << r.declaredType(i);
    }
    // All rows are read before the fields are typed, because a column without a declared type is
    // typed from its values.
    QList<QVariantList> rowsRead = r.readAll();
    for (int i = 0; i < shape.size(); ++i) {
        FieldInfo typed = declared[i].trimmed().isEmpty() ? typeOfValues(shape[i].name, rowsRead, i)
                                                          : FieldTypeFromDeclaration(declared[i]);
        // FieldTypeFromDeclaration() leaves the name empty, so the column's own name is put back.
        typed.name = shape[i].name;
        shape[i] = typed;
    }
    for (QVariantList& row : rowsRead)
        for (int i = 0; i < shape.size(); ++i) row[i] = typedValue(row[i], shape[i].type);
    fieldList = shape;
    data = rowsRead;
    pos = data.isEmpty() ? -1 : 0;
}

void ClientRecordset::openTable(const db::ConnectionPtr& conn, const QString& name, Store writer)
{
    if (opened) throw db::Error(QStringLiteral("Operation is not allowed when the object is open."));
    if (!conn) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    paged = std::make_shared<db::PagedRows>(conn, name);
    source = conn;
    table = name;
    store = std::move(writer);
    fieldList.clear();
    for (int i = 0; i < paged->columns().size(); ++i) {
        // No values are sampled here as load() does: a column without a declared type keeps type
        // 0, and typedValue() then passes its values through as stored.
        FieldInfo f = FieldTypeFromDeclaration(paged->declaredTypes().at(i));
        f.name = paged->columns().at(i);
        fieldList.append(f);
    }
    readOnly = false;
    opened = true;
    pos = recordCount() > 0 ? 0 : -1;
    emit reset();
}

qint64 ClientRecordset::rowIdAt(int row) const
{
    requireOpen();
    // Rows held in memory have no rowid to give.
    if (!paged) throw db::Error(NoCurrentRow);
    return paged->rowId(row);
}

void ClientRecordset::tableGrew()
{
    if (!paged) return;
    // The old count must be taken before paged->appended(), as the signal names the new rows by
    // position: 10 rows grown to 15 emit appended(10, 14).
    const int before = recordCount();
    paged->appended();
    const int after = recordCount();
    // An empty table had no current row, so its first new row becomes current. A cursor already on
    // a row stays there.
    if (pos < 0 && after > 0) pos = 0;
    if (after > before) emit appended(before, after - 1);
}

QString ClientRecordset::orderClause() const { return paged ? paged->orderClause() : QString(); }

// Checks neither the open state nor the range, so callers must pass a row and a field that exist.
// Rows in `data` were typed when stored; a paged row is typed at each read.
QVariant ClientRecordset::valueAt(int row, int i) const
{
    if (!paged) return data.at(row).at(i);
    return typedValue(paged->row(row).at(i), fieldList.at(i).type);
}

int ClientRecordset::fieldIndex(const QString& name) const
{
    // Where two fields share a name, the first one is found.
    for (int i = 0; i < fieldList.size(); ++i)
        if (fieldList[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ClientRecordset::requireOpen() const
{
    if (!opened) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
}

void ClientRecordset::requireRow() const
{
    requireOpen();
    if (bof() || eof()) throw db::Error(NoCurrentRow);
}

void ClientRecordset::requireUpdatable() const
{
    requireOpen();
    if (readOnly)
        throw db::Error(QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype."));
}

void ClientRecordset::moveFirst()
{
    requireOpen();
    pos = recordCount() == 0 ? -1 : 0;
}

void ClientRecordset::moveNext()
{
    requireRow();
    // May step one past the last row, which is how a loop reaches eof(): with 3 rows the position
    // goes from 2 to 3. A further call then throws in requireRow().
    ++pos;
}

void ClientRecordset::move(int rows)
{
    requireRow();
    const int target = pos + rows;
    // Tested before `pos` changes, so a failed move leaves the cursor in place: with 5 rows and
    // the cursor at 3, move(2) throws and it stays at 3. Unlike moveNext(), this cannot end on
    // EOF.
    if (target < 0 || target >= recordCount()) throw db::Error(NoCurrentRow);
    pos = target;
}

QVariant ClientRecordset::value(int i) const
{
    requireRow();
    if (i < 0 || i >= fieldList.size())
        throw db::Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return valueAt(pos, i);
}

void ClientRecordset::addNew()
{
    requireUpdatable();
    if (paged) throw db::Error(QStringLiteral("Operation is not allowed in this context."));
    // Makes one null value per field, so setValue() can then address them all by index.
    data.append(QVariantList(fieldList.size()));
    pos = int(data.size()) - 1;
    emit reset();
}

void ClientRecordset::setValue(int i, const QVariant& v)
{
    requireRow();
    setValueAt(pos, i, v);
}

void ClientRecordset::setValueAt(int row, int i, const QVariant& v)
{
    requireUpdatable();
    if (row < 0 || row >= recordCount() || i < 0 || i >= fieldList.size()) throw db::Error(NoCurrentRow);
    if (paged) {
        // Without a writer, or when it refuses, no signal goes out and bound views are not told of
        // a change.
        if (!store || !store(paged->rowId(row), i, v)) return;
        paged->forget();
    } else {
        // Typed on the way in as load() does it, so "2026-03-02" typed into a DATE field is held
        // as a QDate.
        data[row][i] = typedValue(v, fieldList[i].type);
    }
    emit valueChanged(row, i);
}

void ClientRecordset::removeRow(int row)
{
    requireUpdatable();
    if (row < 0 || row >= recordCount()) throw db::Error(NoCurrentRow);
    if (paged) {
        // The position is turned into a rowid first, as the DELETE goes by rowid; forget() then
        // ends the reading of the table before the row is removed.
        const qint64 id = paged->rowId(row);
        paged->forget();
        source->execute(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(table), {id});
    } else {
        data.removeAt(row);
    }
    // The next row has moved into the freed position: removing row 2 of 5 leaves the cursor at 2,
    // while removing row 4, the last, gives qMin(4, 3) = 3.
    pos = recordCount() == 0 ? -1 : qMin(row, recordCount() - 1);
    emit reset();
}

void ClientRecordset::sortByField(int field)
{
    requireOpen();
    if (field < 0 || field >= fieldList.size())
        throw db::Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (paged) {
        sortTable(fieldList[field].name);
        pos = recordCount() == 0 ? -1 : 0;
        emit reset();
        return;
    }
    auto less = [field](const QVariantList& a, const QVariantList& b) {
        const QVariant& x = a.at(field);
        const QVariant& y = b.at(field);
        // A null sorts before a value, and of two nulls neither is less, so they count as equal.
        if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
        const bool xs = x.typeId() == QMetaType::QString, ys = y.typeId() == QMetaType::QString;
        // Text on either side makes this a text comparison, in which "apple" and "Apple" are equal
        // and keep their order.
        if (xs || ys) return x.toString().compare(y.toString(), Qt::CaseInsensitive) < 0;
        // Numbers compare by value, 9 before 10. A pair that QVariant cannot order gives
        // Unordered, which counts as not less.
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    std::stable_sort(data.begin(), data.end(), less);
    pos = data.isEmpty() ? -1 : 0;
    emit reset();
}

void ClientRecordset::sortTable(const QString& column)
{
    // The rows are sorted once and written anew in that order, into a table of the
    // same columns that then takes the table's name: the grid's pages, wherever it
    // jumps, and a print read them in the table's own order, one page after the
    // next, instead of sorting the whole result again or reading it off an index
    // in random order. The rows' order before the sort breaks the ties, as a
    // stable sort keeps them. The engine's sort spills to files (the local result
    // keeps its temporary store in files), so a result of any size sorts in
    // bounded memory. A sort that fails leaves the table and its order as they were.
    const QString made = source->scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                                        {table})
                             .toString();
    // From the first parenthesis on, the stored statement is the column list: CREATE TABLE R (A
    // TEXT, B INT) leaves (A TEXT, B INT) for the new table. If the table is not found the text is
    // empty and the index is -1.
    const qsizetype columns = made.indexOf('(');
    if (columns < 0) throw db::Error(QStringLiteral("The local result table \"%1\" cannot be sorted.").arg(table));
    const QString sorted = QuoteIdentifier(table + SortedSuffix);
    const QString name = QuoteIdentifier(table);
    stopReading();
    db::Transaction t(*source);
    // A table left under this name would make the CREATE TABLE fail.
    source->execute(QStringLiteral("DROP TABLE IF EXISTS ") + sorted);
    source->execute(QStringLiteral("CREATE TABLE ") + sorted + ' ' + made.mid(columns));
    // The new table has the same columns in the same order, so SELECT * fits it. SQLite puts nulls
    // first when ascending, as the sort in memory does; how text compares depends on the collation
    // in the column's definition.
    source->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY %3, rowid")
                        .arg(sorted, name, QuoteIdentifier(column)));
    source->execute(QStringLiteral("DROP TABLE ") + name);
    // The rename has to follow the DROP, since the name is free only then.
    source->execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sorted, name));
    t.commit();
    // Rows and rowids read before the sort no longer match the table, so reading starts over.
    stopReading();
}

void ClientRecordset::stopReading()
{
    if (paged) paged->forget();
}

void ClientRecordset::requery()
{
    requireOpen();
    // `paged` has to be tested first, because openTable() sets `source` too but no query. Rows
    // added in memory have no source and stay as they are.
    if (paged) paged->forget();
    else if (source) load();
    pos = recordCount() == 0 ? -1 : 0;
    emit reset();
}

RecordsetModel::RecordsetModel(RecordsetPtr r, QObject* parent) : QAbstractTableModel(parent), rs(std::move(r))
{
    // A null record set is allowed: the model then has no rows and no columns.
    if (!rs) return;
    connect(rs.get(), &ClientRecordset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(rs.get(), &ClientRecordset::appended, this, [this](int first, int last) {
        // Both positions are inclusive in the signal and in beginInsertRows(), so they pass
        // through unchanged.
        beginInsertRows(QModelIndex(), first, last);
        endInsertRows();
    });
    connect(rs.get(), &ClientRecordset::valueChanged, this, [this](int row, int column) {
        emit dataChanged(index(row, column), index(row, column));
    });
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent gives 0.
    return parent.isValid() || !rs ? 0 : rs->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rs ? 0 : rs->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariant v = rs->valueAt(index.row(), index.column());
    // Only the displayed text is formatted; EditRole gets the value itself, so an editor works on
    // a date and not on its text.
    if (role == Qt::DisplayRole) {
        // Dates show month first, as the reporter asks them to be typed.
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            // Midnight is taken to mean no time: 2026-03-02 00:00 shows as 03/02/2026, while 09:30
            // shows as 03/02/2026 09:30:00.
            return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("MM/dd/yyyy"))
                                            : dt.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        }
    }
    return v;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount()) return {};
    if (role == FieldNameRole) return fieldName(section);
    // A caption replaces only the displayed heading; FieldNameRole still gives the field's name.
    if (role == Qt::DisplayRole) return captions.value(section, fieldName(section));
    return {};
}

bool RecordsetModel::setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role)
{
    if (o != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= columnCount()) return false;
    // Captions are kept by column number and outlast a reset of the record set.
    captions[section] = value.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Columns start out locked, as `unlocked` is empty, so nothing can be edited until
    // setColumnLocked(column, false). A query snapshot is read-only and stays uneditable even
    // then.
    if (index.isValid() && !isColumnLocked(index.column()) && rs && !rs->isReadOnly()) f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // No dataChanged here: setValueAt() emits valueChanged, which the constructor's connection
    // turns into it.
    rs->setValueAt(index.row(), index.column(), value);
    return true;
}

QString RecordsetModel::fieldName(int column) const
{
    return rs && column >= 0 && column < rs->fieldCount() ? rs->field(column).name : QString();
}

int RecordsetModel::columnOf(const QString& name) const { return rs ? rs->fieldIndex(name) : -1; }

void RecordsetModel::setColumnLocked(int column, bool locked)
{
    if (locked) unlocked.remove(column);
    else unlocked.insert(column);
    // Reporting the whole column as changed makes views look at its cells again. Without rows
    // there would be no valid index to report.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

}  // namespace reports
