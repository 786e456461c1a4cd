#pragma once
// The reporter's report viewer (the control `rptReport` of the reporter): it takes
// a layout file, a data file, a record selection formula and the five parameter
// texts, and on Run() reads the rows of PRINT_REPORT from the data file, lays them
// out and shows them in its preview window (ReportPreview), from which they are
// printed. Nothing is read back from it.
#include "ReportRenderer.h"

#include "ReportPreview.h"

#include <QPointer>
#include <QWidget>
#include <array>


class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class WindowStates { Normal, Maximized };
    enum class Destinations { Window, Printer };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Run-time settings of one print.
    QString ReportFileName;
    QString SelectionFormula;
    WindowStates WindowState = WindowStates::Normal;
    std::array<QString, 1> DataFiles;
    std::array<QString, 5> ParameterFields;
    Destinations Destination = Destinations::Window;

    // Clears every run-time setting, so nothing of an earlier print stays in force.
    void Reset();
    // Builds the report and shows it. Throws reports::ReportError or db::Error;
    // an earlier preview stays as it was then.
    void Run();

    // The preview window of the last Run (nullptr when it was closed).
    ReportPreview* Preview() const { return preview; }
    const reports::ReportDocument& Document() const { return document; }

private:
    reports::ReportDocument document;
    QPointer<ReportPreview> preview;
};
