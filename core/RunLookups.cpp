/*
 * Keeps nested runs as a stack linked through `outer`; the static look-ups find the current run at
 * its top, `innermost`, and do not consult the runs below it.
 */
#include "RunLookups.h"

#include "Connections.h"
#include "platform/db/Database.h"

namespace {
RunLookups* innermost = nullptr;

std::optional<QVariantList> ask(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    db::Recordset rs = connection.query(sql, params);
    if (rs.eof()) return std::nullopt;
    QVariantList row;
    for (int i = 0; i < rs.fieldCount(); ++i) row << rs.value(i);
    return row;
}
}  // namespace

RunLookups::RunLookups() : outer(innermost) { innermost = this; }

// Runs must end in reverse order of their start, or `innermost` would point to a destroyed one.
RunLookups::~RunLookups() { innermost = outer; }

void RunLookups::nextRow()
{
    // Ends the old scope first; assignment alone would construct the new one while the old still
    // lived.
    rowReads.reset();
    if (MainConnection) rowReads = std::make_unique<db::ReadScope>(*MainConnection);
}

void RunLookups::rowStarts()
{
    if (innermost) innermost->nextRow();
}

std::optional<QVariantList> RunLookups::firstRow(db::Connection& connection, const QString& sql,
                                                 const QVariantList& params)
{
    if (!innermost) return ask(connection, sql, params);
    // The connection, the statement and each parameter with its type, apart.
    QString key = QString::number(quintptr(&connection)) + QChar(0x1f) + sql;
    for (const QVariant& p : params) key += QChar(0x1f) + QString::number(p.typeId()) + QChar(':') + p.toString();
    const auto it = innermost->kept.constFind(key);
    // A kept nullopt is a hit too, so a code without a row is not asked again.
    if (it != innermost->kept.cend()) return *it;
    const std::optional<QVariantList> row = ask(connection, sql, params);
    innermost->kept.insert(key, row);
    return row;
}

void RunLookups::forget()
{
    // Outer runs are emptied too, else they would give old rows once the inner run ends.
    for (RunLookups* r = innermost; r; r = r->outer) r->kept.clear();
}
