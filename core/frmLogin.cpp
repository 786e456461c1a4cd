/*
 * Finds out who is logging in and hands over to the main window. The first row of tbl_Setting
 * decides on the first activation whether a login id is only pre-filled or the automatic login
 * runs. That login and the OK button both end in openMainWindow, which sets the current user
 * before anything else. The leaving flag tells closeEvent that a hand-over or Cancel is under way,
 * so that the close does not end the program by itself.
 */
#include "frmLogin.h"

#include "Activity.h"
#include "Connections.h"
#include "Globals.h"
#include "Public.h"
#include "PrintHistory.h"
#include "StaffAccount.h"
#include "Startup.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "frmMDImain.h"
#include "platform/ui/Ui.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmLogin");
    setWindowTitle("User Confirm");
    controls = CredentialControls::build(this, true);
    cboLoginID = controls.cboLoginID;
    txtPassword = controls.txtPassword;
    cmdOK = controls.cmdOK;
    cmdCancel = controls.cmdCancel;

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setAlignment(Qt::AlignCenter);
    picture->setTextFormat(Qt::RichText);
    picture->setText("<span style='font-size:15pt; font-weight:600; color:#1f4e79'>Zorvic PRINT</span>"
                     "<br><span style='color:#555'>Please log in</span>");
    controls.layout->insertWidget(0, picture);

    controls.fillLoginIds();
    cboLoginID->setEditText(QString());
    firstActivation = new FirstOpening(this, [this] { loginDefaults(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    CentreOnScreen(this);
    setFixedSize(size());
}

void frmLogin::loginDefaults()
{
    // An unloaded window waiting for deletion does nothing more.
    if (windows::find("frmLogin") != this) return;
    try {
        // Only the first row is read: if the table holds several, the lowest rowid wins. Without a
        // row the box stays empty and the user logs in by hand.
        db::Recordset rs = MainConnection->query("SELECT AutoLogin, LoginAs, NonAutoLoginAs FROM tbl_Setting ORDER BY rowid");
        if (rs.eof()) return;
        if (!values::FieldBool(rs.value("AutoLogin"))) {
            cboLoginID->setEditText(values::FieldText(rs.value("NonAutoLoginAs")));
            return;
        }
        const QString loginAs = values::FieldText(rs.value("LoginAs"));
        autoLogin(loginAs);
    } catch (const db::Error& e) {
        // autoLogin runs inside this try too, so a database error from its account lookup also
        // ends in a message and leaves the window open for a manual login.
        ui::MsgBox(e.description());
    }
}

void frmLogin::autoLogin(const QString& loginAs)
{
    // LoginAs holds the login id whose password was proven when automatic login
    // was switched on: the account is found by it, never by a staff name that
    // another account's login id may equal.
    const std::optional<StaffAccount> account = FindStaffByLoginId(loginAs);
    if (!account) {
        ui::MsgBox("Invalid login as !");
        return;
    }
    cboLoginID->setEditText(account->staffName);
    // processEvents can run a handler that deletes this window. The guarded pointer is a local, so
    // it can be tested after the wait before a member is touched.
    QPointer<frmLogin> self(this);
    // Set before events are processed, so that an OK click already waiting in the queue finds it.
    autoLoginWaiting = true;
    QCoreApplication::processEvents();
    int seconds = 1;
    Delay(seconds);
    if (!self) return;
    autoLoginWaiting = false;
    // The window may have been unloaded while we waited (the program is ending).
    if (windows::find("frmLogin") != this) return;
    openMainWindow(*account, false);
}

void frmLogin::cmdOK_Click()
{
    // The configured user is being logged in automatically; a manual login would
    // race with it.
    if (autoLoginWaiting) return;
    try {
        const LoginCheck check = CheckLogin(cboLoginID->currentText(), txtPassword->text());
        // Tested before the account, so that a login refused here does not bring up the message
        // about a wrong password as well.
        if (controls.refusedUnchecked(check)) return;
        if (!check.account) {
            ui::MsgBox("Invalid Password or LoginID!  ", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            controls.focusPassword();
            return;
        }
        openMainWindow(*check.account, true);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    }
}

// The current user must be set first, because the main window's constructor puts CurrentUserType
// in its caption. Once frmLogin is unloaded, the code uses only the parameters and no member;
// account belongs to the caller's stack and outlives the window.
void frmLogin::openMainWindow(const StaffAccount& account, bool manual)
{
    account.becomeCurrentUser();
    if (!manual) LoadPrinterKind();
    leaving = true;
    txtPassword->clear();
    if (!manual) windows::unload("frmLogin");
    auto* main = windows::get<frmMDImain>("frmMDImain");
    // Any type but Admin and Superior has an Operator's rights.
    if (main && account.role() == UserRole::Operator) main->ApplyOperatorRestrictions();
    if (manual) {
        MarkActivity();
        windows::unload("frmLogin");
    }
    windows::show("frmMDImain");
    if (manual) LoadPrinterKind();
    TellRunsInDoubt();
}

void frmLogin::cmdCancel_Click()
{
    // Set first, so that a close event during EndProgram does not call it a second time.
    leaving = true;
    EndProgram();
}

void frmLogin::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!leaving) EndProgram();
}
