/*
 * Builds the welcome page from fixed design positions and then corrects them for the real font and
 * texts. The labels grow to fit, the box and buttons are centred, and a line is drawn above the
 * buttons. OK accepts the dialog, while Exit goes through EndInstall.
 */
#include "frmWelcome.h"

#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace instavo {

frmWelcome::frmWelcome() : InstallerDialog("frmWelcome", 6435, 3255)
{
    shpWelcome = placed<QFrame>(this, "shpWelcome", 240, 180, 5895, 1950);
    shpWelcome->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpWelcome->setLineWidth(2);
    imgWelcome = placed<QLabel>(this, "imgWelcome", 420, 360, 480, 480);
    imgWelcome->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    lblWelcome = placed<QLabel>(this, "lblWelcome", 1140, 390, 4800, 285);
    lblRunning = placed<QLabel>(this, "lblRunning", 1140, 960, 4800, 855);
    cmdOK = placed<QPushButton>(this, "cmdOK", 0, 2580, 1335, 375);
    cmdExit = placed<QPushButton>(this, "cmdExit", 0, 2580, 1335, 375);
    cancelButton = cmdExit;

    // Comes before the measuring below, because the height of wrapped text depends on the font.
    ApplyDialogFont(this);
    setWindowTitle(basInstavo.SetupCaption);
    lblWelcome->setText(LoadUiText(200, {"|1", basInstavo.SetupTitle}));
    lblRunning->setText(LoadUiText(718));
    cmdOK->setText(LoadUiText(714));
    cmdExit->setText(LoadUiText(703));
    cmdOK->setDefault(true);
    for (QLabel* l : {lblWelcome, lblRunning}) {
        l->setWordWrap(true);
        l->resize(l->width(), l->heightForWidth(l->width()));
    }
    // QRect's bottom is the last row inside the label, so one more gives the first free row; a
    // short title leaves lblRunning in its place.
    if (lblRunning->y() < lblWelcome->geometry().bottom() + 1)
        lblRunning->move(lblRunning->x(), lblWelcome->geometry().bottom() + 1);
    const int inner = width();
    shpWelcome->move((inner - shpWelcome->width()) / 2, shpWelcome->y());
    // The gap between the buttons is half the width of OK. With a window 429 wide and buttons of
    // 89, OK starts at 103 and Exit at 236, leaving about 104 on the right.
    const int okLeft = int((inner - 1.5 * cmdOK->width() - cmdExit->width()) / 2);
    cmdOK->move(okLeft, cmdOK->y());
    cmdExit->move(int(okLeft + 1.5 * cmdOK->width()), cmdExit->y());
    DrawEtchedLine(this, twips(shpWelcome->x()) - 50, twips(cmdOK->y() - cmdOK->height() / 2),
                   twips(shpWelcome->width()) + 100);
    CenterDialog(this);

    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

}  // namespace instavo
