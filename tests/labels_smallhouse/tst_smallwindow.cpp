// The entry side of the three small house windows as a user meets it: caption,
// size and names by window, the remembered values of each window kept apart, the
// layout switches, the prefix and the room it leaves, the key rules and the
// quantity presets, the forwarder picker, the destination boxes' look-up with the
// add offer, and closing.
#include "ScriptedPrompter.h"
#include "SmallHouseWindows.h"
#include "TestInstallation.h"
#include "core/Frmsel_for.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "labels/common/families/SmallHouse.h"
#include "labels/language/frmHouse41/frmHouse41.h"
#include "labels/language/frmHouse42/frmHouse42.h"
#include "labels/language/frmHouse43/frmHouse43.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"
#include "core/CoreTestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void register_core();

class tst_smallwindow : public QObject {
    Q_OBJECT

    static void registerAll()
    {
        static bool done = false;
        if (done) return;
        register_core();
        registerSmallHouseWindows();
        done = true;
    }
    static SmallHouseWindow* open(const QString& name) { return openSmallHouse(name); }
    static SmallHouseWindow* shown(const QString& name)
    {
        SmallHouseWindow* w = open(name);
        w->show();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) QTest::qFail("the window did not become active", __FILE__, __LINE__);
        return w;
    }

    std::unique_ptr<TestInstallation> installation;

