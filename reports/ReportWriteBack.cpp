/*
 * Carries a report's result back into database tables: one function updates a table from the rows
 * of the result, another deletes the rows picked by position. The report's ini file gives the
 * number and names of the tables, and the map file's _FIELD and _KEY sections tie result fields to
 * a table's columns. Both writers read their maps and turn down a table without a mapped key
 * before they open a transaction. They then build a statement per row from the result's current
 * record, so they move its cursor. A call covers a single table; the caller loops over them.
 */
#include "ReportWriteBack.h"

#include "ReportEngine.h"
#include "ReportFiles.h"
#include "core/Values.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace reports {
namespace {

bool isNumericType(int t)
{
    return t == 2 || t == 3 || t == 4 || t == 5 || t == 14 || (t >= 16 && t <= 21) || t == 128 || t == 131 || t == 139;
}

// A result value as a statement receives it: a number in its own type, a flag as
// 1 or 0, a date as ISO text, anything else as its text without surrounding blanks.
QVariant boundValue(const QVariant& v, int type)
{
    // Null is tested before the type, so a numeric field without a value also becomes an empty
    // string.
    if (v.isNull() || !v.isValid()) return QString();
    if (isNumericType(type)) return v;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight counts as a date without a time: 2024-03-05 00:00 becomes "2024-03-05", while
        // 14:30 that day becomes "2024-03-05 14:30:00".
        if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: return values::FieldText(v).trimmed();
    }
}

// Zero and false are values here; only null and blank text count as empty.
bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Column names mapped for each result field in one section ("" where none).
QStringList mappedColumns(const ClientRecordset& result, const QString& mapFile, const QString& section)
{
    QStringList out;
    for (const FieldInfo& f : result.fields()) {
        const QString column = GetReportIniValue(section, f.name, mapFile);
        // An unmapped field still gets an entry, so index i of the list stays field i of the
        // result, which the callers rely on.
        if (column == QLatin1String("-") || column.isEmpty()) {
            out << QString();
            continue;
        }
        if (!IsPlainIdentifier(column))
            throw db::Error(QStringLiteral("The write-back map names \"%1\" as a column of %2: only a plain "
                                           "column name (letters, digits and _) can be used.")
                                .arg(column, section));
        out << column;
    }
    return out;
}

bool isUserTable(db::Connection& conn, const QString& table)
{
    if (!IsPlainIdentifier(table)) return false;
    // Temporary tables count too, but views do not. The ^ escape makes the underscore literal,
    // because a bare _ in LIKE matches any character.
    const QVariant found = conn.scalar(
        QStringLiteral("SELECT name FROM (SELECT name, type FROM sqlite_master UNION ALL "
                       "SELECT name, type FROM sqlite_temp_master) WHERE type = 'table' "
                       "AND name = ? COLLATE NOCASE AND name NOT LIKE 'sqlite^_%' ESCAPE '^'"),
        {table});
    return !found.isNull();
}

// "col = ?" for each key column of the current row, with its value. A text key
// is compared trimmed, and a blank key matches a blank or null column, so rows
// that the history writers stored with " " or without a value are found.
void keyConditions(const ClientRecordset& result, const QStringList& keys, QStringList& terms, QVariantList& params)
{
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i].isEmpty()) continue;
        const int type = result.field(i).type;
        const QString column = QuoteIdentifier(keys[i]);
        // A numeric key without a value takes the text branch, since a plain = against null would
        // match no row.
        if (isNumericType(type) && !result.value(i).isNull()) {
            terms << column + QStringLiteral(" = ?");
            params << result.value(i);
        } else {
            terms << QStringLiteral("COALESCE(TRIM(%1), '') = ? COLLATE NOCASE").arg(column);
            params << boundValue(result.value(i), type);
        }
    }
}

