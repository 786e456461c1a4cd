// The master reprint dialog of the printer-language windows, and the frame the four
// reprint dialogs share (key rule, derived last piece, idle close, kept texts),
// served by small test caller windows.
#include "core/CoreTestSeams.h"
#include "ReprintTestCallers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Activity.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/UiTestSeams.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

// Drives the FrmReprint dialog from small caller windows and compares what the user types with the
// request, the messages and the print history that result. master() registers and loads a caller
// under a window name, which matters because the dialog applies different rules by that name.
// FrmReprint::Open then shows the dialog, and the act function of a ModalScript plays the user
// while it is up; the prompts it raises go to a ScriptedPrompter that must be filled beforehand.
// The window registry, LastActivityTime and the database are shared state, so init() and cleanup()
// renew the installation and unload the windows around each test.
void register_core();

namespace {
const QString Mawb = "16012345675";
// Only a key for rows that a reset of Mawb must leave alone; it is never typed into a caller.
const QString OtherMawb = "61812345670";
}

class tst_reprint : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;

    // Builds the window that opens the dialog. The default start of 11 means pieces 1 to 10 are
    // printed, and the total counts only when ticked is true. The registry holds the window, and
    // cleanup() unloads it.
    MasterCaller* master(const QString& name, bool ticked = false, const QString& total = "",
                         const QString& extra = "", const QString& start = "11")
    {
        windows::registerWindow(name, [name] { return new MasterCaller(name); });
        auto* c = dynamic_cast<MasterCaller*>(windows::load(name));
        c->check("chkTotalP")->setChecked(ticked);
        c->set("txtTotalPCS", total);
        c->set("txtExtra", extra);
        c->set("txtStartFrom", start);
        c->set("txtAWBNO", Mawb);
        return c;
    }

    // Two houses of the waybill and one row of another waybill.
    void historyRows()
    {
        // H1 has equal counters, while H2 below has 3 and 12, so a reset that rewrote only one of
        // the two columns would show up.
        inst->exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H1', 8, 8)", {Mawb});
        inst->exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H2', 3, 12)", {Mawb});
        inst->exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H9', 7, 7)", {OtherMawb});
        // The backup table gets a row of the same waybill to prove that a reset of this dialog
        // does not reach it.
        inst->exec("INSERT INTO PRINTRECBAK (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H1', 8, 8)", {Mawb});
    }
    // Gives the rows of a waybill as one string, such as "H1:8/8 H2:3/12", with SN before the
    // slash and MTPCS after it. The inner SELECT sets the row order, since group_concat alone
    // promises none.
    QString counters(const QString& mawb)
    {
        return inst->scalar("SELECT group_concat(HAWB || ':' || SN || '/' || MTPCS, ' ') FROM "
                            "(SELECT * FROM PRINTREC WHERE MAWB = ? ORDER BY rowid)", {mawb}).toString();
    }

