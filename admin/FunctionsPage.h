#pragma once
// The program functions page: the print method, the parallel-port question at
// every print, the fixed house waybill prefix and the piece-number style, kept in
// the program settings row tbl_Setting (added by SAVE when the table has none).
#include "MaintenancePage.h"
#include "core/ProgramSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FunctionsPage : public MaintenancePage {
    Q_OBJECT
public:
    explicit FunctionsPage(QWidget* parent = nullptr);

    // Opening step of the configuration window, and its first activation.
    void readSettings(const ProgramSettings& s) override;
    void activated() override;
    bool save() override;

    QRadioButton *optBatNo, *optBatYes, *optDblink;
    QCheckBox* chkSetatPrinting;
    QLineEdit* txtHAWBPrefix;
    QRadioButton *optPrintPCS1, *optPrintPCS2;
    QCheckBox* chkAuto;
    QComboBox* cboLogin;
    QPushButton* cmdOptionSave;
    QPushButton* cmdReturn;

private:
    bool notActivated = false;
    bool rowExisted = false;
    QString loginAs;
};
