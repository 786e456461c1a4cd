#pragma once
// The login window "User Confirm": a manual login by login id and password, or
// the automatic login of the staff member that the program settings name. A
// successful login sets the current user, reads the printer road and opens the
// main window; "Cancel" or closing the window ends the program.
#include "CredentialControls.h"
#include "FirstOpening.h"

#include <QWidget>

class QLabel;
struct StaffAccount;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QComboBox* cboLoginID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Whether the work of the first activation after loading (automatic login or
    // the pre-filled login id) is still to come.
    bool firstActivationPending() const { return firstActivation->pending(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void loginDefaults();
    void autoLogin(const QString& loginAs);
    void openMainWindow(const StaffAccount& account, bool manual);

    CredentialControls controls;
    FirstOpening* firstActivation;
    bool autoLoginWaiting = false;
    bool leaving = false;
};
