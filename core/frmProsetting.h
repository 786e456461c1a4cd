#pragma once
// "Program Settings": the login defaults (the login id offered, automatic login and
// whom it logs in) and the idle minutes after which the program ends. Switching
// automatic login on needs the chosen staff member's password. The list offers
// staff names, but the account is kept by its login id: the password proven is
// that of the account the automatic login then logs in. A save is one
// transaction: it stores everything or, on a failure, nothing.
#include "FirstOpening.h"
#include "StaffAccount.h"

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

    void cmdOptionSave_Click();

private:
    void readSettings();
    // The login id of the automatic login's account for the text of cboLogin.
    QString autoLoginId(const QString& chosen) const;
    FirstOpening* firstActivation;
    QList<StaffAccount> staff;  // as read at the first activation
    QString storedLoginAs;      // the stored login id, and the name shown for it
    QString shownLoginAs;
};
