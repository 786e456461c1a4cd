#pragma once
// "Auto Login password": proves that the person switching automatic login on knows
// the password of the chosen staff member. The caller sets the login id, shows the
// dialog modally and reads Pass. The dialog only hides itself.
#include "CredentialControls.h"

#include <QDialog>

class frmPasscheck : public QDialog {
    Q_OBJECT
public:
    explicit frmPasscheck(QWidget* parent = nullptr);

    QComboBox* cboLoginID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // True only when the last showing ended with a matching password.
    bool Pass = false;

    // Loads the dialog if needed, checks the password of `loginId` and returns Pass.
    static bool check(const QString& loginId);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    CredentialControls controls;
};
