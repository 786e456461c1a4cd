/*
 * Builds the form for the first administrator's login ID and password, and checks what was typed
 * when OK is pressed. The checks form a chain in which the first failure supplies both the message
 * and the box to return to. When none fails, accept() closes the dialog and the values stay in its
 * public fields. The Exit button, and with it Esc, runs EndInstall through the dialog's DialogEnd
 * instead.
 */
#include "frmAdmin.h"

#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/password/Password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace instavo {

frmAdmin::frmAdmin() : InstallerDialog("frmAdmin", 6435, 3420)
{
    lblAdmin = placed<QLabel>(this, "lblAdmin", 240, 180, 5955, 600);
    lblLogin = placed<QLabel>(this, "lblLogin", 240, 960, 2100, 285);
    txtLogin = placed<QLineEdit>(this, "txtLogin", 2400, 930, 3795, 345);
    lblPassword = placed<QLabel>(this, "lblPassword", 240, 1440, 2100, 285);
    txtPassword = placed<QLineEdit>(this, "txtPassword", 2400, 1410, 3795, 345);
    lblConfirm = placed<QLabel>(this, "lblConfirm", 240, 1920, 2100, 285);
    txtConfirm = placed<QLineEdit>(this, "txtConfirm", 2400, 1890, 3795, 345);
    // Both buttons get left 0 here; their real place is worked out below from the window's width.
    cmdOK = placed<QPushButton>(this, "cmdOK", 0, 2760, 1335, 375);
    cmdExit = placed<QPushButton>(this, "cmdExit", 0, 2760, 1335, 375);
    cancelButton = cmdExit;

    ApplyDialogFont(this);
    setWindowTitle(basInstavo.SetupCaption);
    lblAdmin->setWordWrap(true);
    lblAdmin->setText(LoadUiText(3001, {"|1", basInstavo.SetupTitle}));
    lblLogin->setText(LoadUiText(3002));
    lblPassword->setText(LoadUiText(3003));
    lblConfirm->setText(LoadUiText(3004));
    lblLogin->setBuddy(txtLogin);
    lblPassword->setBuddy(txtPassword);
    lblConfirm->setBuddy(txtConfirm);
    txtLogin->setText(QStringLiteral("admin"));
    for (QLineEdit* e : {txtPassword, txtConfirm}) e->setEchoMode(QLineEdit::Password);
    cmdOK->setText(LoadUiText(714));
    cmdExit->setText(LoadUiText(703));
    cmdOK->setDefault(true);
    // The pair is centred with a gap of half a button: in 429 pixels with buttons of 89, OK starts
    // at 103 and Exit at 236, which leaves 103 and 104 at the sides.
    const int okLeft = int((width() - 1.5 * cmdOK->width() - cmdExit->width()) / 2);
    cmdOK->move(okLeft, cmdOK->y());
    cmdExit->move(int(okLeft + 1.5 * cmdOK->width()), cmdExit->y());
    DrawEtchedLine(this, 240, twips(cmdOK->y() - cmdOK->height() / 2), 5955);
    CenterDialog(this);
    txtPassword->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

void frmAdmin::cmdOK_Click()
{
    // The login ID and the password are held to the rules of the staff window, in
    // its words, so the tool that makes the database never refuses what was
    // accepted here.
    QString refused;
    // The password box gets the focus back unless the login ID is refused.
    QLineEdit* back = txtPassword;
    if (txtLogin->text().trimmed().isEmpty()) {
        refused = LoadUiText(3005);
        back = txtLogin;
    } else if (const QString tooLong = password::loginIdProblem(txtLogin->text().trimmed()); !tooLong.isEmpty()) {
        // The login window takes no longer ID: that administrator could never log in.
        refused = tooLong;
        back = txtLogin;
    } else if (const QString problem = password::problem(txtPassword->text()); !problem.isEmpty()) {
        refused = problem;
    } else if (txtPassword->text() != txtConfirm->text()) {
        // Compared exactly as typed, with no trimming, unlike the login ID.
        refused = LoadUiText(3007);
    }
    if (!refused.isEmpty()) {
        AskUser(refused, MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption);
        back->setFocus();
        back->selectAll();
        return;
    }
    // The ID was judged trimmed, but its box keeps it as typed, spaces included.
    accept();
}

}  // namespace instavo
