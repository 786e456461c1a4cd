#include "ReportQuery.h"

#include "core/Values.h"

#include <QMap>
#include <QRegularExpression>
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
        out.orders << OrderTerm{QuoteIdentifier(def->Name.trimmed()), o == QLatin1String("DESC")};
    }
    out.orderBy = orders.join(',');
    return out;
}

namespace {

// The rows of a work object in its own order, which its key columns name, read a
// stretch at a time: each stretch is its own statements, done with before the
// stretch ends, and takes up after the last row read.
class ResumedRows : public RowSource {
public:
    struct Key {
        QString name;
        QString collate;  // " COLLATE NOCASE": the key's own comparison, said outright
    };
    ResumedRows(db::ConnectionPtr c, const QString& table, const FilterClauses& clauses, QStringList fieldNames,
                QList<Key> keyColumns)
        : conn(std::move(c)), select(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table.trimmed())),
          where(clauses.where), params(clauses.params), names(std::move(fieldNames)), keys(std::move(keyColumns))
    {
        // "SELECT *" gives the columns in the order the names came in: each key is
        // read by its place, not looked up by name for every row.
        for (const Key& k : keys) at << int(names.indexOf(k.name));
    }
    QStringList fields() const override { return names; }

    bool read(int most, const std::function<void(const db::Recordset&)>& take) override
    {
        if (over) return false;
        int left = most;
        if (last.isEmpty()) {
            left -= run({}, {}, left, take);
        } else {
            // The rows after the last one read, in the keys' order, are those with
            // the same first keys and a later last one, from the longest such run
            // of equal keys to the shortest: each an index range read in order.
            for (int i = int(keys.size()) - 1; i >= 0 && left > 0; --i) {
                QStringList terms;
                QVariantList args;
                for (int j = 0; j < i; ++j) {
                    if (last[j].isNull()) {
                        terms << column(j) + QStringLiteral(" IS NULL");
                    } else {
                        terms << column(j) + QStringLiteral(" = ?") + keys[j].collate;
                        args << last[j];
                    }
                }
                if (last[i].isNull()) {
                    terms << column(i) + QStringLiteral(" IS NOT NULL");  // nulls come first
                } else {
                    terms << column(i) + QStringLiteral(" > ?") + keys[i].collate;
                    args << last[i];
                }
                left -= run(terms, args, left, take);
            }
        }
        over = left > 0;
        return !over;
    }

private:
    QString column(int k) const { return QuoteIdentifier(keys[k].name); }

    int run(const QStringList& resume, const QVariantList& resumeArgs, int most,
            const std::function<void(const db::Recordset&)>& take)
    {
        QStringList terms;
        if (!where.isEmpty()) terms << '(' + where + ')';
        terms << resume;
        QString sql = select;
        if (!terms.isEmpty()) sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
        // The order is said outright: a view's own ORDER BY does not bind a statement
        // that reads it. In the keys' own comparisons it is the order of an index of
        // the history, read with no sort.
        QStringList order;
        for (int k = 0; k < keys.size(); ++k) order << column(k) + keys[k].collate;
        sql += QStringLiteral(" ORDER BY ") + order.join(',') + QStringLiteral(" LIMIT ?");
        QVariantList args = params;
        args << resumeArgs << most;
        int n = 0;
        db::Recordset rs = conn->query(sql, args);
        for (; !rs.eof(); rs.moveNext(), ++n) {
            take(rs);
            last.clear();
            for (int i : at) last << rs.value(i);
        }
        return n;
    }

    db::ConnectionPtr conn;
    QString select, where;
    QVariantList params;
    QStringList names;
    QList<Key> keys;
    QList<int> at;  // each key's column in the rows read
    QVariantList last;
    bool over = false;
};

// The comparison each key column makes (its collation), as the engine compiles
// "key = ?": said outright in the resumed reads, so that the engine reads the
// equal keys off an index in order instead of sorting them.
QList<ResumedRows::Key> KeyComparisons(db::Connection& data, const QString& table, const QStringList& keys)
{
    QList<ResumedRows::Key> out;
    QStringList tests;
    for (const QString& k : keys) {
        out << ResumedRows::Key{k, {}};
        tests << QuoteIdentifier(k) + QStringLiteral(" = ?");
    }
    QStringList found;
    db::Recordset plan = data.query(QStringLiteral("EXPLAIN SELECT %1 FROM %2 LIMIT 0").arg(tests.join(','), QuoteIdentifier(table.trimmed())),
                                    QVariantList(keys.size()));
    static const QRegularExpression named(QStringLiteral("^\\(([A-Za-z_]+)\\)$"));
    for (; !plan.eof(); plan.moveNext())
        if (db::text(plan.value(QStringLiteral("opcode"))) == QLatin1String("Eq")) {
            const auto m = named.match(db::text(plan.value(QStringLiteral("p4"))));
            found << (m.hasMatch() ? m.captured(1) : QString());
        }
    if (found.size() == keys.size())
        for (int i = 0; i < keys.size(); ++i)
            if (!found[i].isEmpty()) out[i].collate = QStringLiteral(" COLLATE ") + found[i];
    return out;
}

}  // namespace

std::unique_ptr<RowSource> FilterRows(const db::ConnectionPtr& data, const QString& table, const FilterClauses& clauses)
{
    QStringList names;
    QMap<int, QString> ordered;
    {
        // The columns, as "SELECT *" gives them, without reading a row.
        db::Recordset shape = data->query(QStringLiteral("PRAGMA table_info(") + QuoteIdentifier(table.trimmed()) + ')');
        static const QRegularExpression key(QStringLiteral("^RPT_K([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
        for (; !shape.eof(); shape.moveNext()) {
            names << db::text(shape.value(QStringLiteral("name")));
            if (const auto m = key.match(names.last()); m.hasMatch()) ordered.insert(m.captured(1).toInt(), names.last());
        }
    }
    // A typed order sorts the result, so it is read by one statement, as a sort
    // would be made again for every stretch; rows equal in it keep the report's order.
    if (ordered.isEmpty()) return StatementRows(data->query(FilterQuery(table, clauses), clauses.params));
    if (!clauses.orders.isEmpty()) {
        FilterClauses tied = clauses;
        for (const QString& k : ordered.values()) tied.orderBy += ',' + QuoteIdentifier(k);
        return StatementRows(data->query(FilterQuery(table, tied), tied.params));
    }
    return std::make_unique<ResumedRows>(data, table, clauses, names, KeyComparisons(*data, table, ordered.values()));
}

QString FilterQuery(const QString& table, const FilterClauses& c)
{
    QString q = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table.trimmed());
    if (!c.where.isEmpty()) q += QStringLiteral(" WHERE ") + c.where;
    if (!c.orderBy.isEmpty()) q += QStringLiteral(" ORDER BY ") + c.orderBy;
    return q;
}

}  // namespace reports
