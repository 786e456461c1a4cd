#pragma once
// The 4"x3" master-with-house window opened by name on a throw-away installation,
// with a scripted prompter; the window is unloaded before the databases go.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "labels/language/frmFull43/frmFull43.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void register_labels_frmFull43();

struct Full43Fixture {
    RoadFixture road;  // the installation, its TEC row and output devices
    TestInstallation& inst = road.installation;
    ScriptedPrompter prompt;
    frmFull43* w = nullptr;

    Full43Fixture()
    {
        static bool registered = false;
        if (!registered) register_labels_frmFull43();
        registered = true;
        CurrentStaffName = "Admin";
        CurrentUserType = "Admin";
        road.setTec("temp.tmp");
    }
    ~Full43Fixture() { windows::unload("frmFull43"); }

    // Opens the window; unless `leaveInPrefix`, the airline prefix 160 is typed, so
    // the focus has left the prefix box and the airline name is shown.
    frmFull43* open(bool leaveInPrefix = false)
    {
        w = static_cast<frmFull43*>(windows::show("frmFull43"));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        if (!leaveInPrefix) QTest::keyClicks(box("txtAWBNO1"), "160");
        return w;
    }
    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(name); }
    template <typename T>
    T* get(const char* name) const { return w->findChild<T*>(name); }

    // Master 160-1234567-5 to HKG, 20+2 pieces, ORIENT FREIGHT, house KVR-<hawb> to
    // HKG with 10 pieces, from FRA; the airline prefix has been typed by open().
    void fillJob(const QString& hawb = "A1", const QString& qty = "5")
    {
        box("txtAWBNO2")->setText("1234");
        box("txtAWBNO4")->setText("567");
        box("txtDEST")->setText("HKG");
        box("txtTotalPCS")->setText("20");
        box("txtExtra")->setText("2");
        check("chkTotalP")->setChecked(true);
        box("txtCom_name")->setText("ORIENT FREIGHT");
        box("Txthawbno2")->setText(hawb);
        box("txtHdest")->setText("HKG");
        box("txtHtpcs")->setText("10");
        check("chkHTOTALP")->setChecked(true);
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
    }
    void clickPrint() { QTest::mouseClick(get<QPushButton>("CmdNewPrint"), Qt::LeftButton); }
    int historyRows() const
    {
        return inst.scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                           "(SELECT COUNT(*) FROM PRINTRECRPT)").toInt();
    }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};
