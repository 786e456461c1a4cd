// frmHouse45ocxGrid as a user drives it, through a private cupsd: houses queued in
// the window, numbered from the print history by each house's full key, printed in
// one run with one job per label, three history rows per house, the next run
// going on where this one ended; a house refused in the run staying queued;
// another staff member's and another window's rows untouched; a reprint that
// leaves the house's counter where it was.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverHouseFixture.h"
#include "JobCatcher.h"
#include "LongHouseQueue.h"
#include "PdfProbe.h"
#include "QueryPlans.h"
#include "core/Connections.h"
#include "core/Activity.h"

#include <QTableView>
#include <QTest>

namespace {

struct BatchFixture : DriverHouseFixture {
    BatchFixture()
    {
        CurrentStaffId = "1";
        inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
        setSwitch("frmHouse45", "chkOptPrintFormat", false);
    }
    QWidget* openBatch() { return open("frmHouse45ocxGrid"); }
    void click(const char* button) { QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton); }

    // A house typed into the fields as a user does, then "&Save".
    void queueHouse(const QString& com, const QString& hawb, const QString& total, const QString& hdest,
                    const QString& qty)
    {
        box("txtCom_name")->setText(com);
        type("Txthawbno", hawb);
        key("Txthawbno", Qt::Key_Tab);
        box("txtHtpcs")->setText(total);
        check("chkHTOTALP")->setChecked(true);
        type("txtHdest", hdest);
        key("txtHdest", Qt::Key_Tab);
        type("txtDepa", "TPE");
        key("txtDepa", Qt::Key_Tab);
        box("txtPQty")->setText(qty);
        click("cmdAdd");
    }
    // The queue rows of `form` and `staff`, as "HAWB COM_NAME StartFrom PQTY", by ID.
    QStringList queued(const QString& form = "frmHouse45ocxGrid", const QString& staff = "1") const
    {
        const QString all = inst.scalar("SELECT group_concat(r, '|') FROM (SELECT HAWB || ' ' || COM_NAME || ' ' || "
                                        "IFNULL(StartFrom, '') || ' ' || PQTY AS r FROM tmp_househawb "
                                        "WHERE FORMNAME = ? AND STAFF_ID = ? ORDER BY ID)",
                                        {form, staff})
                                .toString();
        return all.isEmpty() ? QStringList() : all.split('|');
    }
    // A house's earlier print in the history.
    void printed(const QString& hawb, const QString& hdest, const QString& com, int next, const QString& user = "Admin",
                 const QString& when = "2026-03-01T10:00:00")
    {
        inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                  "VALUES (' ', ?, ?, ?, ?, ?, 0, ?)",
                  {hawb, hdest, user, com, next, when});
    }
};

}  // namespace

