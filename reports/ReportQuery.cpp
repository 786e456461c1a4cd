#include "ReportQuery.h"

#include "core/Values.h"

#include <QStringList>

namespace reports {
namespace {

// The condition as the statement writes it.
QString sqlCondition(const QString& cond)
{
    const QString c = cond.trimmed().toUpper();
    if (c == QLatin1String("=>")) return QStringLiteral(">=");
    if (c == QLatin1String("=<")) return QStringLiteral("<=");
    return c;
}

QVariant numberParameter(const QString& v)
{
    bool whole = false;
    const qlonglong n = v.toLongLong(&whole);
    return whole ? QVariant(n) : QVariant(values::Val(v));
}

}  // namespace

const FieldDefinition* FindFieldDefinition(const FieldDefinitions& defs, const QString& key)
{
    const QString k = key.trimmed();
    for (const FieldDefinition& d : defs) {
        if (d.Name.isEmpty()) break;
        if (d.Name.trimmed().compare(k, Qt::CaseInsensitive) == 0) return &d;
    }
    return nullptr;
}

KeyClass KeyClassOf(const FieldDefinition& def)
{
    switch (def.Type) {
    case daoType::Byte: case daoType::Integer: case daoType::Long: case daoType::BigInt:
    case daoType::Currency: case daoType::Single: case daoType::Double: case daoType::Decimal:
    case 14:
        return KeyClass::Number;
    case daoType::Date: case 133: case 134: case 135:
        return KeyClass::Date;
    default:
        return KeyClass::Text;
    }
}

QDate ReadCriteriaDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"M/d/yyyy", "MM/dd/yyyy", "M-d-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return {};
}

bool IsAcceptedCondition(const QString& cond)
{
    static const QStringList accepted{"=", ">=", "<>", "<=", ">", "<", "LIKE", "=>", "=<"};
    return accepted.contains(cond.trimmed().toUpper());
}

bool IsGiven(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("-");
}

FilterClauses BuildFilterClauses(const CriteriaRows& rows, const FieldDefinitions& defs)
{
    FilterClauses out;
    QStringList terms;
    for (int n = 1; n <= 10; ++n) {
        const CriteriaTags& r = rows[n - 1];
        if (!IsGiven(r.key) || !IsGiven(r.cond)) continue;
        const FieldDefinition* def = FindFieldDefinition(defs, r.key);
        if (!def || !IsAcceptedCondition(r.cond)) continue;
        const KeyClass cls = KeyClassOf(*def);
        const QString column = QuoteIdentifier(def->Name.trimmed());
        const QString cond = sqlCondition(r.cond);
        const QString v = r.value.trimmed();
        if (cond == QLatin1String("LIKE")) {
            terms << column + QStringLiteral(" LIKE ?");
            out.params << QVariant(QLatin1Char('%') + v + QLatin1Char('%'));
            continue;
        }
        switch (cls) {
        case KeyClass::Number:
            if (v.isEmpty()) continue;  // a blank number value asks for nothing
            if (!values::IsNumeric(v)) {
                if (!out.numberRow) out.numberRow = n;
                continue;
            }
            terms << column + ' ' + cond + QStringLiteral(" ?");
            out.params << numberParameter(v);
            break;
        case KeyClass::Date: {
            const QDate d = ReadCriteriaDate(v);
            if (!d.isValid()) {
                if (!out.dateRow) out.dateRow = n;
                continue;
            }
            // A stored date is its day's ISO text, perhaps followed by a time of day:
            // the row's day is compared as a range of that text (from the day up to,
            // not including, the next), which an index on the column can serve.
            const QVariant day(d.toString(Qt::ISODate)), next(d.addDays(1).toString(Qt::ISODate));
            if (cond == QLatin1String("=")) {
                terms << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
                out.params << day << next;
            } else if (cond == QLatin1String("<>")) {
                terms << QStringLiteral("(%1 < ? OR %1 >= ?)").arg(column);
                out.params << day << next;
            } else {
                const bool fromNext = cond == QLatin1String(">") || cond == QLatin1String("<=");
                const QString op = cond.startsWith('>') ? QStringLiteral(">=") : QStringLiteral("<");
                terms << QStringLiteral("%1 %2 ?").arg(column, op);
                out.params << (fromNext ? next : day);
            }
            break;
        }
        case KeyClass::Text:
            terms << column + ' ' + cond + QStringLiteral(" ?");
            out.params << QVariant(v);
            break;
        }
    }
    out.where = terms.join(QStringLiteral(" AND "));

    QStringList orders;
    for (const CriteriaTags& r : rows) {
        if (!IsGiven(r.key) || !IsGiven(r.order)) continue;
        const QString o = r.order.trimmed().toUpper();
        if (o != QLatin1String("ASC") && o != QLatin1String("DESC")) continue;
        const FieldDefinition* def = FindFieldDefinition(defs, r.key);
        if (!def) continue;
        orders << QuoteIdentifier(def->Name.trimmed()) + ' ' + o;
    }
    out.orderBy = orders.join(',');
    return out;
}

QString FilterQuery(const QString& table, const FilterClauses& c)
{
    QString q = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table.trimmed());
    if (!c.where.isEmpty()) q += QStringLiteral(" WHERE ") + c.where;
    if (!c.orderBy.isEmpty()) q += QStringLiteral(" ORDER BY ") + c.orderBy;
    return q;
}

}  // namespace reports
