// The forwarder picker as a caller's "Select" button uses it: the names listed,
// a row picked with the mouse or the keys, and Cancel, the idle close and OK
// without a forwarder row leaving the caller's box alone.
#include "core/CoreTestSeams.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Activity.h"
#include "core/Frmsel_for.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

void register_core();

namespace {

// Reads column 2 of each row from top to bottom. A cell without an item gives an empty string, so
// the blank last row shows up in the list too.
QStringList gridNames(QTableWidget* g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, 2) ? g->item(r, 2)->text() : QString());
    return out;
}

void clickRow(QTableWidget* g, int row)
{
    // The rectangle is in the viewport's coordinates, so the click must go to the viewport and not
    // to the table, whose headers would shift it. The row has to be on screen.
    const QRect cell = g->visualRect(g->model()->index(row, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// Each test opens the picker through `PickInto` with a modal runner that acts as the user instead
// of blocking. The installation and the runner are renewed for each test, while the clock is
// shared by all of them and only moves forward.
class tst_frmsel_for : public QObject {
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 0))};
    // The clock in use before the tests; it is put back at the end because the fake one is a
    // member and goes away with this object.
    ui::Clock* previousClock = nullptr;
    ui::ModalRunner previousRunner;

    // Runs the picker from a caller's forwarder box holding "OLD FORWARDER";
    // `act` plays the user on the shown picker. Returns the box's text.
    QString selectFromBox(const std::function<void(Frmsel_for*)>& act, bool* picked = nullptr)
    {
        QLineEdit box;
        box.setText("OLD FORWARDER");
        // Stands in for the dialog's blocking loop: it shows the picker, lets `act` run to its end
        // and hands back the result that the clicks left.
        ui::setModalRunner([&](QDialog* d) {
            auto* dlg = qobject_cast<Frmsel_for*>(d);
            // Another dialog is turned down at once, so an unexpected one cannot hold up the test.
            if (!dlg) return int(QDialog::Rejected);
            dlg->show();
            if (!QTest::qWaitForWindowExposed(dlg)) qWarning("picker not exposed");
            act(dlg);
            return dlg->result();
        });
        const bool p = Frmsel_for::PickInto(&box);
        if (picked) *picked = p;
        return box.text();
    }

private slots:
    void initTestCase()
    {
        register_core();
        previousClock = ui::setClock(&clock);
    }
    void cleanupTestCase() { ui::setClock(previousClock); }
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        CompanyConnection->execute("DELETE FROM COMNAME");
        // The order and the letter case tell the sortings apart: as inserted the names are B, a,
        // C, by character code B, C, a, and regardless of case a, B, C, which is what the grid
        // must show.
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('B'), ('a'), ('C')");
        // Called here for the runner it returns, which `cleanup` puts back; each test then
        // installs its own.
        previousRunner = ui::setModalRunner({});
    }
    void cleanup()
    {
        ui::setModalRunner(previousRunner);
        // Windows left open by a failed test are unloaded before the installation goes, so that
        // none outlives the databases it reads.
        for (const QString& n : windows::loadedNames()) windows::unload(n);
        inst.reset();
    }

    void listsTheNamesInOrder()
    {
        QStringList names;
        QString heading;
        bool timerRuns = false;
        // What the checks below need is copied out while the picker is open, since it is no longer
        // loaded once `PickInto` returns.
        selectFromBox([&](Frmsel_for* d) {
            names = gridNames(d->FlexGridcomname);
            heading = d->FlexGridcomname->horizontalHeaderItem(2)->text();
            timerRuns = d->TimerSelfor->isActive() && d->TimerSelfor->interval() == 900;
            QCOMPARE(d->windowTitle(), QString("Select A Company name"));
            QVERIFY(d->FlexGridcomname->selectionModel()->selectedRows().isEmpty());
            d->Cmdcancel->click();
        });
        QCOMPARE(heading, QString("COMPANY NAME"));
        // The grid ends with a blank row, which can be clicked but names no forwarder.
        QCOMPARE(names, QStringList({"a", "B", "C", ""}));
        QVERIFY(timerRuns);
        QVERIFY(!windows::find("Frmsel_for"));
    }

    void whatReachesTheCallersBox_data()
    {
        // The steps are separated by a comma and a blank, and rows count from 0, so "click 2" is
        // the third name. A step the test does not know is passed over silently.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("box");
        QTest::newRow("third name, OK") << "click 2, ok" << "C";
        QTest::newRow("first name, OK") << "click 0, ok" << "a";
        // Whatever picks no name empties the caller's box.
        QTest::newRow("OK without a row") << "ok" << "";
        QTest::newRow("empty last row, OK") << "click 3, ok" << "";
        QTest::newRow("row, then Cancel") << "click 1, cancel" << "";
        // No row is selected at opening, so the first key press goes to "a" and the second to "B".
        QTest::newRow("arrow keys, OK") << "down, down, ok" << "B";
        QTest::newRow("up from the heading, OK") << "up, ok" << "";
    }
    void whatReachesTheCallersBox()
    {
        QFETCH(QString, action);
        QFETCH(QString, box);
        bool picked = false;
        const QString text = selectFromBox([&](Frmsel_for* d) {
            for (QString step : action.split(", ")) {
                if (step.startsWith("click ")) clickRow(d->FlexGridcomname, step.mid(6).toInt());
                else if (step == "down") QTest::keyClick(d->FlexGridcomname, Qt::Key_Down);
                else if (step == "up") QTest::keyClick(d->FlexGridcomname, Qt::Key_Up);
                else if (step == "ok") d->Cmdok->click();
                else if (step == "cancel") d->Cmdcancel->click();
            }
        }, &picked);
        QCOMPARE(text, box);
        // The return value and the box must agree: true goes with a name, false with an emptied
        // box.
        QCOMPARE(picked, !box.isEmpty());
    }

    void enterMovesToOkThenPicks()
    {
        // Both start as false because a QVERIFY that fails inside the lambda leaves only the
        // lambda; the checks after it then still fail.
        bool focusOnOk = false, stillOpen = false;
        const QString text = selectFromBox([&](Frmsel_for* d) {
            d->activateWindow();
            // A widget reports the focus only in an active window, so the check on the OK button
            // needs this wait.
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->FlexGridcomname->setFocus();
            clickRow(d->FlexGridcomname, 1);
            // The first Enter only moves on to OK and leaves the picker open; the second, sent to
            // the button, makes the choice.
            QTest::keyClick(d->FlexGridcomname, Qt::Key_Return);
            focusOnOk = d->Cmdok->hasFocus();
            stillOpen = d->isVisible();
            QTest::keyClick(d->Cmdok, Qt::Key_Return);
        });
        QVERIFY(focusOnOk);
        QVERIFY(stillOpen);
        QCOMPARE(text, QString("B"));
    }

    void idleCloseActsAsCancel()
    {
        MainConnection->execute("UPDATE tblQuitSystemTime SET QuitSystemTime = 1");
        bool openAfterFirstTick = false, openAfterIdle = true;
        const QString text = selectFromBox([&](Frmsel_for* d) {
            clickRow(d->FlexGridcomname, 2);  // stamps activity
            clock.advance(30 * 1000);
            // The handler is called directly, so the fake clock decides and no real time passes.
            // With the limit set to 1, 30 seconds of idling keep the picker open and 150 seconds
            // close it.
            d->TimerSelfor_Timer();
            openAfterFirstTick = d->isVisible();
            clock.advance(2 * 60 * 1000);
            d->TimerSelfor_Timer();
            openAfterIdle = d->isVisible();
            // The clicked row "C" must be forgotten on an idle close, otherwise it would reach the
            // caller's box.
            QCOMPARE(d->strComname, QString(""));
        });
        QVERIFY(openAfterFirstTick);
        QVERIFY(!openAfterIdle);
        QCOMPARE(text, QString(""));
    }

    void everyOpeningReadsTheNamesAgain()
    {
        QCOMPARE(selectFromBox([](Frmsel_for* d) { clickRow(d->FlexGridcomname, 0); d->Cmdok->click(); }),
                 QString("a"));
        // Sorts ahead of "a", so it can come first only if the second opening reads the table
        // again.
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('0 FIRST')");
        QStringList names;
        QString start;
        selectFromBox([&](Frmsel_for* d) {
            names = gridNames(d->FlexGridcomname);
            // Read before any click: the "a" picked in the first opening must not carry over.
            start = d->strComname;
            d->Cmdcancel->click();
        });
        QCOMPARE(names.first(), QString("0 FIRST"));
        QCOMPARE(start, QString(""));
    }

    void unreadableNamesAreReported()
    {
        CompanyConnection->execute("DROP TABLE COMNAME");
        ScriptedPrompter p;
        p.expect("no such table");
        bool shown = false;
        // Only records whether a dialog was run; the names are read before that point, so the
        // failure must end the call without showing the picker.
        ui::setModalRunner([&](QDialog*) { shown = true; return int(QDialog::Rejected); });
        QLineEdit box;
        box.setText("KEEP");
        QVERIFY(!Frmsel_for::PickInto(&box));
        QVERIFY(p.done());
        QVERIFY(!shown);
        // Unlike Cancel, which empties the box, a failed reading leaves the caller's text as it
        // was.
        QCOMPARE(box.text(), QString("KEEP"));
    }
};

QTEST_MAIN(tst_frmsel_for)
#include "tst_frmsel_for.moc"
