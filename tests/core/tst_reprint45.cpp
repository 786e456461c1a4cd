// The two 4"x5" house reprint dialogs: ranges against the house's next piece,
// copies through the window's RePrint, the range handed to the printer-driver
// windows, and the counter reset with its row in the print history.
#include "core/CoreTestSeams.h"
#include "ReprintTestCallers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmReprint45.h"
#include "core/frmReprint45ocx.h"
#include "platform/ui/UiTestSeams.h"

#include <QPushButton>
#include <QTest>
#include <memory>

// Exercises the two house reprint dialogs, frmReprint45 and frmReprint45ocx, with the same inputs
// and compares how each passes its result on. house() loads a caller window with fixed contents,
// and open() shows the dialog and lets a given function act as the user. The first dialog calls
// RePrint on the printer window once per copy; the second leaves the range in fields of the loaded
// driver windows. A counter reset adds a row to PRINTREC and one to PRINTRECBAK and updates the
// window. The database is new for each test, and a fixed clock keeps the stored date constant.
void register_core();

class tst_reprint45 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // Supplies the 2026-03-02 expected in P_DATE. As a member it lives longer than any single
    // test, and cleanup() takes it out again even when a test fails.
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    ui::Clock* previousClock = nullptr;

    // A house window with house "HX-1" to HKG, 10 pieces, next piece 11.
    BoxWindow* house(const QString& name)
    {
        // The name decides the caller class: names with "ocx" get the window that receives a range
        // in fields, others the one whose RePrint calls are recorded.
        const bool driver = name.contains("ocx", Qt::CaseInsensitive);
        windows::registerWindow(name, [name, driver]() -> QWidget* {
            if (driver) return new HouseDrawerCaller(name);
            return new HousePrinterCaller(name);
        });
        auto* w = static_cast<BoxWindow*>(windows::load(name));
        w->set("txtStartFrom", "11");
        w->set("txtPQty", "4");
        w->set("txtHtpcs", "10");
        w->set("Txthextra", "2");
        // The 2 stays in the hidden box, so tests can tell whether hidden extra pieces are wrongly
        // counted.
        w->box("Txthextra")->hide();
        w->check("chkHTOTALP")->setChecked(true);
        // The blanks around the name, house number and destination are deliberate: the counter row
        // is expected to hold them trimmed.
        w->set("txtCom_name", " ORIENT FREIGHT ");
        w->set("Txthawbno", "HX-1 ");
        w->set("txtHdest", " HKG");
        w->set("txtDepa", "SIN");
        // Both caller classes carry a HouseCounterWindow part that BoxWindow does not give access
        // to, so it is reached by a run-time cast from the QWidget. printedpcs has to agree with
        // the start box.
        dynamic_cast<HouseCounterWindow*>(static_cast<QWidget*>(w))->printedpcs = 11;
        return w;
    }
    // Gives null for a window of the other kind, which lets a test shared by both dialogs choose
    // its checks with a plain if.
    static HousePrinterCaller* printer(QWidget* w) { return dynamic_cast<HousePrinterCaller*>(w); }
    static HouseDrawerCaller* drawer(QWidget* w) { return dynamic_cast<HouseDrawerCaller*>(w); }

    // Opens the dialog of `dialogName` from `caller` as its PRINT does and lets the
    // user act on it; returns the dialog as the user saw it.
    ReprintDialogFrame* open(const QString& dialogName, QWidget* caller,
                             const std::function<void(ReprintDialogFrame*)>& user)
    {
        ReprintDialogFrame* seen = nullptr;
        ModalScript modal;
        modal.act = [&](QDialog* d) {
            seen = static_cast<ReprintDialogFrame*>(d);
            QCOMPARE(seen->intMaxNum, 11);
            // Unlike FrmReprint, whose reset box starts empty, both of these dialogs open with 1
            // in it.
            QCOMPARE(seen->txtRecount->text(), QString("1"));
            user(seen);
        };
        if (dialogName == "frmReprint45") frmReprint45::Open(caller);
        else frmReprint45ocx::Open(caller);
        // The pointer is good as long as the dialog stays loaded, which it does after OK or a
        // reset. Cancel unloads it, so the cancel test ignores this result.
        return seen;
    }
    // Turns the PRINTREC rows into one string, empty when there are none. HTPCS may be NULL and
    // then reads "-"; without ifnull the NULL would wipe out the whole row text. The brackets make
    // a blank MAWB visible.
    QString counterRows()
    {
        return inst->scalar(
            "SELECT group_concat(r, ' | ') FROM (SELECT '[' || MAWB || ']' || HAWB || ',' || HDEST || ',' || "
            "COM_NAME || ',' || USER || ',PQTY ' || PQTY || ',HTPCS ' || ifnull(HTPCS, '-') || ',MTPCS ' || "
            "MTPCS || ',SN ' || SN || ',Label ' || Label || ',' || Printed || ',' || P_DATE AS r "
            "FROM PRINTREC ORDER BY rowid)").toString();
    }

