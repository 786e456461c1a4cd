// The administration and reference-data windows as the main window opens them:
// inside its work area, signed in through the real login.
#include "core/CoreTestSeams.h"
#include "AdminTestHelpers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "admin/FrmModifyDatabase.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "platform/password/Password.h"
#include "platform/ui/Ui.h"
#include "tests/core/WindowTestKit.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>

void register_core();

class tst_mainwindow : public QObject {
    Q_OBJECT

    static frmMDImain* signIn(const QString& login, const QString& pwd) { return WindowTestKit::signIn(login, pwd); }
    // The staff page as the main window's menu entry "Staff Login" opens it.
    static QWidget* staffPageOf(frmMDImain* m)
    {
        m->mnustaff->trigger();
        WindowTestKit::flush();
        return windows::find("frmStaff");
    }

private slots:
    void initTestCase()
    {
        register_core();
        registerOnce();
        windows::registerWindow("frmStandIn", [] { return new QWidget; });
        windows::markChild("frmStandIn");
    }

    void staffAddedHereSignsInWithTheNewPassword()
    {
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        m->mnustaff_Click();
        QWidget* w = windows::find("frmStaff");
        QVERIFY(w);
        QVERIFY(windows::frameOf(w) != w);  // a child of the main window
        click(w, "cmdAddNew");
        control<QLineEdit>(w, "txtStaffID")->setText("20");
        control<QLineEdit>(w, "txtStaffName")->setText("Night Shift");
        control<QLineEdit>(w, "txtLoginID")->setText("night");
        control<QComboBox>(w, "cboSuper")->setCurrentText("Operator");
        control<QLineEdit>(w, "txtPassWord")->setText("n1ght'pw");
        click(w, "cmdUpdate");
        click(w, "cmdStaffReturn");
        WindowTestKit::flush();
        QVERIFY(!windows::find("frmStaff"));
        for (QMdiSubWindow* s : m->mdiArea->subWindowList()) QVERIFY(s->widget() != w);
        // Sign out and in again as the new user.
        windows::unload("frmMDImain");
        WindowTestKit::flush();
        p.expect("Invalid Password or LoginID!");
        QVERIFY(!signIn("night", "wrong"));
        m = signIn("night", "n1ght'pw");
        QVERIFY(m);
        QCOMPARE(CurrentStaffName, QString("Night Shift"));
        QCOMPARE(CurrentUserType, QString("Operator"));
        QVERIFY(p.done());
    }

