/*
 * Checks a login id and password and reports whether they belong to an administrator. The
 * registry's instance is shown again on later calls, so the Accepted flag is reset on every
 * showing and set only at the end of cmdOK_Click. confirmAdmin reads that flag after the modal
 * run, not the dialog's result code.
 */
#include "frmPassConf.h"

#include "StaffAccount.h"
#include "WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmPassConf::frmPassConf(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPassConf");
    setWindowTitle("Login");
    setModal(true);
    controls = CredentialControls::build(this, true);
    cboLoginID = controls.cboLoginID;
    txtPassword = controls.txtPassword;
    cmdOK = controls.cmdOK;
    cmdCancel = controls.cmdCancel;
    controls.fillLoginIds();
    if (cboLoginID->count() > 0) cboLoginID->setCurrentIndex(0);
    connect(cmdOK, &QPushButton::clicked, this, &frmPassConf::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassConf::refuse);
    CentreOnScreen(this);
}

void frmPassConf::showEvent(QShowEvent* e)
{
    // This is the class's own flag, which hides the QDialog enumerator of the same name. Escape
    // rejects a QDialog without passing through refuse, so the flag must already be false when the
    // dialog appears.
    Accepted = false;
    txtPassword->clear();
    txtPassword->setFocus();
    QDialog::showEvent(e);
}

void frmPassConf::cmdOK_Click()
{
    std::optional<StaffAccount> account;
    try {
        const LoginCheck check = CheckLogin(cboLoginID->currentText(), txtPassword->text());
        if (controls.refusedUnchecked(check)) return;
        account = check.account;
    } catch (const db::Error& e) {
        // A database error counts as a refusal: the dialog closes and the guarded action does not
        // run.
        ui::MsgBox(e.description());
        refuse();
        return;
    }
    if (!account) {
        const ui::Answer a = ui::MsgBox("Invalid Password or LoginID! Do you want to continue?", ui::Buttons::YesNo,
                                        ui::Icon::Critical, "Error!");
        if (a == ui::Answer::Yes) {
            controls.focusPassword();
            return;
        }
        refuse();
        return;
    }
    // A correct login without administrator rights closes the dialog at once, while a wrong
    // password offers another try.
    if (account->role() != UserRole::Admin) {
        ui::MsgBox("You have no right.This can only be used for Administrator.");
        refuse();
        return;
    }
    // Accepted. The password is not kept and the logged-in user stays who it was.
    txtPassword->clear();
    Accepted = true;
    ConfirmedLoginId = account->loginId;
    ConfirmedStaffName = account->staffName;
    // Ends the modal run, so the flag and the names must be set before it.
    accept();
}

void frmPassConf::refuse()
{
    controls.clear();
    Accepted = false;
    ConfirmedLoginId.clear();
    ConfirmedStaffName.clear();
    reject();
}

void frmPassConf::closeEvent(QCloseEvent* e)
{
    controls.clear();
    Accepted = false;
    QDialog::closeEvent(e);
}

bool frmPassConf::confirmAdmin(QWidget* parent, const QString& presetLogin)
{
    Q_UNUSED(parent);
    auto* dlg = windows::get<frmPassConf>("frmPassConf");
    if (!dlg) return false;
    dlg->Accepted = false;
    if (!presetLogin.isEmpty()) dlg->controls.setLoginText(presetLogin);
    ui::runModal(dlg);
    const bool ok = dlg->Accepted;
    dlg->txtPassword->clear();
    return ok;
}
