// The administration window's modes and its staff page, against a real main database.
#include "AdminTestHelpers.h"
#include "ScriptedPrompter.h"
#include "SignedIn.h"
#include "TestInstallation.h"
#include "admin/frmMaintence.h"
#include "admin/StaffPage.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Works the administration window as a user would and checks STAFF, the boxes and the login
// look-up after each step. A test builds a TestInstallation, signs in and only then opens a
// window, because what the staff page lists and refuses depends on who is signed in. The page is
// either browsing or editing: cmdAddNew and cmdModify start an edit, an accepted cmdUpdate or a
// cmdCancel ends it, and a refused cmdUpdate leaves it open so the user can correct the entries.
// The exception is a staff id already taken, where the typed entries are replaced.
class tst_staff : public QObject {
    Q_OBJECT

    // Signs in as the delivered administrator (or as another type).
    QWidget* openStaff()
    {
        // Just opens the window, so the caller has to call signIn() beforehand with the type and
        // id the test needs.
        QWidget* w = windows::show("frmStaff");
        return w;
    }

    // Needs the page in an edit already: setText also fills a read-only box, so calling this while
    // browsing would not fail here. The user type is left alone and keeps what cboSuper shows.
    void type(QWidget* w, const QString& id, const QString& name, const QString& login, const QString& pass)
    {
        control<QLineEdit>(w, "txtStaffID")->setText(id);
        control<QLineEdit>(w, "txtStaffName")->setText(name);
        control<QLineEdit>(w, "txtLoginID")->setText(login);
        control<QLineEdit>(w, "txtPassWord")->setText(pass);
    }

    // The tests compare this text with an earlier reading or check that the typed password is not
    // in it; whether it is a right hash is left to login().
    QString storedHash(TestInstallation& inst, const QString& loginId)
    {
        return inst.scalar("SELECT PASSWORD FROM STAFF WHERE LOGIN_ID = ?", {loginId}).toString();
    }

    // The login's own look-up of a typed id and password.
    bool login(TestInstallation&, const QString& loginId, const QString& pass)
    {
        // Goes through the same function as the real login, so a password counts as stored well
        // only if one can sign in with it. The look-up takes no connection, hence the unnamed
        // installation.
        return FindStaffByLogin(loginId, pass).has_value();
    }

private slots:
    void initTestCase() { registerOnce(); }
    // A window left open would be handed to the next test by windows::show, still in its edit and
    // with its old entries, so all three names are unloaded even if the test failed.
    void cleanup()
    {
        for (const char* n : {"frmStaff", "frmPrnSetting", "frmMaintence"}) windows::unload(n);
        settle();
    }

