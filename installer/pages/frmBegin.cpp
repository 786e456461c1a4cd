/*
 * Shows where the installation will go and starts it. The constructor fills the controls from
 * basInstavo and hides the folder frame when the default folder is forced. The large button closes
 * the dialog once CheckDestinationFolder agrees; the one in the frame opens the path dialog and
 * then shows the folder found in basInstavo.DestDir. Each click runs through the DialogEnd, so an
 * end of the installation reached inside waits until the dialog has closed.
 */
#include "frmBegin.h"

#include "Destination.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "frmPath.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace instavo {

frmBegin::frmBegin() : InstallerDialog("frmBegin", 7545, 3540)
{
    cmdInstall = placed<QPushButton>(this, "cmdInstall", 360, 600, 1095, 975);
    cmdInstall->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdInstall->setIconSize(QSize(48, 48));
    lblBegin = placed<QLabel>(this, "lblBegin", 360, 150, 6840, 255);
    lblInstallMsg = placed<QLabel>(this, "lblInstallMsg", 1680, 720, 5520, 615);
    lblEveryUser = placed<QLabel>(this, "lblEveryUser", 1680, 1395, 5520, 285);
    fraDir = placed<QGroupBox>(this, "fraDir", 360, 1800, 6840, 780);
    lblDestDir = placed<QLabel>(fraDir, "lblDestDir", 120, 330, 4800, 285);
    cmdChDir = placed<QPushButton>(fraDir, "cmdChDir", 4980, 270, 1755, 375);
    cmdExit = placed<QPushButton>(this, "cmdExit", 2880, 2880, 1755, 375);
    // Hidden at once: it marks the height to which the Exit button rises when the folder frame is
    // hidden.
    linTopOfExitButtonIfNoDestDir = placed<QFrame>(this, "linTopOfExitButtonIfNoDestDir", 360, 2280, 6840, 15);
    linTopOfExitButtonIfNoDestDir->hide();
    cancelButton = cmdExit;

    ApplyDialogFont(this);
    setWindowTitle(basInstavo.SetupCaption);
    cmdInstall->setToolTip(LoadUiText(719));
    cmdInstall->setDefault(true);
    lblBegin->setText(LoadUiText(704));
    lblInstallMsg->setWordWrap(true);
    lblInstallMsg->setText(LoadUiText(basInstavo.ForceDefaultDir ? 101 : 100, {"|1", basInstavo.SetupTitle}));
    // Run by the super-user, the installation goes into the machine's own folders
    // and menu: whoever installs is told before anything is copied.
    lblEveryUser->setText(LoadUiText(3011, {"|1", basInstavo.SetupTitle}));
    lblEveryUser->setVisible(basInstavo.ForEveryUser);
    fraDir->setTitle(LoadUiText(701));
    lblDestDir->setText(basInstavo.DestDir);
    cmdChDir->setText(LoadUiText(702));
    cmdExit->setText(LoadUiText(703));
    if (basInstavo.ForceDefaultDir) {
        fraDir->hide();
        // From 192 to 152 pixels: the button rises by 40 and the window shrinks by as much, from
        // 236 to 196.
        const int by = cmdExit->y() - linTopOfExitButtonIfNoDestDir->y();
        cmdExit->move(cmdExit->x(), cmdExit->y() - by);
        setFixedSize(width(), height() - by);
    }
    // Drawn after the shift, since the line's height follows the Exit button; a hidden frame still
    // gives its left edge and width.
    DrawEtchedLine(this, twips(fraDir->x()), twips(cmdExit->y() - cmdExit->height() / 2), twips(fraDir->width()));
    CenterDialog(this);

    connect(cmdInstall, &QPushButton::clicked, this, [this] { end.run(this, [this] { cmdInstall_Click(); }); });
    connect(cmdChDir, &QPushButton::clicked, this, [this] { end.run(this, [this] { cmdChDir_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

void frmBegin::cmdInstall_Click()
{
    // On false the dialog stays open, so another folder can be chosen.
    if (!CheckDestinationFolder(basInstavo.DestDir)) return;
    accept();
    // Lets the closing take effect on the screen before the caller goes on.
    QApplication::processEvents();
}

void frmBegin::cmdChDir_Click()
{
    ShowPathDialog();
    // Any other result leaves the shown folder as it was.
    if (basInstavo.DialogResult != IDOK) return;
    lblDestDir->setText(basInstavo.DestDir);
    cmdInstall->setFocus();
}

}  // namespace instavo
