/*
 * Reads a report's XML layout into a ReportLayout, formats cell values by its columns, filters
 * rows with a record selection formula and stores the report's parameters. LayoutReader checks
 * number patterns while reading, and FormatNumber relies on that check when cellText passes it the
 * pattern. A formula is parsed once into a list of nodes that refer to each other by index, and
 * selects() then walks the list from the root for each row. Layouts, formulas and parameters that
 * cannot be used end in a ReportError, whereas a cell value that does not fit its format is shown
 * as text.
 */
#include "ReportLayout.h"

#include "core/Values.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace reports {

// ---- cells ---------------------------------------------------------------------------

QString FormatNumber(double v, const QString& pattern)
{
    // The pattern gives only two facts: the characters after "." are the number of decimals, and a
    // "," anywhere turns on grouping. The sign is set aside until the end: -1234.5 with "#,##0.00"
    // becomes "1234.50", then "1,234.50", then "-1,234.50".
    const int point = int(pattern.indexOf('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size()) - point - 1;
    QString digits = QString::number(std::fabs(v), 'f', decimals);
    if (pattern.contains(',')) {
        const int dot = int(digits.indexOf('.'));
        // Going from right to left keeps the remaining positions valid after each insert:
        // "1234567" gets commas at 4 and then at 1. Stopping at 0 keeps "123" from becoming
        // ",123".
        for (int i = (dot < 0 ? int(digits.size()) : dot) - 3; i > 0; i -= 3) digits.insert(i, ',');
    }
    // A value that rounds to zero loses its sign: -0.001 with two decimals shows "0.00", not
    // "-0.00".
    const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QStringLiteral("-") + digits : digits;
}

namespace {

// The first ten characters are tried alone so that a time after the date does no harm. The result
// is an invalid date when neither reading works, which the caller must test.
QDate dateOf(const QVariant& v)
{
    const QString t = db::text(v).trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate).date();
    return d;
}

}  // namespace

QString LayoutColumn::cellText(const QVariant& v) const
{
    // A null leaves the cell blank, even in a number column, where it would otherwise look like a
    // real 0.
    if (v.isNull()) return QString();
    switch (kind) {
    case Format::Number: {
        const QString t = db::text(v).trimmed();
        // Text that is not a number, such as "n/a", is shown as it stands instead of being turned
        // into a figure. Values of other types are formatted whatever their text looks like.
        return values::IsNumeric(t) || v.typeId() != QMetaType::QString ? FormatNumber(values::Val(t), pattern) : t;
    }
    case Format::Date: {
        const QDate d = dateOf(v);
        return d.isValid() ? d.toString(pattern) : db::text(v);
    }
    case Format::Text:
        break;
    }
    return db::text(v).trimmed();
}

// ---- layout file ---------------------------------------------------------------------

namespace {

// Serves one file once: read() uses up the stream and collects the result in `out`.
class LayoutReader {
public:
    LayoutReader(const QByteArray& xml, QString file) : x(xml), name(std::move(file)) {}

    ReportLayout read()
    {
        bool sawReport = false, sawPage = false, sawGroup = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const QString tag = x.name().toString();
                if (!sawReport) {
                    if (tag != QLatin1String("report")) fail(QStringLiteral("the layout must start with <report>, not <%1>").arg(tag));
                    sawReport = true;
                    // Going on without skipCurrentElement lets the loop enter the root. Every
                    // later element is skipped to its end tag once its attributes are read, so
                    // whatever is nested inside it is ignored.
                    continue;
                }
                if (tag == QLatin1String("page")) {
                    if (sawPage) fail(QStringLiteral("a second <page>"));
                    sawPage = true;
                    page();
                } else if (tag == QLatin1String("group")) {
                    if (sawGroup) fail(QStringLiteral("a second <group>: a report has one group field"));
                    sawGroup = true;
                    out.groupField = required(QStringLiteral("field"));
                    out.groupLabel = attr(QStringLiteral("label"), out.groupField);
                } else if (tag == QLatin1String("column")) {
                    column();
                } else if (tag == QLatin1String("total")) {
                    // The element may be repeated, and the last label wins; without the attribute
                    // the label stays as it was.
                    out.totalLabel = attr(QStringLiteral("label"), out.totalLabel);
                } else {
                    fail(QStringLiteral("unknown element <%1>").arg(tag));
                }
                x.skipCurrentElement();
            }
        }
        // A syntax error also ends the loop, so it is reported first; otherwise a broken file
        // could be blamed for having no columns.
        if (x.hasError()) fail(x.errorString());
        if (!sawReport) fail(QStringLiteral("the file holds no <report>"));
        if (out.columns.isEmpty()) fail(QStringLiteral("the layout has no <column>"));
        double width = 0;
        for (const LayoutColumn& c : out.columns) width += c.widthMm;
        // Checked after the loop because <page> may follow the columns. The 0.01 mm absorbs
        // rounding in the sum. A4 upright with 12 mm margins leaves 186 mm: columns of 100 and 86
        // fit, 100 and 87 do not.
        if (width > out.printableWidthMm() + 0.01)
            fail(QStringLiteral("the columns are %1 mm wide, the page holds %2 mm between its margins")
                     .arg(width).arg(out.printableWidthMm()));
        return out;
    }

private:
    // The line is where the stream stands at the moment: at the element for a bad attribute, at
    // the end of reading for the checks that follow the loop.
    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("The report layout %1 cannot be used: line %2: %3.")
                              .arg(QFileInfo(name).fileName())
                              .arg(x.lineNumber())
                              .arg(why));
    }
    // The fallback replaces only an absent attribute. One that is present but empty stays empty,
    // so heading="" gives a column without a heading.
    QString attr(const QString& key, const QString& fallback = QString()) const
    {
        const auto a = x.attributes();
        return a.hasAttribute(key) ? a.value(key).toString() : fallback;
    }
    QString required(const QString& key) const
    {
        const QString v = attr(key).trimmed();
        if (v.isEmpty()) fail(QStringLiteral("<%1> needs %2=\"...\"").arg(x.name().toString(), key));
        return v;
    }
    // The fallback is returned unchecked, which lets column() pass -1 to recognise a missing
    // width: a typed negative number fails here and can never be mistaken for it.
    double millimetres(const QString& key, double fallback, bool positive) const
    {
        const QString t = attr(key).trimmed();
        if (t.isEmpty()) return fallback;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || v < 0 || (positive && v <= 0))
            fail(QStringLiteral("%1=\"%2\" is not a %3 number of millimetres").arg(key, t, positive ? "positive" : "non-negative"));
        return v;
    }

    void page()
    {
        const QString size = attr(QStringLiteral("size"), QStringLiteral("A4")).trimmed();
        QSizeF mm;
        if (size.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) mm = {210, 297};
        else if (size.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0) mm = {148, 210};
        else if (size.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0) mm = {215.9, 279.4};
        else {
            // A size without exactly one "x" leaves both flags false and so ends in the same
            // message as a bad number.
            const QStringList wh = size.split('x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
            bool a = false, b = false;
            if (wh.size() == 2) mm = {wh[0].toDouble(&a), wh[1].toDouble(&b)};
            if (!a || !b || mm.width() < 50 || mm.height() < 50)
                fail(QStringLiteral("size=\"%1\" is neither A4, A5, Letter nor a size in millimetres such as 210x297 (50 mm at least)").arg(size));
        }
        const QString o = attr(QStringLiteral("orientation"), QStringLiteral("portrait")).trimmed().toLower();
        if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
            fail(QStringLiteral("orientation=\"%1\" is neither portrait nor landscape").arg(o));
        // The orientation decides, not the order in which the size was written: A4 landscape is
        // turned to 297 by 210, and "297x210" without an orientation is turned upright.
        if ((o == QLatin1String("landscape")) != (mm.width() > mm.height())) mm.transpose();
        out.pageMm = mm;
        out.marginsMm = QMarginsF(millimetres(QStringLiteral("left"), 12, false), millimetres(QStringLiteral("top"), 12, false),
                                  millimetres(QStringLiteral("right"), 12, false), millimetres(QStringLiteral("bottom"), 12, false));
        // This needs the page size and the margins stored first, since printableWidthMm() works on
        // `out`.
        if (out.printableWidthMm() < 20 || mm.height() - out.marginsMm.top() - out.marginsMm.bottom() < 80)
            fail(QStringLiteral("the margins leave too little of the page"));
    }

    void column()
    {
        LayoutColumn c;
        c.field = required(QStringLiteral("field"));
        c.heading = attr(QStringLiteral("heading"), c.field);
        c.widthMm = millimetres(QStringLiteral("width"), -1, true);
        if (c.widthMm < 0) fail(QStringLiteral("<column field=\"%1\"> needs width=\"...\" in millimetres").arg(c.field));
        const QString a = attr(QStringLiteral("align"), QStringLiteral("left")).trimmed().toLower();
        if (a == QLatin1String("left")) c.align = Qt::AlignLeft;
        else if (a == QLatin1String("right")) c.align = Qt::AlignRight;
        else if (a == QLatin1String("center")) c.align = Qt::AlignHCenter;
        else fail(QStringLiteral("align=\"%1\" is not left, right or center").arg(a));
        const QString f = attr(QStringLiteral("format")).trimmed();
        if (f.startsWith(QLatin1String("number:"))) {
            c.kind = LayoutColumn::Format::Number;
            c.pattern = f.mid(7);
            // FormatNumber does not check its pattern: it would count any characters after the
            // point as decimals, so other forms have to be refused here.
            if (!QRegularExpression(QStringLiteral("^(#,##)?0(\\.0+)?$")).match(c.pattern).hasMatch())
                fail(QStringLiteral("format=\"%1\": a number pattern is 0, #,##0 or either with decimals (0.00)").arg(f));
        } else if (f.startsWith(QLatin1String("date:"))) {
            c.kind = LayoutColumn::Format::Date;
            c.pattern = f.mid(5);
            if (c.pattern.trimmed().isEmpty()) fail(QStringLiteral("format=\"date:\" needs a date pattern"));
        } else if (!f.isEmpty()) {
            fail(QStringLiteral("format=\"%1\" is neither number:... nor date:...").arg(f));
        }
        const QString s = attr(QStringLiteral("sum"), QStringLiteral("false")).trimmed().toLower();
        if (s != QLatin1String("true") && s != QLatin1String("false"))
            fail(QStringLiteral("sum=\"%1\" is neither true nor false").arg(s));
        c.sum = s == QLatin1String("true");
        // A column to be summed has to be a number. One without a number format, even with a date
        // format, is switched to whole numbers here.
        if (c.sum && c.kind != LayoutColumn::Format::Number) {
            c.kind = LayoutColumn::Format::Number;
            c.pattern = QStringLiteral("0");
        }
        out.columns << c;
    }

    QXmlStreamReader x;
    QString name;
    ReportLayout out;
};

}  // namespace

