/*
 * Shows the file being copied and how far the copy is. While it lives, the dialog is the file
 * installation's status view and passes each status on to the view set before it. Since it is not
 * modal, an end of the installation raised by its button or close box is caught here and handed to
 * KeepEnd, rather than thrown through Qt's event handling.
 */
#include "frmCopy.h"

#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "PictureBox.h"

#include <QLabel>
#include <QPushButton>

namespace instavo {

frmCopy::frmCopy() : InstallerDialog("frmCopy", 5910, 1830)
{
    lblCopy = placed<QLabel>(this, "lblCopy", 240, 180, 5430, 225);
    lblDestFile = placed<QLabel>(this, "lblDestFile", 240, 420, 5430, 225);
    picStatus = placed<PictureBox>(this, "picStatus", 240, 780, 5430, 375);
    cmdExit = placed<QPushButton>(this, "cmdExit", 2220, 1320, 1455, 375);
    cancelButton = cmdExit;

    ApplyDialogFont(this);
    setWindowTitle(basInstavo.SetupCaption);
    lblCopy->setText(LoadUiText(706));
    cmdExit->setText(LoadUiText(705));
    cmdExit->setDefault(true);
    previous = setCopyStatusView([this](const CopyDialogStatus& s) { showStatus(s); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { quit(); });
}

// The earlier view must come back before the object goes, because the installed one holds `this`.
frmCopy::~frmCopy() { setCopyStatusView(previous); }

void frmCopy::showStatus(const CopyDialogStatus& status)
{
    lblDestFile->setText(status.lblDestFile);
    // shownFraction starts at -1, so a first fraction of 0 is drawn too.
    if (status.figure >= 0 && status.fraction != shownFraction) {
        shownFraction = status.fraction;
        UpdateProgressBar(picStatus, status.fraction, false);
    }
    lblDestFile->repaint();
    if (previous) previous(status);
}

// The dialog is not modal: an end reached here goes on where the copy lets events run.
void frmCopy::quit()
{
    try {
        EndInstall(EndUserQuit, this);
    } catch (const InstallEnded& e) {
        KeepEnd(e);
    }
}

void frmCopy::closedByUser()
{
    try {
        GuardDialogClose(0, this);
    } catch (const InstallEnded& e) {
        KeepEnd(e);
    }
}

}  // namespace instavo