    // The three names open the same kind of window, each with its own caption and its own part of
    // the tabs.
    void modesShowTheirOwnTabs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("staff") << "frmStaff" << "Staff Login" << QStringList{"Staff"};
        QTest::newRow("printer") << "frmPrnSetting" << "Printer Settings" << QStringList{"Printer"};
        QTest::newRow("configuration") << "frmMaintence" << "Configuration" << QStringList{"Screen Select", "Functions"};
    }
    void modesShowTheirOwnTabs()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabs);
        TestInstallation inst;
        signIn();
        QWidget* w = windows::show(name);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        auto* tab = control<QTabWidget>(w, "STabMaintence");
        QStringList visible;
        // Hidden tabs stay in the widget and are still counted, so each one has to be asked
        // whether it is visible.
        for (int i = 0; i < tab->count(); ++i)
            if (tab->isTabVisible(i)) visible << tab->tabText(i);
        QCOMPARE(visible, tabs);
        // The current tab must be one of the visible ones; a mode that left the current index on a
        // hidden tab would pass the list check above and fail here.
        QCOMPARE(tab->tabText(tab->currentIndex()), tabs.first());
    }

    void openingSetsThePrinterRoadFromTheSettingsRow()
    {
        TestInstallation inst;
        signIn();
        inst.exec("DELETE FROM tbl_Setting");
        // Set to the opposite of the expected value, so that true can only come from opening the
        // window.
        UseTecPrinter = false;
        windows::show("frmStaff");
        QVERIFY(UseTecPrinter);  // no row: the printer-language road
        // The flag is set on opening, so the window is closed before the row changes and the next
        // one opens with TecPrinter 0.
        windows::unload("frmStaff");
        inst.exec("INSERT INTO tbl_Setting (TecPrinter) VALUES (0)");
        QWidget* p = windows::show("frmPrnSetting");
        QVERIFY(!UseTecPrinter);
        click(p, "optTec");  // takes effect at once, before any save
        QVERIFY(UseTecPrinter);
        // Leaves without a save: the flag stays true for now while the row still holds 0.
        click(p, "cmdPrinterReturn");
        settle();
        QVERIFY(!windows::find("frmPrnSetting"));
        windows::show("frmMaintence");
        QVERIFY(!UseTecPrinter);  // the unsaved choice lasted until the next opening
    }

    void reopeningOnlyBringsTheWindowToTheFront()
    {
        TestInstallation inst;
        signIn();
        QWidget* staff = windows::show("frmStaff");
        QWidget* config = windows::show("frmMaintence");
        // Two modes are two separate windows, even though they share one class.
        QVERIFY(staff != config);
        // Starts an edit, so that there is typed text which a reload of the page would lose.
        click(staff, "cmdAddNew");
        control<QLineEdit>(staff, "txtStaffName")->setText("typed, not saved");
        // The same pointer and the kept text together show that a second show neither builds a new
        // window nor fills the boxes again.
        QCOMPARE(windows::show("frmStaff"), staff);
        QCOMPARE(control<QLineEdit>(staff, "txtStaffName")->text(), QString("typed, not saved"));
        click(config, "cmdScreenReturn");
        settle();
        QVERIFY(!windows::find("frmMaintence"));
        QCOMPARE(windows::find("frmStaff"), staff);
    }

    // While browsing, Enter runs through every box, the user type included, which
    // shows its entry and does not change.
    void browsingEnterRunsThroughTheBoxes()
    {
        TestInstallation inst;
        signIn();
        QWidget* w = openStaff();
        // Keyboard focus exists only in the active window, so the hasFocus() checks would fail if
        // the test did not wait for it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        auto* login = control<QLineEdit>(w, "txtLoginID");
        auto* cbo = control<QComboBox>(w, "cboSuper");
        const QString shown = cbo->currentText();
        login->setFocus();
        QTest::keyClick(login, Qt::Key_Return);
        QVERIFY(cbo->hasFocus());
        // Tries the keys and the mouse, the two ways to change a list. While browsing, a change
        // here would show a type that is not the stored one.
        QTest::keyClick(cbo, Qt::Key_Down);
        QTest::keyClick(cbo, Qt::Key_Up);
        QTest::mouseClick(cbo, Qt::LeftButton);
        QCOMPARE(cbo->currentText(), shown);
        // The box ignores the arrows but still passes Enter on, so the user does not get stuck in
        // it.
        QTest::keyClick(cbo, Qt::Key_Return);
        QVERIFY(control<QLineEdit>(w, "txtPassWord")->hasFocus());
        QTest::keyClick(control<QLineEdit>(w, "txtPassWord"), Qt::Key_Return);
        QVERIFY(control<QPushButton>(w, "cmdAddNew")->hasFocus());
        click(w, "cmdAddNew");
        // Add New leaves the list at its first entry, so a single Down must move away from
        // itemText(0).
        cbo->setFocus();
        QTest::keyClick(cbo, Qt::Key_Down);
        QVERIFY(cbo->currentText() != cbo->itemText(0));  // editing: the list changes again
    }

    void addModifyAndSignIn()
    {
        TestInstallation inst;
        signIn();
        // Lives through the whole test without any expectation, so that shown() being empty proves
        // that none of the saves raised a message.
        ScriptedPrompter p;
        QWidget* w = openStaff();
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("1"));
        QVERIFY(control<QLineEdit>(w, "txtStaffID")->isReadOnly());
        QVERIFY(!control<QPushButton>(w, "cmdUpdate")->isEnabled());

        click(w, "cmdAddNew");
        // A new account starts as Admin, so the test picks Operator itself before saving.
        QCOMPARE(control<QComboBox>(w, "cboSuper")->currentText(), QString("Admin"));
        QVERIFY(!control<QPushButton>(w, "cmdDelete")->isEnabled());
        // The apostrophe checks that the name gets into the SQL unharmed, and the blanks around it
        // are stored as typed. Only a name made of nothing but blanks is refused.
        type(w, "7", " O'Brien ", "obrien", "s3cret");
        control<QComboBox>(w, "cboSuper")->setCurrentText("Operator");
        click(w, "cmdUpdate");
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(inst.scalar("SELECT STAFF_NAME FROM STAFF WHERE STAFF_ID = '7'").toString(), QString(" O'Brien "));
        QCOMPARE(inst.scalar("SELECT USERTYPE FROM STAFF WHERE STAFF_ID = '7'").toString(), QString("Operator"));
        QVERIFY(!storedHash(inst, "obrien").contains("s3cret"));
        QVERIFY(login(inst, "obrien", "s3cret"));
        // The password is compared letter for letter, although login ids are compared without
        // regard to case.
        QVERIFY(!login(inst, "obrien", "S3CRET"));
        QVERIFY(control<QPushButton>(w, "cmdAddNew")->isEnabled());
        // The box is empty after a save, so the password does not stay on the screen, and an empty
        // box on Modify can mean "no change".
        QCOMPARE(control<QLineEdit>(w, "txtPassWord")->text(), QString());

        // Modify: a new password gets a fresh salt; an empty box keeps the hash.
        click(w, "cmdLast");
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("7"));
        click(w, "cmdModify");
        control<QLineEdit>(w, "txtPassWord")->setText("s3cret");
        click(w, "cmdUpdate");
        // The same password is saved again below. The two hashes can then differ only through the
        // salt, which shows that it is drawn anew for each save.
        const QString second = storedHash(inst, "obrien");
        QVERIFY(login(inst, "obrien", "s3cret"));
        click(w, "cmdLast");
        click(w, "cmdModify");
        control<QLineEdit>(w, "txtPassWord")->setText("s3cret");
        click(w, "cmdUpdate");
        QVERIFY(storedHash(inst, "obrien") != second);
        click(w, "cmdLast");
        click(w, "cmdModify");
        // The box already says 8 while the row still has 7, so the update has to find the row by
        // the id it was loaded with. The password box stays empty, and the old password must still
        // sign in afterwards.
        control<QLineEdit>(w, "txtStaffID")->setText("8");  // the key itself can change
        click(w, "cmdUpdate");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM STAFF WHERE STAFF_ID = '7'").toInt(), 0);
        QVERIFY(login(inst, "obrien", "s3cret"));
        QVERIFY(p.shown().isEmpty());
    }

    void refusedSavesKeepWhatIsStored_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("message");
        // False where the database itself turns the row down: the page then shows the stored
        // record again. The refusals made by the page before writing keep the typed entries.
        QTest::addColumn<bool>("typedKept");
        QTest::newRow("blank name") << "5" << "   " << "x" << "pass" << "Staff ID,Staff Name or Login ID is null!" << true;
        QTest::newRow("empty password") << "5" << "Eve" << "eve" << "" << "The password must not be empty!" << true;
        // Three blanks are also too short, but the message is the one for an empty password:
        // blanks are looked at before the length.
        QTest::newRow("blank password") << "5" << "Eve" << "eve" << "   " << "The password must not be empty!" << true;
        QTest::newRow("short password") << "5" << "Eve" << "eve" << "abc"
                                        << "The password must be at least 4 characters long!" << true;
        // The stored login is "admin", so "ADMIN" counts as taken and letters alone do not make a
        // new id.
        QTest::newRow("login id taken") << "5" << "Eve" << "ADMIN" << "pass" << "The Login ID ADMIN is used by another staff!" << true;
        // This one passes the page's own checks and fails on the key of the table, hence a piece
        // of the database's message.
        QTest::newRow("staff id taken") << "1" << "Eve" << "eve" << "pass" << "UNIQUE" << false;
    }
    void refusedSavesKeepWhatIsStored()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, pass);
        QFETCH(QString, message);
        QFETCH(bool, typedKept);
        TestInstallation inst;
        signIn();
        QWidget* w = openStaff();
        click(w, "cmdAddNew");
        type(w, id, name, login, pass);
        ScriptedPrompter p;
        p.expect(message);
        click(w, "cmdUpdate");
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().title, QString("Error!"));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM STAFF").toInt(), 1);
        // Written with this-> because the fetched column login hides the method of the same name.
        QVERIFY(this->login(inst, "admin", TestInstallation::AdminPassword));
        // Still adding: the user can type again or cancel.
        QVERIFY(control<QPushButton>(w, "cmdUpdate")->isEnabled());
        QVERIFY(!control<QLineEdit>(w, "txtStaffID")->isReadOnly());
        // With the staff id taken, the name box shows "Admin" from the stored record 1 instead of
        // "Eve".
        QCOMPARE(control<QLineEdit>(w, "txtStaffName")->text(), typedKept ? name : QString("Admin"));
        click(w, "cmdCancel");
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("1"));
    }

    // Modify checks a typed password as Add New does; the stored hash stays.
    void refusedPasswordOnModifyKeepsTheStoredOne_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("message");
        // Four blanks are long enough for the minimum of 4, so the length check alone would accept
        // them.
        QTest::newRow("blank") << "    " << "The password must not be empty!";
        // A single blank is not an empty box: the empty one keeps the old password, while this one
        // is refused.
        QTest::newRow("one blank") << " " << "The password must not be empty!";
        QTest::newRow("short") << "ab" << "The password must be at least 4 characters long!";
    }
    void refusedPasswordOnModifyKeepsTheStoredOne()
    {
        QFETCH(QString, pass);
        QFETCH(QString, message);
        TestInstallation inst;
        signIn();
        const QString before = storedHash(inst, "admin");
        QWidget* w = openStaff();
        click(w, "cmdModify");
        // A second, valid change in the same edit: the name must stay "Admin" in the table, so a
        // bad password stops the whole update and not just its own column.
        control<QLineEdit>(w, "txtStaffName")->setText("Renamed");
        control<QLineEdit>(w, "txtPassWord")->setText(pass);
        ScriptedPrompter p;
        p.expect(message);
        click(w, "cmdUpdate");
        QVERIFY(p.done());
        QCOMPARE(storedHash(inst, "admin"), before);
        QCOMPARE(inst.scalar("SELECT STAFF_NAME FROM STAFF WHERE STAFF_ID = '1'").toString(), QString("Admin"));
        QVERIFY(login(inst, "admin", TestInstallation::AdminPassword));
        QVERIFY(control<QPushButton>(w, "cmdUpdate")->isEnabled());
        click(w, "cmdCancel");
    }

    void deleteKeepsAWayBackIn()
    {
        TestInstallation inst;
        signIn();
        // The passwords are plain placeholders because nobody signs in with these accounts.
        // 'ADMIN' in capitals must still count as an administrator.
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE, PASSWORD) VALUES "
                  "('2', 'Second Admin', 'boss', 'ADMIN', 'x'), ('3', 'Op', 'op', 'Operator', 'x')");
        QWidget* w = openStaff();
        ScriptedPrompter p;
        // The signed-in account.
        p.expect("Sure to delete this record?", ui::Answer::Yes).expect("You can not delete your own account!");
        // The page opens on record 1, the account signed in. The question comes first and the
        // refusal only after Yes.
        click(w, "cmdDelete");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM STAFF").toInt(), 3);
        // No keeps the row.
        click(w, "cmdLast");
        p.expect("Sure to delete this record?", ui::Answer::No);
        click(w, "cmdDelete");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM STAFF").toInt(), 3);
        // Another administrator may go while one remains ...
        click(w, "cmdNext");
        // The page is on record 3, the last one, where cmdNext stays put; one step back therefore
        // lands on 2.
        click(w, "cmdPrevious");
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("2"));
        p.expect("Sure to delete this record?", ui::Answer::Yes);
        click(w, "cmdDelete");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM STAFF WHERE STAFF_ID = '2'").toInt(), 0);
        // After the deletion the page shows a remaining record, so the next click acts on 1.
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("1"));
        QVERIFY(p.done());
        // ... but the last one stays, signed in or not.
        CurrentStaffId = "3";
        // With record 3 as the signed-in account, the refusal for one's own account no longer
        // applies to record 1, and the one for the last administrator is reached.
        p.expect("Sure to delete this record?", ui::Answer::Yes).expect("The last administrator can not be deleted!");
        click(w, "cmdDelete");
        click(w, "cmdModify");
        // Changing the type would remove the last administrator just as deleting does, so the
        // update is refused as well.
        control<QComboBox>(w, "cboSuper")->setCurrentText("Operator");
        p.expect("The last administrator must stay of type Admin!");
        click(w, "cmdUpdate");
        QVERIFY(p.done());
        QCOMPARE(inst.scalar("SELECT USERTYPE FROM STAFF WHERE STAFF_ID = '1'").toString(), QString("Admin"));
    }

    void superiorSeesNoAdministrators()
    {
        TestInstallation inst;
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE, PASSWORD) VALUES "
                  "('10', 'Admin two', 'a2', 'admin', 'x'), ('9', 'Sup', 'sup', 'Superior', 'x'), "
                  "('11', 'Op', 'op', 'Operator', 'x'), ('12', 'No type', 'nt', NULL, 'x'), "
                  "('13', 'Admin blank', 'a3', 'Admin ', 'x'), ('14', 'Admin tab', 'a4', 'ADMIN' || char(9), 'x'), "
                  "('15', 'Odd', 'odd', 'Normal', 'x')");
        signIn("SUPERIOR", "Admin", "9");
        QWidget* w = openStaff();
        auto* cbo = control<QComboBox>(w, "cboSuper");
        // A superior gets two types to choose from and Admin is not among them, so such a user can
        // not create an administrator.
        QCOMPARE(cbo->count(), 2);
        QCOMPARE(cbo->itemText(0), QString("Operator"));
        QStringList ids;
        click(w, "cmdFirst");
        // Four readings for three listed records, so the last one is seen to repeat. Records 1,
        // 10, 13 and 14 are administrators and stay hidden; 12, whose type is NULL, is not listed
        // either.
        for (int i = 0; i < 4; ++i) {
            ids << control<QLineEdit>(w, "txtStaffID")->text();
            click(w, "cmdNext");
        }
        // Text order; the last row repeats. An administrator's type with blanks is
        // an administrator's; a type that is none of the three is an Operator's.
        QCOMPARE(ids, (QStringList{"11", "15", "9", "9"}));
        click(w, "cmdAddNew");
        QCOMPARE(cbo->currentText(), QString("Operator"));
    }

    // The page stores only the three types, spelled so: a stored type with blanks
    // or in other letters shows as its type and is saved spelled right; one that
    // is none of them shows none and must be chosen before an Update.
    void storesOnlyKnownTypes()
    {
        TestInstallation inst;
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE, PASSWORD) VALUES "
                  "('20', 'Blank', 'blank', 'operator ', 'x'), ('21', 'Odd', 'odd', 'Normal', 'x')");
        signIn();
        QWidget* w = openStaff();
        auto* cbo = control<QComboBox>(w, "cboSuper");
        // Reads the table and not the list box, since the box shows "Operator" even while the row
        // still holds 'operator '.
        const auto typeOf = [&inst](const char* id) {
            return inst.scalar("SELECT USERTYPE FROM STAFF WHERE STAFF_ID = ?", {id}).toString();
        };
        ScriptedPrompter p;
        click(w, "cmdFirst");
        // Ids sort as text, 1, 20, 21, so one step from the first record reaches 20.
        click(w, "cmdNext");
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("20"));
        QCOMPARE(cbo->currentText(), QString("Operator"));
        click(w, "cmdModify");
        // Nothing was changed by hand; the update alone turns 'operator ' into 'Operator'.
        click(w, "cmdUpdate");
        QCOMPARE(typeOf("20"), QString("Operator"));
        click(w, "cmdLast");
        QCOMPARE(control<QLineEdit>(w, "txtStaffID")->text(), QString("21"));
        // No entry is selected for 'Normal'. Falling back to some entry would change the type
        // unnoticed at the next save.
        QCOMPARE(cbo->currentIndex(), -1);
        click(w, "cmdModify");
        p.expect("Please choose a UserType from the list!");
        click(w, "cmdUpdate");
        QVERIFY(p.done());
        QCOMPARE(typeOf("21"), QString("Normal"));
        QVERIFY(control<QPushButton>(w, "cmdUpdate")->isEnabled());  // still modifying
        cbo->setCurrentText("Superior");
        click(w, "cmdUpdate");
        QCOMPARE(typeOf("21"), QString("Superior"));
        // One message in all: the update after the choice of Superior went through without
        // another.
        QCOMPARE(p.shown().size(), 1);
    }
};

// Each of the test sources has its own main(), so they are built as separate programs; the moc
// include below belongs to the class defined in this source.
QTEST_MAIN(tst_staff)
#include "tst_staff.moc"
