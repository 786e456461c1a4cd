#include "Sheet.h"
#include "SheetWire.h"

#include <QLocale>

namespace sheet {

QString cellText(const QVariant& cell)
{
    if (cell.isNull() || !cell.isValid()) return QString("");
    switch (cell.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(cell.toLongLong());
    case QMetaType::Double: {
        const double d = cell.toDouble();
        QString s = QString::number(d, 'g', 15);
        if (s.contains(QLatin1Char('e'))) s = QString::number(d, 'f', QLocale::FloatingPointShortest);
        return s;
    }
    default:
        return cell.toString();
    }
}

QString countText(const QVariant& cell)
{
    // A whole number, what a count cell almost always holds, is its own digits.
    if (cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Int) {
        const qint64 n = cell.toLongLong();
        return n > 0 ? QString::number(n) : QStringLiteral("0");
    }
    const QString t = QStringLiteral("0") + cellText(cell);
    QString number;
    bool point = false;
    for (const QChar ch : t) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r') ||
            ch == QLatin1Char('\n'))
            continue;
        if (ch.isDigit() && ch.unicode() < 128) number += ch;
        else if (ch == QLatin1Char('.') && !point) { point = true; number += ch; }
        else break;
    }
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? number : number.left(dot);
    QString fraction = dot < 0 ? QString() : number.mid(dot + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

bool flagTicked(const QVariant& cell)
{
    return cell.isNull() || !cell.isValid() || cellText(cell) == QLatin1String("1");
}

Table::Table(QString sheetName, QStringList cols, QList<QVariantList> rows)
    : name(std::move(sheetName)), columns(std::move(cols))
{
    starts.reserve(rows.size() * columns.size());
    for (const QVariantList& row : rows)
        for (qsizetype c = 0; c < columns.size(); ++c) {
            starts << quint32(cells.size());
            wire::appendCell(cells, row.value(c));
        }
    indexColumns();
}

Table::Table(QString sheetName, QStringList cols, QByteArray cellBytes, QList<quint32> cellStarts)
    : name(std::move(sheetName)), columns(std::move(cols)), cells(std::move(cellBytes)), starts(std::move(cellStarts))
{
    indexColumns();
}

namespace {
// A column's name as it is looked up: blanks around it and case ignored.
QString columnKey(const QString& name) { return name.trimmed().toCaseFolded(); }
}  // namespace

void Table::indexColumns()
{
    // A run asks for its columns by name on every row. The index is made once, in
    // one pass over the names, each to the first column it matches: a sheet of many
    // names costs what its names cost, never their number squared.
    byName.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columnKey(columns[i]);
        if (!byName.contains(key)) byName.insert(key, i);
    }
    // A run asks for the same few columns on every row, mostly spelt as the header
    // spells them: such a name is found as it is, without being trimmed and folded.
    byHeader.reserve(columns.size());
    for (const QString& c : std::as_const(columns))
        if (!byHeader.contains(c)) byHeader.insert(c, byName.value(columnKey(c)));
}

int Table::columnIndex(const QString& n) const
{
    if (const auto it = byHeader.constFind(n); it != byHeader.cend()) return *it;
    return byName.value(columnKey(n), -1);
}

QVariant Table::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return QVariant();
    return wire::cellAt(cells, starts[qsizetype(row) * columns.size() + column]);
}

QVariant Table::value(int row, const QString& column) const
{
    const int i = columnIndex(column);
    if (i < 0) throw Error(QStringLiteral("The sheet \"%1\" has no column named \"%2\".").arg(name, column));
    return value(row, i);
}

CellKind Table::kind(int row, int column) const
{
    if (row < 0 || column < 0) return CellKind::Value;
    return kinds.value((quint64(quint32(row)) << 32) | quint32(column), CellKind::Value);
}

void Table::setKind(int row, int column, CellKind k)
{
    if (row < 0 || column < 0) return;
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
    if (k == CellKind::Value) kinds.remove(key);
    else kinds.insert(key, k);
}

QString kindWords(CellKind kind)
{
    switch (kind) {
    case CellKind::Date: return QStringLiteral("a date");
    case CellKind::Time: return QStringLiteral("a time");
    case CellKind::DateTime: return QStringLiteral("a date and time");
    case CellKind::Boolean: return QStringLiteral("a TRUE/FALSE value");
    case CellKind::Formula: return QStringLiteral("a formula");
    case CellKind::Error: return QStringLiteral("an error value");
    case CellKind::Value: break;
    }
    return QStringLiteral("a value");
}

QString Table::text(int row, int column) const { return cellText(value(row, column)); }
QString Table::text(int row, const QString& column) const { return cellText(value(row, column)); }

void Table::requireColumns(const QStringList& names) const
{
    for (const QString& n : names)
        if (!hasColumn(n)) throw Error(QStringLiteral("The sheet \"%1\" has no column named \"%2\".").arg(name, n));
}

void Table::requireRows() const
{
    if (isEmpty()) throw Error(QStringLiteral("The sheet \"%1\" has no data rows below its header.").arg(name));
}

}  // namespace sheet
