#pragma once
// The 4"x3" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables and printed
// with the master total in place of piece numbers. It keeps no print history: the
// same entry prints any number of times, and its field values are remembered
// after each run that reached the printer.
#include "labels/common/families/MH43Catalogue.h"

#include "labels/common/window/LabelWindow.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FirstActivation;
namespace entry { class MawbBoxes; }

class frmFull43 : public LabelWindow {
    Q_OBJECT
public:
    explicit frmFull43(QWidget* parent = nullptr);
    ~frmFull43() override;

    // Restores the remembered values, applies the 4"x5" family's layout switches
    // and the HAWB prefix.
    void InitalControlValues();
    // The master checks of the entry; shows its own messages.
    bool CH_MASTER();
    // The visible PRINT button: the whole print procedure.
    void CmdNewPrint_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void attachRules();
    void applySwitches();
    bool CheckPrintInput();
    // Values the printer would take as commands, and a title too long for the
    // label, refused with the field's name before the job starts.
    bool entryPrintable();
    mh43::Entry labelEntry() const;
    int SaveControlValues();

    entry::MawbBoxes* mawb = nullptr;

    QGroupBox* Frame1 = nullptr;
    QLabel* LblTotalPCS = nullptr;
    QLabel* LblTotalPCSAdd = nullptr;
    QLabel* LblHtpcs = nullptr;
    QLabel* LblHtpcsAdd = nullptr;
    QLineEdit* txtTitle = nullptr;
    QCheckBox* chkTitlep = nullptr;
    QLineEdit* txtAWBNO1 = nullptr;
    QLineEdit* txtAWBNO2 = nullptr;
    QLineEdit* txtAWBNO4 = nullptr;
    QLineEdit* txtAWBNO3 = nullptr;
    QLineEdit* txtCheckdigit = nullptr;
    QLineEdit* txtDEST = nullptr;
    QLineEdit* txtAWBNO = nullptr;
    QLineEdit* txtTotalPCS = nullptr;
    QLineEdit* txtExtra = nullptr;
    QCheckBox* chkTotalP = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLineEdit* Txthawbno1 = nullptr;
    QLineEdit* Txthawbno2 = nullptr;
    QLineEdit* Txthawbno = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLineEdit* txtHtpcs = nullptr;
    QLineEdit* Txthextra = nullptr;
    QCheckBox* chkHTOTALP = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLineEdit* txtPQty = nullptr;
    QLineEdit* txtGross = nullptr;
    QPushButton* CmdNewPrint = nullptr;
    QPushButton* cmdExit = nullptr;
};
