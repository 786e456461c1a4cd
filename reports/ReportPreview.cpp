/*
 * Shows a report one page at a time and prints it. A new page, zoom or fit, or a resize while
 * fitted, ends in ReportPageView::render, which draws the current page into an image and emits
 * previewChanged; the window answers by bringing its page label and zoom box up to date. The
 * window owns the document and the printer, while the view only refers to the document. Printing
 * does not reuse the screen image: it draws the document again on the printer, with a check for
 * Cancel.
 */
#include "ReportPreview.h"

#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The order matters: the first two entries are the fits and are told by index, the others are read
// as the number before the "%". ZoomEntries is also the index of the extra entry showPageState may
// add.
const QStringList ZoomChoices{"Page Width", "Whole Page", "50%", "75%", "100%", "150%", "200%"};
const int ZoomEntries = int(ZoomChoices.size());

}  // namespace

ReportPageView::ReportPageView(const reports::ReportDocument& d, QWidget* parent) : QScrollArea(parent), doc(d), page(new QLabel)
{
    page->setAlignment(Qt::AlignCenter);
    setWidget(page);
    // The label fills the viewport, which centres a small page, and a page larger than the
    // viewport scrolls.
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Dark);
}

void ReportPageView::setCurrentPage(int p)
{
    // An empty report still counts as page 1, so current never drops below 1.
    const int next = qBound(1, p, qMax(1, pageCount()));
    const bool turned = next != current;
    current = next;
    render();
    // Another page is read from its top, wherever the last one was scrolled to.
    if (turned) verticalScrollBar()->setValue(0);
}

void ReportPageView::setZoomFactor(double factor)
{
    // A fixed factor ends the fit, so resizing the window no longer changes the zoom.
    fit = Fit::None;
    zoom = qBound(0.1, factor, 8.0);
    render();
}

void ReportPageView::fitToWidth()
{
    fit = Fit::Width;
    render();
}

void ReportPageView::fitInView()
{
    fit = Fit::Whole;
    render();
}

void ReportPageView::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    if (fit != Fit::None) render();
}

void ReportPageView::render()
{
    const QSizeF mm = doc.layout.pageMm;
    // At 96 dpi this is about 3.78, making an A4 page 794 pixels wide at 100 %.
    const double screen = logicalDpiX() / 25.4;  // dots a millimetre at 100 %
    const QSize room = viewport()->size() - QSize(16, 16);
    if (fit == Fit::Width) zoom = room.width() / (mm.width() * screen);
    else if (fit == Fit::Whole) zoom = qMin(room.width() / (mm.width() * screen), room.height() / (mm.height() * screen));
    // A viewport smaller than the 16 pixels held back gives a negative fit, which this raises to
    // 0.1.
    zoom = qBound(0.1, zoom, 8.0);
    const double dpm = screen * zoom;
    QImage img(qMax(1, qRound(mm.width() * dpm)), qMax(1, qRound(mm.height() * dpm)), QImage::Format_ARGB32);
    // The image's resolution follows the zoom, so fonts sized in points scale with the page; it is
    // set before the painter opens.
    img.setDotsPerMeterX(qRound(dpm * 1000));
    img.setDotsPerMeterY(qRound(dpm * 1000));
    img.fill(Qt::white);
    try {
        // The painter ends with this block, before the image is shared with shown and the pixmap.
        QPainter p(&img);
        reports::PaintReportPage(p, doc, current - 1, dpm);
    } catch (const std::exception& e) {
        // A page that cannot be read shows blank; the reason is said once.
        if (!failed) ui::MsgBox(QString::fromUtf8(e.what()));
        failed = true;
    }
    shown = img;
    page->setPixmap(QPixmap::fromImage(img));
    emit previewChanged();
}

