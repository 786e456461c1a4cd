#pragma once
// What the window tests of the core share: a fake clock, a recorder in place of
// the program's end, scripted modal dialogs, staff fixtures, and a clean slate of
// windows after each test.
#include "SignedIn.h"
#include "TestInstallation.h"
#include "core/Activity.h"
#include "core/CoreTestSeams.h"
#include "platform/password/Password.h"
#include "core/WindowRegistry.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QTest>
#include <functional>

class WindowTestKit {
public:
    explicit WindowTestKit(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
        : clock(std::move(start))
    {
        previousClock = ui::setClock(&clock);
        previousEnder = setProgramEnder([this] { ++programEnds; });
        previousRunner = ui::setModalRunner([this](QDialog* d) { return runDialog(d); });
        windows::clearRequests();
    }
    ~WindowTestKit()
    {
        closeAll();
        ui::setModalRunner(previousRunner);
        setProgramEnder(previousEnder);
        ui::setClock(previousClock);
    }

    // Unloads every loaded window and lets deferred deletions happen.
    static void closeAll()
    {
        // Unloading the main window brings the login back; unload that too before
        // any queued first activation can run.
        for (int round = 0; round < 4; ++round) {
            const QStringList names = windows::loadedNames();
            if (names.isEmpty()) break;
            for (const QString& n : names) windows::unload(n);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flush();
    }
    // Runs queued work (first activations) and deferred deletions.
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The next modal dialog is handed to `act` (after it has been shown); a dialog
    // still open afterwards is rejected, as closing it through its frame would.
    void onNextDialog(std::function<void(QDialog*)> act) { dialogActions << std::move(act); }
    int dialogsShown = 0;
    int programEnds = 0;
    ui::FakeClock clock;

    // The main window as the login opens it for `name` of `type` (staff member 1,
    // whose login name is `name` in lower case), without going through the login.
    static frmMDImain* openMain(const QString& type = "Admin", const QString& name = "Admin")
    {
        ::signIn(type, name);
        CurrentLoginId = name.toLower();
        windows::show("frmMDImain");
        flush();
        return frmMDImain::instance();
    }

    // Signs in through the login window as a user does; the main window, or
    // nullptr when the login was refused.
    static frmMDImain* signIn(const QString& login, const QString& pwd)
    {
        auto* w = qobject_cast<frmLogin*>(windows::show("frmLogin"));
        flush();
        w->cboLoginID->setEditText(login);
        w->txtPassword->setText(pwd);
        w->cmdOK->click();
        flush();
        return frmMDImain::instance();
    }

    static void addStaff(const TestInstallation& inst, const QString& id, const QString& name,
                         const QString& login, const QString& plain, const QString& type)
    {
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE) VALUES (?,?,?,?,?)",
                  {id, name, login, password::hash(plain), type});
    }

private:
    int runDialog(QDialog* d)
    {
        ++dialogsShown;
        d->setResult(QDialog::Rejected);
        d->show();
        QCoreApplication::processEvents();
        if (!dialogActions.isEmpty()) dialogActions.takeFirst()(d);
        else QTest::qFail("unexpected modal dialog", __FILE__, __LINE__);
        if (d->isVisible()) d->reject();
        return d->result();
    }

    QList<std::function<void(QDialog*)>> dialogActions;
    ui::Clock* previousClock;
    ProgramEnder previousEnder;
    ui::ModalRunner previousRunner;
};