class tst_house45batch : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    QStringList codesOf(qsizetype before, int n) { return pdfprobe::barcodes(catcher.jobsSince(before, n)); }

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {{"Zebra_4x5", &catcher}}, "Zebra_4x5");
    }

    // One house queued twice, another under two forwarders: each numbered from its
    // own counter (house, destination, user and forwarder), printed in house order
    // with one job per label, each row with its three history rows; other queues
    // stay as they were; the next run continues from the history.
    void queueNumberedPrintedAndContinued()
    {
        BatchFixture f;
        // The counter of A1 to HKG for this user and forwarder stands at 5; rows of
        // the same number to another destination, of another user and of a reprint
        // are other counters.
        f.printed("A1", "HKG", "ORIENT FREIGHT", 5);
        f.printed("A1", "SIN", "ORIENT FREIGHT", 40, "Admin", "2026-03-01T11:00:00");
        f.printed("A1", "HKG", "ORIENT FREIGHT", 30, "Other", "2026-03-01T12:00:00");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                    "VALUES (' ', 'A1', 'HKG', 'Admin', 'ORIENT FREIGHT', 60, 1, '2026-03-01T13:00:00')");
        const char* other = "INSERT INTO tmp_househawb (COM_NAME, HAWB, HTPCS, HDEST, DEPART, PQTY, STAFF_ID, USER, "
                            "StartFrom, PrintHTPCS, FORMNAME) VALUES ('ORIENT FREIGHT', 'A1', 10, 'HKG', 'TPE', 2, ?, ?, "
                            "77, 1, ?)";
        f.inst.exec(other, {"2", "Other", "frmHouse45ocxGrid"});
        f.inst.exec(other, {"1", "Admin", "frmHouse45Grid"});
        QVERIFY(f.openBatch());

        f.queueHouse("ORIENT FREIGHT", "A1", "10", "HKG", "2");
        QCOMPARE(f.box("Txthawbno")->text(), QString());  // Save empties the house fields
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        f.queueHouse("PACIFIC CARGO LTD", "B1", "5", "HKG", "2");
        f.queueHouse("ORIENT FREIGHT", "A1", "10", "HKG", "3");
        // Typing the house again shows where a further row of it would start.
        f.type("Txthawbno", "A1");
        f.key("Txthawbno", Qt::Key_Tab);
        f.type("txtHdest", "HKG");
        f.key("txtHdest", Qt::Key_Tab);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("10"));
        f.click("cmdCancel");
        f.queueHouse("ORIENT FREIGHT", "B1", "5", "HKG", "1");
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.queued(), (QStringList{"A1 ORIENT FREIGHT 5 2", "B1 PACIFIC CARGO LTD 1 2", "A1 ORIENT FREIGHT 7 3",
                                          "B1 ORIENT FREIGHT 1 1"}));
        QCOMPARE(f.w->findChild<QTableView*>("gridHAWB")->model()->rowCount(), 4);

        const int recBefore = f.rows("PRINTREC");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(codesOf(before, 8), (QStringList{"A1HKG5", "A1HKG6", "A1HKG7", "A1HKG8", "A1HKG9", "B1HKG1", "B1HKG2",
                                                  "B1HKG1"}));
        QCOMPARE(f.rows("PRINTREC") - recBefore, 4);
        QCOMPARE(f.rows("PRINTRECBAK"), 4);
        QCOMPARE(f.rows("PRINTRECRPT"), 4);
        // A1's second row: three labels from 7, the next piece 10, the last piece 9.
        const QString a1 = "SELECT %1 FROM %2 WHERE HAWB = 'A1' AND USER = 'Admin' AND HDEST = 'HKG' "
                           "ORDER BY rowid DESC LIMIT 1";
        for (const char* table : {"PRINTREC", "PRINTRECRPT", "PRINTRECBAK"}) {
            QCOMPARE(f.inst.scalar(QString(a1).arg("PQTY", table)).toInt(), 10);
            QCOMPARE(f.inst.scalar(QString(a1).arg("MTPCS", table)).toInt(), 9);
            QCOMPARE(f.inst.scalar(QString(a1).arg("HTPCS", table)).toInt(), 10);
        }
        QCOMPARE(f.inst.scalar(QString(a1).arg("SN", "PRINTREC")).toInt(), 3);
        QCOMPARE(f.inst.scalar("SELECT PQTY FROM PRINTREC WHERE HAWB = 'B1' AND COM_NAME = 'PACIFIC CARGO LTD'").toInt(), 3);
        QCOMPARE(f.queued(), QStringList());
        QCOMPARE(f.queued("frmHouse45ocxGrid", "2"), QStringList{"A1 ORIENT FREIGHT 77 2"});
        QCOMPARE(f.queued("frmHouse45Grid", "1"), QStringList{"A1 ORIENT FREIGHT 77 2"});
        QCOMPARE(f.w->findChild<QTableView*>("gridHAWB")->model()->rowCount(), 0);
        QVERIFY(f.w->findChild<QPushButton*>("cmdExit")->isEnabled());

        // The next run of the same houses continues where this one ended.
        f.queueHouse("ORIENT FREIGHT", "A1", "10", "HKG", "1");
        f.queueHouse("PACIFIC CARGO LTD", "B1", "5", "HKG", "2");
        const qsizetype next = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(codesOf(next, 3), (QStringList{"A1HKG10", "B1HKG3", "B1HKG4"}));
    }

    // A house whose check fails in the run: its message, nothing recorded for it,
    // the houses after it printed, and it alone stays queued, named once at the end.
    void refusedRowStaysQueued()
    {
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.queueHouse("ORIENT FREIGHT", "C1", "4", "HKG", "2");
        f.queueHouse("ORIENT FREIGHT", "C2", "4", "HKG", "1");
        f.queueHouse("ORIENT FREIGHT", "C3", "4", "HKG", "1");
        // C2's destination has left DEST since it was queued.
        f.inst.exec("UPDATE tmp_househawb SET HDEST = 'XXX' WHERE HAWB = 'C2'");
        f.prompt.expect("The destinaton XXX is not existing in DATABASE !");
        f.prompt.expect("These houses were not printed and stay queued: C2");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(codesOf(before, 3), (QStringList{"C1HKG1", "C1HKG2", "C3HKG1"}));
        QCOMPARE(f.rows("PRINTREC"), 2);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC WHERE HAWB = 'C2'").toInt(), 0);
        QCOMPARE(f.queued(), QStringList{"C2 ORIENT FREIGHT 1 1"});
    }

    // A house whose history the database refuses: its labels went out, nothing of
    // its print is recorded, it stays queued, and the houses after it wait for the
    // next run (their pieces would follow an unrecorded print).
    void historyRefusedStopsTheRun()
    {
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.queueHouse("ORIENT FREIGHT", "H1", "4", "HKG", "1");
        f.queueHouse("ORIENT FREIGHT", "H2", "4", "HKG", "2");
        f.queueHouse("ORIENT FREIGHT", "H3", "4", "HKG", "1");
        f.inst.exec("CREATE TRIGGER refuseH2 BEFORE INSERT ON PRINTRECRPT WHEN NEW.HAWB = 'H2' "
                    "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
        // The history is taken before the first label: H2 is refused before any of
        // its labels goes out.
        f.prompt.expect("the disk is full\n\nThe print history cannot be written, so nothing was printed.");
        f.prompt.expect("These houses were not printed and stay queued: H2, H3");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(codesOf(before, 1), (QStringList{"H1HKG1"}));
        QTest::qWait(300);
        QCOMPARE(catcher.jobs().size(), before + 1);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC WHERE HAWB = 'H2'").toInt(), 0);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTRECBAK WHERE HAWB = 'H2'").toInt(), 0);
        QCOMPARE(f.queued(), (QStringList{"H2 ORIENT FREIGHT 1 2", "H3 ORIENT FREIGHT 1 1"}));
    }

    // No queue: "No HAWB to print!", nothing printed, RETURN still there.
    void emptyQueue()
    {
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.prompt.expect("No HAWB to print!");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        QTest::qWait(200);
        QCOMPARE(catcher.jobs().size(), before);
        QVERIFY(f.w->findChild<QPushButton*>("cmdExit")->isEnabled());
    }

    // "Reprint" with a house printed and queued again: the dialog's bound is the
    // house's counter (not the queued start), the range is drawn with two rows that
    // carry the counter, the queue stays, and its next run continues from it.
    void reprintKeepsCounter()
    {
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.queueHouse("ORIENT FREIGHT", "R1", "9", "HKG", "4");
        qsizetype before = catcher.jobs().size();
        f.print();
        QCOMPARE(codesOf(before, 4).size(), 4);
        f.queueHouse("ORIENT FREIGHT", "R1", "9", "HKG", "2");
        // The house in the fields again, behind its queued row.
        f.type("Txthawbno", "R1");
        f.key("Txthawbno", Qt::Key_Tab);
        f.box("txtHtpcs")->setText("9");
        f.type("txtHdest", "HKG");
        f.key("txtHdest", Qt::Key_Tab);
        f.type("txtDepa", "TPE");
        f.key("txtDepa", Qt::Key_Tab);
        f.box("txtPQty")->setText("1");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("7"));
        f.option("OptReprint")->click();
        int maxNum = 0;
        bool locked = false;
        f.reprint = [&](frmReprint45ocx* d) {
            maxNum = d->intMaxNum;
            // The window is locked for the run, and the idle time-out waits for it.
            locked = !f.w->findChild<QPushButton*>("cmdExit")->isEnabled() &&
                     !f.w->findChild<QPushButton*>("cmdAdd")->isEnabled() && RunInProgress();
            d->txtReprintfrom->setText("2");
            d->TxtreprintQTY->setText("2");
            d->cmdOK1->click();
        };
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(maxNum, 5);
        QVERIFY(locked);
        QVERIFY(f.w->findChild<QPushButton*>("cmdExit")->isEnabled());
        QCOMPARE(codesOf(before, 2), (QStringList{"R1HKG2", "R1HKG3"}));
        for (const char* table : {"PRINTREC", "PRINTRECRPT"}) {
            QCOMPARE(f.newest(table, "PQTY").toInt(), 5);
            QCOMPARE(f.newest(table, "reprint_qty").toInt(), 2);
            QCOMPARE(f.newest(table, "Printed").toInt(), 0);
        }
        QCOMPARE(f.rows("PRINTRECBAK"), 1);
        QCOMPARE(f.queued(), QStringList{"R1 ORIENT FREIGHT 5 2"});

        // A cancelled dialog draws and records nothing.
        f.reprint = [](frmReprint45ocx* d) { d->cmdCancel->click(); };
        const int rows = f.rows("PRINTREC");
        f.print();
        QCOMPARE(f.rows("PRINTREC"), rows);

        f.option("OptPrint")->click();
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(codesOf(before, 2), (QStringList{"R1HKG5", "R1HKG6"}));
    }

    // Save's refusals, each with its message; nothing queued.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("depa");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no departure") << "S1" << "5" << "" << "1" << "HOUSE DESTINATION and DEPARTURE not allow null!";
        QTest::newRow("no house waybill") << "" << "5" << "TPE" << "1" << "H.A.W.B.# should not be empty!";
        QTest::newRow("beyond the total") << "S1" << "5" << "TPE" << "6"
                                          << "The House Total PCS must greater than the total print quantity.";
        QTest::newRow("no quantity") << "S1" << "5" << "TPE" << "0" << "Print QTY should not less than 1!";
    }
    void saveRefusals()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, total);
        QFETCH(QString, depa);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.type("Txthawbno", hawb);
        f.key("Txthawbno", Qt::Key_Tab);
        f.box("txtHtpcs")->setText(total);
        f.type("txtHdest", "HKG");
        f.key("txtHdest", Qt::Key_Tab);
        f.box("txtDepa")->setText(depa);
        f.box("txtPQty")->setText(qty);
        f.prompt.expect(message);
        f.click("cmdAdd");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.rows("tmp_househawb"), 0);
    }

    // A picked row is changed with the checks of a new row and deleted by its own
    // ID; another staff member's row of the window stays as it was.
    void pickChangeAndDelete()
    {
        BatchFixture f;
        f.inst.exec("INSERT INTO tmp_househawb (COM_NAME, HAWB, HTPCS, HDEST, DEPART, PQTY, STAFF_ID, USER, StartFrom, "
                    "PrintHTPCS, FORMNAME) VALUES ('ORIENT FREIGHT', 'E1', 10, 'HKG', 'TPE', 2, '2', 'Other', 1, 1, "
                    "'frmHouse45ocxGrid')");
        QVERIFY(f.openBatch());
        f.queueHouse("ORIENT FREIGHT", "E1", "4", "HKG", "2");
        f.queueHouse("ORIENT FREIGHT", "E2", "4", "HKG", "1");
        auto* grid = f.w->findChild<QTableView*>("gridHAWB");
        QCOMPARE(grid->model()->rowCount(), 2);
        auto pick = [&](int row) {
            const QRect r = grid->visualRect(grid->model()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        };
        pick(0);
        QCOMPARE(f.box("Txthawbno")->text(), QString("E1"));
        QCOMPARE(f.box("txtPQty")->text(), QString("2"));
        // Four pieces from 1 hold no fifth label.
        f.box("txtPQty")->setText("5");
        f.prompt.expect("The House Total PCS must greater than the total print quantity.");
        f.click("cmdAdd");
        QVERIFY(f.prompt.done());
        f.prompt.clear();
        f.box("txtPQty")->setText("3");
        f.click("cmdAdd");
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.queued(), (QStringList{"E1 ORIENT FREIGHT 1 3", "E2 ORIENT FREIGHT 1 1"}));
        // After the Save the row is no longer edited: a new Save queues a new row.
        f.queueHouse("ORIENT FREIGHT", "E3", "4", "HKG", "1");
        QCOMPARE(f.queued().size(), 3);

        pick(1);
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        f.click("cmdDelete");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.queued(), (QStringList{"E1 ORIENT FREIGHT 1 3", "E3 ORIENT FREIGHT 1 1"}));
        QCOMPARE(f.queued("frmHouse45ocxGrid", "2"), QStringList{"E1 ORIENT FREIGHT 1 2"});
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }

    // In a long numbered queue typing a house and saving it, and deleting a row,
    // read the rows of the houses they change and a page for the grid.
    void saveAndDeleteReadAPageOfALongQueue()
    {
        BatchFixture f;
        QueueManyHouses(f.inst, "frmHouse45ocxGrid", 3000, "ORIENT FREIGHT", "E", "TPE");
        QVERIFY(f.openBatch());
        {
            const QueryPlans plans(*MainConnection, {"tmp_househawb"});
            f.queueHouse("ORIENT FREIGHT", "E7", "9", "HKG", "3");
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
        }
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.queued().last(), QString("E7 ORIENT FREIGHT 3 3"));
        auto* grid = f.w->findChild<QTableView*>("gridHAWB");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        {
            const QueryPlans plans(*MainConnection, {"tmp_househawb"});
            f.click("cmdDelete");
            QVERIFY2(plans.rowsRead() <= 300, qPrintable(QString::number(plans.rowsRead())));
        }
        QVERIFY(f.prompt.done());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tmp_househawb").toInt(), 3000);
    }

    // The leave checks of the two codes: a blank box passes at once, an unknown
    // code is refused with the batch window's own words and keeps the focus.
    void codeLeaveChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank destination") << "txtHdest" << "" << "";
        QTest::newRow("blank departure") << "txtDepa" << "" << "";
        QTest::newRow("unknown destination") << "txtHdest" << "QQQ" << "The destination QQQ is not existing in DATABASE !";
        QTest::newRow("unknown departure") << "txtDepa" << "QQQ" << "The depature QQQ is not existing in DATABASE !";
    }
    void codeLeaveChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, code);
        QFETCH(QString, message);
        BatchFixture f;
        QVERIFY(f.openBatch());
        if (!message.isEmpty()) f.prompt.expect(message);
        f.type(qPrintable(box), code);
        f.key(qPrintable(box), Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(f.focused(), box);
    }

    // The extra box hidden by the family's switch: a new row stores no extra pieces.
    // Reopened, the window keeps the forwarder and "Print" of its remembered values,
    // empties the other boxes and shows the queue still there, renumbered.
    void hiddenExtraAndReopening()
    {
        BatchFixture f;
        f.setSwitch("frmHouse45", "txthExtra", false);
        QVERIFY(f.openBatch());
        QVERIFY(f.box("Txthextra")->isHidden());
        f.queueHouse("ORIENT FREIGHT", "K1", "6", "HKG", "2");
        QVERIFY(f.inst.scalar("SELECT HEXTRA FROM tmp_househawb WHERE HAWB = 'K1'").isNull());
        f.type("Txthawbno", "K2");
        f.box("txtPQty")->setText("3");
        f.close();
        QVERIFY(f.openBatch());
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtPQty")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3"));
        QCOMPARE(f.w->findChild<QTableView*>("gridHAWB")->model()->rowCount(), 1);
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }

    // An apostrophe in the house waybill is refused when the box is left.
    void apostropheRefusedOnLeave()
    {
        BatchFixture f;
        QVERIFY(f.openBatch());
        f.prompt.expect("Single quotes not allowed here!Please clear it first.");
        f.type("Txthawbno", "O'1");
        f.key("Txthawbno", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }
};

QTEST_MAIN(tst_house45batch)
#include "tst_house45batch.moc"
