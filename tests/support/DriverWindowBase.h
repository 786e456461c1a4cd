#pragma once
// A label window of the printer-driver road opened as the program opens it: the
// main window, then the buttons on the way to it (print menu, size pickers). A
// scripted prompter answers the message boxes, `reprint` acts on the window's
// reprint dialog (a `Reprint`) while it is shown and `picker` on the forwarder
// picker; the labels reach a private cupsd whose queues the test sets up, and the
// history is read back from the database.
#include "core/CoreTestSeams.h"
#include "ScriptedPrompter.h"
#include "SignedIn.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <utility>

void register_core();

template <typename Reprint>
struct DriverWindowBase {
    // A button of a window on the way to the label window.
    struct Step {
        const char* window;
        const char* button;
    };

    TestInstallation inst;
    ScriptedPrompter prompt;
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ui::Clock* previousClock = nullptr;
    QWidget* w = nullptr;
    std::function<void(Reprint*)> reprint;
    // Acts on the forwarder picker while it is shown (absent: the test fails).
    std::function<void(QDialog*)> picker;
    int reprintShown = 0;
    QString windowName;
    QList<Step> path;

    // `registerWindows` registers the window's library, once in a test program.
    DriverWindowBase(const QString& name, QList<Step> steps, void (*registerWindows)(),
                     const QString& staff = "Admin")
        : windowName(name), path(std::move(steps))
    {
        static bool registered = false;
        if (!registered) {
            register_core();
            registerWindows();
        }
        registered = true;
        previousClock = ui::setClock(&clock);
        signIn("Admin", staff);
        UseTecPrinter = false;
        ui::setModalRunner([this](QDialog* d) {
            if (auto* r = qobject_cast<Reprint*>(d)) {
                ++reprintShown;
                r->show();
                if (reprint) reprint(r);
                else QTest::qFail("unexpected reprint dialog", __FILE__, __LINE__);
                return r->result();
            }
            if (d->objectName() == "Frmsel_for" && picker) {
                d->show();
                picker(d);
                return d->result();
            }
            QTest::qFail(qPrintable("unexpected dialog " + d->objectName()), __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
    }
    ~DriverWindowBase()
    {
        for (int round = 0; round < 4; ++round) {
            const QStringList names = windows::loadedNames();
            if (names.isEmpty()) break;
            for (const QString& n : names) windows::unload(n);
        }
        flush();
        ui::setModalRunner({});
        ui::setClock(previousClock);
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static QPushButton* button(const char* window, const char* name)
    {
        QWidget* win = windows::find(window);
        return win ? win->findChild<QPushButton*>(name) : nullptr;
    }

    // The main window, then each button of the path.
    QWidget* open()
    {
        windows::show("frmMDImain");
        flush();
        for (const Step& s : path) {
            if (QPushButton* b = button(s.window, s.button)) b->click();
            flush();
        }
        w = windows::find(windowName);
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
            flush();
        }
        return w;
    }
    void close()
    {
        windows::unload(windowName);
        flush();
        w = nullptr;
    }

    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(name); }
    QRadioButton* option(const char* name) const { return w->findChild<QRadioButton*>(name); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Types into a box as a user would, the focus put there first.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    void key(const char* name, Qt::Key k) { QTest::keyClick(w->findChild<QWidget*>(name), k); }
    void print() { QTest::mouseClick(w->findChild<QPushButton*>("cmdPrintNew"), Qt::LeftButton); }

    void setSwitch(const QString& form, const QString& control, bool on) const
    {
        inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES (?,?,?)", {form, control, on ? 1 : 0});
    }
};
