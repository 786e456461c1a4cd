#pragma once
// "Query": the print history of a date range, narrowed by airline (a range of
// prefixes or one name), user, forwarder, destinations and departure. Each
// "Filter" refills the user's RPT_PRINT (see HistoryQuery) and shows it; the
// column widths the user set are kept across filters.
#include "ClientRecordset.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmQuery : public QWidget {
    Q_OBJECT
public:
    explicit frmQuery(QWidget* parent = nullptr);
    ~frmQuery() override;

    QGroupBox* Frame1;
    QLineEdit *dateFrom, *dateTo;
    QGroupBox* Frame2;
    QCheckBox* optEnable;
    QRadioButton *optCode, *optAirLine;
    QComboBox *cboCode, *cboCodeTo, *cboAirLine;
    QGroupBox* Frame3;
    QCheckBox *optUser, *optCompany, *optMDest, *optHDest, *optDepart;
    QComboBox *cboUser, *cboCompany, *cboMDest, *cboHDest, *cboDepart;
    QPushButton* cmdBrowser;
    QPushButton* cmdExit;
    QLabel* lblState;
    QTableView* gridShow;

    // The grid's column widths in twips, indexes 0 to 11.
    std::array<int, 12> ColumnWidths{};
    reports::RecordsetPtr ResultRecordset;

    // The date format the two date boxes show.
    static QString DateFormat();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void fillList(QComboBox* list, const QString& sql, bool company = false);
    void cmdBrowser_Click();
    void optEnable_Click();
    void setState(const QString& text);
    void bindGrid();
    void gridShow_ColResize(int column, int width);

    bool restoringWidths = false;
    bool unloaded = false;
};
