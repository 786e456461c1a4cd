#pragma once
// The reporter "Reporter": the user chooses a report of the catalogue, narrows it
// with up to ten criteria rows, sorts and corrects the result, writes corrections
// back and, with an administrator's confirmation, deletes wrong rows. The
// criteria are kept for the next time when the window closes.
//
// A report's work table lives on its data connection (a TEMP table of the
// report's SQL, so two workstations never share one); its local table and
// PRINT_REPORT live in the user's own local result database.
#include "ClientRecordset.h"
#include "ReportEngine.h"
#include "ReportFiles.h"
#include "ReportQuery.h"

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

    // The lists and record sets the window keeps while it is loaded.
    reports::RecordsetPtr ConditionList, OrderList, CriteriaKeyList, FixedKeyList;
    reports::RecordsetPtr WorkRecordset, ResultRecordset;
    reports::ReportRecords Report;  // catalogue, ReportList, ReportDefinition, FilterTable
    reports::FieldDefinitions FieldDefs;
    reports::LocalTableRef LocalTable;

    // The chosen report's INI file ("" while none is chosen).
    QString ReportIni() const { return chosenIni; }

    void EnableCriteriaControls(bool enabled);
    void ClearCriteriaControls();
    static void ClearFilterTable(reports::FilterTable& table);
    void ShowFilterTable();

    int CheckCriteriaKeys(QTableView* grid, const reports::FilterTable& table);
    static int GridHasColumn(QTableView* grid, const QString& field);
    int CheckCriteriaConditions(const reports::FilterTable& table, const reports::ClientRecordset* work);
    int CheckOrderDuplicates(const reports::FilterTable& table);
    int CheckCriteriaValue(const reports::ClientRecordset* work, QComboBox* key, QLineEdit* value);

    // The grid rows the user has selected, 0-based, in grid order.
    QList<int> SelectedRows() const;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void FirstActivation();
    void cboSelectReport_Chosen();
    bool BuildCriteriaKeyList();
    void CreateLocalDatabase();
    void WidenKeyListColumns();
    void applyReportOptions();
    void bindResult();
    bool storeEdit(qint64 rowId, int field, const QVariant& value);
    // The rows of a filter still being copied into the local table.
    void copyMore();
    void finishCopy();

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
    std::unique_ptr<reports::StreamedCopy> pendingCopy;
    qint64 copiedShown = 0;  // the rows of the pending copy that the grid counts
    QString chosenIni;
    QStringList captions;  // per result field, "" for none
    bool firstActivationPending = false;
    bool loaded = false;
    bool closing = false;
};
