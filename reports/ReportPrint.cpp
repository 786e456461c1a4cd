/*
 * Turns one print request into a filled PRINT_REPORT table and a running viewer. Titles come
 * through MainConnection, while the rows are copied, emptied and counted through
 * ReportLocalConnection, so the copy stays inside the local database. The viewer's settings are
 * touched only after the row count and the layout file have passed their checks, and an early
 * return leaves them as they were.
 */
#include "ReportPrint.h"

#include "ReportChoice.h"
#include "ReportResult.h"
#include "ReportViewer.h"
#include "ReporterCommon.h"

#include "core/Connections.h"

#include <QFileInfo>
#include <QSet>
#include <array>

namespace reports {

void PrintReport(ReportChoice& choice, ReportResult& result, const PrintRequest& request, ReportViewer& viewer)
{
    WaitPointer wait;
    try {
        // The title lines of the first row, trimmed; none without a row.
        std::array<QString, 4> titles;
        {
            db::Recordset t = MainConnection->query(
                QStringLiteral("SELECT Title1, Title2, Title3, Title4 FROM rptTitle ORDER BY rowid LIMIT 1"));
            if (!t.eof())
                for (int i = 0; i < 4; ++i) titles[i] = db::text(t.value(i)).trimmed();
        }

        const RecordsetPtr& rows = result.ResultRecordset;
        if (!ReportLocalConnection || !rows)
            throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
        result.finishCopy();
        // The rows of the print go from the local table into PRINT_REPORT (both of
        // the same columns) in the order the grid shows them, inside the database.
        const QString local = QuoteIdentifier(choice.LocalTable.TableName);
        // Emptied first, so that the count taken after the copy covers this print alone.
        ReportLocalConnection->execute(QStringLiteral("DELETE FROM PRINT_REPORT"));
        {
            db::Transaction t(*ReportLocalConnection);
            if (request.rows != PrintRows::All) {
                const QSet<int> selection(request.selection.begin(), request.selection.end());
                const bool wanted = request.rows == PrintRows::Selected;
                const QString one = QStringLiteral("INSERT INTO PRINT_REPORT SELECT * FROM %1 WHERE rowid = ?").arg(local);
                // One comparison serves both options: with rows 0 and 2 of four selected, Selected
                // copies 0 and 2, Unselected copies 1 and 3. Walking n upward keeps the grid's
                // order, and rowIdAt() turns the grid position into the table's rowid.
                for (int n = 0; n < rows->recordCount(); ++n)
                    if (selection.contains(n) == wanted) ReportLocalConnection->execute(one, {rows->rowIdAt(n)});
            } else {
                ReportLocalConnection->execute(
                    QStringLiteral("INSERT INTO PRINT_REPORT SELECT * FROM %1%2").arg(local, rows->orderClause()));
            }
            t.commit();
        }
        const int printed = ReportLocalConnection->scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_REPORT")).toInt();

        // The question is put only when nothing was copied; a Yes goes on and prints a report
        // without rows.
        if (printed == 0 && AskReporter(QStringLiteral("No Record to Print, Are you sure to Print??")) != ui::Answer::Yes)
            return;

        // The layout: REPORT_NAME in rpt/ beside the program, its letter case
        // ignored; a name that leads out of rpt/ is no layout of ours.
        const QString name = choice.Report.definition.REPORT_NAME.trimmed();
        const QString folder = QFileInfo(ReportFilePath(QStringLiteral("rpt"))).canonicalFilePath();
        const QFileInfo layout(ReportFilePath(QStringLiteral("rpt/") + name));
        // Canonical paths have links and ".." resolved, so the file must lie directly in rpt/:
        // "sub/a.rpt" gives the folder rpt/sub and is refused. An empty folder means that rpt/
        // itself does not exist.
        if (name.isEmpty() || !layout.isFile() || folder.isEmpty() || layout.canonicalPath() != folder) {
            wait.release();
            ui::MsgBox(QStringLiteral("Missing Report File"));
            return;
        }

        viewer.Reset();
        // Only this name sets a formula here; for the others it stays as Reset() left it.
        if (request.reportName == QLatin1String("Wrong Report"))
            viewer.SelectionFormula = QStringLiteral("{print_report.printed} = true ");
        viewer.ReportFileName = layout.filePath();
        viewer.WindowState = ReportViewer::WindowStates::Maximized;
        viewer.DataFiles[0] = choice.LocalTable.DatabaseFile;
        // Index 0 fills "title1;...;true". The title is joined on after arg() has run, so a "%1"
        // typed in a title prints as it stands.
        for (int i = 0; i < 4; ++i)
            viewer.ParameterFields[i] = QStringLiteral("title%1;").arg(i + 1) + titles[i] + QStringLiteral(";true");
        viewer.ParameterFields[4] = QStringLiteral("ReportName;") + request.reportName + QStringLiteral(";true");
        viewer.Destination = ReportViewer::Destinations::Window;
        wait.release();
        viewer.Run();
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(ErrorText(e));
    }
}

}  // namespace reports
