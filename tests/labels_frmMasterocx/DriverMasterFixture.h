#pragma once
// frmMasterocx opened as the program opens it: the main window, its print menu's
// "Print Master Only", the size picker's 4"x5" button on the printer-driver road.
// A scripted prompter answers the message boxes, `reprint` acts on the reprint
// dialog while it is shown; the labels reach a private cupsd whose queues the test
// sets up, and the history is read back from the database.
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

void register_core();
void register_labels_frmMasterocx();

struct DriverMasterFixture {
    TestInstallation inst;
    ScriptedPrompter prompt;
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ui::Clock* previousClock = nullptr;
    QWidget* w = nullptr;
    std::function<void(FrmReprintocx*)> reprint;
    int reprintShown = 0;

    DriverMasterFixture()
    {
        static bool registered = false;
        if (!registered) {
            register_core();
            register_labels_frmMasterocx();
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
    ~DriverMasterFixture()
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

    // Main window, print menu, "Print Master Only", 4"x5".
    QWidget* open()
    {
        windows::show("frmMDImain");
        flush();
        if (QPushButton* b = button("frmPrintmenu", "cmdMasteronly")) b->click();
        flush();
        if (QPushButton* b = button("frmSelMaster", "cmdMaster45")) b->click();
        flush();
        w = windows::find("frmMasterocx");
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
            flush();
        }
        return w;
    }
    void close()
    {
        windows::unload("frmMasterocx");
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
    // Destination, total, quantity; the total's Print box as asked.
    void entry(const QString& dest, const QString& total, const QString& qty, bool printTotal = true)
    {
        type("txtDEST", dest);
        key("txtDEST", Qt::Key_Tab);
        box("txtTotalPCS")->setText(total);
        box("txtPQty")->setText(qty);
        check("chkTotalP")->setChecked(printTotal);
    }
    void print() { QTest::mouseClick(w->findChild<QPushButton*>("cmdPrintNew"), Qt::LeftButton); }

    QVariant master(const QString& column, const QString& mawb = "16012345675") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTREC WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '') "
                           "ORDER BY rowid", {mawb});
    }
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
