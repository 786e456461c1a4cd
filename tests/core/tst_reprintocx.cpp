// The master reprint dialog of the printer-driver windows: ranges handed back into
// the caller's members, the counter reset, and its endings.
#include "core/CoreTestSeams.h"
#include "ReprintTestCallers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"

#include <QPushButton>
#include <QTest>
#include <memory>

void register_core();

namespace {
// One waybill number shared by the rows init() stores, the caller window master() fills and the
// look-up in counters(); the three must agree for a reset to be seen.
const QString Mawb = "16012345675";
}

// Each test builds a caller window with master(), opens the dialog on it with open(), whose
// callback plays the user, and then checks the caller's ranges, the dialog's state and, for
// resets, the PRINTREC rows.
class tst_reprintocx : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;

    // Registers a factory under the name before loading it, so the same caller class can stand in
    // for the single, master and batch windows. The extra is fixed at 2: a total of "10" gives 12
    // pieces.
    MasterCaller* master(const QString& name, bool ticked, const QString& total, const QString& start)
    {
        windows::registerWindow(name, [name] { return new MasterCaller(name); });
        auto* c = dynamic_cast<MasterCaller*>(windows::load(name));
        c->check("chkTotalP")->setChecked(ticked);
        c->set("txtTotalPCS", total);
        c->set("txtExtra", "2");
        c->set("txtStartFrom", start);
        c->set("txtAWBNO", Mawb);
        return c;
    }
    // The callback runs while Open is still waiting on the dialog. `seen` is filled before the
    // user acts, so a test can compare that dialog with the one Open returns.
    FrmReprintocx* open(MasterCaller* c, const QString& strQty, std::function<void(FrmReprintocx*)> user,
                        FrmReprintocx** seen = nullptr)
    {
        ModalScript modal;
        modal.act = [&](QDialog* d) {
            auto* r = static_cast<FrmReprintocx*>(d);
            if (seen) *seen = r;
            user(r);
        };
        return FrmReprintocx::Open(c, strQty);
    }
    // Gives the waybill's rows as one string in the order they were inserted, "H1:8/8 H2:3/12"
    // after init(). It always asks for the plain number, even when the caller's box holds blanks
    // around it.
    QString counters()
    {
        return inst->scalar("SELECT group_concat(HAWB || ':' || SN || '/' || MTPCS, ' ') FROM "
                            "(SELECT * FROM PRINTREC WHERE MAWB = ? ORDER BY rowid)", {Mawb}).toString();
    }