private slots:
    void init()
    {
        registerAll();
        installation = std::make_unique<TestInstallation>();
    }
    void cleanup()
    {
        // Closed while their database is still there; a box nobody expected fails.
        ScriptedPrompter p;
        for (const char* n : {"frmHouse41", "frmHouse42", "frmHouse43", "frmPrintmenu"}) windows::unload(n);
        installation.reset();
        CurrentUserType.clear();
    }

    void captionsSizesAndNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("plus");
        QTest::addColumn<QString>("total");
        QTest::newRow("4x1.65") << "frmHouse41" << "Print House Only 4\"x1.65\" Label" << 5775 << "LblHtpcs" << "LblHtoalPcs";
        QTest::newRow("4x2") << "frmHouse42" << "Print House Only 4\"x2\" Label" << 5820 << "LblHtpcsAdd" << "LblHtotalpcs";
        QTest::newRow("4x3") << "frmHouse43" << "Print House Only 4\"x3\" Label" << 5190 << "LblHtpcsAdd" << "LblHtotalpcs";
    }
    void captionsSizesAndNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(int, height);
        QFETCH(QString, plus);
        QFETCH(QString, total);
        SmallHouseWindow* w = open(window);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->height(), height / 15);
        QCOMPARE(w->width(), 7140 / 15);
        QVERIFY(w->findChild<QLabel*>(plus));
        QVERIFY(w->findChild<QLabel*>(total));
        // The demo settings: prefix "KVR-", no Database Linking; the hidden whole house number.
        QCOMPARE(w->Txthawbno1->text(), QString("KVR-"));
        QVERIFY(!w->Txthawbno1->isEnabled());
        QCOMPARE(w->Txthawbno2->maxLength(), 11);
        QVERIFY(w->Txthawbno->isHidden() && w->chkDbLink->isHidden() && !w->chkDbLink->isChecked());
    }

    // Closing saves the nine values under the window's own name; the other size does
    // not see them; the next opening shows them again, the prefix from the settings.
    void rememberedValuesStayApart()
    {
        TestInstallation& inst = *installation;
        inst.exec("UPDATE tbl_Setting SET HAWBPrefix = 'ABCDEFG', DatabaseLinking = 1");
        SmallHouseWindow* w = open("frmHouse43");
        QCOMPARE(w->Txthawbno2->maxLength(), 8);
        QVERIFY(w->chkDbLink->isChecked());
        w->txtCom_name->setText("ORIENT FREIGHT");
        w->Txthawbno2->setText("12345");
        w->txtHtpcs->setText("12");
        w->Txthextra->setText("3");
        w->chkHTOTALP->setChecked(true);
        w->txtHdest->setText("hkg");
        w->txtDepa->setText("fra");
        w->txtPQty->setText("15");
        windows::unload("frmHouse43");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmHouse43'").toInt(), 9);
        QCOMPARE(inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = 'frmHouse43' AND ControlName = 'Txthdest'")
                     .toString(),
                 QString("HKG"));
        SmallHouseWindow* other = open("frmHouse42");
        QVERIFY(other->txtCom_name->text().isEmpty() && !other->chkHTOTALP->isChecked());
        windows::unload("frmHouse42");

        inst.exec("UPDATE tbl_Setting SET HAWBPrefix = ''");
        w = open("frmHouse43");
        QCOMPARE(w->txtCom_name->text(), QString("ORIENT FREIGHT"));
        QCOMPARE(w->Txthawbno1->text(), QString());
        QCOMPARE(w->Txthawbno2->maxLength(), 15);
        QCOMPARE(w->Txthawbno2->text(), QString("12345"));
        QCOMPARE(w->txtPQty->text(), QString("15"));
        QVERIFY(w->chkHTOTALP->isChecked());
        QVERIFY(w->Txthawbno->text().isEmpty());
    }

    void layoutSwitches_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<int>("printLeft");
        QTest::newRow("none") << QStringList{} << QList<int>{} << true << 4320;
        QTest::newRow("extra off") << QStringList{"txthExtra"} << QList<int>{0} << false << 3240;
        QTest::newRow("extra off, then total on") << QStringList{"TXTHEXTRA", "chkHTOTALP"} << QList<int>{0, 1} << true << 3240;
        QTest::newRow("total on, then extra off") << QStringList{"chkHTOTALP", "TXTHEXTRA"} << QList<int>{1, 0} << false << 3240;
    }
    void layoutSwitches()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, values);
        QFETCH(bool, extraShown);
        QFETCH(int, printLeft);
        TestInstallation& inst = *installation;
        for (int i = 0; i < names.size(); ++i)
            inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmHouse41', ?, ?)",
                      {names[i], values[i]});
        SmallHouseWindow* w = open("frmHouse41");
        QCOMPARE(!w->Txthextra->isHidden(), extraShown);
        QCOMPARE(!w->LblPlus->isHidden(), extraShown);
        QCOMPARE(w->chkHTOTALP->x(), printLeft / 15);
    }

    void keysAndPresets()
    {
        SmallHouseWindow* w = shown("frmHouse42");
        w->txtHtpcs->setFocus();
        QTest::keyClicks(w->txtHtpcs, "0a1-0");
        QCOMPARE(w->txtHtpcs->text(), QString("10"));
        QTest::keyClick(w->txtHtpcs, Qt::Key_Return);
        QCOMPARE(w->txtPQty->text(), QString("10"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Txthextra));
        QTest::keyClicks(w->Txthextra, "3");
        QTest::keyClick(w->Txthextra, Qt::Key_Return);
        QCOMPARE(w->txtPQty->text(), QString("13"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->chkHTOTALP));
        // Enter in the forwarder box lands on "Select", known name or not.
        for (const char* name : {"ORIENT FREIGHT", "NOBODY"}) {
            w->txtCom_name->setFocus();
            w->txtCom_name->setText(name);
            QTest::keyClick(w->txtCom_name, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdSelect));
        }
        // Cancel in the picker empties the forwarder box.
        ui::setModalRunner([](QDialog* d) {
            if (auto* p = qobject_cast<Frmsel_for*>(d)) p->Cmdcancel->click();
            return int(QDialog::Rejected);
        });
        w->cmdSelect->click();
        ui::setModalRunner(nullptr);
        QVERIFY(w->txtCom_name->text().isEmpty());
        // Typing the number part and leaving it makes the whole house number.
        w->Txthawbno2->setFocus();
        QTest::keyClicks(w->Txthawbno2, "ab12");
        w->txtHtpcs->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Txthawbno->text(), QString("KVR-ab12"));
    }

    // Tab leaves the number boxes as it leaves every box; out of the pieces and
    // extra-pieces boxes of the 4"x2" and 4"x3" windows it presets the quantity as
    // Enter does, in the 4"x1.65" window it does not.
    void tabOutOfTheNumberBoxes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("presets");
        QTest::newRow("4x1.65") << "frmHouse41" << false;
        QTest::newRow("4x2") << "frmHouse42" << true;
        QTest::newRow("4x3") << "frmHouse43" << true;
    }
    void tabOutOfTheNumberBoxes()
    {
        QFETCH(QString, window);
        QFETCH(bool, presets);
        SmallHouseWindow* w = shown(window);
        w->txtPQty->setText("7");
        w->txtHtpcs->setFocus();
        QTest::keyClicks(w->txtHtpcs, "12");
        QTest::keyClick(w->txtHtpcs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Txthextra));
        QCOMPARE(w->txtPQty->text(), QString(presets ? "12" : "7"));
        QTest::keyClicks(w->Txthextra, "3");
        QTest::keyClick(w->Txthextra, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->chkHTOTALP));
        QCOMPARE(w->txtPQty->text(), QString(presets ? "15" : "7"));
        w->txtPQty->setFocus();
        QTest::keyClick(w->txtPQty, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdPrint));
        QCOMPARE(w->txtPQty->text(), QString(presets ? "15" : "7"));
    }

    // An unknown departure: an Operator cannot leave the box, RETURN included; a
    // Superior (in any letter case) is offered to add it.
    void unknownDeparture()
    {
        CurrentUserType = "Operator";
        SmallHouseWindow* w = shown("frmHouse43");
        w->txtDepa->setFocus();
        QTest::keyClicks(w->txtDepa, "xx");
        {
            ScriptedPrompter p;
            p.expect("The destinaton XX is not existing in DATABASE !");
            QTest::mouseClick(w->cmdExit, Qt::LeftButton);
            QVERIFY(p.done());
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtDepa));
        QVERIFY(windows::find("frmHouse43"));

        CurrentUserType = " superior ";
        windows::clearRequests();
        ScriptedPrompter p;
        p.expect("The destinaton XX is not existing in DATABASE !");
        p.expect("DO YOU WANT TO ADD THIS DEPA. ? ", ui::Answer::Yes);
        w->txtPQty->setFocus(Qt::TabFocusReason);
        QVERIFY(p.done());
        QVERIFY(w->isHidden());
        QCOMPARE(CallerFormName, QString("frmHouse43"));
        QVERIFY(windows::requests().contains("FrmModifyDatabase"));
        QCOMPARE(w->txtDepa->text(), QString("XX"));
    }

    // An unknown house destination: a Superior who declines the add offer keeps the
    // code and leaves the box, but the house check still refuses it at PRINT; an
    // Operator stays in the box.
    void unknownDestination()
    {
        CurrentUserType = "SUPERIOR";
        SmallHouseWindow* w = shown("frmHouse41");
        w->txtCom_name->setText("ORIENT FREIGHT");
        w->Txthawbno2->setText("880123");
        w->txtHtpcs->setText("12");
        w->txtPQty->setText("1");
        w->txtDepa->setText("FRA");
        w->txtHdest->setFocus();
        QTest::keyClicks(w->txtHdest, "zz");
        {
            ScriptedPrompter p;
            p.expect("The destinaton ZZ is not existing in DATABASE !");
            p.expect("DO YOU WANT TO ADD THIS DEST. ? ", ui::Answer::No);
            w->txtDepa->setFocus(Qt::TabFocusReason);
            QVERIFY(p.done());
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtDepa));
        QVERIFY(w->isVisible());
        {
            ScriptedPrompter p;
            p.expect("The destinaton ZZ is not existing in DATABASE !");
            w->cmdPrint->click();
            QVERIFY(p.done());
            QCOMPARE(p.shown().size(), 1);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtHdest));

        CurrentUserType = "Operator";
        ScriptedPrompter p;
        p.expect("The destinaton ZZ is not existing in DATABASE !");
        w->txtPQty->setFocus(Qt::TabFocusReason);
        QVERIFY(p.done());
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtHdest));
    }

    // A failed save shows its description under the window's title for it, and the
    // print menu comes back all the same.
    void failedSaveStillShowsTheMenu()
    {
        TestInstallation& inst = *installation;
        inst.exec("CREATE TRIGGER no_room BEFORE INSERT ON tblFormEntry BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        open("frmHouse41");
        windows::clearRequests();
        ScriptedPrompter p;
        p.expect("disk full");
        windows::unload("frmHouse41");
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().title, QString(" Svae Control'Values is failse "));
        QVERIFY(windows::requests().contains("frmPrintmenu"));
    }
};

QTEST_MAIN(tst_smallwindow)
#include "tst_smallwindow.moc"