private slots:
    void initTestCase() { register_core(); }
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        CurrentStaffName = "tester";
    }
    // Runs after a failed test as well. The windows go before the installation, so no window
    // outlives the database it may use.
    void cleanup()
    {
        for (const QString& n : windows::loadedNames()) windows::unload(n);
        inst.reset();
    }

    void reprintRanges_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("maxNum");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("focus");
        // Read for accepted rows only; refused rows carry 0 here, while the request itself is
        // expected to keep 1 copy.
        QTest::addColumn<int>("takenCopies");
        const QString over = "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
        // total 10 + 2 extra wherever the caller's total box is ticked
        QTest::newRow("last piece below the next") << "frmMaster165" << false << 11 << "5" << "6" << "1" << "" << "" << 1;
        // The last piece is from + quantity - 1: 5 + 7 - 1 = 11, which is not below the next piece
        // 11. With a quantity of 6 it is 10 and passes.
        QTest::newRow("last piece reaches the next") << "frmMaster165" << false << 11 << "5" << "7" << "1" << "The printto NO must be less than 11" << "" << 0;
        // Both boxes are wrong, and the single message shows which is judged first.
        QTest::newRow("both empty: quantity first") << "frmMaster" << false << 11 << "" << "" << "1" << "REPRINT QTY NO. can't be 0." << "" << 0;
        QTest::newRow("quantity 0") << "frmMaster" << false << 11 << "1" << "0" << "1" << "REPRINT QTY NO. can't be 0." << "" << 0;
        QTest::newRow("from 0") << "frmMaster" << false << 11 << "0" << "1" << "1" << "REPRINT FROM NO. can't be 0." << "" << 0;
        // Text that is not wholly a number counts as 0, so it gets the message of the zero case.
        QTest::newRow("from no number") << "frmMaster" << false << 11 << "1x" << "1" << "1" << "REPRINT FROM NO. can't be 0." << "" << 0;
        // A negative start is not 0, and its last piece -3 + 2 - 1 = -2 lies below 11, so both
        // earlier checks let it through and the lower limit has to catch it.
        QTest::newRow("negative from without total") << "frmMaster165" << false << 11 << "-3" << "2" << "1" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >!" << "txtReprintfrom" << 0;
        // The next piece is raised to 20000 so that the last piece, 10000, passes that check and
        // the limit of 9999 is what refuses it.
        QTest::newRow("quantity 10000 without total") << "frmFull165" << false << 20000 << "1" << "10000" << "1" << "CAN'T OVER 9999" << "TxtreprintQTY" << 0;
        QTest::newRow("total: last piece 12") << "frmFull" << true << 14 << "12" << "1" << "1" << "" << "" << 1;
        // 12 + 2 - 1 = 13 is below the next piece 14 but above the total of 10 + 2 = 12, so only
        // the total can refuse this range.
        QTest::newRow("total: range over, frmFull") << "frmFull" << true << 14 << "12" << "2" << "1" << over << "TxtreprintQTY" << 0;
        QTest::newRow("total: range over, frmMaster") << "frmMaster" << true << 14 << "12" << "2" << "1" << over << "TxtreprintQTY" << 0;
        QTest::newRow("total: range over, frmFullGrid") << "frmFullGrid" << true << 14 << "12" << "2" << "1" << over << "TxtreprintQTY" << 0;
        // Start 13 with one piece also ends at 13, yet the start is reported on its own, with its
        // own message and focus, ahead of the range.
        QTest::newRow("total: start beyond") << "frmFull" << true << 14 << "13" << "1" << "1" << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THATN TOTAL PCS OF MASTER" << "txtReprintfrom" << 0;
        QTest::newRow("total: quantity beyond") << "frmFull" << true << 14 << "1" << "13" << "1" << "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER" << "TxtreprintQTY" << 0;
        // The same range that the three callers above refuse is accepted here: the total is not
        // applied for this window name, ticked or not.
        QTest::newRow("total ticked, frmFull165 unchecked") << "frmFull165" << true << 14 << "12" << "2" << "1" << "" << "" << 1;
        QTest::newRow("total not ticked") << "frmFull" << false << 14 << "12" << "2" << "1" << "" << "" << 1;
        QTest::newRow("copies 0 taken as 1") << "frmFull" << false << 11 << "2" << "3" << "0" << "" << "" << 1;
        QTest::newRow("copies empty taken as 1") << "frmFull" << false << 11 << "2" << "3" << "" << "" << "" << 1;
        QTest::newRow("copies 3") << "frmFull" << false << 11 << "2" << "3" << "3" << "" << "" << 3;
        QTest::newRow("copies 10000") << "frmFull" << false << 11 << "2" << "3" << "10000" << "CAN'T OVER 9999" << "txtRpCopyQty" << 0;
    }
    void reprintRanges()
    {
        QFETCH(QString, caller);
        QFETCH(bool, ticked);
        QFETCH(int, maxNum);
        QFETCH(QString, from);
        QFETCH(QString, qty);
        QFETCH(QString, copies);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, takenCopies);
        MasterCaller* c = master(caller, ticked, "10", "2", QString::number(maxNum));
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        FrmReprint* seen = nullptr;
        ModalScript modal;
        // The locals are captured by reference, which works because the function runs inside Open,
        // while they still exist.
        modal.act = [&](QDialog* d) {
            seen = static_cast<FrmReprint*>(d);
            // A failing QCOMPARE returns from the lambda only; the test function itself goes on
            // after Open.
            QCOMPARE(seen->intMaxNum, maxNum);
            seen->txtReprintfrom->setText(from);
            seen->TxtreprintQTY->setText(qty);
            seen->txtRpCopyQty->setText(copies);
            seen->cmdOK1->click();
        };
        FrmReprint* after = FrmReprint::Open(c, "4", false);
        QVERIFY(p.done());
        QCOMPARE(after, seen);  // hidden or still shown, the dialog stays loaded
        if (message.isEmpty()) {
            QVERIFY(p.shown().isEmpty());
            QVERIFY(seen->confirmed);
            QCOMPARE(seen->request.from, from.toInt());
            QCOMPARE(seen->request.qty, qty.toInt());
            QCOMPARE(seen->request.copies, takenCopies);
            // The number taken is written back to the box, so an entry of 0 or nothing reads 1
            // afterwards.
            QCOMPARE(seen->txtRpCopyQty->text(), QString::number(takenCopies));
            QVERIFY(!seen->isVisible());
        } else {
            QCOMPARE(p.shown().size(), 1);
            QCOMPARE(p.shown().first().text, message);
            // Messages beginning this way carry the critical icon; the remaining range messages in
            // the table come without an icon.
            const bool own = message.startsWith("REPRINT") || message.startsWith("The printto");
            QCOMPARE(p.shown().first().icon, own ? ui::Icon::Critical : ui::Icon::None);
            QVERIFY(!seen->confirmed);
            // A refusal must leave the request at its starting values, so a caller can never pick
            // up half of a rejected entry.
            QCOMPARE(seen->request.from, 1);
            QCOMPARE(seen->request.qty, 1);
            QCOMPARE(seen->request.copies, 1);
            QVERIFY(seen->isVisible());
            // Rows with an empty focus column make no statement about where the cursor ends up.
            if (!focus.isEmpty()) QCOMPARE(seen->focusWidget()->objectName(), focus);
        }
    }

    // Here the caller itself hands over a blank quantity, unlike the "both empty" row, where the
    // user clears the box. The dialog then hides instead of staying open for a correction, but
    // confirmed stays false, so hidden does not mean accepted.
    void notPrintedHidesWithAnEmptyQuantity()
    {
        MasterCaller* c = master("frmFull");
        ScriptedPrompter p;
        p.expect("This has not been printed!");
        ModalScript modal;
        modal.act = [](QDialog* d) { static_cast<FrmReprint*>(d)->cmdOK1->click(); };
        FrmReprint* after = FrmReprint::Open(c, "  ", false);
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().icon, ui::Icon::Critical);
        QVERIFY(after && !after->isVisible());
        QCOMPARE(after->TxtreprintQTY->text(), QString());
        QVERIFY(!after->confirmed);
    }

    // Resetting to 5 stores 4 as the last printed piece in both SN and MTPCS, so the next start,
    // highest count plus one, is 5 again. H2 goes down from 12, the other waybill and the backup
    // row stay, and confirmed is false because a reset orders no reprint.
    void resetRewritesEveryRowOfTheWaybill()
    {
        historyRows();
        MasterCaller* c = master("frmFull", false, "20", "", "13");
        ScriptedPrompter p;
        p.expect("Are you sure ?", ui::Answer::Yes);
        ModalScript modal;
        modal.act = [](QDialog* d) {
            auto* r = static_cast<FrmReprint*>(d);
            r->txtRecount->setText("5");
            r->CmdOK2->click();
        };
        FrmReprint* after = FrmReprint::Open(c, "4", true);
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().buttons, ui::Buttons::YesNo);
        QCOMPARE(counters(Mawb), QString("H1:4/4 H2:4/4"));
        QCOMPARE(counters(OtherMawb), QString("H9:7/7"));
        QCOMPARE(inst->scalar("SELECT SN || '/' || MTPCS FROM PRINTRECBAK").toString(), QString("8/8"));
        QCOMPARE(c->text("txtStartFrom"), QString("5"));
        QVERIFY(after && !after->confirmed);
        QVERIFY(after && !after->isVisible());
    }

    void resetRefusals_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("awb");
        QTest::addColumn<QString>("recount");
        QTest::addColumn<int>("question");  // -1 none, else the answer
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        const int yes = int(ui::Answer::Yes);
        // the reprint boxes hold 8 + 5 pieces, beyond the total of 10
        QTest::newRow("empty reset box") << "frmFull" << false << Mawb << " " << -1 << "" << false;
        QTest::newRow("answered No") << "frmFull" << false << Mawb << "5" << int(ui::Answer::No) << "" << false;
        // The reset also looks at the reprint range: 8 + 5 - 1 = 12 passes the next piece 13 but
        // exceeds the total of 10, so nothing is written.
        QTest::newRow("range beyond total, frmFull") << "frmFull" << true << Mawb << "5" << yes << "THE QTY OF PRINTING IS OVER THE TOTAL PCS" << false;
        QTest::newRow("range beyond total, frmMaster") << "frmMaster" << true << Mawb << "5" << yes << "THE QTY OF PRINTING IS OVER THE TOTAL PCS" << false;
        // The same range does not stop a reset from this caller, although reprintRanges shows its
        // OK button refusing a range beyond the total.
        QTest::newRow("range beyond total, frmFullGrid") << "frmFullGrid" << true << Mawb << "5" << yes << "" << true;
        // Every caller resets every row of the waybill, house rows included.
        QTest::newRow("frmMaster165 resets the house rows") << "frmMaster165" << true << Mawb << "5" << yes << "" << true;
        QTest::newRow("reset to 0") << "frmFull" << false << Mawb << "0" << yes << "The Num of RESET COUNTER TO must not be less than 1" << false;
        // historyRows() holds nothing for this waybill, so there is no row to rewrite, and the
        // caller's start box must not move either.
        QTest::newRow("waybill never printed") << "frmFull" << false << "17612345671" << "5" << yes << "MAWB 17612345671 has no print record: the counter is not reset." << false;
    }
    void resetRefusals()
    {
        QFETCH(QString, caller);
        QFETCH(bool, ticked);
        QFETCH(QString, awb);
        QFETCH(QString, recount);
        QFETCH(int, question);
        QFETCH(QString, message);
        QFETCH(bool, written);
        historyRows();
        MasterCaller* c = master(caller, ticked, "10", "", "13");
        c->set("txtAWBNO", awb);
        ScriptedPrompter p;
        // Expectations are queued in the order of the prompts: the question comes first, and a
        // refusal follows only after Yes.
        if (question >= 0) p.expect("Are you sure ?", ui::Answer(question));
        if (!message.isEmpty()) p.expect(message);
        ModalScript modal;
        FrmReprint* seen = nullptr;
        modal.act = [&](QDialog* d) {
            seen = static_cast<FrmReprint*>(d);
            seen->txtReprintfrom->setText("8");
            seen->TxtreprintQTY->setText("5");
            seen->txtRecount->setText(recount);
            seen->CmdOK2->click();
        };
        FrmReprint::Open(c, "4", false);
        QVERIFY(p.done());
        // Counts the prompts exactly: a confirmed but refused reset shows two, an empty reset box
        // none.
        QCOMPARE(p.shown().size(), int(question >= 0) + int(!message.isEmpty()));
        if (!message.isEmpty()) QCOMPARE(p.shown().last().text, message);
        QCOMPARE(counters(Mawb), written ? QString("H1:4/4 H2:4/4") : QString("H1:8/8 H2:3/12"));
        QCOMPARE(c->text("txtStartFrom"), written ? QString("5") : QString("13"));
        // Only a reset that was written hides the dialog; after No or a refusal the user can
        // correct the entry.
        QCOMPARE(seen->isVisible(), !written);
        QVERIFY(!seen->confirmed);
    }

    void cancelLeavesTheCallerAsItWas()
    {
        historyRows();
        MasterCaller* c = master("frmFull", true, "10", "2", "13");
        ScriptedPrompter p;
        ModalScript modal;
        ReprintRequest handed;
        modal.act = [&handed](QDialog* d) {
            auto* r = static_cast<FrmReprint*>(d);
            r->txtReprintfrom->setText("3");
            r->txtRpCopyQty->setText("4");
            r->txtRecount->setText("2");
            r->cmdCancel->click();
            // Copied before Open returns, because Cancel unloads the dialog and its request cannot
            // be read afterwards.
            handed = r->request;
        };
        // The stamp has to be unset at the start, or finding it valid after Cancel would prove
        // nothing.
        QVERIFY(!LastActivityTime.isValid());
        QCOMPARE(FrmReprint::Open(c, "4", true), nullptr);
        QVERIFY(p.shown().isEmpty());
        QVERIFY(LastActivityTime.isValid());  // Cancel stamps activity
        QCOMPARE(handed.from, 1);
        QCOMPARE(handed.copies, 1);
        QCOMPARE(c->text("txtStartFrom"), QString("13"));
        QCOMPARE(counters(Mawb), QString("H1:8/8 H2:3/12"));
        QCOMPARE(windows::find("FrmReprint"), nullptr);
        // The next load starts from the designed texts.
        auto* fresh = windows::get<FrmReprint>("FrmReprint");
        QCOMPARE(fresh->TxtreprintQTY->text(), QString());
        QCOMPARE(fresh->txtRpCopyQty->text(), QString("1"));
        QCOMPARE(fresh->txtRecount->text(), QString());
    }

    // After OK the dialog is hidden but stays loaded, so the second Open returns the same object.
    // The start goes back to 1 on each opening, while the copies and the reset text survive; 3
    // copies are therefore taken again without being typed.
    void hiddenDialogKeepsItsCopyAndResetTexts()
    {
        MasterCaller* c = master("frmMaster");
        ScriptedPrompter p;
        ModalScript modal;
        modal.act = [](QDialog* d) {
            auto* r = static_cast<FrmReprint*>(d);
            r->txtRpCopyQty->setText("3");
            r->txtRecount->setText("9");
            r->txtReprintfrom->setText("4");
            r->cmdOK1->click();
        };
        FrmReprint* first = FrmReprint::Open(c, "4", false);
        QVERIFY(first && first->confirmed);
        modal.act = [](QDialog* d) { static_cast<FrmReprint*>(d)->cmdOK1->click(); };
        QCOMPARE(FrmReprint::Open(c, "4", false), first);
        QCOMPARE(first->txtReprintfrom->text(), QString("1"));
        QCOMPARE(first->txtRpCopyQty->text(), QString("3"));
        QCOMPARE(first->txtRecount->text(), QString("9"));
        QCOMPARE(first->request.copies, 3);
        QCOMPARE(modal.shows, 2);
    }

    void keyRuleAndTheDerivedLastPiece()
    {
        auto* d = windows::get<FrmReprint>("FrmReprint");
        d->show();
        d->activateWindow();
        // Focus changes and the selection made on entering a box depend on the window being
        // active.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(d->txtReprintTo->isEnabled(), false);

        d->TxtreprintQTY->clear();
        // The leading 0 is dropped because the box is empty, and the letter, sign, point and blank
        // are dropped anywhere; 1, 0 and 5 remain.
        QTest::keyClicks(d->TxtreprintQTY, "0a1-0.5 ");
        QCOMPARE(d->TxtreprintQTY->text(), QString("105"));
        d->txtReprintfrom->setText("2");
        QCOMPARE(d->txtReprintTo->text(), QString("106"));
        d->TxtreprintQTY->selectAll();
        // The box still holds 105 when the key arrives, so this is no leading zero to the key rule
        // and it replaces the selection. The last piece follows as 2 + 0 - 1 = 1.
        QTest::keyClick(d->TxtreprintQTY, '0');  // over a selected text
        QCOMPARE(d->TxtreprintQTY->text(), QString("0"));
        QCOMPARE(d->txtReprintTo->text(), QString("1"));

        LastActivityTime = QDateTime();
        d->txtRpCopyQty->clear();
        QTest::keyClicks(d->txtRpCopyQty, "07");
        QCOMPARE(d->txtRpCopyQty->text(), QString("7"));
        QVERIFY(!LastActivityTime.isValid());  // the copy box stamps nothing
        QTest::keyClick(d->txtRecount, '4');
        QVERIFY(LastActivityTime.isValid());

        d->txtReprintfrom->setText("12");
        // Focus is moved away first so that returning to the start box is a real focus change,
        // which selects its text.
        d->TxtreprintQTY->setFocus();
        d->txtReprintfrom->setFocus();
        QCOMPARE(d->txtReprintfrom->selectedText(), QString("12"));
        // Return moves on to another box and must not replace the selected text.
        QTest::keyClick(d->txtReprintfrom, Qt::Key_Return);
        QVERIFY(d->focusWidget() != d->txtReprintfrom);
        QCOMPARE(d->txtReprintfrom->text(), QString("12"));
    }

    // The fake clock does not drive a QTimer, so the test advances the time and calls the timer
    // slot by hand. A dialog that closes itself during Open makes Open return nullptr, as Cancel
    // does.
    void idleTimeClosesTheDialog()
    {
        ui::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        ui::Clock* old = ui::setClock(&clock);
        inst->exec("DELETE FROM tblQuitSystemTime");
        inst->exec("INSERT INTO tblQuitSystemTime (QuitSystemTime) VALUES (2)");
        // Has to follow setClock, so that the activity mark and the later idle check use the same
        // time.
        MarkActivity();
        MasterCaller* c = master("frmFull");
        ScriptedPrompter p;
        ModalScript modal;
        modal.act = [&](QDialog* d) {
            auto* r = static_cast<FrmReprint*>(d);
            QVERIFY(r->TimerReprint->isActive());
            QCOMPARE(r->TimerReprint->interval(), 900);
            // 10:01:59 has crossed one minute boundary, fewer than the two minutes set, so the
            // dialog stays.
            clock.advance(119'000);
            r->TimerReprint_Timer();
            QVERIFY(r->isVisible());
            clock.advance(61'000);  // 10:03:00: three minute boundaries, more than the two minutes
            {
                RunGuard run;  // a print in progress: the dialog waits
                r->TimerReprint_Timer();
                QVERIFY(r->isVisible());
            }
            r->TimerReprint_Timer();
        };
        QCOMPARE(FrmReprint::Open(c, "4", false), nullptr);
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(windows::find("FrmReprint"), nullptr);

        // A dialog hidden after OK is closed the same way.
        MarkActivity();
        modal.act = [](QDialog* d) { static_cast<FrmReprint*>(d)->cmdOK1->click(); };
        FrmReprint* hidden = FrmReprint::Open(c, "4", false);
        QVERIFY(hidden && !hidden->isVisible());
        // From 10:03:00 this leads to 10:06:01, again three minute boundaries after the last mark.
        clock.advance(181'000);
        hidden->TimerReprint_Timer();
        QCOMPARE(windows::find("FrmReprint"), nullptr);
        ui::setClock(old);
    }
};

QTEST_MAIN(tst_reprint)
#include "tst_reprint.moc"
