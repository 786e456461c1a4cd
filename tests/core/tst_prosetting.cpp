// The program settings window: what it reads, what a save stores, the password
// proof of automatic login, refused input and a failing save.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "WindowTestKit.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmPasscheck.h"
#include "core/frmMDImain.h"
#include "core/frmProsetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPushButton>
#include <QTest>

// Called once in initTestCase, ahead of the tests, which open their windows by name.
void register_core();

namespace {

// The settings as they stand in the tables. Without a tbl_Setting row the three variants stay
// invalid. The minutes are a list of all rows, so comparing with a one-element list checks the
// value and also that no second row was left behind.
struct Stored {
    QVariant nonAuto, autoLogin, loginAs;
    QList<QVariant> minutes;
};

Stored stored()
{
    Stored s;
    db::Recordset rs = MainConnection->query("SELECT NonAutoLoginAs, AutoLogin, LoginAs FROM tbl_Setting");
    if (!rs.eof()) {
        s.nonAuto = rs.value("NonAutoLoginAs");
        s.autoLogin = rs.value("AutoLogin");
        s.loginAs = rs.value("LoginAs");
    }
    for (db::Recordset q = MainConnection->query("SELECT QuitSystemTime FROM tblQuitSystemTime"); !q.eof(); q.moveNext())
        s.minutes << q.value(0);
    return s;
}

// The window reads its values when it opens, so a test must prepare the tables before calling
// this.
frmProsetting* openSettings()
{
    auto* w = qobject_cast<frmProsetting*>(windows::show("frmProsetting"));
    WindowTestKit::flush();
    return w;
}

// Arms the answer for one password dialog and must be called before the click that raises it; a
// second save needs a second call. A null pwd presses Cancel, while an empty but non-null one
// would be typed in and confirmed. loginSeen is filled when the dialog appears, so it has to live
// until then.
void answerPassword(WindowTestKit& kit, const QString& pwd, QString* loginSeen = nullptr)
{
    kit.onNextDialog([pwd, loginSeen](QDialog* d) {
        // The cast is unchecked: arm this only where the next dialog is the password check.
        auto* c = static_cast<frmPasscheck*>(d);
        if (loginSeen) *loginSeen = c->cboLoginID->currentText();
        if (pwd.isNull()) return c->cmdCancel->click();
        c->txtPassword->setText(pwd);
        c->cmdOK->click();
    });
}

}  // namespace

