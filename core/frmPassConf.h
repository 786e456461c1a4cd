#pragma once
// The administrator confirmation "Login": only an administrator's login id and
// password let the caller go on. It hands back an explicit accepted flag, empties
// its password box as soon as it has checked it, and never changes the current
// user: the confirmation authorises the guarded action only.
//
// Callers:  if (!frmPassConf::confirmAdmin(this)) return;   // refused: stop
#include "CredentialControls.h"

#include <QDialog>

class frmPassConf : public QDialog {
    Q_OBJECT
public:
    explicit frmPassConf(QWidget* parent = nullptr);

    QComboBox* cboLoginID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // True only when the last showing ended with an administrator's credentials.
    bool Accepted = false;
    // Login id, name and type of the administrator who confirmed last (empty after
    // a refusal); for callers that record who authorised an action.
    QString ConfirmedLoginId;
    QString ConfirmedStaffName;

    // Loads the dialog (once per run), presets the login id when one is given,
    // shows it modally and returns whether an administrator confirmed.
    static bool confirmAdmin(QWidget* parent = nullptr, const QString& presetLogin = {});

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cmdOK_Click();
    void refuse();
    CredentialControls controls;
};
