#pragma once
// The report viewer's preview window: Qt's print preview of the report's pages
// with its own zoom, paging, print and print set-up, and beside it the group tree
// (a group's page at a click), a search over the pages' texts, Cancel (stops a
// print that is being drawn) and Close. There is no refresh: a preview shows the
// rows of the print that opened it.
#include "ReportRenderer.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTreeWidget;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(reports::ReportDocument doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    QPrintPreviewWidget* previewPages;
    QTreeWidget* treeGroups;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintSetup;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast;
    QLabel* lblPage;
    QComboBox* cboZoom;
    QPushButton *cmdZoomIn, *cmdZoomOut;
    QPushButton* cmdCancel;
    QPushButton* cmdClose;
    QLabel* lblProgress;

    const reports::ReportDocument& document() const { return doc; }
    QPrinter* printer() const { return device; }
    int currentPage() const;  // 1-based, as the preview counts
    void goToPage(int page);  // 1-based

private:
    void paintPages(QPrinter* printer);
    void showPageState();
    void search();
    void printReport();
    void printSetup();

    reports::ReportDocument doc;
    QPrinter* device;
    bool cancelRequested = false;
};
