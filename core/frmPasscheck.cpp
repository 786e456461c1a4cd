/*
 * Takes a login id and a password, has CheckLogin compare them and leaves the answer in Pass.
 * check() puts the caller's login id in the box, runs the dialog modally and reads Pass
 * afterwards. Pass is set back to false at each showing, so an earlier success does not carry
 * over.
 */
#include "frmPasscheck.h"

#include "StaffAccount.h"
#include "WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmPasscheck::frmPasscheck(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPasscheck");
    setWindowTitle("Auto Login password");
    setModal(true);
    controls = CredentialControls::build(this, false);
    cboLoginID = controls.cboLoginID;
    txtPassword = controls.txtPassword;
    cmdOK = controls.cmdOK;
    cmdCancel = controls.cmdCancel;
    controls.fillLoginIds();
    if (cboLoginID->count() > 0) cboLoginID->setCurrentIndex(0);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        try {
            const LoginCheck check = CheckLogin(cboLoginID->currentText(), txtPassword->text());
            controls.refusedUnchecked(check);
            Pass = check.account.has_value();
        } catch (const db::Error& e) {
            // A database error counts as a password not proven.
            Pass = false;
            ui::MsgBox(e.description());
        }
        txtPassword->clear();
        // A wrong password closes the dialog too: there is no second try within one showing.
        if (Pass) accept();
        else reject();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        controls.clear();
        Pass = false;
        reject();
    });
    CentreOnScreen(this);
}

void frmPasscheck::showEvent(QShowEvent* e)
{
    Pass = false;
    txtPassword->clear();
    txtPassword->setFocus();
    QDialog::showEvent(e);
}

void frmPasscheck::closeEvent(QCloseEvent* e)
{
    Pass = false;
    QDialog::closeEvent(e);
}

bool frmPasscheck::check(const QString& loginId)
{
    auto* dlg = windows::get<frmPasscheck>("frmPasscheck");
    if (!dlg) return false;
    dlg->Pass = false;
    // Set before the dialog is shown; showEvent empties the password but leaves this login id
    // standing.
    dlg->controls.setLoginText(loginId);
    ui::runModal(dlg);
    return dlg->Pass;
}