private slots:
    void initTestCase() { register_core(); }
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        CurrentStaffName = "tester";
        previousClock = ui::setClock(&clock);
    }
    // The windows are unloaded first, while the clock and database they were used with are still
    // in place.
    void cleanup()
    {
        for (const QString& n : windows::loadedNames()) windows::unload(n);
        ui::setClock(previousClock);
        inst.reset();
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("focus");
        for (const QString d : {"frmReprint45", "frmReprint45ocx"}) {
            const QByteArray n = d.toLatin1() + ": ";
            // the house's next piece is 11: pieces 1 to 10 are printed
            QTest::newRow(n + "last printed piece") << d << "10" << "1" << "" << "";
            // 10 + 2 - 1 = 11 is the next piece and not yet printed, so the range has to end at
            // 10.
            QTest::newRow(n + "beyond the last printed") << d << "10" << "2" << "The printto NO must be less than 11" << "";
            // The range ends at 11 too, yet the start gets its own message, so it is judged before
            // the last piece.
            QTest::newRow(n + "start not printed") << d << "11" << "1" << "The labels are not printed!" << "txtReprintfrom";
            // Both boxes are empty and the start is reported, the reverse of FrmReprint, which
            // names the quantity first.
            QTest::newRow(n + "from empty") << d << "" << "" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >!" << "";
            QTest::newRow(n + "quantity empty") << d << "5" << " " << "THE REPRINT QTY SHOULD NOT LESS THAN < 1 >" << "TxtreprintQTY";
            // 5 - 1 - 1 = 3 would pass as a last piece, so the quantity needs a lower limit of its
            // own.
            QTest::newRow(n + "quantity negative") << d << "5" << "-1" << "THE REPRINT QTY SHOULD NOT LESS THAN < 1 >" << "TxtreprintQTY";
        }
    }
    void ranges()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, from);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        BoxWindow* w = house(dialog == "frmReprint45" ? "frmHouse45" : "frmHouse45ocx");
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        ReprintDialogFrame* d = open(dialog, w, [&](ReprintDialogFrame* r) {
            r->txtReprintfrom->setText(from);
            r->TxtreprintQTY->setText(qty);
            r->cmdOK1->click();
        });
        QVERIFY(p.done());
        // Pressing OK counts as activity whether the entry is accepted or refused.
        QVERIFY(LastActivityTime.isValid());
        const bool accepted = message.isEmpty();
        if (!accepted) {
            QCOMPARE(p.shown().first().text, message);
            QCOMPARE(p.shown().first().icon, ui::Icon::None);
            if (!focus.isEmpty()) QCOMPARE(d->focusWidget()->objectName(), focus);
        }
        QCOMPARE(d->isVisible(), !accepted);
        QCOMPARE(windows::find(dialog), d);
        using Calls = QList<QPair<qint32, qint32>>;
        // With the copy box untouched, an accepted range gives exactly one call holding start and
        // quantity; a refused one gives none.
        const Calls expected = accepted ? Calls{qMakePair(from.toInt(), qty.toInt())} : Calls();
        if (auto* hp = printer(w)) QCOMPARE(hp->calls, expected);
        if (auto* hd = drawer(w)) {
            QCOMPARE(hd->blnPrint, accepted);
            // Refused input must leave 0 in both fields, so no driver window finds a range without
            // blnPrint being set.
            QCOMPARE(hd->intStrFrom, accepted ? from.toInt() : 0);
            QCOMPARE(hd->intRPQty, accepted ? qty.toInt() : 0);
        }
        // A reprint repeats old pieces, so neither the next piece nor the print history may move.
        QCOMPARE(w->text("txtStartFrom"), QString("11"));
        // These dialogs act on the windows directly; the request the frame offers keeps its
        // starting values even after an accepted range.
        QCOMPARE(d->request.from, 1);
        QCOMPARE(d->request.qty, 1);
        QCOMPARE(d->request.copies, 1);
        QCOMPARE(inst->scalar("SELECT count(*) FROM PRINTREC").toInt(), 0);
    }

    void copies_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failAt");
        QTest::newRow("three copies") << "frmHouse45" << "3" << 3 << "3" << "" << 0;
        QTest::newRow("three copies, batch window") << "frmHouse45Grid" << "3" << 3 << "3" << "" << 0;
        // The second call fails, so the third is not made. The failed call is recorded as well,
        // hence 2, and the box keeps the 3 that was typed.
        QTest::newRow("second copy not sent") << "frmHouse45" << "3" << 2 << "3" << "" << 2;
        QTest::newRow("0 taken as 1") << "frmHouse45" << "0" << 1 << "1" << "" << 0;
        QTest::newRow("empty taken as 1") << "frmHouse45" << "" << 1 << "1" << "" << 0;
        // Refused before the first copy: no call is made, the text stays for correction and the
        // copy box gets the focus.
        QTest::newRow("10000 refused") << "frmHouse45" << "10000" << 0 << "10000" << "CAN'T OVER 9999" << 0;
    }
    void copies()
    {
        QFETCH(QString, caller);
        QFETCH(QString, copies);
        QFETCH(int, calls);
        QFETCH(QString, boxAfter);
        QFETCH(QString, message);
        QFETCH(int, failAt);
        BoxWindow* w = house(caller);
        printer(w)->failAtCall = failAt;
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        ReprintDialogFrame* d = open("frmReprint45", w, [&](ReprintDialogFrame* r) {
            r->txtReprintfrom->setText("2");
            r->TxtreprintQTY->setText("4");
            r->txtRpCopyQty->setText(copies);
            r->cmdOK1->click();
        });
        QVERIFY(p.done());
        using Calls = QList<QPair<qint32, qint32>>;
        // Each copy repeats the full range, so the expected list is the pair (2, 4) as many times
        // as there are calls.
        QCOMPARE(printer(w)->calls, Calls(calls, qMakePair(2, 4)));
        QCOMPARE(d->txtRpCopyQty->text(), boxAfter);
        QCOMPARE(d->request.copies, 1);
        // The dialog hides even when a copy was not sent; only a refused entry keeps it open.
        QCOMPARE(d->isVisible(), !message.isEmpty());
        if (!message.isEmpty()) QCOMPARE(d->focusWidget()->objectName(), QString("txtRpCopyQty"));
    }

    // The dialog is opened from the single window only, yet the batch window that is also loaded
    // receives the same range.
    void driverRangeReachesBothDriverWindows()
    {
        BoxWindow* single = house("frmHouse45ocx");
        BoxWindow* batch = house("frmHouse45ocxGrid");
        ScriptedPrompter p;
        open("frmReprint45ocx", single, [](ReprintDialogFrame* r) {
            r->txtReprintfrom->setText("4");
            r->TxtreprintQTY->setText("2");
            r->cmdOK1->click();
        });
        for (BoxWindow* w : {single, batch}) {
            QVERIFY(drawer(w)->blnPrint);
            QCOMPARE(drawer(w)->intStrFrom, 4);
            QCOMPARE(drawer(w)->intRPQty, 2);
        }
    }

    void resets_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("extraShown");  // 2 extra pieces beside the total of 10
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("recount");
        QTest::addColumn<int>("question");  // -1: not asked
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("htpcs");  // of the counter row; empty: nothing written
        const int yes = int(ui::Answer::Yes);
        const QString refused = "The Num of RESET COUNTER TO must be less than TOTAL PCS";
        for (const QString d : {"frmReprint45", "frmReprint45ocx"}) {
            const QByteArray n = d.toLatin1() + ": ";
            QTest::newRow(n + "to 7") << d << false << true << "7" << yes << "" << "10";
            // The total itself is still allowed, since 10 pieces may be counted up to 10; 11 in
            // the next row is the first value refused.
            QTest::newRow(n + "to the total") << d << false << true << "10" << yes << "" << "10";
            QTest::newRow(n + "beyond the total") << d << false << true << "11" << yes << refused << "";
            // A visible extra box raises the limit to 10 + 2 = 12, and HTPCS stores that sum
            // instead of the plain total.
            QTest::newRow(n + "extra shown: 12") << d << true << true << "12" << yes << "" << "12";
            QTest::newRow(n + "extra shown: 13") << d << true << true << "13" << yes << refused << "";
            // The extra box holds 2 here as well, but hidden it does not count, so the limit stays
            // at 10.
            QTest::newRow(n + "extra hidden: 12") << d << false << true << "12" << yes << refused << "";
            // With the total unticked the row is written with HTPCS left NULL, which counterRows()
            // shows as "-".
            QTest::newRow(n + "total not printed") << d << false << false << "7" << yes << "" << "-";
            QTest::newRow(n + "reset to 0") << d << false << true << "0" << yes << "The Num of RESET COUNTER TO must not be less than 1" << "";
            QTest::newRow(n + "answered No") << d << false << true << "7" << int(ui::Answer::No) << "" << "";
            QTest::newRow(n + "empty box") << d << false << true << "" << -1 << "" << "";
        }
    }
    void resets()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, extraShown);
        QFETCH(bool, ticked);
        QFETCH(QString, recount);
        QFETCH(int, question);
        QFETCH(QString, message);
        QFETCH(QString, htpcs);
        BoxWindow* w = house(dialog == "frmReprint45" ? "frmHouse45Grid" : "frmHouse45ocxGrid");
        // A second window with the same contents is loaded to prove that a reset changes only the
        // window the dialog was opened from.
        BoxWindow* other = house(dialog == "frmReprint45" ? "frmHouse45" : "frmHouse45ocx");
        w->box("Txthextra")->setVisible(extraShown);
        w->check("chkHTOTALP")->setChecked(ticked);
        ScriptedPrompter p;
        if (question >= 0) p.expect("Are you sure ?", ui::Answer(question));
        if (!message.isEmpty()) p.expect(message);
        ReprintDialogFrame* d = open(dialog, w, [&](ReprintDialogFrame* r) {
            r->txtRecount->setText(recount);
            r->CmdOK2->click();
        });
        QVERIFY(p.done());
        if (question >= 0) QCOMPARE(p.shown().first().buttons, ui::Buttons::YesNo);
        const bool written = !htpcs.isEmpty();
        // The value expected in both the start box and printedpcs: the new counter after a written
        // reset, else the 11 set by house().
        const QString r = written ? recount : QString("11");
        QCOMPARE(w->text("txtStartFrom"), r);
        QCOMPARE(w->text("txtPQty"), written ? QString("1") : QString("4"));
        QCOMPARE(dynamic_cast<HouseCounterWindow*>(static_cast<QWidget*>(w))->printedpcs, r.toInt());
        QCOMPARE(other->text("txtStartFrom"), QString("11"));  // only the window served
        QCOMPARE(d->isVisible(), !written);
        if (dialog == "frmReprint45ocx" && written) QVERIFY(w->isVisible());  // shown again
        if (!written) {
            QCOMPARE(counterRows(), QString());
            return;
        }
        // MAWB is a single blank and not empty. PQTY takes the reset number, while MTPCS 1, SN 0
        // and Label 0.0 are the same for whatever number is reset to.
        QCOMPARE(counterRows(), QString("[ ]HX-1,HKG,ORIENT FREIGHT,tester,PQTY %1,HTPCS %2,MTPCS 1,SN 0,"
                                        "Label 0.0,0,2026-03-02").arg(recount, htpcs));
        // The backup row is no plain copy: it has SN 1 and Label 5.0 where the main row has 0 and
        // 0.0.
        QCOMPARE(inst->scalar("SELECT HAWB || ',PQTY ' || PQTY || ',SN ' || SN || ',Label ' || Label "
                              "FROM PRINTRECBAK").toString(),
                 QString("HX-1,PQTY %1,SN 1,Label 5.0").arg(recount));
    }

    // The trigger makes the backup insert fail. Both inserts must stand or fall together, so
    // PRINTREC has to be empty too, and the window keeps its 11 because it may only change once
    // the rows are stored. The database's own text reaches the user, and the dialog stays open.
    void failedCounterRowChangesNothing()
    {
        inst->exec("CREATE TRIGGER refuse BEFORE INSERT ON PRINTRECBAK BEGIN "
                   "SELECT RAISE(ABORT, 'disk full'); END");
        BoxWindow* w = house("frmHouse45");
        ScriptedPrompter p;
        p.expect("Are you sure ?", ui::Answer::Yes).expect("disk full");
        ReprintDialogFrame* d = open("frmReprint45", w, [](ReprintDialogFrame* r) {
            r->txtRecount->setText("5");
            r->CmdOK2->click();
        });
        QVERIFY(p.done());
        QCOMPARE(inst->scalar("SELECT count(*) FROM PRINTREC").toInt(), 0);  // rolled back
        QCOMPARE(w->text("txtStartFrom"), QString("11"));
        QCOMPARE(printer(w)->printedpcs, 11);
        QVERIFY(d->isVisible());
    }

    void cancelLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("stamps");
        QTest::newRow("frmReprint45") << "frmReprint45" << true;
        // The two dialogs differ here: Cancel stamps activity in frmReprint45 but not in this one.
        QTest::newRow("frmReprint45ocx") << "frmReprint45ocx" << false;
    }
    void cancelLeavesTheWindowAsItWas()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, stamps);
        BoxWindow* w = house(dialog == "frmReprint45" ? "frmHouse45" : "frmHouse45ocx");
        ScriptedPrompter p;
        open(dialog, w, [](ReprintDialogFrame* r) {
            r->txtReprintfrom->setText("3");
            r->txtRecount->setText("5");
            // Cleared just before the click, so a stamp left by opening the dialog or filling its
            // boxes cannot be mistaken for one made by Cancel.
            LastActivityTime = QDateTime();
            r->cmdCancel->click();
        });
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(LastActivityTime.isValid(), stamps);
        QCOMPARE(windows::find(dialog), nullptr);
        QCOMPARE(w->text("txtStartFrom"), QString("11"));
        if (auto* hp = printer(w)) QVERIFY(hp->calls.isEmpty());
        if (auto* hd = drawer(w)) QVERIFY(!hd->blnPrint);
        QCOMPARE(counterRows(), QString());
    }
};

QTEST_MAIN(tst_reprint45)
#include "tst_reprint45.moc"
