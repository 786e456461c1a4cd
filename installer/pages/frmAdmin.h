#pragma once
// The first administrator: the login ID and the password (typed twice) with which
// the person installing will log in to the installed program.
#include "DialogLayout.h"

class QLabel;
class QLineEdit;

namespace instavo {

class frmAdmin : public InstallerDialog {
public:
    frmAdmin();
    QLabel* lblAdmin;
    QLabel* lblLogin;
    QLineEdit* txtLogin;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblConfirm;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;
    QPushButton* cmdExit;

private:
    void cmdOK_Click();
};

}  // namespace instavo
