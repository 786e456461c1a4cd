#pragma once
// The reference-data window: airlines (with their printer logos), destination
// codes and forwarders (with their six printer logos). Opened from the main window
// or by a label window that hid itself to let a Superior add a missing code; the
// label windows that wait for it are shown again when it closes.
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace db { class Recordset; }

class FrmModifyDatabase : public QWidget {
    Q_OBJECT
public:
    explicit FrmModifyDatabase(QWidget* parent = nullptr);
    ~FrmModifyDatabase() override;

    // Fills `grid` from the rows of `rs`: a heading row of column names, a running
    // number in column 0, values trimmed, "0" shown empty. False when there are no rows.
    static bool Rs2FlexGrid(QTableWidget* grid, db::Recordset& rs);

    // Runs the activation steps (also run whenever the window becomes active).
    void activate();

    QTabWidget* STabModifyDatabase;
    QString GridClickMarker;

    // "AirLine"
    QTableWidget* MsgAirLine;
    QLineEdit *TxtAirLineCode, *TxtAirLineName, *TxtFile1;
    QCheckBox* chkPrint;
    QRadioButton *opt200DPI, *opt300DPI;
    QPushButton *cmdFile1, *CmdAddLine, *CmdModifyLine, *CmdDeleteLine, *CmdExitLine;
    // "Airport Code"
    QTableWidget* msgDestination;
    QLineEdit *TxtDestinationCode, *TxtDestination;
    QPushButton *CmdAddDest, *cmdModifyDest, *CmdDeleteDest, *CmdExitDest;
    // "Company Name"
    QTableWidget* MsgCompanyName;
    QLineEdit *TxtCompanyName, *TxtFile;
    QRadioButton *OptOnlyHouse200, *OptOnlyHouse300, *OptMasterAndHouse200, *OptMasterHouse300, *Opt200MH43, *Opt300MH43;
    QPushButton *CmdFile, *CmdAddCName, *cmdCModify, *CmdDeleteCName, *CmdExitCName;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildAirlinePage();
    QWidget* buildDestinationPage();
    QWidget* buildForwarderPage();
    void tabSwitched(int tab);
    void closingSteps();

    void BrowseLine(const QString& sql, const QVariantList& params = {});
    void BrowseDest(const QString& sql, const QVariantList& params = {});
    void BrowseCName(const QString& sql = QString(), const QVariantList& params = {});
    void airlineLookUp();
    void airlineSave(bool adding);
    void airlineDelete();
    void destinationLookUp();
    void destinationSave(bool adding);
    void destinationDelete();
    void forwarderSave(bool adding);
    void forwarderDelete();
    void chooseFile(QLineEdit* pathBox);
    QString forwarderLogoColumn() const;

    QStringList waitingCallers;  // label windows hidden for this window
    bool closed = false;
    QWidget* watchedFrame = nullptr;
    QPointer<QWidget> lastActiveChild;  // the work area's last active child window
};
