#pragma once
// The 4"x5" master-with-house window opened by name on a throw-away installation,
// with a scripted prompter; the window is unloaded before the databases go.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "labels/language/frmFull/frmFull.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QTest>
#include <functional>

void register_labels_frmFull();

struct FullFixture {
    RoadFixture road;  // the installation, its TEC row and output devices
    TestInstallation& inst = road.installation;
    ScriptedPrompter prompt;
    frmFull* w = nullptr;
    // Acts on the other modal dialogs the window opens (reprint, file chooser);
    // the sent notice and the port picker go to the road fixture.
    std::function<void(QDialog*)> dialog;
    QStringList dialogs;

    explicit FullFixture(bool emptySettings = false)
    {
        static bool registered = false;
        if (!registered) register_labels_frmFull();
        registered = true;
        if (emptySettings) inst.exec("DELETE FROM tbl_Setting");
        CurrentStaffName = "Admin";
        CurrentUserType = "Admin";
        road.setTec("temp.tmp");
        auto roads = std::make_shared<ui::ModalRunner>();
        *roads = ui::setModalRunner([this, roads](QDialog* d) {
            const QString name = d->metaObject()->className();
            if (name == "FrmMsgbox" || name == "frmSelLpt") return (*roads)(d);
            dialogs << name;
            if (!dialog) {
                QTest::qFail(qPrintable("unexpected dialog " + name), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            dialog(d);
            return d->result();
        });
        runnerBack = [roads] { ui::setModalRunner(*roads); };
    }
    ~FullFixture()
    {
        windows::unload("frmFull");
        windows::unload("FrmReprint");
        runnerBack();
    }
    std::function<void()> runnerBack;

    // Opens the window; unless `leaveInPrefix`, the airline prefix 160 is typed, so
    // the focus has left the prefix box (whose check every first move would run).
    frmFull* open(bool leaveInPrefix = false)
    {
        w = static_cast<frmFull*>(windows::show("frmFull"));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        if (!leaveInPrefix) QTest::keyClicks(box("txtAWBNO1"), "160");
        return w;
    }
    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(name); }
    template <typename T>
    T* get(const char* name) const { return w->findChild<T*>(name); }

    // Puts the focus into a box and types into it as a user would.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(b, text);
    }
    void key(const char* name, Qt::Key k) { QTest::keyClick(w->findChild<QWidget*>(name), k); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};
