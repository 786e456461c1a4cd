#pragma once
// A printed report's layout: a small XML file under rpt/ beside the program. It
// gives the page (size, orientation, margins), the detail columns (field, heading,
// width in millimetres, alignment, number or date format, summed or not), an
// optional group field whose groups get a header line and a footer with their row
// count and sums, and the report's grand total. The page header (the four title
// lines, the report's name, the date and "Page n of m") is the same for every
// layout. The layout holds no data: the rows come from PRINT_REPORT.
//
//   <report>
//     <page size="A4" orientation="portrait" left="12" top="12" right="12" bottom="12"/>
//     <group field="USER" label="Print By"/>
//     <column field="MAWB" heading="Master AWB" width="30"/>
//     <column field="PQTY" heading="Pieces" width="16" align="right" format="number:#,##0" sum="true"/>
//     <column field="P_DATE" heading="Print Date" width="24" format="date:MM/dd/yyyy"/>
//     <total label="Grand Total"/>
//   </report>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace reports {

// A layout, formula or parameter the report cannot use; what() says where and why.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& why) : std::runtime_error(why.toStdString()), text(why) {}
    QString description() const { return text; }
private:
    QString text;
};

struct LayoutColumn {
    QString field;
    QString heading;
    double widthMm = 0;
    Qt::Alignment align = Qt::AlignLeft;
    enum class Format { Text, Number, Date } kind = Format::Text;
    QString pattern;  // "#,##0.00" for numbers, a date pattern ("MM/dd/yyyy") for dates
    bool sum = false;
    // The cell's text for a value of this column.
    QString cellText(const QVariant& v) const;
};

struct ReportLayout {
    QSizeF pageMm{210, 297};  // as the page stands (landscape: wider than high)
    QMarginsF marginsMm{12, 12, 12, 12};
    QList<LayoutColumn> columns;
    QString groupField;  // "" for none
    QString groupLabel;
    QString totalLabel = QStringLiteral("Grand Total");
    double printableWidthMm() const { return pageMm.width() - marginsMm.left() - marginsMm.right(); }
};

// Reads a layout; a text that does not parse or a layout that cannot be printed
// throws ReportError naming the file, the line and the reason.
ReportLayout ParseReportLayout(const QByteArray& xml, const QString& fileName);
ReportLayout ReadReportLayout(const QString& path);

// A number written with a pattern's decimals and, when it holds ",", thousands.
QString FormatNumber(double v, const QString& pattern);

// The record selection formula: comparisons "{table.field} op value" (op = <> < >
// <= >=, value true, false, a number or a quoted text) joined by "and" / "or"
// ("and" first), with parentheses. An empty formula selects every row.
class SelectionFormula {
public:
    // Throws ReportError for a formula it cannot read, or one that names a table
    // other than `table` or a field not among `fields`.
    static SelectionFormula parse(const QString& text, const QString& table, const QStringList& fields);
    bool selects(const QVariantList& row) const;
    bool isEmpty() const { return nodes.isEmpty(); }
    // The indexes (into `fields` of parse) of the fields the formula compares.
    QList<int> fieldsUsed() const;

private:
    struct Node {
        enum Kind { Compare, And, Or } kind = Compare;
        int left = -1, right = -1;  // And / Or
        int field = -1;             // Compare
        QString op;
        QVariant value;  // bool, double or QString
    };
    bool eval(int node, const QVariantList& row) const;
    QList<Node> nodes;
    int root = -1;
    friend class FormulaParser;
};

// The five parameter fields as the reporter passes them ("title1;" + text + ";true"):
// name, value (which may itself hold ";"), and the closing ";true".
struct ReportParameters {
    QString title[4];
    QString reportName;
    // Takes one "name;value;true" text; throws ReportError for one it cannot read.
    void set(const QString& parameterText);
};

}  // namespace reports
