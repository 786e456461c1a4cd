#pragma once
// The program functions page: the print method, the parallel-port question at
// every print, the fixed house waybill prefix and the piece-number style, kept in
// the program settings row tbl_Setting (added by SAVE when the table has none).
#include "AdminCommon.h"
#include "core/ProgramSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmMaintence;

class FunctionsPage : public QWidget {
    Q_OBJECT
public:
    explicit FunctionsPage(frmMaintence* window);

    // Opening step of the configuration window, and its first activation.
    void fill(const ProgramSettings& s);
    void firstActivation();

    QRadioButton *optBatNo, *optBatYes, *optDblink;
    QCheckBox* chkSetatPrinting;
    QLineEdit* txtHAWBPrefix;
    QRadioButton *optPrintPCS1, *optPrintPCS2;
    QCheckBox* chkAuto;
    QComboBox* cboLogin;
    QPushButton* cmdOptionSave;
    QPushButton* cmdReturn;

private:
    void save();
    frmMaintence* window;
    bool notActivated = false;
    bool rowExisted = false;
    QString loginAs;
};
