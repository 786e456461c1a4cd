#pragma once
// "Program Settings": the login defaults (the login id offered, automatic login and
// whom it logs in) and the idle minutes after which the program ends. Switching
// automatic login on needs the chosen staff member's password. A save is one
// transaction: it stores everything or, on a failure, nothing.
#include "FirstOpening.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmProsetting : public QWidget {
    Q_OBJECT
public:
    explicit frmProsetting(QWidget* parent = nullptr);

    QComboBox* cboLoginAs;
    QCheckBox* chkAuto;
    QComboBox* cboLogin;
    QLineEdit* intQuitSystemTime;
    QPushButton* cmdOptionSave;
    QPushButton* cmdReturn;

    // The first activation's reading of the stored values; later calls do nothing.
    void Form_Activate() { firstActivation->run(); }
    void cmdOptionSave_Click();

private:
    void readSettings();
    FirstOpening* firstActivation;
};
