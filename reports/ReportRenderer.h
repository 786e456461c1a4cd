#pragma once
// Lays out the rows of one print (PRINT_REPORT) on the pages of a report layout and
// paints those pages onto a printer, the preview or a PDF file. Every page starts
// with the same header: the four title lines, the report's name, the date and
// "Page n of m", then the column headings. With a group field the rows are ordered
// by it (rows of one group keep their order) and each group has a header line and a
// footer with its row count and the sums of the summed columns; the report ends
// with the grand total.
#include "ReportLayout.h"
#include "ReportLines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace reports {

// The lines of a report's pages, read when a page is asked for: a report of every
// row of a long history is never held whole.
class ReportPages {
public:
    virtual ~ReportPages() = default;
    virtual int count() const = 0;
    virtual QList<ReportLine> lines(int page) = 0;
};

struct ReportDocument {
    ReportLayout layout;
    ReportParameters parameters;
    QDate printDate;
    std::shared_ptr<ReportPages> pages;
    QList<ReportGroup> groups;
    int rowCount = 0;  // detail rows after the selection formula

    int pageCount() const { return pages ? pages->count() : 0; }
    QList<ReportLine> pageLines(int page) const;
    // Every text printed on a page, header included, for searching.
    QString pageText(int page) const;
    // The first page from `from` on (wrapping round) whose text holds `text`, case
    // ignored; -1 when none does.
    int findPage(const QString& text, int from) const;
};

// The page layout to give a printer or writer before painting: the layout's paper,
// no margins of the device's own (the layout keeps its own).
void ApplyPageLayout(const ReportLayout& layout, QPagedPaintDevice& device);
// Paints page `page` with the painter's origin at the paper's top-left corner.
void PaintReportPage(QPainter& p, const ReportDocument& doc, int page, double dotsPerMm);
// Paints every page (a new page between them) until `stop` says so; returns the
// pages painted.
int PaintReport(const ReportDocument& doc, QPagedPaintDevice& device, const std::function<bool()>& stop = {});

}  // namespace reports
