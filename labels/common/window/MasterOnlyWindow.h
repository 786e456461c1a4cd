#pragma once
#include <functional>
// The master-only label window of the printer-language road, in its two sizes:
// frmMaster (4"x5") and frmMaster165 (4"x1.65"). One master waybill is typed (or
// read row by row from the sheet "masteronly"), checked against the reference
// tables and printed as numbered labels; the piece counter of the waybill lives
// in its PRINTREC row, and a printed range can be reprinted with copies.
#include "labels/common/families/MasterCatalogue.h"

#include "labels/common/window/LabelWindow.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FirstActivation;
class RememberedValues;
namespace entry { class MawbBoxes; }

class MasterOnlyWindow : public LabelWindow {
    Q_OBJECT
public:
    MasterOnlyWindow(master::Size size, QWidget* parent = nullptr);
    ~MasterOnlyWindow() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings.
    void InitalControlValues();
    // The waybill, destination and airline check; shows its message when false.
    bool CH_MASTER();
    // The quantity check; shows its message when false.
    bool CH_MQTY();
    // A new print of the entry, with its history.
    void NoralPrint();
    // A reprint of a range through FrmReprint (asked on the first copy of a run).
    void RePrint();
    // The older print of both sizes: the 4"x5" template master for a "300DPI" or a
    // "B472" printer, without forwarder, keeping the day's labels in the waybill's
    // history row. No control of the window calls it.
    void NewPrint();
    // PRINT: a print, a reprint run with its copies, or a sheet run.
    void cmdPrint_Click();
    // Prints one master job per data row of the sheet "masteronly".
    void ImportMasterSheet(const QString& fileName);

    // Leave-field checks, as the focus leaving the box runs them (the sheet run
    // calls them directly).
    void validateAwbPrefix(bool& cancel);
    // `adding`: set when a Superior user chose to add the missing code.
    void validateDest(bool& cancel, bool* adding = nullptr);

private:
    void build();
    void attachRules();
    void applySwitches();
    void enableMainPrint(bool on);
    bool valuesPrintable();
    qint64 pieceTotal() const;
    master::Entry entryNow() const;
    master::Size size;
    entry::MawbBoxes* mawb = nullptr;
    QString strRePrint;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* LblTotalPCS = nullptr;
    QLabel* LblTotalPCSAdd = nullptr;
    QLabel* LblStatus = nullptr;
    QLineEdit* txtTitle = nullptr;
    QCheckBox* chkTitlep = nullptr;
    QLineEdit* txtAWBNO1 = nullptr;
    QLineEdit* txtAWBNO2 = nullptr;
    QLineEdit* txtAWBNO4 = nullptr;
    QLineEdit* txtAWBNO3 = nullptr;
    QLineEdit* txtCheckdigit = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLineEdit* txtDEST = nullptr;
    QLineEdit* txtTotalPCS = nullptr;
    QLineEdit* txtExtra = nullptr;
    QCheckBox* chkTotalP = nullptr;
    QLineEdit* txtAWBNO = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLineEdit* txtPQty = nullptr;
    QCheckBox* chkDbLink = nullptr;
    QPushButton* cmdPrint = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;
    QPushButton* cmdExit = nullptr;
};
