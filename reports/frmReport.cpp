/*
 * Runs the reporter window from choosing a report to filtering, editing, saving, deleting and
 * printing its rows. Choosing an entry opens its definition in choice, builds the key lists, and
 * goes straight on to the first filter. A filter checks the criteria rows, runs the report's SQL,
 * refills result and binds the grid to it. Save, Delete and printing then work on that result, the
 * last two also on the grid's selected rows. Report holds the criteria that these steps share and
 * that closing can write to the report's INI file. A chosen report stays locked in until Clear
 * gives it up.
 */
#include "frmReport.h"

#include "ReportCriteria.h"
#include "ReportPrint.h"
#include "ReportViewer.h"
#include "ReporterCommon.h"
#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/LocaleHelpers.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmPassConf.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace {

// The height becomes a number of visible entries by counting 20 pixels to an entry, and at least
// one entry is shown. The width applies to the opened list, not to the box itself.
void sizeDropDown(QComboBox* c, int heightTwips, int widthTwips)
{
    c->setMaxVisibleItems(qMax(1, frmReport::px(heightTwips) / 20));
    c->view()->setMinimumWidth(frmReport::px(widthTwips));
}

}  // namespace

frmReport::frmReport(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmReport");
    setWindowTitle(reports::ReporterCaption);
    buildControls();
    Form_Load();
}

frmReport::~frmReport() = default;

// ---- opening and first activation ---------------------------------------------

void frmReport::Form_Load()
{
    try {
        InitDateTimeFormats();
        ReadReportIni(Report, QString::fromLatin1(reports::CatalogueFile));
        SetSqlDialect();
        reports::WaitPointer wait;
        ConditionList = reports::TextList({{"CRITERIA", 4}});
        OrderList = reports::TextList({{"Order", 10}});
        InitFormControls(this);
        gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The conditions are loaded once and the ten criteria rows bind to this one list. "-" is
        // the NotGiven entry.
        for (const char* c : {"=", ">=", ">", "<=", "<", "<>", "LIKE", "-"}) reports::AddTextRow(ConditionList, {QString::fromLatin1(c)});
        ConditionList->requery();
        for (QComboBox* c : cboCriteriaCond) {
            reports::RecordsetPtr list = ConditionList;
            BindListControl(nullptr, list, c);
        }
        for (const char* o : {"ASC", "DESC"}) reports::AddTextRow(OrderList, {QString::fromLatin1(o)});
        OrderList->requery();
        for (QComboBox* c : CboOrder) {
            reports::RecordsetPtr list = OrderList;
            BindListControl(nullptr, list, c);
        }
        for (QComboBox* c : CboCriteriaKey) sizeDropDown(c, 2000, 5500);
        for (QComboBox* c : cboCriteriaCond) sizeDropDown(c, 2000, 1500);
        for (QComboBox* c : CboOrder) sizeDropDown(c, 2000, 1500);
        sizeDropDown(cboSelectReport, 5000, 7000);
        BindListControl(nullptr, Report.reportList, cboSelectReport);
        // Column 2 of the report list stays in the data but is not shown. The cast fails quietly
        // when the drop-down's view is no table, and then nothing is hidden.
        if (auto* v = qobject_cast<QTableView*>(cboSelectReport->view())) {
            v->setColumnHidden(2, true);
            v->resizeColumnsToContents();
        }
        // The window opens with empty criteria and no report chosen, so the user has to pick one.
        ClearCriteriaControls();
        cboSelectReport->setCurrentIndex(-1);
        firstActivationPending = true;
        if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());
        else move(0, 0);
        loaded = true;
    } catch (const std::exception& e) {
        ui::MsgBox(reports::ErrorText(e));
    }
}

