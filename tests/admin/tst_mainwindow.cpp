// The administration and reference-data windows as the main window opens them:
// inside its work area, signed in through the real login.
#include "AdminTestHelpers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "admin/FrmModifyDatabase.h"
#include "core/Globals.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"
#include "tests/core/WindowTestKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>

void register_core();

class tst_mainwindow : public QObject {
    Q_OBJECT

    static frmMDImain* signIn(const QString& login, const QString& pwd)
    {
        auto* w = qobject_cast<frmLogin*>(windows::show("frmLogin"));
        WindowTestKit::flush();
        w->cboLoginID->setEditText(login);
        w->txtPassword->setText(pwd);
        w->cmdOK->click();
        WindowTestKit::flush();
        return frmMDImain::instance();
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
