#include "ReportViewer.h"

#include "ReportPreview.h"
#include "ReportStream.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScreen>


ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName("rptReport");
    hide();
}

ReportViewer::~ReportViewer()
{
    if (preview) preview->deleteLater();
}

void ReportViewer::Reset()
{
    ReportFileName.clear();
    SelectionFormula.clear();
    WindowState = WindowStates::Normal;
    DataFiles.fill(QString());
    ParameterFields.fill(QString());
    Destination = Destinations::Window;
}

void ReportViewer::Run()
{
    const reports::ReportLayout layout = reports::ReadReportLayout(ReportFileName);
    reports::ReportParameters parameters;
    for (const QString& p : ParameterFields)
        if (!p.isEmpty()) parameters.set(p);
    if (DataFiles[0].isEmpty() || !QFileInfo(DataFiles[0]).isFile())
        throw reports::ReportError(QStringLiteral("The report's data file %1 does not exist.").arg(DataFiles[0]));

    // The rows of this print, read afresh from the data file (never rows kept from
    // an earlier run or in the layout), and laid out a page at a time as shown.
    reports::ReportDocument built = reports::StreamReport(DataFiles[0], layout, SelectionFormula, parameters, ui::today());
    document = built;

    if (preview) preview->close();
    preview = new ReportPreview(std::move(built));
    if (Destination == Destinations::Printer) {
        preview->cmdPrint->click();
        preview->close();
        return;
    }
    if (WindowState == WindowStates::Maximized) {
        // The whole screen also where no window manager carries out the maximizing.
        if (const QScreen* s = preview->screen()) preview->setGeometry(s->availableGeometry());
        preview->showMaximized();
    } else {
        preview->show();
    }
    preview->raise();
    preview->activateWindow();
}
