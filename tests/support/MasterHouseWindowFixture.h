#pragma once
// A master-with-house window (4"x5" or 4"x3") opened by name on a throw-away
// installation set up for printer-language jobs (the TEC row writing the spool
// file), with a scripted prompter; the window is unloaded before the databases go.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "SignedIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

template <typename Window>
struct MasterHouseWindowFixture {
    RoadFixture road;  // the installation, its TEC row and output devices
    TestInstallation& inst = road.installation;
    ScriptedPrompter prompt;
    Window* w = nullptr;
    const QString windowName;

    // `registerWindows` registers the window's library, once in a test program.
    MasterHouseWindowFixture(const QString& name, void (*registerWindows)()) : windowName(name)
    {
        static bool registered = false;
        if (!registered) registerWindows();
        registered = true;
        signIn();
        road.setTec("temp.tmp");
    }
    ~MasterHouseWindowFixture() { windows::unload(windowName); }

    // Opens the window; unless `leaveInPrefix`, the airline prefix 160 is typed, so
    // the focus has left the prefix box (whose check every first move would run)
    // and the airline name is shown.
    Window* open(bool leaveInPrefix = false)
    {
        w = static_cast<Window*>(windows::show(windowName));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        if (!leaveInPrefix) QTest::keyClicks(box("txtAWBNO1"), "160");
        return w;
    }
    QLineEdit* box(const char* name) const { return w->template findChild<QLineEdit*>(name); }
    QCheckBox* check(const char* name) const { return w->template findChild<QCheckBox*>(name); }
    template <typename T>
    T* get(const char* name) const { return w->template findChild<T*>(name); }

    // Puts the focus into a box and types into it as a user would.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(b, text);
    }
    void key(const char* name, Qt::Key k) { QTest::keyClick(w->template findChild<QWidget*>(name), k); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // Master 160-1234567-5 to HKG, 20+2 pieces with the total printed, ORIENT
    // FREIGHT, house KVR-<hawb> to HKG with 10 pieces, from FRA; the airline prefix
    // has been typed by open().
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
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
    }
    // Points the TEC row at the first parallel port for `printer`, the port mapped
    // to a fresh printer behind a pipe; returns its path.
    QString onLpt1(const QString& printer = "300DPI")
    {
        road.setTec("Lpt1", printer);
        return road.lptFile(1);
    }
    void clickPrint() { QTest::mouseClick(get<QPushButton>("CmdNewPrint"), Qt::LeftButton); }
    // Rows of the three print history tables together.
    int historyRows() const
    {
        return inst.scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                           "(SELECT COUNT(*) FROM PRINTRECRPT)").toInt();
    }
};
