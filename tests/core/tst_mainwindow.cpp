// The main window: menus, toolbar, rights, the idle time-out with a fake clock,
// the exit and unload sequences, and the About window.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "WindowTestKit.h"
#include "core/Activity.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmAbout.h"
#include "core/frmMDImain.h"
#include "core/frmPassConf.h"
#include "core/CoreTestSeams.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// Defined outside this file; initTestCase runs it once, before the first case opens a window.
void register_core();

namespace {

// Plants a small spool file in the program folder, so that a case can tell by its presence whether
// the unload ran: a Yes to the exit question and a closed frame remove it, the idle time-out
// leaves it. The QFile closes when it goes out of scope, so the file is complete before the case
// goes on.
void writeSpool()
{
    QFile f(ui::programFile("temp.tmp"));
    f.open(QIODevice::WriteOnly);
    f.write("{C|}");
}

}  // namespace

// Each case builds a TestInstallation first and a WindowTestKit second, so that at the end the kit
// is destroyed while the installation still exists. Globals such as LastActivityTime and
// CallerFormName outlive a window, so a case that checks one sets it to a known value just before
// the action under test.
class tst_mainwindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_core(); }

    void menusToolbarAndCaption()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain("Superior");
        QCOMPARE(m->windowTitle(), QString("Zorvic PRINT          User: Superior"));
        QVERIFY(m->windowState() & Qt::WindowMaximized);
        // The captions are compared as one list, so a missing, added or reordered menu fails too.
        QStringList menus;
        for (QAction* a : m->menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"Program", "Management", "Options", "Help"}));
        const QList<QPair<QString, QString>> commands = {
            {"mnuprint", "Print Label"},     {"mnureport", "Reporter"},       {"mnuprosetting", "Program Settings"},
            {"mnuexit", "Exit"},             {"mnustaff", "Staff Login"},     {"mnudatabase", "Modify Database"},
            {"mnumaintain", "Configuration"}, {"mnuprnsetting", "Printer Settings"}, {"mnusubhelp", "Help"},
            {"submnuabout", "About Zorvic PRINT"}};
        // findChild searches by object name, and the commandsOpenTheirWindowsByName rows trigger
        // menu commands by the same names, so renaming an action breaks both cases. QVERIFY2
        // leaves the case before a null action could be read.
        for (const auto& [name, caption] : commands) {
            auto* a = m->findChild<QAction*>(name);
            QVERIFY2(a, qPrintable(name));
            QCOMPARE(a->text(), caption);
        }
        const QStringList keys = {"print", "report", "pset", "slgn", "database", "maintain", "exit"};
        const QStringList tips = {"Print Label", "Reporter", "Program Settings", "Staff Login", "Modify Database",
                                  "Configuration", "Exit"};
        // Button counts from 1 and the lists from 0, hence i - 1. The data of a button is the key
        // that Toolbarmain_ButtonClick takes.
        for (int i = 1; i <= 7; ++i) {
            QCOMPARE(m->Button(i)->data().toString(), keys[i - 1]);
            QCOMPARE(m->Button(i)->toolTip(), tips[i - 1]);
            QVERIFY(m->Toolbarmain->actions().contains(m->Button(i)));
        }
        // Three picture states per button.
        QCOMPARE(m->ImageListunselect.size(), 7);
        // Only the first button's pictures are compared, by their pixels, so one picture loaded
        // into two of the lists would be noticed.
        QVERIFY(m->ImageListDis[0].toImage() != m->ImageListunselect[0].toImage());
        QVERIFY(m->ImageListselected[0].toImage() != m->ImageListunselect[0].toImage());
        // The first activation opened the print menu and stamped the activity.
        QVERIFY(windows::find("frmPrintmenu"));
        // An exact comparison works because the activity is stamped from the kit's clock and not
        // from the system time.
        QCOMPARE(LastActivityTime, kit.clock.now());
        QCOMPARE(m->timerQuitTime->interval(), 1000);
        QVERIFY(m->timerQuitTime->isActive());
        // "Print Label" disabled elsewhere takes button 1 with it.
        m->mnuprint->setEnabled(false);
        QVERIFY(!m->Button(1)->isEnabled());
        m->mnuprint->setEnabled(true);
        QVERIFY(m->Button(1)->isEnabled());
    }

    // The column "stamps" says whether the command renews LastActivityTime. The toolbar rows all
    // do, while mnustaff, mnumaintain and mnuprosetting open the same windows as their buttons
    // without renewing it.
    void commandsOpenTheirWindowsByName_data()
    {
        QTest::addColumn<QString>("key");  // toolbar key, or menu command when it starts with "mnu"
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("stamps");
        QTest::newRow("toolbar report") << "report" << "frmReport" << true;
        QTest::newRow("toolbar staff") << "slgn" << "frmStaff" << true;
        QTest::newRow("toolbar database") << "database" << "FrmModifyDatabase" << true;
        QTest::newRow("toolbar configuration") << "maintain" << "frmMaintence" << true;
        QTest::newRow("toolbar query key") << "query" << "frmQuery" << true;
        QTest::newRow("toolbar settings") << "pset" << "frmProsetting" << true;
        QTest::newRow("menu staff") << "mnustaff" << "frmStaff" << false;
        QTest::newRow("menu configuration") << "mnumaintain" << "frmMaintence" << false;
        QTest::newRow("menu settings") << "mnuprosetting" << "frmProsetting" << false;
        QTest::newRow("menu database") << "mnudatabase" << "FrmModifyDatabase" << true;
        QTest::newRow("menu reporter") << "mnureport" << "frmReport" << true;
        QTest::newRow("menu about") << "submnuabout" << "frmAbout" << true;
        // Keys are matched by case: the button's key is "print", so "Print" opens nothing, yet the
        // click still counts as activity.
        QTest::newRow("unknown key") << "Print" << "" << true;
    }
    void commandsOpenTheirWindowsByName()
    {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(bool, stamps);
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        // Given a value here so that the FrmModifyDatabase rows can show that the command empties
        // it.
        CallerFormName = "frmFull";
        // Opening the main window already opens frmPrintmenu and stamps the activity, so both
        // records are cleared after openMain. An invalid QDateTime makes a later stamp visible
        // whatever the clock says.
        windows::clearRequests();
        LastActivityTime = QDateTime();
        // "submnuabout" does not start with "mnu", so both prefixes are tested. Toolbar keys go
        // straight to the handler, which lets the "query" row use a key that none of the seven
        // buttons carries.
        if (key.startsWith("mnu") || key.startsWith("submnu")) m->findChild<QAction*>(key)->trigger();
        else m->Toolbarmain_ButtonClick(key);
        // The whole list is compared, so a command that asks for a second window, or for the same
        // one twice, fails.
        QCOMPARE(windows::requests(), window.isEmpty() ? QStringList() : QStringList{window});
        QCOMPARE(LastActivityTime.isValid(), stamps);
        if (window == "FrmModifyDatabase") QVERIFY(CallerFormName.isEmpty());
        // These two windows must be children of the MDI area, and the frame around such a child
        // has the area's viewport as its parent.
        if (window == "frmAbout" || window == "frmProsetting")
            QCOMPARE(windows::frameOf(windows::find(window))->parentWidget(), m->mdiArea->viewport());
    }

    // The right hangs on the user type, compared without regard to case, and not on the name:
    // someone named "Admin" of type "Superior" still has to confirm. The confirmation must itself
    // come from an administrator, so a valid login of type "Superior" is refused.
    void printerSettingsNeedAnAdministrator_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("answer");  // admin | clerk | cancel
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator") << "Admin" << "Jane" << false << "" << true;
        QTest::newRow("administrator type in small letters") << "admin" << "Jane" << false << "" << true;
        QTest::newRow("name Admin, type Superior, confirmed") << "Superior" << "Admin" << true << "admin" << true;
        QTest::newRow("operator, refused") << "Operator" << "Op" << true << "clerk" << false;
        QTest::newRow("superior, cancelled") << "Superior" << "Sup" << true << "cancel" << false;
    }
    void printerSettingsNeedAnAdministrator()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, asks);
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        TestInstallation inst;
        WindowTestKit kit;
        // The clerk is a real login with a matching password, so the refused row fails for lack of
        // the right and not because the login is unknown.
        WindowTestKit::addStaff(inst, "2", "Clerk", "clerk", "clerk-pass", "Superior");
        frmMDImain* m = WindowTestKit::openMain(type, name);
        ScriptedPrompter p;
        if (answer == "clerk") p.expect("You have no right.This can only be used for Administrator.");
        // The answer is set up before the trigger because the dialog opens and closes within it;
        // dialogsShown is already final on the line after.
        if (asks)
            kit.onNextDialog([&](QDialog* d) {
                // The unchecked cast relies on frmPassConf being the dialog that this command
                // shows.
                auto* c = static_cast<frmPassConf*>(d);
                if (answer == "cancel") return c->cmdCancel->click();
                c->cboLoginID->setEditText(answer);
                c->txtPassword->setText(answer == "admin" ? "admin-pass" : "clerk-pass");
                c->cmdOK->click();
            });
        windows::clearRequests();
        m->mnuprnsetting->trigger();
        QCOMPARE(kit.dialogsShown, asks ? 1 : 0);
        QVERIFY(p.done());
        QCOMPARE(windows::requests().contains("frmPrnSetting"), opens);
        // Confirming lends the right for this one command. In the row confirmed by "admin" the
        // logged-in user is still "Admin" of type "Superior" afterwards.
        QCOMPARE(CurrentStaffName, name);
        QCOMPARE(CurrentUserType, type);
    }

    void operatorRestrictionsBelongToOneLogin()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain("Operator", "Op");
        m->ApplyOperatorRestrictions();
        QVERIFY(!m->manage->menuAction()->isEnabled());
        QVERIFY(!m->mnuoption->menuAction()->isEnabled());
        // Buttons 1, 2, 3 and 7 stay enabled. Buttons 4, 5 and 6, with the keys "slgn", "database"
        // and "maintain", are disabled along with the menus they belong to.
        for (int i = 1; i <= 7; ++i) QCOMPARE(m->Button(i)->isEnabled(), i < 4 || i > 6);
        // Unloading the main window brings the login window back, so both have to go before the
        // next login starts afresh.
        windows::unload("frmMDImain");
        windows::unload("frmLogin");
        WindowTestKit::flush();
        frmMDImain* next = WindowTestKit::openMain("Admin", "Admin");
        // The restrictions live in the window object, so the next login needs a new instance to
        // have every menu and button enabled again.
        QVERIFY(next && next != m);
        QVERIFY(next->manage->menuAction()->isEnabled() && next->mnuoption->menuAction()->isEnabled());
        for (int i = 1; i <= 7; ++i) QVERIFY(next->Button(i)->isEnabled());
        QCOMPARE(next->windowTitle(), QString("Zorvic PRINT          User: Admin"));
    }

    // The rows fit a rule that drops the seconds of both times and expires once the difference in
    // minutes is greater than the setting. With 10 minutes and activity at 10:00:30, 10:10:59
    // gives 10 and is not expired, while 10:11:00 gives 11 and is.
    void idleTimeExpired_data()
    {
        QTest::addColumn<QVariant>("minutes");  // null: no row
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("expired");
        const QDate d(2026, 3, 2);
        const QDateTime t1000(d, QTime(10, 0, 30));
        QTest::newRow("10 min, 10:10:59") << QVariant(10) << t1000 << QDateTime(d, QTime(10, 10, 59)) << false;
        QTest::newRow("10 min, 10:11:00") << QVariant(10) << t1000 << QDateTime(d, QTime(10, 11, 0)) << true;
        const QDateTime late(d, QTime(23, 55, 20));
        // The date has to count: from 23:55 to 00:05 on the next day is 10 minutes, where the
        // times of day alone would give a negative difference.
        QTest::newRow("midnight, 00:05:59") << QVariant(10) << late << QDateTime(d.addDays(1), QTime(0, 5, 59)) << false;
        QTest::newRow("midnight, 00:06:00") << QVariant(10) << late << QDateTime(d.addDays(1), QTime(0, 6, 0)) << true;
        const QDateTime whole(d, QTime(9, 0, 0));
        QTest::newRow("1 min, 119 s after a whole minute") << QVariant(1) << whole << whole.addSecs(119) << false;
        QTest::newRow("1 min, 120 s after a whole minute") << QVariant(1) << whole << whole.addSecs(120) << true;
        const QDateTime almost(d, QTime(9, 0, 59));
        // Here 61 seconds are enough, although 119 were not in the row from 09:00:00: 09:00:59 to
        // 09:02:00 crosses two minute boundaries, and 2 is more than 1.
        QTest::newRow("1 min, 61 s after hh:mm:59") << QVariant(1) << almost << almost.addSecs(61) << true;
        QTest::newRow("0 never") << QVariant(0) << whole << whole.addDays(3) << false;
        QTest::newRow("negative never") << QVariant(-5) << whole << whole.addDays(3) << false;
        // A QVariant made from a type alone is valid but null, so this row is inserted with a NULL
        // value. The default QVariant of the next row is invalid, and nothing is inserted.
        QTest::newRow("empty value never") << QVariant(QMetaType(QMetaType::Int)) << whole << whole.addDays(3) << false;
        QTest::newRow("no row never") << QVariant() << whole << whole.addDays(3) << false;
    }
    void idleTimeExpired()
    {
        QFETCH(QVariant, minutes);
        QFETCH(QDateTime, last);
        QFETCH(QDateTime, now);
        QFETCH(bool, expired);
        TestInstallation inst;
        WindowTestKit kit(last);
        // The delivered row goes first, so the table holds just the value under test or nothing at
        // all.
        inst.exec("DELETE FROM tblQuitSystemTime");
        if (minutes.isValid()) inst.exec("INSERT INTO tblQuitSystemTime (QuitSystemTime) VALUES (?)", {minutes});
        // The kit's clock starts at "last", so this stamps that time; only then may the clock move
        // on to "now".
        MarkActivity();
        kit.clock.set(now);
        QCOMPARE(IdleTimeExpired(), expired);
    }

    void idleTimerEndsTheProgramButNeverDuringARun()
    {
        TestInstallation inst;
        WindowTestKit kit(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 2");
        frmMDImain* m = WindowTestKit::openMain();
        writeSpool();
        // Fires the timer's signal by name. The direct connection runs the handler before the call
        // returns, so the checks can follow at once without waiting for real seconds.
        auto tick = [&] { QMetaObject::invokeMethod(m->timerQuitTime, "timeout", Qt::DirectConnection); };
        // 179 seconds after 09:00:00 is 09:02:59, two whole minutes, which is not more than the
        // setting of 2.
        kit.clock.advance(179'000);
        tick();
        QCOMPARE(kit.programEnds, 0);
        {
            // The guard marks a run as going on until the closing brace, so the tick after the
            // block is the first one outside it.
            RunGuard run;
            kit.clock.advance(1'000);  // 09:03:00: expired, but a print is running
            tick();
            QCOMPARE(kit.programEnds, 0);
            QVERIFY(m->idleWatch().quitPending());
            MarkActivity();  // the run's own doings do not cancel the time-out
            tick();
            QCOMPARE(kit.programEnds, 0);
        }
        // The pending quit is carried out at the first tick after the run, even though
        // MarkActivity has just set the idle time back to zero.
        tick();
        QCOMPARE(kit.programEnds, 1);
        // Ended at once: no closing handler ran, the spool file is still there.
        QVERIFY(frmMDImain::instance());
        QVERIFY(QFile::exists(ui::programFile("temp.tmp")));
    }

    void changedIdleSettingCountsFromTheNextTick()
    {
        TestInstallation inst;
        WindowTestKit kit(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
        frmMDImain* m = WindowTestKit::openMain();
        kit.clock.advance(3600'000);
        QMetaObject::invokeMethod(m->timerQuitTime, "timeout", Qt::DirectConnection);
        QCOMPARE(kit.programEnds, 0);  // delivered setting 0: never
        // Neither the window nor the activity is renewed after the change, so the setting must be
        // read again at each tick. An hour without activity is then well over 5 minutes.
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 5");
        QMetaObject::invokeMethod(m->timerQuitTime, "timeout", Qt::DirectConnection);
        QCOMPARE(kit.programEnds, 1);
    }

    void exitSequence_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void exitSequence()
    {
        QFETCH(bool, yes);
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        writeSpool();
        // A loaded child window shows whether the exit also unloads the children or, after No,
        // leaves them alone.
        windows::show("frmAbout");
        ScriptedPrompter p;
        p.expect("Are you sure exit system?", yes ? ui::Answer::Yes : ui::Answer::No);
        LastActivityTime = QDateTime();
        m->Toolbarmain_ButtonClick("exit");
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().icon, ui::Icon::Question);
        QCOMPARE(p.shown().first().buttons, ui::Buttons::YesNo);
        // The click counts as activity whichever answer is given.
        QVERIFY(LastActivityTime.isValid());
        QCOMPARE(kit.programEnds, yes ? 1 : 0);
        QCOMPARE(bool(frmMDImain::instance()), !yes);
        QCOMPARE(bool(windows::find("frmAbout")), !yes);
        QCOMPARE(QFile::exists(ui::programFile("temp.tmp")), !yes);
    }

    void closingTheFrameBringsBackTheLogin()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        writeSpool();
        // Unlike the exit command answered with Yes, closing the frame leaves the program running
        // and returns to the login.
        m->close();
        QVERIFY(!frmMDImain::instance());
        QVERIFY(windows::loadedChildren().isEmpty());
        QVERIFY(windows::find("frmLogin") && windows::find("frmLogin")->isVisible());
        QVERIFY(!QFile::exists(ui::programFile("temp.tmp")));
        QCOMPARE(kit.programEnds, 0);
        // Without a spool file the unload goes on all the same.
        windows::unload("frmLogin");
        m = WindowTestKit::openMain();
        m->close();
        QVERIFY(windows::find("frmLogin"));
    }

    void helpAndAbout()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        ScriptedPrompter p;
        p.expect("Under Construction");
        m->mnusubhelp->trigger();
        m->submnuabout->trigger();
        auto* about = qobject_cast<frmAbout*>(windows::find("frmAbout"));
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QString("About Zorvic PRINT"));
        QCOMPARE(about->cmdOK->text(), QString("Ok"));
        // The About window sits in the top left corner of the MDI area.
        QCOMPARE(windows::frameOf(about)->pos(), QPoint(0, 0));
        p.expect(QSysInfo::kernelType());
        LastActivityTime = QDateTime();
        about->cmdSysInfo->click();
        QVERIFY(LastActivityTime.isValid());
        QVERIFY(p.done());
        // The box was already matched by the kernel type; its text must name the system as well.
        QVERIFY(p.shown().last().text.contains(QSysInfo::prettyProductName()));
        about->cmdOK->click();
        QVERIFY(!windows::find("frmAbout"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