    // Enter and Tab run through the staff page's boxes in their order in every mode,
    // the read-only boxes of browsing included, and leave the password box for
    // Update while adding or modifying, for Add New while browsing.
    void staffKeysMoveOnInEveryMode_data()
    {
        QTest::addColumn<QString>("mode");  // the button pressed first, "" for browsing
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("last");
        for (const auto& [mode, last] : QList<QPair<QString, QString>>{
                 {"", "cmdAddNew"}, {"cmdAddNew", "cmdUpdate"}, {"cmdModify", "cmdUpdate"}})
            for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return), int(Qt::Key_Enter)})
                QTest::addRow("%s %s", mode.isEmpty() ? "browsing" : qPrintable(mode),
                              key == Qt::Key_Tab ? "Tab" : key == Qt::Key_Return ? "Return" : "Enter")
                    << mode << key << last;
    }
    void staffKeysMoveOnInEveryMode()
    {
        QFETCH(QString, mode);
        QFETCH(int, key);
        QFETCH(QString, last);
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        QWidget* w = staffPageOf(m);
        QVERIFY(w);
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
        if (!mode.isEmpty()) click(w, mode);
        auto* id = control<QLineEdit>(w, "txtStaffID");
        const QString shownId = id->text();
        id->setFocus(Qt::MouseFocusReason);
        QStringList path;
        for (int i = 0; i < 5; ++i) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(f, qPrintable(path.join(" ")));
            QTest::keyClick(f, Qt::Key(key));
            path << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("nothing"));
        }
        QCOMPARE(path, (QStringList{"txtStaffName", "txtLoginID", "cboSuper", "txtPassWord", last}));
        if (mode.isEmpty()) QCOMPARE(id->text(), shownId);  // passing through changed nothing
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
    }

    // The printer page's choices as their handlers set them, after every click,
    // a click on the option already chosen included: the two connections stay one
    // choice of two and never come to none, whatever the page opened on.
    void printerOptionsStayChosenWhateverIsClicked_data()
    {
        QTest::addColumn<QString>("output");  // OUTPUT of the TEC row
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("after");
        const QStringList clicks{"optPrinter", "OptLPT", "OptLPT", "optCom", "optCom", "optFile", "optFile",
                                 "optPrinter", "optPrinter", "OptLPT"};
        // After each click: printer or file, the connection chosen, then which of
        // LPT, COM, the port box and the serial list are enabled.
        QTest::newRow("opened on File") << "Temp.tmp" << clicks
            << QStringList{"printer LPT: LPT COM port", "printer LPT: LPT COM port", "printer LPT: LPT COM port",
                           "printer COM: LPT COM serial", "printer COM: LPT COM serial", "file COM:",
                           "file COM:", "printer COM: LPT COM port serial", "printer COM: LPT COM port serial",
                           "printer LPT: LPT COM port"};
        QTest::newRow("opened on Lpt2") << "Lpt2" << QStringList{"OptLPT", "OptLPT", "optCom", "OptLPT"}
            << QStringList{"printer LPT: LPT COM port", "printer LPT: LPT COM port", "printer COM: LPT COM serial",
                           "printer LPT: LPT COM port"};
        QTest::newRow("opened on COM2") << "COM2" << QStringList{"optCom", "optCom", "OptLPT", "optCom"}
            << QStringList{"printer COM: LPT COM serial", "printer COM: LPT COM serial", "printer LPT: LPT COM port",
                           "printer COM: LPT COM serial"};
    }
    void printerOptionsStayChosenWhateverIsClicked()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, after);
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        inst.exec("UPDATE TEC SET OUTPUT = ?", {output});
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        m->mnuprnsetting->trigger();
        WindowTestKit::flush();
        QWidget* w = windows::find("frmPrnSetting");
        QVERIFY(w);
        const auto option = [w](const char* name) { return control<QRadioButton>(w, name); };
        const auto state = [&] {
            QString s = option("optFile")->isChecked() ? "file" : option("optPrinter")->isChecked() ? "printer" : "none";
            s += QString(" ") + (option("OptLPT")->isChecked() && option("optCom")->isChecked() ? "both"
                                 : option("OptLPT")->isChecked()                            ? "LPT"
                                 : option("optCom")->isChecked()                            ? "COM"
                                                                                            : "neither") + ":";
            if (option("OptLPT")->isEnabled()) s += " LPT";
            if (option("optCom")->isEnabled()) s += " COM";
            if (control<QComboBox>(w, "cboPrinter")->isEnabled()) s += " port";
            if (control<QComboBox>(w, "cboCom")->isEnabled()) s += " serial";
            return s;
        };
        QStringList seen;
        for (const QString& name : clicks) {
            click(w, name);
            seen << state();
        }
        QCOMPARE(seen, after);
        QCOMPARE(option("optBaud1")->isChecked() != option("optBaud2")->isChecked(), true);  // one baud rate
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
    }

    // The staff page holds a login ID to what the login window takes: its box takes
    // no more when typed in, and a longer one that an older installation stored
    // shows whole and is refused at Update, saying the limit, with the row kept
    // as it was; cut to the limit, it is stored and its owner logs in.
    void staffPageRefusesALoginIdLongerThanTheLoginTakes()
    {
        TestInstallation inst;
        WindowTestKit kit;
        const QString longest(password::LoginIdLength, 'w');
        WindowTestKit::addStaff(inst, "5", "Long Name", longest + "x", "long-pass", "Operator");
        const auto stored = [&inst] {
            return inst.scalar("SELECT group_concat(STAFF_ID || ' ' || STAFF_NAME || ' ' || LOGIN_ID, ', ') FROM "
                               "(SELECT * FROM STAFF ORDER BY rowid)").toString();
        };
        const QString before = stored();
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        QWidget* w = staffPageOf(m);
        QVERIFY(w);
        auto* login = control<QLineEdit>(w, "txtLoginID");
        click(w, "cmdLast");
        QCOMPARE(login->text(), longest + "x");
        click(w, "cmdModify");
        control<QLineEdit>(w, "txtStaffName")->setText("Renamed");
        p.expect("The Login ID must be at most 30 characters long!");
        click(w, "cmdUpdate");
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(p.shown().last().title, QString("Error!"));
        QCOMPARE(stored(), before);
        QVERIFY(control<QPushButton>(w, "cmdUpdate")->isEnabled());  // still modifying
        login->setText(longest);
        click(w, "cmdUpdate");
        QCOMPARE(stored(), "1 Admin admin, 5 Renamed " + longest);

        // Typed into a new account's box, a character past the limit is not taken.
        click(w, "cmdAddNew");
        control<QLineEdit>(w, "txtStaffID")->setText("6");
        control<QLineEdit>(w, "txtStaffName")->setText("Typed");
        login->setFocus();
        QTest::keyClicks(login, QString(password::LoginIdLength + 1, 't'));
        control<QLineEdit>(w, "txtPassWord")->setText("typed-pass");
        click(w, "cmdUpdate");
        QCOMPARE(inst.scalar("SELECT LOGIN_ID FROM STAFF WHERE STAFF_ID = '6'").toString(),
                 QString(password::LoginIdLength, 't'));
        QCOMPARE(p.shown().size(), 1);
        windows::unload("frmMDImain");
        WindowTestKit::flush();
        QVERIFY(signIn(longest, "long-pass"));
        QCOMPARE(CurrentStaffName, QString("Renamed"));
    }

    // Rights come from the signed-in account's type, read trimmed and in any letter
    // case, never from a name; a type that is none of the three gives an Operator's
    // rights. Checked on the manual and the automatic login, through what the user
    // can reach: the menus, the toolbar buttons and the windows they open.
    void rightsFollowTheAccountsType_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("rights");
        const QString admin = "Admin", superior = "Superior", op = "Operator";
        QTest::newRow("Admin") << QVariant("Admin") << admin;
        QTest::newRow("ADMIN") << QVariant("ADMIN") << admin;
        QTest::newRow("admin with blanks") << QVariant(" admin ") << admin;
        QTest::newRow("Superior") << QVariant("Superior") << superior;
        QTest::newRow("SUPERIOR and a tab") << QVariant("SUPERIOR\t") << superior;
        QTest::newRow("Operator") << QVariant("Operator") << op;
        QTest::newRow("Operator and a blank") << QVariant("Operator ") << op;
        QTest::newRow("operator") << QVariant("operator") << op;
        QTest::newRow("Normal") << QVariant("Normal") << op;
        QTest::newRow("empty") << QVariant("") << op;
        QTest::newRow("none") << QVariant() << op;
        QTest::newRow("ADMINISTRATOR") << QVariant("ADMINISTRATOR") << op;
    }
    void rightsFollowTheAccountsType()
    {
        QFETCH(QVariant, type);
        QFETCH(QString, rights);
        TestInstallation inst;
        WindowTestKit kit;
        // Named "Admin" and "Superior": a name grants nothing.
        inst.exec("UPDATE STAFF SET STAFF_NAME = 'Boss'");
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE) VALUES "
                  "('7', 'Admin', 'u7', ?, ?)", {password::hash("u7-pass"), type});
        const auto toolbarClick = [](frmMDImain* m, int position) {
            QWidget* b = m->Toolbarmain->widgetForAction(m->Button(position));
            QTest::mouseClick(b, Qt::LeftButton);
            WindowTestKit::flush();
        };
        for (const bool automatic : {false, true}) {
            const QString how = automatic ? "automatic" : "manual";
            frmMDImain* m = nullptr;
            if (automatic) {
                inst.exec("UPDATE tbl_Setting SET AutoLogin = 1, LoginAs = 'u7'");
                windows::show("frmLogin");
                WindowTestKit::flush();
                m = frmMDImain::instance();
            } else {
                m = signIn("u7", "u7-pass");
            }
            QVERIFY2(m, qPrintable(how));
            QCOMPARE(CurrentStaffId, QString("7"));
            const bool menus = rights != "Operator";
            QCOMPARE(m->manage->menuAction()->isEnabled(), menus);
            QCOMPARE(m->mnuoption->menuAction()->isEnabled(), menus);
            for (int b = 4; b <= 6; ++b) QCOMPARE(m->Button(b)->isEnabled(), menus);
            toolbarClick(m, 4);
            toolbarClick(m, 5);
            toolbarClick(m, 6);
            QWidget* staff = windows::find("frmStaff");
            QWidget* reference = windows::find("FrmModifyDatabase");
            QCOMPARE(staff != nullptr, menus);
            QCOMPARE(reference != nullptr, menus);
            QCOMPARE(windows::find("frmMaintence") != nullptr, menus);
            if (menus) {
                // Only an administrator makes administrators, sees them all and
                // imports logos.
                auto* types = control<QComboBox>(staff, "cboSuper");
                QStringList offered;
                for (int i = 0; i < types->count(); ++i) offered << types->itemText(i);
                const QStringList expected = rights == "Admin" ? QStringList{"Admin", "Operator", "Superior"}
                                                               : QStringList{"Operator", "Superior"};
                QCOMPARE(offered, expected);
                QCOMPARE(control<QWidget>(reference, "cmdFile1")->isVisibleTo(reference), rights == "Admin");
                // Printer Settings asks for an administrator unless the user is one.
                bool asked = false;
                if (rights != "Admin") kit.onNextDialog([&asked](QDialog* d) { asked = true; d->reject(); });
                m->mnuprnsetting->trigger();
                WindowTestKit::flush();
                QCOMPARE(asked, rights != "Admin");
                QCOMPARE(windows::find("frmPrnSetting") != nullptr, rights == "Admin");
            }
            WindowTestKit::closeAll();
            inst.exec("UPDATE tbl_Setting SET AutoLogin = 0");
        }
    }

    // A value holding markup is shown as the text it is, in a message box as in a
    // window's labels: a login ID made to look like a bold "PRINTED OK" with an
    // image is refused in Qt's own box, whose text is plain.
    void valuesHoldingMarkupShowAsText()
    {
        TestInstallation inst;
        WindowTestKit kit;
        const QString markup = "<b>PRINTED OK</b><img src=x>";  // what a Login ID box holds
        WindowTestKit::addStaff(inst, "5", "Marked", markup, "marked-pass", "Operator");
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        QWidget* w = staffPageOf(m);
        QVERIFY(w);
        for (QLabel* label : m->findChildren<QLabel*>())
            if (label->isVisibleTo(m)) QCOMPARE(label->textFormat(), Qt::PlainText);
        click(w, "cmdAddNew");
        control<QLineEdit>(w, "txtStaffID")->setText("6");
        control<QLineEdit>(w, "txtStaffName")->setText("Other");
        control<QLineEdit>(w, "txtLoginID")->setText(markup);
        control<QLineEdit>(w, "txtPassWord")->setText("other-pass");
        const ui::Prompter before = ui::setPrompter({});  // Qt's own boxes
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !box->isVisible()) continue;
                auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                shown = label->text();
                format = label->textFormat();
                box->accept();
                look.stop();
            }
        });
        look.start(10);
        click(w, "cmdUpdate");
        ui::setPrompter(before);
        QCOMPARE(shown, "The Login ID " + markup + " is used by another staff!");
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(inst.scalar("SELECT count(*) FROM STAFF WHERE STAFF_ID = '6'").toInt(), 0);
    }

    void referenceWindowGoesBackToTheWaitingLabelWindow()
    {
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        QWidget* label = windows::show("frmStandIn");
        windows::hide("frmStandIn");
        CallerFormName = "frmStandIn";
        auto* w = qobject_cast<FrmModifyDatabase*>(windows::show("FrmModifyDatabase"));
        WindowTestKit::flush();
        QVERIFY(windows::frameOf(w) != w);
        QCOMPARE(w->STabModifyDatabase->currentIndex(), 1);
        m->mnudatabase_Click();  // opened again from the menu while the label window waits
        WindowTestKit::flush();
        QCOMPARE(windows::find("FrmModifyDatabase"), w);
        // Coming back to it from another child window runs its activation again.
        m->mnustaff_Click();
        WindowTestKit::flush();
        m->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows::frameOf(w)));
        WindowTestKit::flush();
        QCOMPARE(w->STabModifyDatabase->currentIndex(), 0);
        QVERIFY(!windows::frameOf(label)->isVisible());
        windows::frameOf(w)->close();  // the frame's close box
        WindowTestKit::flush();
        QVERIFY(!windows::find("FrmModifyDatabase"));
        QVERIFY(windows::frameOf(label)->isVisible());
        QVERIFY(label->isVisible());
    }

    // A clerk entering destinations and forwarders one after another stays on the
    // page he works on: the real message box of each save takes the activation
    // away from the work area and gives it back.
    // Each reference page asks before it deletes the row clicked in its grid, in its
    // own words: No keeps the row, Yes deletes it.
    void deleteAsksInThePagesOwnWords_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("count");  // rows still holding the key
        QTest::newRow("AirLine") << 0 << "MsgAirLine" << 1 << "CmdDeleteLine"
                                 << "Are you sure Delete AirLine Code 020 ?"
                                 << "SELECT COUNT(*) FROM AIRLINE WHERE Code = '020'";
        QTest::newRow("Airport Code") << 1 << "msgDestination" << 1 << "CmdDeleteDest"
                                      << "Are you sure Delete Destination Code DXB ?"
                                      << "SELECT COUNT(*) FROM DEST WHERE DEST = 'DXB'";
        QTest::newRow("Company Name") << 2 << "MsgCompanyName" << 2 << "CmdDeleteCName"
                                      << "Are you sure Delete Company Name BLUE SKY LOGISTICS ?"
                                      << "SELECT COUNT(*) FROM COMNAME WHERE COM_NAME = 'BLUE SKY LOGISTICS'";
    }
    void deleteAsksInThePagesOwnWords()
    {
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(QString, count);
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        m->mnudatabase->trigger();
        WindowTestKit::flush();
        auto* w = qobject_cast<FrmModifyDatabase*>(windows::find("FrmModifyDatabase"));
        QVERIFY(w);
        w->STabModifyDatabase->setCurrentIndex(tab);
        const db::ConnectionPtr& rows = tab == 2 ? CompanyConnection : MainConnection;
        auto* g = control<QTableWidget>(w, grid);
        const auto clickRow = [g, column] {
            const QRect cell = g->visualRect(g->model()->index(1, column));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        };
        QVERIFY2(question.contains(" " + g->item(1, column)->text().trimmed() + " "), qPrintable(question));
        for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
            clickRow();
            p.expect(question, answer);
            click(w, button);
            QVERIFY(p.done());
            const ui::Box& asked = p.shown().last();
            QCOMPARE(asked.text, question);
            QCOMPARE(asked.title, QString("Warning"));
            QCOMPARE(asked.buttons, ui::Buttons::YesNo);
            QCOMPARE(rows->scalar(count).toInt(), answer == ui::Answer::Yes ? 0 : 1);
        }
        QCOMPARE(p.shown().size(), 2);
    }

    void savesStayOnTheirPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("Airport Code") << 1 << "TxtDestinationCode" << "TxtDestination" << "CmdAddDest"
                                      << QStringList{"ZRH", "GVA"};
        QTest::newRow("Company Name") << 2 << "TxtCompanyName" << "" << "cmdCModify"
                                      << QStringList{"ORIENT FREIGHT", "BLUE SKY LOGISTICS"};
    }
    void savesStayOnTheirPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, codeBox);
        QFETCH(QString, nameBox);
        QFETCH(QString, button);
        QFETCH(QStringList, codes);
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        frmMDImain* m = signIn("admin", TestInstallation::AdminPassword);
        QVERIFY(m);
        m->activateWindow();
        m->mnudatabase_Click();
        WindowTestKit::flush();
        auto* w = qobject_cast<FrmModifyDatabase*>(windows::find("FrmModifyDatabase"));
        QVERIFY(w);
        w->STabModifyDatabase->setCurrentIndex(tab);
        QStringList shown;
        const ui::Prompter scripted = ui::setPrompter([&](const ui::Box& b) {
            shown << b.text;
            QMessageBox box(QMessageBox::Information, b.title, b.text, QMessageBox::Ok, m);
            QTimer::singleShot(50, &box, &QMessageBox::accept);
            box.exec();
            // The desktop gives the main window the keyboard back, as its window
            // manager does when a box closes.
            m->activateWindow();
            QCoreApplication::processEvents();
            return ui::Answer::Ok;
        });
        for (const QString& code : codes) {
            control<QLineEdit>(w, codeBox)->setText(code);
            if (!nameBox.isEmpty()) control<QLineEdit>(w, nameBox)->setText("ZURICH");
            click(w, button);
            WindowTestKit::flush();
            QCOMPARE(w->STabModifyDatabase->currentIndex(), tab);
        }
        ui::setPrompter(scripted);
        QCOMPARE(shown, QStringList(codes.size(), tab == 1 ? "Save New Succeed" : "Modify Succeed"));
        if (tab == 1) QCOMPARE(inst.scalar("SELECT group_concat(L_NAME) FROM DEST WHERE DEST IN ('ZRH', 'GVA')").toString(),
                               QString("ZURICH,ZURICH"));
    }
};

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
