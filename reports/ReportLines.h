#pragma once
// How a report's rows become lines and lines become pages, one step at a time, so
// that the same rules lay out rows held in memory and rows read from a table page
// by page, and a layout can be taken up again at any page from the state it had
// there.
#include "ReportLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace reports {

// Heights in millimetres of the page header's parts and of the body's lines.
inline constexpr double Title1Mm = 7, TitleMm = 4.6, NameMm = 6.5, DateMm = 5.5, GapMm = 2, HeadingMm = 6;
inline constexpr double HeaderMm = Title1Mm + 3 * TitleMm + NameMm + DateMm + GapMm + HeadingMm;
inline constexpr double DetailMm = 4.8, GroupHeaderMm = 6, FooterMm = 6.5, TotalMm = 8;

struct ReportLine {
    enum class Kind { GroupHeader, Detail, GroupFooter, Total };
    Kind kind = Kind::Detail;
    QString label;      // group header and footers: the text at the left
    QStringList cells;  // one per layout column ("" where nothing shows)
    double heightMm = 0;
};

struct ReportGroup {
    QString value;
    int page = 0;  // 0-based page of its header line
    int rows = 0;
};

// Where the layout's columns and group field are among the fields of the rows;
// throws ReportError for one that is missing.
struct ReportFields {
    QList<int> column;  // per layout column
    int group = -1;     // -1 without a group field
};
ReportFields ResolveReportFields(const ReportLayout& layout, const QStringList& fields);

// The running state between two rows: the open group and the sums so far.
struct LineState {
    QString current;
    int groupRows = 0;
    int rows = 0;  // rows taken
    QList<double> sub, total;
};

// Makes the lines of the rows in print order: a group's footer and the next one's
// header where the group changes, the detail line, and at the end the last footer
// and the grand total.
class LineMaker {
public:
    LineMaker(const ReportLayout& layout, ReportFields fields);
    // The lines of one more row; a new group is added to `groups` when given.
    void row(const QVariantList& r, QList<ReportLine>& out, QList<ReportGroup>* groups = nullptr);
    void finish(QList<ReportLine>& out, QList<ReportGroup>* groups = nullptr);
    LineState state;
    bool texts = true;  // false: detail lines carry no cell texts (counting pages only)

private:
    const ReportLayout& layout;
    ReportFields at;
};

// Places lines on pages: a line goes on the next page when it does not fit, and a
// group's header never stands alone at the foot of a page.
class Paginator {
public:
    explicit Paginator(const ReportLayout& layout, int firstPage = 0);
    // True when the line opens a new page.
    bool place(const ReportLine& line);
    int page;

private:
    double body;
    double used = 0;
    int onPage = 0;
};

// The sort order of group values: nulls first, then the trimmed texts compared
// without regard to case, as bytes, so that a table sorts them as this program does.
QByteArray GroupSortKey(const QVariant& v);
// The text of a group value as its header shows it.
QString GroupText(const QVariant& v);

}  // namespace reports
