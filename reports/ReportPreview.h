#pragma once
// The report viewer's preview window: the report's pages one at a time, each laid
// out and drawn when it is shown (a report of a long history is never drawn
// whole), with zoom, paging, print and print set-up, and beside it the group tree
// (a group's page at a click), a search over the pages' texts, Cancel (stops a
// print that is being drawn) and Close. There is no refresh: a preview shows the
// rows of the print that opened it.
#include "ReportRenderer.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTreeWidget;

// One page of a report at a zoom, drawn when it is shown.
class ReportPageView : public QScrollArea {
    Q_OBJECT
public:
    ReportPageView(const reports::ReportDocument& doc, QWidget* parent = nullptr);
    int pageCount() const { return doc.pageCount(); }
    int currentPage() const { return current; }  // 1-based
    void setCurrentPage(int page);
    double zoomFactor() const { return zoom; }
    void setZoomFactor(double factor);
    void zoomIn() { setZoomFactor(zoom * 1.25); }
    void zoomOut() { setZoomFactor(zoom / 1.25); }
    void fitToWidth();
    void fitInView();
    void updatePreview() { render(); }
    // Whether the zoom follows the window: the page's width, the whole page, or neither.
    enum class Fit { None, Width, Whole };
    Fit fitting() const { return fit; }
    // The page as it is shown.
    QImage pageImage() const { return shown; }

signals:
    void previewChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void render();
    const reports::ReportDocument& doc;
    QLabel* page;
    QImage shown;
    int current = 1;
    double zoom = 1;
    Fit fit = Fit::Whole;
    bool failed = false;
};

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(reports::ReportDocument doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    ReportPageView* previewPages;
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
