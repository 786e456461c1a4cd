#pragma once
// The start of the installation: the destination folder, the button that changes it,
// and the large button that begins the copy.
#include "DialogLayout.h"

class QFrame;
class QGroupBox;
class QLabel;

namespace instavo {

class frmBegin : public InstallerDialog {
public:
    frmBegin();
    QPushButton* cmdInstall;
    QLabel* lblBegin;
    QLabel* lblInstallMsg;
    QLabel* lblEveryUser;   // shown when the super-user installs for every user
    QGroupBox* fraDir;
    QLabel* lblDestDir;
    QPushButton* cmdChDir;
    QPushButton* cmdExit;
    QFrame* linTopOfExitButtonIfNoDestDir;

private:
    void cmdInstall_Click();
    void cmdChDir_Click();
};

}  // namespace instavo