ReportLayout ParseReportLayout(const QByteArray& xml, const QString& fileName)
{
    // The bytes are already in memory; the file name serves only the error messages.
    return LayoutReader(xml, fileName).read();
}

ReportLayout ReadReportLayout(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report layout %1 cannot be read: %2.").arg(path, f.errorString()));
    return ParseReportLayout(f.readAll(), path);
}

// ---- selection formula -----------------------------------------------------------------

class FormulaParser {
public:
    // Recursive descent: orExpr calls andExpr, which calls primary, which takes a parenthesis or a
    // comparison. "and" therefore binds tighter than "or": A or B and C is read as A or (B and C).
    // The nodes go straight into `f`, which must outlive the parser.
    FormulaParser(const QString& text, const QString& table, const QStringList& fields, SelectionFormula& f)
        : s(text), tableName(table), names(fields), out(f) {}

    void run()
    {
        skip();
        // A blank formula adds no node and leaves the root untouched; selects() takes a root below
        // 0 to mean that every row passes.
        if (pos >= s.size()) return;
        out.root = orExpr();
        skip();
        // Leftover text is an error, because ignoring it would silently drop a condition, as in
        // {T.A}=1 {T.B}=2 with the "and" forgotten.
        if (pos < s.size()) fail(QStringLiteral("unexpected \"%1\"").arg(s.mid(pos, 12)));
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        // A formula too long to read in a message is shown by its start.
        QString shown = s.trimmed();
        if (shown.size() > 80) shown = shown.left(80) + QStringLiteral("...");
        throw ReportError(QStringLiteral("The record selection formula %1 cannot be read: %2.").arg(shown, why));
    }
    // The parser and the evaluation recurse once for each level of parentheses and
    // of "and" / "or": a formula nested deeper is refused before it can use up
    // the stack.
    static constexpr int MaxDepth = 256;
    void deeper(int depth) const
    {
        if (depth > MaxDepth) fail(QStringLiteral("it nests deeper than %1 levels").arg(MaxDepth));
    }
    void skip()
    {
        while (pos < s.size() && s[pos].isSpace()) ++pos;
    }
    // Takes the word only when it stands alone, so "order" is not read as "or". `pos` moves past
    // the word only on a match, which lets callers try one word after another.
    bool word(const char* w)
    {
        skip();
        const QLatin1String k(w);
        if (s.mid(pos, k.size()).compare(k, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = pos + k.size();
        if (end < s.size() && (s[end].isLetterOrNumber() || s[end] == '_')) return false;
        pos = end;
        return true;
    }
    // Nodes have to be added through here, so that `depths` keeps the same indexes as the node
    // list. Children are added before their parent. A chain of "and" grows to the left, one level
    // per comparison: 256 comparisons pass, the 257th is refused.
    int add(SelectionFormula::Node n)
    {
        const auto depthOf = [this](int i) { return i < 0 ? 0 : depths.at(i); };
        const int depth = 1 + qMax(depthOf(n.left), depthOf(n.right));
        deeper(depth);
        out.nodes << n;
        depths << depth;
        return int(out.nodes.size()) - 1;
    }
    int orExpr()
    {
        int left = andExpr();
        while (word("or")) left = add({SelectionFormula::Node::Or, left, andExpr(), -1, {}, {}});
        return left;
    }
    int andExpr()
    {
        int left = primary();
        while (word("and")) left = add({SelectionFormula::Node::And, left, primary(), -1, {}, {}});
        return left;
    }
    int primary()
    {
        skip();
        if (pos < s.size() && s[pos] == '(') {
            ++pos;
            // Counted before going deeper, so the limit acts while the stack is still small.
            // Counting down afterwards keeps parentheses side by side from adding up: (A) and (B)
            // reaches only 1.
            deeper(++open);
            const int inner = orExpr();
            --open;
            skip();
            if (pos >= s.size() || s[pos] != ')') fail(QStringLiteral("a \"(\" is not closed"));
            ++pos;
            return inner;
        }
        return comparison();
    }
    int comparison()
    {
        skip();
        if (pos >= s.size() || s[pos] != '{') fail(QStringLiteral("a comparison must start with {table.field}"));
        const qsizetype close = s.indexOf('}', pos);
        if (close < 0) fail(QStringLiteral("a \"{\" is not closed"));
        const QString ref = s.mid(pos + 1, close - pos - 1).trimmed();
        pos = close + 1;
        const qsizetype dot = ref.indexOf('.');
        // Refuses both a reference without a dot and one that starts with it. Only the first dot
        // divides, so the rest may hold further dots.
        if (dot <= 0) fail(QStringLiteral("{%1} names no table").arg(ref));
        const QString table = ref.left(dot).trimmed(), field = ref.mid(dot + 1).trimmed();
        if (table.compare(tableName, Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("the report's rows are in %1, not in %2").arg(tableName, table));
        int index = -1;
        // The index found is stored in the node and later picks the value from the row, so rows
        // given to selects() must follow the order of these names. If a name occurs twice, the
        // last one counts.
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(field, Qt::CaseInsensitive) == 0) index = i;
        if (index < 0) fail(QStringLiteral("%1 has no field %2").arg(tableName, field));

        skip();
        QString op;
        // The operators of two characters come first; otherwise "<=" would be taken as "<" and
        // leave "=" where the value should start.
        for (const char* o : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (s.mid(pos, qstrlen(o)) == QLatin1String(o)) {
                op = QLatin1String(o);
                pos += op.size();
                break;
            }
        }
        if (op.isEmpty()) fail(QStringLiteral("{%1} is followed by no comparison (=, <>, <, >, <=, >=)").arg(ref));
        return add({SelectionFormula::Node::Compare, -1, -1, index, op, value()});
    }
    // The type returned here, truth value, text or number, later decides how eval() compares.
    QVariant value()
    {
        skip();
        if (word("true")) return true;
        if (word("false")) return false;
        if (pos < s.size() && (s[pos] == '"' || s[pos] == '\'')) {
            const QChar q = s[pos];
            QString t;
            // Inside 'a''b' the doubled quote is kept once, giving a'b. The other kind of quote
            // needs no doubling.
            for (++pos; pos < s.size(); ++pos) {
                if (s[pos] == q) {
                    if (pos + 1 < s.size() && s[pos + 1] == q) {  // a doubled quote stands for itself
                        t += q;
                        ++pos;
                        continue;
                    }
                    ++pos;
                    return t;
                }
                t += s[pos];
            }
            fail(QStringLiteral("a quoted text is not closed"));
        }
        const qsizetype start = pos;
        while (pos < s.size() && (s[pos].isDigit() || s[pos] == '.' || s[pos] == '-' || s[pos] == '+')) ++pos;
        bool ok = false;
        const double d = s.mid(start, pos - start).toDouble(&ok);
        if (!ok) fail(QStringLiteral("a value must be true, false, a number or a quoted text"));
        return d;
    }

    QString s;
    qsizetype pos = 0;
    int open = 0;         // parentheses open at pos
    QList<int> depths;    // of each node's tree
    QString tableName;
    QStringList names;
    SelectionFormula& out;
};

SelectionFormula SelectionFormula::parse(const QString& text, const QString& table, const QStringList& fields)
{
    SelectionFormula f;
    FormulaParser(text, table, fields, f).run();
    return f;
}

// Gives each field's index once, in the order in which the formula first compares it.
QList<int> SelectionFormula::fieldsUsed() const
{
    QList<int> used;
    for (const Node& n : nodes)
        if (n.kind == Node::Compare && !used.contains(n.field)) used << n.field;
    return used;
}

bool SelectionFormula::selects(const QVariantList& row) const { return root < 0 || eval(root, row); }

bool SelectionFormula::eval(int i, const QVariantList& row) const
{
    const Node& n = nodes.at(i);
    if (n.kind == Node::And) return eval(n.left, row) && eval(n.right, row);
    if (n.kind == Node::Or) return eval(n.left, row) || eval(n.right, row);
    // A row too short for the field counts as null there. A null fails "<>" as well, so {T.A} <> 1
    // does not select a row whose A is null.
    const QVariant have = n.field < row.size() ? row.at(n.field) : QVariant();
    if (have.isNull()) return false;  // a null compares as nothing, as in the database
    int c = 0;
    // The type of the formula's value chooses the comparison, not the type of the field: {T.A} <
    // 10 holds for 9, but {T.A} < "10" does not, because as text "9" sorts after "10".
    if (n.value.typeId() == QMetaType::Bool) {
        c = int(values::FieldBool(have)) - int(n.value.toBool());
    } else if (n.value.typeId() == QMetaType::Double) {
        const double a = values::Val(db::text(have)), b = n.value.toDouble();
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        c = QString::compare(db::text(have), n.value.toString(), Qt::CaseInsensitive);
    }
    if (n.op == QLatin1String("=")) return c == 0;
    if (n.op == QLatin1String("<>")) return c != 0;
    if (n.op == QLatin1String("<")) return c < 0;
    if (n.op == QLatin1String(">")) return c > 0;
    if (n.op == QLatin1String("<=")) return c <= 0;
    // Only ">=" is left, as the parser accepts no other operators than these six.
    return c >= 0;
}

// ---- parameters --------------------------------------------------------------------------

void ReportParameters::set(const QString& parameterText)
{
    // The value lies between the first and the last semicolon, so it may hold semicolons itself:
    // "title1;a;b;true" sets the first title to "a;b". The name is trimmed, the value is not.
    const qsizetype first = parameterText.indexOf(';');
    const qsizetype last = parameterText.lastIndexOf(';');
    if (first < 0 || last == first || parameterText.mid(last + 1).compare(QLatin1String("true"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("The report parameter \"%1\" is not of the form name;value;true.").arg(parameterText));
    const QString key = parameterText.left(first).trimmed();
    const QString value = parameterText.mid(first + 1, last - first - 1);
    // Names count from 1 and the array from 0: title1 to title4 fill elements 0 to 3.
    for (int i = 0; i < 4; ++i) {
        if (key.compare(QStringLiteral("title%1").arg(i + 1), Qt::CaseInsensitive) == 0) {
            title[i] = value;
            return;
        }
    }
    if (key.compare(QLatin1String("ReportName"), Qt::CaseInsensitive) == 0) {
        reportName = value;
        return;
    }
    throw ReportError(QStringLiteral("The report has no parameter field %1.").arg(key));
}

}  // namespace reports
