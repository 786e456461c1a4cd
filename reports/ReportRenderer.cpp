/*
 * Turns rows into pages of lines, then draws those pages on a paint device. BuildReport filters
 * and orders the rows, has LineMaker turn them into lines and Paginator decide where pages break,
 * and keeps the result in a ReportDocument. PaintReport walks that document and calls
 * PaintReportPage for each page, and the search methods read the same lines. Positions stay in
 * millimetres until they are drawn, when a dots-per-millimetre factor scales them. The page layout
 * has to be applied to a device before PaintReport starts its painter, as RenderReportPdf does.
 */
#include "ReportRenderer.h"
#include "ReportTestSeams.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace reports {
namespace {

// Pages are counted from 0 inside and from 1 in print: page 0 of 3 reads "Page 1 of 3".
QString pageLabel(int page, int count) { return QStringLiteral("Page %1 of %2").arg(page + 1).arg(count); }
QString dateLabel(const QDate& d) { return QStringLiteral("Date: ") + d.toString(QStringLiteral("MM/dd/yyyy")); }

QFont font(double points, bool bold = false)
{
    QFont f;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The pages of a report laid out in memory.
class HeldPages : public ReportPages {
public:
    int count() const override { return int(held.size()); }
    // value() gives an empty list for a page that does not exist, where at() would assert.
    QList<ReportLine> lines(int page) override { return held.value(page); }
    QList<QList<ReportLine>> held;
};

}  // namespace

QList<ReportLine> ReportDocument::pageLines(int page) const
{
    if (!pages || page < 0 || page >= pages->count()) return {};
    return pages->lines(page);
}

QString ReportDocument::pageText(int page) const
{
    // Cells go in at full length, so a search also finds text that painting shortens with an
    // ellipsis. The line break between parts keeps a phrase from matching across two neighbouring
    // cells.
    QStringList parts;
    for (const QString& t : parameters.title) parts << t.trimmed();
    parts << parameters.reportName << dateLabel(printDate) << pageLabel(page, pageCount());
    for (const LayoutColumn& c : layout.columns) parts << c.heading;
    for (const ReportLine& l : pageLines(page)) parts << l.label << l.cells;
    return parts.join('\n');
}

int ReportDocument::findPage(const QString& text, int from) const
{
    if (text.trimmed().isEmpty() || pageCount() == 0) return -1;
    for (int k = 0; k < pageCount(); ++k) {
        // From page 3 of 5 the order is 3, 4, 0, 1, 2, so every page is tried once. A negative
        // start counts as 0.
        const int page = (qMax(0, from) + k) % pageCount();
        if (pageText(page).contains(text.trimmed(), Qt::CaseInsensitive)) return page;
    }
    return -1;
}

ReportDocument BuildReport(const ReportLayout& layout, const QStringList& fields, const QList<QVariantList>& rows,
                           const QString& selectionFormula, const ReportParameters& parameters, const QDate& printDate)
{
    ReportDocument doc;
    doc.layout = layout;
    doc.parameters = parameters;
    doc.printDate = printDate;
    const ReportFields at = ResolveReportFields(layout, fields);
    const SelectionFormula formula = SelectionFormula::parse(selectionFormula, QStringLiteral("PRINT_REPORT"), fields);

    // Pointers into the caller's rows, so that filtering and sorting copy no row; they are used
    // only until this function returns.
    QList<const QVariantList*> chosen;
    for (const QVariantList& r : rows)
        if (formula.selects(r)) chosen << &r;
    doc.rowCount = int(chosen.size());
    // A layout without a group field has a negative place here and keeps the rows in the order
    // given.
    if (at.group >= 0)
        std::stable_sort(chosen.begin(), chosen.end(), [group = at.group](const QVariantList* a, const QVariantList* b) {
            return GroupSortKey(a->at(group)) < GroupSortKey(b->at(group));
        });

    auto held = std::make_shared<HeldPages>();
    // The first page exists before any line is placed, so last() below is valid and a report
    // without lines still has one page.
    held->held << QList<ReportLine>();
    LineMaker maker(doc.layout, at);
    Paginator pages(doc.layout);
    QList<ReportLine> lines;
    // Moves the gathered lines onto pages. A new page is opened before the line that needs it is
    // added, and a group's page is noted after that, so it is the page its header really stands
    // on. This must run after every row: groups.last() is the header's own group only while no
    // later row has been made into lines.
    auto place = [&] {
        for (const ReportLine& l : lines) {
            if (pages.place(l)) held->held << QList<ReportLine>();
            if (l.kind == ReportLine::Kind::GroupHeader) doc.groups.last().page = pages.page;
            held->held.last() << l;
        }
        lines.clear();
    };
    for (const QVariantList* r : chosen) {
        maker.row(*r, lines, &doc.groups);
        place();
    }
    // The lines that close the report come only now, after the last row, and need placing like the
    // others.
    maker.finish(lines, &doc.groups);
    place();
    doc.pages = held;
    return doc;
}

void ApplyPageLayout(const ReportLayout& layout, QPagedPaintDevice& device)
{
    const QSizeF mm = layout.pageMm;
    const bool landscape = mm.width() > mm.height();
    // QPageSize takes the paper upright and the orientation turns it: a layout of 279 x 216 mm is
    // passed as 216 x 279 with Landscape. Passing the wide size with Landscape would turn it back
    // to upright.
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void PaintReportPage(QPainter& p, const ReportDocument& doc, int page, double dpm)
{
    const ReportLayout& L = doc.layout;
    auto at = [dpm](double mm) { return mm * dpm; };
    const double left = L.marginsMm.left(), width = L.printableWidthMm();
    // The running position down the page in millimetres; each block below draws at y and then
    // moves it on by its own height.
    double y = L.marginsMm.top();
    p.save();
    p.setPen(Qt::black);

    // The height is used up even when the text is empty, so a blank title keeps its space and the
    // rows start at the same place on every page. Widths are measured for the painter's device, as
    // the rectangle is in its dots.
    auto centred = [&](const QString& text, const QFont& f, double h) {
        p.setFont(f);
        const QRectF r(at(left), at(y), at(width), at(h));
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QFontMetricsF(f, p.device()).elidedText(text, Qt::ElideRight, r.width()));
        y += h;
    };
    centred(doc.parameters.title[0].trimmed(), font(13, true), Title1Mm);
    for (int i = 1; i < 4; ++i) centred(doc.parameters.title[i].trimmed(), font(9), TitleMm);
    centred(doc.parameters.reportName, font(11, true), NameMm);
    p.setFont(font(8.5));
    const QRectF dateRow(at(left), at(y), at(width), at(DateMm));
    p.drawText(dateRow, Qt::AlignLeft | Qt::AlignVCenter, dateLabel(doc.printDate));
    p.drawText(dateRow, Qt::AlignRight | Qt::AlignVCenter, pageLabel(page, doc.pageCount()));
    y += DateMm + GapMm;

    // Column cells: each column's box, with a small inset so texts never touch.
    auto cells = [&](const QStringList& texts, double h) {
        double x = left;
        for (int c = 0; c < L.columns.size(); ++c) {
            const LayoutColumn& col = L.columns[c];
            // A 20 mm column draws its text in a box of 18.4 mm, with 0.8 mm free on each side.
            const QRectF r(at(x + 0.8), at(y), at(col.widthMm - 1.6), at(h));
            // A line with fewer cells than the layout has columns leaves the rest blank.
            const QString t = c < texts.size() ? texts[c] : QString();
            // A number is never cut short: a cut number reads as another number.
            if (col.kind == LayoutColumn::Format::Number)
                p.drawText(r, col.align | Qt::AlignVCenter | Qt::TextDontClip, t);
            else if (!t.isEmpty())
                p.drawText(r, col.align | Qt::AlignVCenter, p.fontMetrics().elidedText(t, Qt::ElideRight, int(r.width())));
            x += col.widthMm;
        }
    };
    auto rule = [&](double atMm, double thick) {
        // The rule is centred on its position: 0.35 mm thick, it reaches 0.175 mm above and below.
        p.fillRect(QRectF(at(left), at(atMm - thick / 2), at(width), at(thick)), Qt::black);
    };
    p.setFont(font(7.5, true));
    QStringList headings;
    for (const LayoutColumn& c : L.columns) headings << c.heading;
    rule(y, 0.35);
    cells(headings, HeadingMm);
    y += HeadingMm;
    rule(y, 0.35);

    {
        // No check for the foot of the page is made here: the page breaks were settled when the
        // document was built, from the same lines.
        for (const ReportLine& l : doc.pageLines(page)) {
            switch (l.kind) {
            case ReportLine::Kind::GroupHeader:
                p.setFont(font(9, true));
                p.drawText(QRectF(at(left + 0.8), at(y), at(width), at(l.heightMm)), Qt::AlignLeft | Qt::AlignBottom, l.label);
                break;
            case ReportLine::Kind::Detail:
                p.setFont(font(8));
                cells(l.cells, l.heightMm);
                break;
            case ReportLine::Kind::GroupFooter:
            case ReportLine::Kind::Total: {
                const bool total = l.kind == ReportLine::Kind::Total;
                p.setFont(font(total ? 8.5 : 8, true));
                rule(y + 0.6, total ? 0.5 : 0.2);
                // The label runs over the columns before the first summed one.
                double labelWidth = 0;
                // With columns of 20, 30 and 25 mm and the third one summed, the label gets 50 mm,
                // less the inset.
                for (const LayoutColumn& c : L.columns) {
                    if (c.sum) break;
                    labelWidth += c.widthMm;
                }
                // Nothing stands before the first summed column when that is the leftmost one; the
                // label then takes the full printable width.
                if (labelWidth <= 0) labelWidth = width;
                p.drawText(QRectF(at(left + 0.8), at(y), at(labelWidth - 1.6), at(l.heightMm)), Qt::AlignLeft | Qt::AlignVCenter,
                           p.fontMetrics().elidedText(l.label, Qt::ElideRight, int(at(labelWidth - 1.6))));
                cells(l.cells, l.heightMm);
                break;
            }
            }
            y += l.heightMm;
        }
    }
    p.restore();
}

int PaintReport(const ReportDocument& doc, QPagedPaintDevice& device, const std::function<bool()>& stop)
{
    QPainter p(&device);
    if (!p.isActive()) throw ReportError(QStringLiteral("The report cannot be drawn on this printer."));
    // Dots per inch over 25.4 mm: 300 dpi gives about 11.8 dots per millimetre. The horizontal
    // figure scales both directions.
    const double dpm = device.logicalDpiX() / 25.4;
    int painted = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        // Asked before each page, so a page once begun is finished, and a stop at the first
        // question returns 0.
        if (stop && stop()) break;
        // Starting the painter has already opened the first page; a new page here for page 0 would
        // leave a blank sheet in front.
        if (page > 0) device.newPage();
        PaintReportPage(p, doc, page, dpm);
        ++painted;
    }
    p.end();
    return painted;
}

QByteArray RenderReportPdf(const ReportDocument& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the buffer's bytes are taken, and the buffer
        // outlives the writer that writes into it.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setTitle(doc.parameters.reportName);
        pdf.setCreator(QStringLiteral("Kelvane"));
        ApplyPageLayout(doc.layout, pdf);
        PaintReport(doc, pdf);
    }
    return buffer.data();
}

}  // namespace reports