void frmReport::FirstActivation()
{
    // Both showEvent and changeEvent lead here. The flag is cleared before the work starts, so
    // whichever comes first does it, and later activations do not disable the buttons of a report
    // in use.
    if (!firstActivationPending) return;
    firstActivationPending = false;
    try {
        EnableCriteriaControls(false);
        cmdFilter->setEnabled(false);
        cmdClear->setEnabled(false);
        cmdPrint->setEnabled(false);
        // Selected rows show black on pale yellow (&H0080FFFF).
        gridResult->setStyleSheet(QStringLiteral(
            "QTableView { selection-background-color: rgb(255,255,128); selection-color: black; }"));
        txtReportName->setReadOnly(true);
    } catch (const std::exception& e) {
        ui::MsgBox(reports::ErrorText(e));
    }
}

void frmReport::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Offscreen and under some window managers the activation comes late or not
    // at all; the first showing stands in for it.
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void frmReport::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivation();
    QWidget::changeEvent(e);
}

void frmReport::keyPressEvent(QKeyEvent* e)
{
    MarkActivity();
    QWidget::keyPressEvent(e);
}

bool frmReport::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    auto* w = qobject_cast<QWidget*>(watched);
    // A key or mouse button counts on any of the controls listed below. A bare mouse move counts
    // only over the three frames, so passing over the grid or the report list does not stamp the
    // activity.
    const bool input = t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
    if (w && (input || t == QEvent::MouseMove)) {
        // Rows 1 to 4, the report list, the frames and the grid stamp the activity.
        bool stamps = w == frameCriteria || w == framePrintOption || w == frameResult || w == gridResult ||
                      w == cboSelectReport;
        for (int i = 0; i < 4 && !stamps; ++i)
            stamps = w == CboCriteriaKey[i] || w == cboCriteriaCond[i] || w == CboOrder[i] || w == TxtCriteriaValue[i];
        if (stamps && (input || w == frameCriteria || w == framePrintOption || w == frameResult)) MarkActivity();
    }
    // A criteria row takes over its key, condition, order or value when the focus leaves that
    // control. Disabled controls are left out, so switching the criteria off is not taken for an
    // entry.
    if (t == QEvent::FocusOut && w && w->isEnabled()) {
        for (int i = 0; i < 10; ++i) {
            // The pointer comparison has already shown that w is one of the combo boxes, which
            // makes the static_cast below valid.
            if (w == CboCriteriaKey[i]) KeyChosen(i);
            else if (w == cboCriteriaCond[i] || w == CboOrder[i]) ListChosen(static_cast<QComboBox*>(w), i);
            else if (w == TxtCriteriaValue[i]) ValueEntered(i);
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- choosing a report --------------------------------------------------------------

void frmReport::applyReportOptions()
{
    // An option shows only for the text "1" after trimming: " 1 " shows it, while "01", "yes" or
    // an empty value hides it.
    const reports::ReportDefinition& d = Report.definition;
    chkAllowUpdate->setVisible(d.ALLOW_UPDATE.trimmed() == QLatin1String("1"));
    chkAllowSave->setVisible(d.ALLOW_SAVE.trimmed() == QLatin1String("1"));
    framePrintOption->setVisible(d.PRINT_OPTION.trimmed() == QLatin1String("1"));
}

void frmReport::cboSelectReport_Chosen()
{
    reports::WaitPointer wait;
    // Work left over from the previous choice ends before anything of the new one is set up.
    result.stopCopy();
    choice.restart();
    // Text and index are read up front, before the controls are cleared and the list is locked.
    const QString text = cboSelectReport->currentText().trimmed();
    const int entry = cboSelectReport->currentIndex();
    try {
        if (text.isEmpty() || entry < 0) {
            EnableCriteriaControls(false);
        } else {
            EnableCriteriaControls(true);
            cmdFilter->setEnabled(true);
            cmdClear->setEnabled(true);
            ClearCriteriaControls();
            // The list stays locked while a report is open. Answering Yes in cmdClear_Click
            // unlocks it, so that changing the report goes through the clean-up there.
            cboSelectReport->setEnabled(false);
            choice.openKeyList();
            setTag(cboSelectReport, text);
            txtReportName->setText(choice.entryName(entry));
            setTag(txtReportName, text);
            const QString ini = choice.entryIni(entry);
            choice.ini = ini;
            // A new report starts with editing and saving off. The two handlers are called
            // directly to bring the grid's edit triggers and the Save button in line with the
            // cleared ticks.
            chkAllowUpdate->setChecked(false);
            chkAllowSave->setChecked(false);
            chkAllowUpdate_Click();
            chkAllowSave_Click();

            // The options are applied whether or not the report has a structure. Without one, the
            // message is all that follows and no filter runs.
            const bool structured = choice.open(ini);
            applyReportOptions();
            if (!structured) {
                ui::MsgBox(QStringLiteral("Report ") + txtReportName->text().trimmed() + QStringLiteral(" No Report Genernate"));
            } else if (BuildCriteriaKeyList()) {
                // The key lists must be bound before the criteria are shown in them, and the local
                // tables come before the filter. The closing call fills the grid at once, without
                // waiting for the Filter button.
                ShowFilterTable();
                choice.makeLocalTables();
                reports::HideGridColumns(gridResult, choice.ini);
                cmdFilter_Click();
            }
        }
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(reports::ErrorText(e));
    }
    // Outside the try block, so the lists get their width even after a failure.
    WidenKeyListColumns();
}

// Fills the key drop-downs of the ten criteria rows from the fields of the opened report and shows
// the result's columns in the grid. Returns false, with a message, when there are no fields to
// offer; the caller then runs no filter.
bool frmReport::BuildCriteriaKeyList()
{
    if (!choice.buildKeyLists()) {
        ui::MsgBox(QStringLiteral("No Record Structure"));
        return false;
    }
    result.takeWorkShape();
    bindResult();
    for (int i = 0; i < 10; ++i) {
        QComboBox* c = CboCriteriaKey[i];
        // Binding replaces the list and setting the index to -1 empties the edit field. The text
        // is therefore saved first and put back last.
        const QString shown = c->currentText();
        reports::RecordsetPtr list = choice.keyListFor(i);
        BindListControl(nullptr, list, c);
        c->setCurrentIndex(-1);
        c->setEditText(shown);
    }
    return true;
}

void frmReport::WidenKeyListColumns()
{
    for (QComboBox* c : CboCriteriaKey) c->view()->setMinimumWidth(px(5500));
}

// The grid shows the result with the report's captions, hidden columns and,
// while "Allow Update" is ticked, its editable columns.
void frmReport::bindResult()
{
    reports::RecordsetPtr rs = result.ResultRecordset;
    BindGridControl(nullptr, rs, gridResult);
    if (reports::RecordsetModel* m = reports::BoundModel(gridResult)) {
        // Captions belong to columns by position. An empty caption leaves the column's heading as
        // it is, and surplus captions are ignored: five captions on a grid of three columns use
        // the first three.
        const QStringList& captions = choice.captions;
        for (int c = 0; c < captions.size() && c < m->columnCount(); ++c)
            if (!captions[c].isEmpty()) m->setHeaderData(c, Qt::Horizontal, captions[c]);
    }
    if (!choice.ini.isEmpty()) {
        reports::HideGridColumns(gridResult, choice.ini);
        if (chkAllowUpdate->isChecked()) reports::UnlockGridColumns(gridResult, choice.ini);
    }
}

// ---- filter, clear, sort ---------------------------------------------------------------

void frmReport::cmdFilter_Click()
{
    MarkActivity();
    reports::WaitPointer wait;
    result.stopCopy();
    try {
        reports::ShownValues shown;
        // The values are taken as they stand in the text boxes, so that the key check sees what
        // the user has in front of them.
        for (int i = 0; i < 10; ++i) shown[i] = TxtCriteriaValue[i]->text();
        // Each check stops the filter by returning less than 1. The grid and result keep what they
        // showed before.
        if (CheckCriteriaKeys(gridResult->model(), Report.filters, shown) < 1) return;
        if (CheckCriteriaConditions(Report.filters, choice.WorkRecordset.get()) < 1) return;
        if (CheckOrderDuplicates(Report.filters) < 1) return;

        // Values that cannot be compared stop the filter before anything changes,
        // so the grid never shows an empty result as if nothing had matched.
        const reports::FilterClauses clauses = BuildFilterClauses(rowTags(), choice.FieldDefs);
        // A wrong number is reported ahead of a wrong date. With both present, the date message
        // appears only once the number is corrected.
        if (clauses.numberRow) {
            wait.release();
            ui::MsgBox(QStringLiteral("Your Input Value is NOT a numeric!!"));
            return;
        }
        if (clauses.dateRow) {
            wait.release();
            ui::MsgBox(QStringLiteral("Date format is invalid, Please check!"), ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("Warning!"));
            return;
        }
        // The order matters: the report's SQL supplies the rows, refill narrows them by the
        // clauses, and the grid is bound to what is left. Printing opens after the first step,
        // Delete after the last.
        result.runResultSql();
        cmdPrint->setEnabled(true);
        // A failing filter comes back as text instead of an exception, so the grid is still bound
        // and the message follows. An exception skips both the binding and the enabling of Delete.
        const QString failure = result.refill(clauses);
        bindResult();
        cmdDelete->setEnabled(true);
        if (!failure.isEmpty()) {
            wait.release();
            ui::MsgBox(QStringLiteral("The filter could not be run, so no row is shown:\n") + failure);
        }
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(reports::ErrorText(e));
    }
}

void frmReport::cmdClear_Click()
{
    MarkActivity();
    // Yes gives up the report with its grid, options and criteria, and frees the list for another
    // choice. No empties only the criteria and leaves the report and the shown rows in place.
    // Delete closes either way until the next filter.
    if (ui::MsgBox(QStringLiteral("Change Allow Report??"), ui::Buttons::YesNo) == ui::Answer::Yes) {
        // The grid moves to an empty recordset first, so it no longer shows the rows that
        // result.clear() gives up further down.
        auto empty = std::make_shared<reports::ClientRecordset>();
        empty->open();
        choice.captions.clear();
        BindGridControl(nullptr, empty, gridResult);
        ClearCriteriaControls();
        cboSelectReport->setCurrentIndex(-1);
        setTag(cboSelectReport, QString());
        txtReportName->clear();
        setTag(txtReportName, QString());
        EnableCriteriaControls(false);
        for (QPushButton* b : {cmdFilter, cmdClear, cmdPrint, cmdSave}) b->setEnabled(false);
        chkAllowUpdate->setChecked(false);
        chkAllowSave->setChecked(false);
        chkAllowUpdate_Click();
        chkAllowSave_Click();
        reports::ClearFilterTable(Report.filters);
        cboSelectReport->setEnabled(true);
        result.clear();
        choice.clear();
    } else {
        ClearCriteriaControls();
        reports::ClearFilterTable(Report.filters);
    }
    cmdDelete->setEnabled(false);
}

void frmReport::gridResult_HeadClick(int column)
{
    MarkActivity();
    // The selection consists of row positions. After a sort the same positions hold other rows,
    // and a following Delete would hit the wrong ones.
    if (result.sortBy(column)) gridResult->clearSelection();
}

// ---- editing, saving, deleting -----------------------------------------------------------

void frmReport::chkAllowUpdate_Click()
{
    MarkActivity();
    if (chkAllowUpdate->isChecked()) {
        gridResult->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
        if (!choice.ini.isEmpty()) reports::UnlockGridColumns(gridResult, choice.ini);
    } else {
        // Unlocked columns need not be locked again here, because without triggers the user cannot
        // start an edit.
        gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void frmReport::chkAllowSave_Click()
{
    MarkActivity();
    cmdSave->setEnabled(chkAllowSave->isChecked());
}

void frmReport::cmdSave_Click()
{
    MarkActivity();
    result.Save();
}

// Positions of the fully selected rows, in ascending order whatever order they were clicked in.
// The list is empty when the grid has no model or no selection.
QList<int> frmReport::SelectedRows() const
{
    QList<int> out;
    QItemSelectionModel* s = gridResult->selectionModel();
    if (!gridResult->model() || !s) return out;
    for (const QModelIndex& i : s->selectedRows()) out << i.row();
    std::sort(out.begin(), out.end());
    return out;
}

void frmReport::cmdDelete_Click()
{
    MarkActivity();
    // The administrator's confirmation and the selection are passed as functions, so Delete
    // decides when to ask for them. After a successful delete the old positions no longer fit the
    // rows, so the selection is cleared.
    if (result.Delete([this] { return frmPassConf::confirmAdmin(this, CurrentLoginId); },
                      [this] { return SelectedRows(); }))
        gridResult->clearSelection();
}

// ---- printing and the titles ---------------------------------------------------------------

void frmReport::cmdPrint_Click()
{
    MarkActivity();
    reports::PrintRequest request;
    // isHidden tells whether applyReportOptions has hidden the frame itself, whereas isVisible
    // would also depend on the window around it. With the frame hidden, a choice left over from an
    // earlier report is ignored and the request keeps its default rows.
    if (!framePrintOption->isHidden() && (optSelected->isChecked() || optUnselected->isChecked())) {
        request.rows = optSelected->isChecked() ? reports::PrintRows::Selected : reports::PrintRows::Unselected;
        request.selection = SelectedRows();
    }
    request.reportName = cboSelectReport->currentText();
    reports::PrintReport(choice, result, request, *rptReport);
}

void frmReport::cmdHeader_Click()
{
    // Loaded for each showing, modal over the reporter, unloaded when it closes.
    QDialog* titles = qobject_cast<QDialog*>(windows::load("frmRpttitle"));
    if (!titles) return;
    // The window flags are passed along because setParent without them would turn the dialog into
    // a child widget drawn inside the reporter.
    titles->setParent(this, titles->windowFlags() | Qt::Dialog);
    ui::runModal(titles);
    windows::unload("frmRpttitle");
}

// ---- closing -------------------------------------------------------------------------------

void frmReport::cmdExit_Click()
{
    MarkActivity();
    // Goes through closeEvent, so the button asks the same questions as closing the window by its
    // frame.
    close();
}

void frmReport::closeEvent(QCloseEvent* e)
{
    // Once closing has begun, a further close event passes without new questions or a second
    // release.
    if (closing) {
        e->accept();
        return;
    }
    // After the idle time has run out nobody may be there to answer, so the window closes without
    // asking. Otherwise only the first question can keep it open: a No to the second, or a failed
    // write of the criteria, still lets it close.
    if (!IdleTimeExpired()) {
        if (reports::AskReporter(QStringLiteral("Are you sure to Exit??")) != ui::Answer::Yes) {
            e->ignore();
            return;
        }
        if (!choice.ini.isEmpty() &&
            reports::AskReporter(QStringLiteral("Are you want to save the current criteria setting ???")) == ui::Answer::Yes) {
            reports::WaitPointer wait;
            try {
                WriteFilterIni(Report.filters, choice.ini);
            } catch (const std::exception& ex) {
                wait.release();
                ui::MsgBox(reports::ErrorText(ex));
            }
        }
        ConditionList.reset();
        // Copying stops before the connections are changed below.
        result.stopCopy();
        ReportLocalConnection.reset();
        ReportDataConnection = MainConnection;
    }
    // The flag is set before the window is released and deleted. Deletion is deferred because the
    // event handler is still running on this object.
    closing = true;
    e->accept();
    windows::release(QStringLiteral("frmReport"), this);
    deleteLater();
}
