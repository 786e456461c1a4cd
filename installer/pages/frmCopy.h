#pragma once
// The copy progress: the file being installed and the progress bar; Cancel quits.
#include "DialogLayout.h"
#include "FileInstall.h"

class QLabel;

namespace instavo {

class PictureBox;

class frmCopy : public InstallerDialog {
public:
    frmCopy();
    ~frmCopy() override;
    QLabel* lblCopy;
    QLabel* lblDestFile;
    PictureBox* picStatus;
    QPushButton* cmdExit;

protected:
    void closedByUser() override;

private:
    // The file installation's view: the file shown at once, the bar when it moved;
    // a view installed before the dialog still sees every change.
    void showStatus(const CopyDialogStatus& status);
    void quit();
    CopyStatusView previous;
    float shownFraction = -1;
};

}  // namespace instavo
