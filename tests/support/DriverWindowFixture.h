#pragma once
// A printer-driver label window opened as the program opens it: the main window,
// then the buttons of the print menu and the size pickers on the way to it, on the
// printer-driver road. A scripted prompter answers the message boxes, `reprint`
// acts on FrmReprintocx while it is shown; the labels reach a private cupsd whose
// queues the test sets up, and the history is read back from the database.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"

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

struct DriverWindowFixture {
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
    std::function<void(FrmReprintocx*)> reprint;
    int reprintShown = 0;
    const char* windowName;
    QList<Step> path;

    // `registerWindows` registers the window's library, once in a test program.
    DriverWindowFixture(const char* name, QList<Step> steps, void (*registerWindows)())
        : windowName(name), path(std::move(steps))
    {
        static bool registered = false;
        if (!registered) {
            register_core();
            registerWindows();
        }
        registered = true;
        previousClock = ui::setClock(&clock);
        CurrentStaffName = "Admin";
        CurrentUserType = "Admin";
        UseTecPrinter = false;
        ui::setModalRunner([this](QDialog* d) {
            if (auto* r = qobject_cast<FrmReprintocx*>(d)) {
                ++reprintShown;
                r->show();
                if (reprint) reprint(r);
                else QTest::qFail("unexpected reprint dialog", __FILE__, __LINE__);
                return r->result();
            }
            QTest::qFail(qPrintable("unexpected dialog " + d->objectName()), __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
    }
    ~DriverWindowFixture()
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

    // The waybill typed box by box, each left with Tab (the check digit too).
    void typeMawb(const QString& prefix, const QString& serial, const QString& digit)
    {
        type("txtAWBNO1", prefix);
        if (focused() == "txtAWBNO1") key("txtAWBNO1", Qt::Key_Tab);
        type("txtAWBNO2", serial);
        if (focused() == "txtAWBNO2") key("txtAWBNO2", Qt::Key_Tab);
        type("txtAWBNO3", digit);
        key("txtAWBNO3", Qt::Key_Tab);
    }
    void print() { QTest::mouseClick(w->findChild<QPushButton*>("cmdPrintNew"), Qt::LeftButton); }

    QVariant report(const QString& column, const QString& mawb = "16012345675") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTRECRPT WHERE MAWB = ? ORDER BY rowid", {mawb});
    }
    int historyRows() const
    {
        return inst.scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                           "(SELECT COUNT(*) FROM PRINTRECRPT)").toInt();
    }
    void setSwitch(const QString& form, const QString& control, bool on) const
    {
        inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES (?,?,?)", {form, control, on ? 1 : 0});
    }
};
