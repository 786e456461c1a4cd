#pragma once
// The reporter "Reporter": the user chooses a report of the catalogue, narrows it
// with up to ten criteria rows, sorts and corrects the result, writes corrections
// back and, with an administrator's confirmation, deletes wrong rows. The
// criteria are kept for the next time when the window closes.
//
// A report's work table lives on its data connection (a TEMP table of the
// report's SQL, so two workstations never share one); its local table and
// PRINT_REPORT live in the user's own local result database.
//
// The window shows and takes input only: the chosen report, the criteria checks,
// the result and the print are the work of the files below it.
#include "ClientRecordset.h"
#include "ReportChoice.h"
#include "ReportQuery.h"
#include "ReportResult.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class ReportViewer;

class frmReport : public QWidget {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    QLabel* lblSelectReport;
    QComboBox* cboSelectReport;
    QLineEdit* txtReportName;
    QGroupBox* frameCriteria;
    std::array<QComboBox*, 10> CboCriteriaKey{};
    std::array<QComboBox*, 10> cboCriteriaCond{};
    std::array<QLineEdit*, 10> TxtCriteriaValue{};
    std::array<QComboBox*, 10> CboOrder{};
    QGroupBox* Frame1;
    QPushButton* cmdClear;
    QPushButton* cmdFilter;
    QGroupBox* frameResult;
    QTableView* gridResult;
    ReportViewer* rptReport;  // the report viewer
    QGroupBox* framePrintOption;
    QRadioButton* optAll;
    QRadioButton* optUnselected;
    QRadioButton* optSelected;
    QCheckBox* chkAllowUpdate;
    QCheckBox* chkAllowSave;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdHeader;
    QPushButton* cmdExit;
    QLabel* Label1;

    // The lists of conditions and orders the rows offer, kept while it is loaded.
    reports::RecordsetPtr ConditionList, OrderList;
    reports::ReportChoice choice;
    reports::ReportRecords& Report{choice.Report};  // catalogue, ReportList, ReportDefinition, FilterTable
    reports::ReportResult result{choice};

    // The chosen report's INI file ("" while none is chosen).
    QString ReportIni() const { return choice.ini; }

    // The grid rows the user has selected, 0-based, in grid order.
    QList<int> SelectedRows() const;

    // The window's sizes were drawn in twips, fifteen to a pixel.
    static int px(int twips) { return twips / 15; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The value a control stands for in its criteria row (its "Tag").
    static QString tag(const QWidget* w);
    static void setTag(QWidget* w, const QString& v);
    void EnableCriteriaControls(bool enabled);
    void ClearCriteriaControls();
    void ShowFilterTable();
    int CheckCriteriaValue(const reports::ClientRecordset* work, QComboBox* key, QLineEdit* value);

    void buildControls();
    void Form_Load();
    void FirstActivation();
    void cboSelectReport_Chosen();
    bool BuildCriteriaKeyList();
    void WidenKeyListColumns();
    void applyReportOptions();
    void bindResult();

    void KeyChosen(int row);
    void ListChosen(QComboBox* list, int row);
    void ValueEntered(int row);

    void cmdFilter_Click();
    void cmdClear_Click();
    void gridResult_HeadClick(int column);
    void chkAllowUpdate_Click();
    void chkAllowSave_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void cmdPrint_Click();
    void cmdHeader_Click();

    reports::CriteriaRows rowTags() const;
    bool firstActivationPending = false;
    bool loaded = false;
    bool closing = false;
};
