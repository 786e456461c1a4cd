/*
 * Turns report rows into lines and lines into pages. ResolveReportFields maps the layout's field
 * names to row indexes, then LineMaker takes the rows one by one, already in group order, and
 * appends lines to the caller's list. Its open group and sums live in a LineState that row()
 * updates and finish() reads, so finish() belongs after the last row. Paginator keeps its own
 * tally of used height and needs the lines in that same order.
 */
#include "ReportLines.h"

#include "core/Values.h"
#include "platform/db/Database.h"

namespace reports {
namespace {

int fieldIndex(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString rowsText(int n) { return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n); }

// A footer or total line: its label, its row count and the sums under their columns.
ReportLine sumLine(ReportLine::Kind kind, const QString& label, int rows, const ReportLayout& layout,
                   const QList<double>& sums)
{
    ReportLine l;
    l.kind = kind;
    l.label = label + QStringLiteral(": ") + rowsText(rows);
    // Every layout column gets a cell, empty where it is not summed, so a cell's index stays its
    // column's index.
    for (int c = 0; c < layout.columns.size(); ++c)
        l.cells << (layout.columns[c].sum ? FormatNumber(sums[c], layout.columns[c].pattern) : QString());
    l.heightMm = kind == ReportLine::Kind::Total ? TotalMm : FooterMm;
    return l;
}

}  // namespace

ReportFields ResolveReportFields(const ReportLayout& layout, const QStringList& fields)
{
    ReportFields out;
    for (const LayoutColumn& c : layout.columns) {
        const int i = fieldIndex(fields, c.field);
        if (i < 0) throw ReportError(QStringLiteral("The report layout's field %1 is not among the rows to print.").arg(c.field));
        out.column << i;
    }
    out.group = layout.groupField.isEmpty() ? -1 : fieldIndex(fields, layout.groupField);
    if (!layout.groupField.isEmpty() && out.group < 0)
        throw ReportError(QStringLiteral("The report layout's group field %1 is not among the rows to print.").arg(layout.groupField));
    return out;
}

QString GroupText(const QVariant& v) { return db::text(v).trimmed(); }

QByteArray GroupSortKey(const QVariant& v)
{
    if (v.isNull()) return {};
    // Each character folded as a comparison without regard to case folds it, then
    // written high byte first: bytes compare as the folded UTF-16 units do.
    const QString t = GroupText(v);
    // The leading 01 keeps a blank text apart from a null, whose key is empty and sorts before it:
    // "Ab" becomes 01 00 61 00 62.
    QByteArray key(1, '\x01');
    key.reserve(1 + 2 * t.size());
    // Whole code points are folded, since half of a surrogate pair has no folding of its own.
    for (char32_t c : t.toUcs4()) {
        const char32_t f = QChar::toCaseFolded(c);
        auto unit = [&key](char16_t u) { key.append(char(u >> 8)).append(char(u & 0xff)); };
        if (QChar::requiresSurrogates(f)) {
            unit(QChar::highSurrogate(f));
            unit(QChar::lowSurrogate(f));
        } else {
            unit(char16_t(f));
        }
    }
    return key;
}

LineMaker::LineMaker(const ReportLayout& l, ReportFields fields) : layout(l), at(std::move(fields))
{
    state.sub = state.total = QList<double>(layout.columns.size(), 0);
}

void LineMaker::row(const QVariantList& r, QList<ReportLine>& out, QList<ReportGroup>* groups)
{
    const int n = int(layout.columns.size());
    if (at.group >= 0) {
        const QString value = GroupText(r.at(at.group));
        // The row count opens the first group even when its value is blank and so equals the
        // initial empty current.
        if (state.rows == 0 || value.compare(state.current, Qt::CaseInsensitive) != 0) {
            if (state.rows > 0) {
                out << sumLine(ReportLine::Kind::GroupFooter, QStringLiteral("Total ") + state.current, state.groupRows, layout, state.sub);
                if (groups) groups->last().rows = state.groupRows;
            }
            state.current = value;
            state.groupRows = 0;
            state.sub = QList<double>(n, 0);
            ReportLine h;
            h.kind = ReportLine::Kind::GroupHeader;
            h.label = layout.groupLabel + QStringLiteral(": ") + value;
            h.heightMm = GroupHeaderMm;
            out << h;
            if (groups) *groups << ReportGroup{value, 0, 0};
        }
    }
    ReportLine d;
    d.heightMm = DetailMm;
    for (int c = 0; c < n; ++c) {
        const QVariant& v = r.at(at.column[c]);
        // Without texts the line keeps its height, so pages break at the same rows.
        if (texts) d.cells << layout.columns[c].cellText(v);
        if (layout.columns[c].sum) {
            const double x = values::Val(db::text(v));
            state.sub[c] += x;
            state.total[c] += x;
        }
    }
    out << d;
    ++state.groupRows;
    ++state.rows;
}

// With no rows there is no open group to close, and the total line alone comes out, as "Grand
// Total: 0 rows" under the default label.
void LineMaker::finish(QList<ReportLine>& out, QList<ReportGroup>* groups)
{
    if (at.group >= 0 && state.rows > 0) {
        out << sumLine(ReportLine::Kind::GroupFooter, QStringLiteral("Total ") + state.current, state.groupRows, layout, state.sub);
        if (groups) groups->last().rows = state.groupRows;
    }
    out << sumLine(ReportLine::Kind::Total, layout.totalLabel, state.rows, layout, state.total);
}

// A4 portrait with 12 mm margins leaves 297 - 24 - 40.8 = 232.2 mm, room for 48 detail lines.
Paginator::Paginator(const ReportLayout& layout, int firstPage)
    : page(firstPage), body(layout.pageMm.height() - layout.marginsMm.top() - layout.marginsMm.bottom() - HeaderMm)
{
}

bool Paginator::place(const ReportLine& line)
{
    double need = line.heightMm;
    // A header's group always has a row, so its first detail line follows it.
    if (line.kind == ReportLine::Kind::GroupHeader) need += DetailMm;
    // With 225.6 of 232.2 mm used, a header alone would fit but 6 + 4.8 mm would not, so it opens
    // a page. The small tolerance absorbs rounding in the summed heights, and onPage lets a line
    // taller than the body stand on an empty page.
    const bool opens = used + need > body + 1e-6 && onPage > 0;
    if (opens) {
        ++page;
        used = 0;
        onPage = 0;
    }
    used += line.heightMm;
    ++onPage;
    return opens;
}

}  // namespace reports