class tst_prosetting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_core(); }

    void opensWithTheStoredValues()
    {
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "2", "O'Neil", "O'Neil", "pw", "Superior");
        // The apostrophe is doubled for SQL. The name itself has one, so it also tests that the
        // window looks up and shows such names unharmed.
        inst.exec("UPDATE tbl_Setting SET AutoLogin = 1, LoginAs = 'O''Neil', NonAutoLoginAs = 'Admin'");
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 15");
        frmProsetting* w = openSettings();
        QCOMPARE(w->windowTitle(), QString("Program Settings"));
        QCOMPARE(w->cboLoginAs->count(), 2);
        QCOMPARE(w->cboLogin->itemText(1), QString("O'Neil"));
        QCOMPARE(w->cboLogin->currentText(), QString("O'Neil"));
        QVERIFY(w->chkAuto->isChecked());
        QCOMPARE(w->cboLoginAs->currentText(), QString("Admin"));
        QCOMPARE(w->intQuitSystemTime->text(), QString("15"));
        // Each opening reads afresh.
        w->cmdReturn->click();
        QVERIFY(!windows::find("frmProsetting"));
        // Changed while the window is closed. Showing 4 rather than 15 proves that no value is
        // kept from the previous opening.
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 4");
        QCOMPARE(openSettings()->intQuitSystemTime->text(), QString("4"));
    }

    void saveStoresEverything_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("storedMinutes");
        QTest::newRow("automatic login off, no password asked") << false << "20" << 20;
        // Blanks around the number are accepted: " 7 " is stored as 7.
        QTest::newRow("automatic login on, right password") << true << " 7 " << 7;
        QTest::newRow("idle time 0: never") << false << "0" << 0;
        QTest::newRow("empty idle time counts as never") << false << "" << 0;
    }
    void saveStoresEverything()
    {
        QFETCH(bool, automatic);
        QFETCH(QString, minutes);
        QFETCH(int, storedMinutes);
        TestInstallation inst;
        WindowTestKit kit;
        // Staff name and login ID differ in case alone, O'Neil against o'neil, which is enough for
        // the checks below to tell which of the two was shown and stored.
        WindowTestKit::addStaff(inst, "2", "O'Neil", "o'neil", "it's-me", "Superior");
        frmProsetting* w = openSettings();
        w->cboLoginAs->setEditText("Admin");
        w->cboLogin->setEditText("O'Neil");
        w->chkAuto->setChecked(automatic);
        w->intQuitSystemTime->setText(minutes);
        QString loginSeen;
        if (automatic) answerPassword(kit, "it's-me", &loginSeen);
        ScriptedPrompter p;
        p.expect("Saved.");
        for (int save = 0; save < 2; ++save) {  // two saves leave one idle row
            // Automatic login asks for the password at every save, even when it is already on, so
            // two saves raise two dialogs. With it off there are none.
            if (automatic && save == 1) answerPassword(kit, "it's-me");
            if (save == 1) p.expect("Saved.");
            w->cmdOptionSave->click();
        }
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().icon, ui::Icon::Information);
        QCOMPARE(kit.dialogsShown, automatic ? 2 : 0);
        if (automatic) QCOMPARE(loginSeen, QString("o'neil"));  // the login ID of the account chosen
        const Stored s = stored();
        QCOMPARE(s.nonAuto.toString(), QString("Admin"));
        QCOMPARE(s.autoLogin.toInt(), automatic ? 1 : 0);
        // The chosen name is stored as its login ID in both cases, also when automatic login is
        // off and no password was asked.
        QCOMPARE(s.loginAs.toString(), QString("o'neil"));
        QCOMPARE(s.minutes, QList<QVariant>{storedMinutes});
    }

    // An operator whose login ID is an administrator's staff name cannot switch
    // automatic login on for the administrator: the name chosen stands for its
    // account, whose own password must be proven, and the automatic login finds
    // the account by the login ID that was proven. His own name works for him.
    void automaticLoginIsProvenForTheAccountItLogsIn()
    {
        TestInstallation inst;
        WindowTestKit kit;
        // "Boss" is the staff name of account 2 and the login ID of account 3. Code that mixes up
        // the two fields would ask for, or log in, the wrong one of them.
        WindowTestKit::addStaff(inst, "2", "Boss", "chief", "chief-pass", "Admin");
        WindowTestKit::addStaff(inst, "3", "Olly", "Boss", "olly-pass", "Operator");
        frmMDImain* m = WindowTestKit::signIn("Boss", "olly-pass");
        QVERIFY(m);
        QCOMPARE(CurrentStaffName, QString("Olly"));
        QTest::mouseClick(m->Toolbarmain->widgetForAction(m->Button(3)), Qt::LeftButton);  // "Program Settings"
        WindowTestKit::flush();
        auto* w = qobject_cast<frmProsetting*>(windows::find("frmProsetting"));
        QVERIFY(w);
        // Picks an entry of the list as a user would, so the name stands for a staff account and
        // is not free text.
        const auto choose = [w](const QString& name) {
            w->cboLogin->setCurrentIndex(w->cboLogin->findText(name));
            w->chkAuto->setChecked(true);
        };
        ScriptedPrompter p;
        QString loginSeen;
        choose("Boss");
        answerPassword(kit, "olly-pass", &loginSeen);
        p.expect("Invalid password!");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        // The dialog asks for chief, the administrator's login ID, so the operator's own password
        // is refused although he is signed in as "Boss".
        QCOMPARE(loginSeen, QString("chief"));
        QCOMPARE(stored().autoLogin.toInt(), 0);
        QCOMPARE(stored().loginAs.toString(), QString(""));

        choose("Olly");
        answerPassword(kit, "olly-pass", &loginSeen);
        p.expect("Saved.");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        QCOMPARE(loginSeen, QString("Boss"));
        QCOMPARE(stored().autoLogin.toInt(), 1);
        QCOMPARE(stored().loginAs.toString(), QString("Boss"));
        // The next login is automatic, as the operator: "Boss" is his login ID.
        windows::unload("frmMDImain");
        WindowTestKit::flush();
        m = frmMDImain::instance();
        QVERIFY(m);
        // Account 3 and not 2: the stored "Boss" is matched against login IDs. The disabled manage
        // menu below shows that the rights are the operator's too.
        QCOMPARE(CurrentStaffId, QString("3"));
        QCOMPARE(CurrentUserType, QString("Operator"));
        QVERIFY(!m->manage->menuAction()->isEnabled());
        // Opened again, the box shows the account's name.
        QTest::mouseClick(m->Toolbarmain->widgetForAction(m->Button(3)), Qt::LeftButton);
        WindowTestKit::flush();
        // LoginAs holds the login ID "Boss", which the window turns back into the staff name Olly.
        // Showing the stored text as it is would point at the administrator's entry.
        QCOMPARE(qobject_cast<frmProsetting*>(windows::find("frmProsetting"))->cboLogin->currentText(), QString("Olly"));
    }

    void wrongOrCancelledPasswordKeepsAutomaticLoginAsItWas_data()
    {
        QTest::addColumn<QString>("pwd");  // null: Cancel
        QTest::newRow("wrong password") << "nope";
        QTest::newRow("cancelled") << QString();
    }
    void wrongOrCancelledPasswordKeepsAutomaticLoginAsItWas()
    {
        QFETCH(QString, pwd);
        TestInstallation inst;
        WindowTestKit kit;
        // Starting values that differ from everything entered below, so each setting shows whether
        // it was written or left alone.
        inst.exec("UPDATE tbl_Setting SET AutoLogin = 0, LoginAs = 'Old', NonAutoLoginAs = 'Old'");
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 9");
        frmProsetting* w = openSettings();
        w->cboLoginAs->setEditText("Admin");
        w->cboLogin->setEditText("admin");
        w->chkAuto->setChecked(true);
        w->intQuitSystemTime->setText("30");
        answerPassword(kit, pwd);
        ScriptedPrompter p;
        // Cancel brings the same message as a wrong password. It is the only one, so "Saved." does
        // not appear although the default login has been stored by then.
        p.expect("Invalid password!");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        QCOMPARE(p.shown().size(), 1);
        const Stored s = stored();
        QCOMPARE(s.nonAuto.toString(), QString("Admin"));  // the default login is stored
        QCOMPARE(s.autoLogin.toInt(), 0);
        QCOMPARE(s.loginAs.toString(), QString("Old"));
        // The save stops at the failed password, so the 30 minutes entered are not stored and 9
        // remains.
        QCOMPARE(s.minutes, QList<QVariant>{9});
    }

    // Input must be a whole number from 0 up with nothing after it. "10 min" is refused as a whole
    // and not cut down to 10, and "2.5" is not rounded.
    void badIdleMinutesAreRefused_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::newRow("letters") << "ten";
        QTest::newRow("number with text") << "10 min";
        QTest::newRow("fraction") << "2.5";
        QTest::newRow("negative") << "-3";
        QTest::newRow("apostrophe") << "5'";
    }
    void badIdleMinutesAreRefused()
    {
        QFETCH(QString, minutes);
        TestInstallation inst;
        WindowTestKit kit;
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 9");
        const Stored before = stored();
        frmProsetting* w = openSettings();
        w->cboLoginAs->setEditText("Someone");
        // Switched on so that a save which went past the minutes would raise the password dialog;
        // with it off, the dialog count of 0 would prove nothing.
        w->chkAuto->setChecked(true);
        w->intQuitSystemTime->setText(minutes);
        ScriptedPrompter p;
        p.expect("whole number of minutes");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        QCOMPARE(kit.dialogsShown, 0);  // refused before any password is asked
        const Stored after = stored();
        QCOMPARE(after.nonAuto, before.nonAuto);
        QCOMPARE(after.minutes, before.minutes);
    }

    void failingSaveStoresNothing()
    {
        TestInstallation inst;
        WindowTestKit kit;
        inst.exec("UPDATE tbl_Setting SET AutoLogin = 1, LoginAs = 'Admin', NonAutoLoginAs = 'Old'");
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 9");
        // Blocks inserts alone, so it takes effect because the save inserts the idle time anew; a
        // plain update of the row would get past it.
        inst.exec("CREATE TRIGGER no_quit_time BEFORE INSERT ON tblQuitSystemTime "
                  "BEGIN SELECT RAISE(ABORT, 'database is full'); END");
        frmProsetting* w = openSettings();
        w->cboLoginAs->setEditText("New");
        // Off, so no password dialog comes between the click and the failing insert.
        w->chkAuto->setChecked(false);
        w->intQuitSystemTime->setText("30");
        ScriptedPrompter p;
        p.expect("database is full");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        QVERIFY(!p.texts().contains("Saved."));
        const Stored s = stored();
        // All three old values are back, the login settings and the idle row with its 9, so the
        // save has to be one transaction across both tables.
        QCOMPARE(s.nonAuto.toString(), QString("Old"));
        QCOMPARE(s.autoLogin.toInt(), 1);
        QCOMPARE(s.minutes, QList<QVariant>{9});
    }

    void withoutSettingRowOnlyTheIdleTimeIsStored()
    {
        TestInstallation inst;
        WindowTestKit kit;
        // Without this row there is nothing for the login settings to go into. The save creates
        // none, yet stores the 12 minutes and reports success.
        inst.exec("DELETE FROM tbl_Setting");
        frmProsetting* w = openSettings();
        QVERIFY(w->cboLoginAs->currentText().isEmpty());
        w->cboLoginAs->setEditText("Admin");
        w->intQuitSystemTime->setText("12");
        ScriptedPrompter p;
        p.expect("Saved.");
        w->cmdOptionSave->click();
        QVERIFY(p.done());
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt(), 0);
        QCOMPARE(stored().minutes, QList<QVariant>{12});
    }
};

// Unlike the guiless variant this starts a full QApplication, which the windows opened here need.
QTEST_MAIN(tst_prosetting)
#include "tst_prosetting.moc"
