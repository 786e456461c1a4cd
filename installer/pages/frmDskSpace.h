#pragma once
// The drives (mount points) of the installation with the space each needs and has,
// when one is short: install anyway, choose another folder, or exit.
#include "DialogLayout.h"

#include <QList>

class QFrame;
class QLabel;

namespace instavo {

class frmDskSpace : public InstallerDialog {
public:
    frmDskSpace();
    QLabel* lblNoSpace;
    QFrame* shpHeading;
    QLabel* lblDiskH;
    QLabel* lblReqH;
    QLabel* lblAvailH;
    QLabel* lblNeedH;
    QFrame* shpSpace;
    // Index 0 is the invisible template of each column; rows are 1, 2, ...
    QList<QLabel*> lblDisk, lblReq, lblAvail, lblNeed;
    QPushButton* cmdChgDrv;
    QPushButton* cmdInstall;
    QPushButton* cmdExit;
};

// "######0 K": the bytes as whole kilobytes, rounded.
QString KilobytesText(double bytes);

// Shows frmDskSpace modally and gives its DialogResult (1 install anyway, 2 change).
int ShowDiskSpaceDialog();

}  // namespace instavo
