#pragma once
// The welcome: the setup's title, the advice to close running programs, OK or Exit Setup.
#include "DialogLayout.h"

class QFrame;
class QLabel;

namespace instavo {

class frmWelcome : public InstallerDialog {
public:
    frmWelcome();
    QFrame* shpWelcome;
    QLabel* imgWelcome;
    QLabel* lblWelcome;
    QLabel* lblRunning;
    QPushButton* cmdOK;
    QPushButton* cmdExit;
};

}  // namespace instavo