private slots:
    void initTestCase() { register_core(); }
    // Qt Test calls this before every data row as well as every plain test, so a reset made by one
    // row can't reach the next.
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        inst->exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H1', 8, 8)", {Mawb});
        inst->exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES (?, 'H2', 3, 12)", {Mawb});
    }
    void cleanup()
    {
        // Windows go before the installation, so none outlives the database it was opened with.
        for (const QString& n : windows::loadedNames()) windows::unload(n);
        inst.reset();
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("total");  // plus 2 extra
        // Goes into the caller's txtStartFrom; a reprinted range must end below it.
        QTest::addColumn<int>("maxNum");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("focus");
        const QString over = "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
        // The quantity is no number either, yet the message is about the start: the 0 is tested
        // first. An empty focus column means focus is not checked.
        QTest::newRow("from 0 before anything else") << "frmFullocx" << true << "10" << 11 << "0" << "abc" << "RePrintfrom NO. can't be 0." << "";
        // 8 + 4 - 1 = 11, which is not below 11; with 3 pieces in the next row the last is 10 and
        // passes.
        QTest::newRow("last piece reaches the next") << "frmFullocx" << false << "10" << 11 << "8" << "4" << "The printto NO must be less than 11" << "";
        QTest::newRow("last piece below the next") << "frmMasterocx" << false << "10" << 11 << "8" << "3" << "" << "";
        QTest::newRow("quantity 0 without total") << "frmFullocx" << false << "10" << 11 << "1" << "0" << "THE REPRINT QTY SHOULD NOT LESS THAN < 1 >" << "TxtreprintQTY";
        // An empty start gets another message than a typed 0.
        QTest::newRow("from empty without total") << "frmFullocx" << false << "10" << 11 << "" << "2" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >!" << "txtReprintfrom";
        // Start 13 is past 10 + 2 = 12. The next number is 20 here, so only the total can refuse.
        QTest::newRow("total: start beyond") << "frmFullocx" << true << "10" << 20 << "13" << "1" << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THATN TOTAL PCS OF MASTER" << "txtReprintfrom";
        // 5 + 9 - 1 = 13, one piece over 12; 8 pieces end exactly on 12 and are accepted below.
        QTest::newRow("total: range over") << "frmMasterocx" << true << "10" << 20 << "5" << "9" << over << "TxtreprintQTY";
        QTest::newRow("total: range over, batch") << "frmFullocxGrid" << true << "10" << 20 << "5" << "9" << over << "TxtreprintQTY";
        QTest::newRow("total: last piece 12") << "frmFullocx" << true << "10" << 20 << "5" << "8" << "" << "";
        // The total is 10002 and the next number 20000, so 10000 pieces fit both and only the 9999
        // limit is left to refuse them.
        QTest::newRow("total: quantity 10000") << "frmFullocx" << true << "10000" << 20000 << "1" << "10000" << "CAN'T OVER 9999" << "TxtreprintQTY";
        // 10000 breaks both the total of 12 and the 9999 limit; the total's message wins.
        QTest::newRow("total: quantity 10000, small total") << "frmFullocx" << true << "10" << 20000 << "1" << "10000" << "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER" << "TxtreprintQTY";
        QTest::newRow("quantity 10000 without total") << "frmFullocx" << false << "10" << 20000 << "1" << "10000" << "CAN'T OVER 9999" << "TxtreprintQTY";
    }
    void ranges()
    {
        QFETCH(QString, caller);
        QFETCH(bool, ticked);
        QFETCH(QString, total);
        QFETCH(int, maxNum);
        QFETCH(QString, from);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MasterCaller* c = master(caller, ticked, total, QString::number(maxNum));
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        FrmReprintocx* seen = nullptr;
        FrmReprintocx* after = open(c, "3", [&](FrmReprintocx* d) {
            // A failed check in here leaves only the lambda, so the button is then not clicked.
            QVERIFY(!d->findChild<QLineEdit*>("txtRpCopyQty"));
            d->txtReprintfrom->setText(from);
            d->TxtreprintQTY->setText(qty);
            d->cmdOK1->click();
        }, &seen);
        QVERIFY(p.done());
        // Open hands back the same dialog whether the range was accepted or refused.
        QCOMPARE(after, seen);
        QVERIFY(LastActivityTime.isValid());
        if (message.isEmpty()) {
            QVERIFY(seen->confirmed);
            // The pair is start and quantity, not start and last piece: 8 and 3 stand for pieces 8
            // to 10.
            QCOMPARE(c->ranges, (QList<QPair<qint32, qint32>>{{from.toInt(), qty.toInt()}}));
            QVERIFY(!seen->isVisible());
        } else {
            QCOMPARE(p.shown().size(), 1);
            QCOMPARE(p.shown().first().text, message);
            QCOMPARE(p.shown().first().icon, ui::Icon::None);
            QVERIFY(!seen->confirmed);
            QVERIFY(c->ranges.isEmpty());
            QVERIFY(seen->isVisible());
            // focusWidget() gives the child last focused within the dialog, so this holds even if
            // the window is not active.
            if (!focus.isEmpty()) QCOMPARE(seen->focusWidget()->objectName(), focus);
        }
        QCOMPARE(seen->request.from, 1);  // the range goes to the window, not into the request
    }

    // Opened without a quantity and confirmed untouched, the dialog gives its message and hides,
    // whereas a range refused in ranges() leaves it open.
    void notPrintedDrawsNothing()
    {
        MasterCaller* c = master("frmMasterocx", false, "10", "11");
        ScriptedPrompter p;
        p.expect("This has not been printed!");
        FrmReprintocx* after = open(c, "", [](FrmReprintocx* d) { d->cmdOK1->click(); });
        QVERIFY(p.done());
        QCOMPARE(p.shown().first().icon, ui::Icon::None);
        QVERIFY(after && !after->isVisible());
        QCOMPARE(after->TxtreprintQTY->text(), QString());
        QVERIFY(!after->confirmed);
        QVERIFY(c->ranges.isEmpty());
    }

    void resets_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("awb");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        // the caller's total box is ticked and the reprint boxes hold 8 + 6 pieces,
        // beyond its total of 10 + 2
        QTest::newRow("single window: range refused") << "frmFullocx" << Mawb << "THE QTY OF PRINTING IS OVER THE TOTAL PCS" << false;
        // The same figures that the single window refuses go through here: 8 + 6 - 1 = 13 is over
        // 12, but the batch window's reset is not held to the total.
        QTest::newRow("batch window: written") << "frmFullocxGrid" << Mawb << "" << true;
        QTest::newRow("blanks around the waybill") << "frmFullocxGrid" << " " + Mawb + " " << "" << true;
    }
    void resets()
    {
        QFETCH(QString, caller);
        QFETCH(QString, awb);
        QFETCH(QString, message);
        QFETCH(bool, written);
        MasterCaller* c = master(caller, true, "10", "13");
        c->set("txtAWBNO", awb);
        ScriptedPrompter p;
        // The question is answered Yes even in the refused case, so a Yes alone does not mean the
        // counters were written.
        p.expect("Are you sure ?", ui::Answer::Yes);
        if (!message.isEmpty()) p.expect(message);
        FrmReprintocx* seen = nullptr;
        open(c, "3", [](FrmReprintocx* d) {
            d->txtReprintfrom->setText("8");
            d->TxtreprintQTY->setText("6");
            // This number becomes the caller's txtStartFrom once the reset is written.
            d->txtRecount->setText("1");
            d->CmdOK2->click();
        }, &seen);
        QVERIFY(p.done());
        // A written reset zeroes both houses of the waybill; a refused one leaves the rows as
        // init() stored them.
        QCOMPARE(counters(), written ? QString("H1:0/0 H2:0/0") : QString("H1:8/8 H2:3/12"));
        QCOMPARE(c->text("txtStartFrom"), written ? QString("1") : QString("13"));
        QCOMPARE(seen->isVisible(), !written);
        // A reset is no reprint: even a written one leaves `confirmed` false and hands the caller
        // no range.
        QVERIFY(!seen->confirmed);
        QVERIFY(c->ranges.isEmpty());
    }

    void titleBarCloseEndsLikeTheIdleClose()
    {
        MasterCaller* c = master("frmFullocx", false, "10", "11");
        ScriptedPrompter p;
        // Closing returns null and the dialog is no longer registered afterwards, so no pointer to
        // it is kept for later checks.
        QCOMPARE(open(c, "3", [](FrmReprintocx* d) { d->close(); }), nullptr);
        QVERIFY(p.shown().isEmpty());
        QVERIFY(c->ranges.isEmpty());
        QCOMPARE(windows::find("FrmReprintocx"), nullptr);
    }
};

QTEST_MAIN(tst_reprintocx)
#include "tst_reprintocx.moc"
