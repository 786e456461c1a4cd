#pragma once
// The house windows of the printer-driver road opened as the program opens them:
// the main window, its print menu's "Print House Only", the house size picker's
// button of the size. A scripted prompter answers the message boxes, `reprint` acts
// on the reprint dialog while it is shown; the labels reach a private cupsd whose
// queues the test sets up, and the history is read back from the database.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmReprint45ocx.h"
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
void register_labels_frmHouse45ocx();
void register_labels_frmHouseSmallocx();

struct DriverHouseFixture {
    TestInstallation inst;
    ScriptedPrompter prompt;
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ui::Clock* previousClock = nullptr;
    QWidget* w = nullptr;
    QString name;
    std::function<void(frmReprint45ocx*)> reprint;
    // Acts on the forwarder picker while it is shown (absent: the test fails).
    std::function<void(QDialog*)> picker;
    int reprintShown = 0;

    explicit DriverHouseFixture(const QString& staff = "Admin")
    {
        static bool registered = false;
        if (!registered) {
            register_core();
            register_labels_frmHouse45ocx();
            register_labels_frmHouseSmallocx();
        }
        registered = true;
        previousClock = ui::setClock(&clock);
        CurrentStaffName = staff;
        CurrentUserType = "Admin";
        UseTecPrinter = false;
        ui::setModalRunner([this](QDialog* d) {
            if (auto* r = qobject_cast<frmReprint45ocx*>(d)) {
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
    ~DriverHouseFixture()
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

    // Main window, print menu, "Print House Only", the size's button ("cmdHouse45").
    QWidget* open(const QString& window = "frmHouse45ocx", const char* sizeButton = "cmdHouse45")
    {
        name = window;
        windows::show("frmMDImain");
        flush();
        if (QPushButton* b = button("frmPrintmenu", "cmdHouseonly")) b->click();
        flush();
        if (QPushButton* b = button("frmSelhouse", sizeButton)) b->click();
        flush();
        w = windows::find(window);
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
            flush();
        }
        return w;
    }
    void close()
    {
        windows::unload(name);
        flush();
        w = nullptr;
    }

    QLineEdit* box(const char* n) const { return w->findChild<QLineEdit*>(n); }
    QCheckBox* check(const char* n) const { return w->findChild<QCheckBox*>(n); }
    QRadioButton* option(const char* n) const { return w->findChild<QRadioButton*>(n); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    void type(const char* n, const QString& text)
    {
        QLineEdit* b = box(n);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    void key(const char* n, Qt::Key k) { QTest::keyClick(w->findChild<QWidget*>(n), k); }

    // A house as a user enters it; the forwarder goes in as the picker would put it.
    void house(const QString& com, const QString& hawb, const QString& total, const QString& hdest,
               const QString& depa, const QString& qty, bool printTotal = true)
    {
        box("txtCom_name")->setText(com);
        type("Txthawbno", hawb);
        key("Txthawbno", Qt::Key_Tab);
        box("txtHtpcs")->setText(total);
        check("chkHTOTALP")->setChecked(printTotal);
        type("Txthdest", hdest);
        key("Txthdest", Qt::Key_Tab);
        type("txtDepa", depa);
        key("txtDepa", Qt::Key_Tab);
        box("txtPQty")->setText(qty);
    }
    void print() { QTest::mouseClick(w->findChild<QPushButton*>("cmdPrintNew"), Qt::LeftButton); }

    int rows(const QString& table) const { return inst.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // A column of the newest row of a history table.
    QVariant newest(const QString& table, const QString& column) const
    {
        return inst.scalar("SELECT " + column + " FROM " + table + " ORDER BY rowid DESC LIMIT 1");
    }
    void setSwitch(const QString& form, const QString& control, bool on) const
    {
        inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES (?,?,?)", {form, control, on ? 1 : 0});
    }
};
