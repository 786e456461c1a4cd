#pragma once
// The reporter's print, without widgets: the title lines of rptTitle, the rows of
// the result the print option asks for copied into PRINT_REPORT in the order the
// grid shows them, the report's layout in rpt/ beside the program, and the viewer
// set up and run over them.
#include <QList>
#include <QString>

class ReportViewer;

namespace reports {

class ReportChoice;
class ReportResult;

// Which rows of the result print.
enum class PrintRows { All, Selected, Unselected };

struct PrintRequest {
    PrintRows rows = PrintRows::All;
    QList<int> selection;  // the grid's selected rows, 0-based
    QString reportName;    // the report as the list shows it
};

// Shows its own messages; nothing is thrown.
void PrintReport(ReportChoice& choice, ReportResult& result, const PrintRequest& request, ReportViewer& viewer);

}  // namespace reports