ReportPreview::ReportPreview(reports::ReportDocument document, QWidget* parent)
    : QWidget(parent, Qt::Window), doc(std::move(document)), device(new QPrinter(QPrinter::HighResolution))
{
    setObjectName("rptReportPreview");
    // Closing deletes the window, so it must be made with new, and a pointer to it is no longer
    // valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(doc.parameters.reportName.trimmed().isEmpty() ? QStringLiteral("Report") : doc.parameters.reportName);
    // Positions count from the paper's corner, not from the printer's printable area.
    device->setFullPage(true);
    device->setDocName(windowTitle());
    reports::ApplyPageLayout(doc.layout, *device);

    cmdPrint = button(this, "cmdPrint", "Print");
    cmdPrintSetup = button(this, "cmdPrintSetup", "Print Setup");
    cmdFirst = button(this, "cmdFirst", "|<");
    cmdPrevious = button(this, "cmdPrevious", "<");
    lblPage = new QLabel(this);
    lblPage->setObjectName("lblPage");
    cmdNext = button(this, "cmdNext", ">");
    cmdLast = button(this, "cmdLast", ">|");
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName("cboZoom");
    cboZoom->addItems(ZoomChoices);
    cmdZoomOut = button(this, "cmdZoomOut", "-");
    cmdZoomIn = button(this, "cmdZoomIn", "+");
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setPlaceholderText("Search text");
    txtSearch->setMinimumWidth(160);
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdZoomOut, cmdZoomIn}) b->setMaximumWidth(40);
    cmdSearch = button(this, "cmdSearch", "Find");
    cmdCancel = button(this, "cmdCancel", "Cancel");
    // Enabled only while printReport draws; paintPages reads this state to decide whether to poll
    // for a cancel.
    cmdCancel->setEnabled(false);
    cmdClose = button(this, "cmdClose", "Close");
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setText(QStringLiteral("Records: %1").arg(doc.rowCount));

    auto* bar = new QHBoxLayout;
    // The list's type is spelled out because buttons, label, combo box and line edit share only a
    // base class.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdPrintSetup, cmdFirst, cmdPrevious, lblPage, cmdNext, cmdLast,
                                                      cboZoom, cmdZoomOut, cmdZoomIn, txtSearch, cmdSearch, cmdCancel, cmdClose})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(lblProgress);

    treeGroups = new QTreeWidget(this);
    treeGroups->setObjectName("treeGroups");
    treeGroups->setHeaderLabel(doc.layout.groupLabel.isEmpty() ? QStringLiteral("Groups") : doc.layout.groupLabel);
    for (int g = 0; g < doc.groups.size(); ++g) {
        auto* item = new QTreeWidgetItem(treeGroups, {doc.groups[g].value.isEmpty() ? QStringLiteral("(blank)") : doc.groups[g].value});
        // The document counts pages from 0 and goToPage from 1.
        item->setData(0, Qt::UserRole, doc.groups[g].page + 1);
    }
    treeGroups->setVisible(!doc.groups.isEmpty());

    previewPages = new ReportPageView(doc, this);
    previewPages->setObjectName("previewPages");
    // Connected ahead of the first fitInView below, so that its drawing already reaches the label
    // and the zoom box.
    connect(previewPages, &ReportPageView::previewChanged, this, &ReportPreview::showPageState);

    auto* split = new QSplitter(this);
    split->addWidget(treeGroups);
    split->addWidget(previewPages);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 900});
    auto* all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(split, 1);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { goToPage(1); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { goToPage(previewPages->pageCount()); });
    connect(cmdZoomIn, &QPushButton::clicked, previewPages, [this] { previewPages->zoomIn(); });
    connect(cmdZoomOut, &QPushButton::clicked, previewPages, [this] { previewPages->zoomOut(); });
    // activated comes from the user's choice alone, so showPageState can set the index without
    // zooming again. "75%" loses its sign and becomes 0.75.
    connect(cboZoom, &QComboBox::activated, this, [this](int i) {
        if (i == 0) previewPages->fitToWidth();
        else if (i == 1) previewPages->fitInView();
        else previewPages->setZoomFactor(cboZoom->itemText(i).chopped(1).toDouble() / 100.0);
    });
    connect(treeGroups, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        goToPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(cmdSearch, &QPushButton::clicked, this, &ReportPreview::search);
    connect(txtSearch, &QLineEdit::returnPressed, this, &ReportPreview::search);
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &ReportPreview::printSetup);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelRequested = true; });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    previewPages->fitInView();
    showPageState();
    // A page needs room: a window that is not maximized opens over most of the screen.
    if (const QScreen* s = screen()) resize(s->availableSize() * 3 / 4);
}