// Without a mapped key, keyConditions adds no term and the statement's WHERE would be left with no
// condition.
bool anyKey(const QStringList& keys)
{
    for (const QString& k : keys)
        if (!k.isEmpty()) return true;
    return false;
}

}  // namespace

int WriteBackTableCount(const QString& reportIni)
{
    const QString v = GetReportIniValue(QStringLiteral("UPDATE"), QStringLiteral("TOTAL_UPDATE"), reportIni);
    if (v == QLatin1String("-")) return 0;
    const double n = values::Val(v);
    // The fraction is cut off, so 2.7 gives 2; a number below 1 or from a million up gives 0,
    // which callers take as nothing to update.
    return n >= 1 && n < 1e6 ? int(n) : 0;
}

QString WriteBackTableName(const QString& reportIni, int i)
{
    return GetReportIniValue(QStringLiteral("UPDATE"), QStringLiteral("UPDATE_%1").arg(i), reportIni).trimmed();
}

QString NoKeyMessage(const QString& table)
{
    return QStringLiteral("The table %1 was not changed: its key section (%1_KEY) maps no field of the "
                          "result, so no row of it could be told apart.").arg(table);
}

WriteBackOutcome WriteBackTable(db::Connection& conn, ClientRecordset& result, const QString& mapFile,
                                const QString& table)
{
    if (!isUserTable(conn, table)) return WriteBackOutcome::NotATable;
    if (result.recordCount() <= 0) return WriteBackOutcome::NoRows;
    const QStringList assigned = mappedColumns(result, mapFile, table + QStringLiteral("_FIELD"));
    const QStringList keys = mappedColumns(result, mapFile, table + QStringLiteral("_KEY"));
    if (!anyKey(keys)) return WriteBackOutcome::NoKey;

    db::Transaction t(conn);
    result.moveFirst();
    for (int row = 0; row < result.recordCount(); ++row, result.moveNext()) {
        QStringList sets, terms;
        QVariantList params;
        for (int i = 0; i < assigned.size(); ++i) {
            // An empty result value is left out, so clearing a cell does not clear the stored
            // column.
            if (assigned[i].isEmpty() || isEmptyValue(result.value(i))) continue;
            sets << QuoteIdentifier(assigned[i]) + QStringLiteral(" = ?");
            params << boundValue(result.value(i), result.field(i).type);
        }
        // With nothing to assign, the UPDATE would have an empty SET list.
        if (sets.isEmpty()) continue;
        // The key values must be added after the SET values, in the order of the ? marks.
        keyConditions(result, keys, terms, params);
        conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(QuoteIdentifier(table), sets.join(", "), terms.join(" AND ")),
                     params);
    }
    // Reached only when no row's statement threw, so a table's updates are committed together;
    // tables the caller handled earlier stay committed.
    t.commit();
    return WriteBackOutcome::Done;
}

WriteBackOutcome DeleteSelectedRows(db::Connection& conn, ClientRecordset& result, const QString& mapFile,
                                    const QString& table, const QList<int>& selection)
{
    if (result.recordCount() <= 0) return WriteBackOutcome::NoRows;
    if (!IsPlainIdentifier(table))
        throw db::Error(QStringLiteral("The report names \"%1\" as a table to delete from: only a plain table "
                                       "name (letters, digits and _) can be used.").arg(table));
    const QStringList keys = mappedColumns(result, mapFile, table + QStringLiteral("_KEY"));
    if (!anyKey(keys)) return WriteBackOutcome::NoKey;
    db::Transaction t(conn);
    for (int position : selection) {
        // Positions count from 0 and are offsets from the first row, so each one starts there
        // again. No row leaves the result here, so the same selection still fits the next table.
        result.moveFirst();
        if (position != 0) result.move(position);
        QStringList terms;
        QVariantList params;
        keyConditions(result, keys, terms, params);
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuoteIdentifier(table), terms.join(" AND ")),
                     params);
    }
    t.commit();
    return WriteBackOutcome::Done;
}

}  // namespace reports