// QPrinter is no QObject, so no parent deletes it.
ReportPreview::~ReportPreview() { delete device; }

int ReportPreview::currentPage() const { return previewPages->currentPage(); }

void ReportPreview::goToPage(int page)
{
    previewPages->setCurrentPage(qBound(1, page, qMax(1, previewPages->pageCount())));
    showPageState();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    cancelRequested = false;
    // Only a print on paper can be cancelled; the preview's own drawing is quick.
    std::function<bool()> stop;
    // The drawing holds the interface thread, so a click on Cancel is delivered only when
    // processEvents runs here.
    if (cmdCancel->isEnabled())
        stop = [this] {
            QCoreApplication::processEvents();
            return cancelRequested;
        };
    // These two kinds of error end here in a message, so printReport goes on to disable Cancel
    // again.
    try {
        reports::PaintReport(doc, *printer, stop);
    } catch (const reports::ReportError& e) {
        ui::MsgBox(e.description());
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    }
}

void ReportPreview::showPageState()
{
    lblPage->setText(QStringLiteral("%1 of %2").arg(previewPages->currentPage()).arg(previewPages->pageCount()));
    // The zoom box says the zoom shown: its fit or its percentage; a percentage that
    // - and + reached is an entry of its own at the end while it is shown.
    const QString percent = QStringLiteral("%1%").arg(qRound(previewPages->zoomFactor() * 100));
    const ReportPageView::Fit fit = previewPages->fitting();
    int shown = fit == ReportPageView::Fit::Width ? 0 : fit == ReportPageView::Fit::Whole ? 1 : cboZoom->findText(percent);
    if (cboZoom->count() > ZoomEntries && shown != ZoomEntries) cboZoom->removeItem(ZoomEntries);
    // From 100 %, + gives 125 %, which is not listed, so it becomes entry 7; a second + gives 156
    // %, and the old entry is removed before the new one is added.
    if (shown < 0) {
        if (cboZoom->count() == ZoomEntries) cboZoom->addItem(percent);
        cboZoom->setItemText(ZoomEntries, percent);
        shown = ZoomEntries;
    }
    cboZoom->setCurrentIndex(shown);
}

void ReportPreview::search()
{
    // findPage counts from 0, so the 1-based current page already names the next one: page 3 of 5
    // starts at index 3, the fourth page, and page 5 wraps to 0.
    const QString text = txtSearch->text();
    if (text.trimmed().isEmpty()) return;
    // From the page after the current one, round to the current one.
    const int found = doc.findPage(text, currentPage() % qMax(1, doc.pageCount()));
    if (found < 0) {
        ui::MsgBox(QStringLiteral("The text \"%1\" is not in the report.").arg(text.trimmed()));
        return;
    }
    goToPage(found + 1);
}

void ReportPreview::printReport()
{
    QPrintDialog dialog(device, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setMinMax(1, qMax(1, doc.pageCount()));
    if (ui::runModal(&dialog) != QDialog::Accepted) return;
    // Must come before paintPages, which makes its stop check only when Cancel is enabled.
    cmdCancel->setEnabled(true);
    paintPages(device);
    cmdCancel->setEnabled(false);
    if (cancelRequested) ui::MsgBox(QStringLiteral("The print was cancelled."));
    cancelRequested = false;
}

void ReportPreview::printSetup()
{
    // The dialog writes accepted settings into device itself, the printer that printReport's
    // dialog starts from.
    QPageSetupDialog dialog(device, this);
    if (ui::runModal(&dialog) == QDialog::Accepted) previewPages->updatePreview();
}
