// The batch run of frmFullocxGrid as a user drives it, through a private cupsd: the
// houses queued with "&Save" and drawn in one run, one PDF job per label on the
// queue whose name carries "4x5", master barcodes of consecutive pieces that
// continue the master's history, each house's PRINTREC, PRINTRECBAK and report rows,
// the queue emptied and another staff member's queue untouched; an empty queue; a
// house refused by the batch check, opened for editing with nothing drawn, then
// mended and printed; a master total remembered as blanks, which the batch check
// counts as text; and a reprint of a printed house, bounded by the master's
// printed pieces.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverGridFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QTest>
#include <QTimer>

class tst_batch : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    static QString masterCode(const QByteArray& job)
    {
        for (const QString& c : pdfprobe::barcodes(job))
            if (c.startsWith("16012345675")) return c;
        return {};
    }

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {{"Zebra_4x5", &catcher}});
    }

    // A master printed before up to piece 10, three houses queued with 2, 3 and 1
    // labels: one question about the printed waybill for the whole run, six jobs
    // with pieces 11 to 16 in queue order, each house's three rows, the queue empty
    // and the grid with it; another staff member's queue of the master stays.
    void threeHousesInOneRun()
    {
        DriverGridFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, PRINTONLY_QTY) VALUES ('16012345675', 'OLD', 10, 10, 10)");
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "VALUES ('16012345675', 'MARY1', 'HKG', 'FRA', 5, 4, '2', 'Mary', 11, 0)");
        QVERIFY(f.open());
        QCOMPARE(f.w->windowTitle(), QString("Print Master And House"));
        f.master(true);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));
        f.check("chkHTOTALP")->setChecked(true);
        f.queue("A1", "2");
        // Save empties the house fields, the house total's Print box keeps its state.
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtPQty")->text(), QString());
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.focused(), QString("Txthawbno"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("13"));
        f.queue("B2", "3", "4");
        f.queue("C3", "1");
        QCOMPARE(f.queued(), QString("A1:11:2 B2:13:3 C3:16:1"));
        QCOMPARE(f.grid()->model()->rowCount(), 3);
        QCOMPARE(f.grid()->model()->columnCount() - 3, 11);

        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        // What the window lets the user do while the houses are drawn (it handles
        // pending events once per house).
        QStringList usable;
        QTimer::singleShot(0, f.w, [&] {
            for (const char* b : {"cmdAdd", "cmdDelete", "cmdPrintNew", "cmdExit", "OptReprint", "Txthawbno", "gridHAWB"})
                if (f.w->findChild<QWidget*>(b)->isEnabled()) usable << b;
            usable << "checked";
        });
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 2);  // the first when the waybill was typed
        QCOMPARE(usable, QStringList{"checked"});

        const QList<QByteArray> jobs = catcher.jobsSince(before, 6);
        QCOMPARE(jobs.size(), 6);
        const QStringList houses{"A1HKG5", "A1HKG5", "B2HKG4", "B2HKG4", "B2HKG4", "C3HKG5"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(pdfprobe::pages(jobs[i]).size(), 1);
            QCOMPARE(masterCode(jobs[i]), QString("160123456750%1").arg(11 + i, 4, 10, QChar('0')));
            QVERIFY2(pdfprobe::barcodes(jobs[i]).contains(houses[i]), qPrintable(pdfprobe::barcodes(jobs[i]).join(' ')));
        }
        // Each pair's counter holds the last piece the queue gave it.
        QCOMPARE(f.pair("A1", "SN, MTPCS, Label, PRINTONLY_QTY, Printed, HTPCS, USER"), QString("2,12,10,2,0,5,Admin"));
        QCOMPARE(f.pair("B2", "SN, MTPCS"), QString("3,15"));
        QCOMPARE(f.pair("C3", "SN, MTPCS"), QString("1,16"));
        QCOMPARE(f.pair("A1", "SN, MTPCS, Label", "PRINTRECBAK"), QString("2,2,10"));
        QCOMPARE(f.pair("B2", "SN, MTPCS", "PRINTRECBAK"), QString("3,3"));
        QCOMPARE(f.pair("C3", "SN, MTPCS", "PRINTRECBAK"), QString("1,1"));
        // One report row per printed house, with its own labels.
        for (const char* h : {"A1", "B2", "C3"}) QCOMPARE(f.rows("PRINTRECRPT", h), 1);
        QCOMPARE(f.pair("A1", "SN, reprint_qty, HDEST, COM_NAME", "PRINTRECRPT"), QString("2,0,HKG,ORIENT FREIGHT"));
        QCOMPARE(f.pair("B2", "SN", "PRINTRECRPT"), QString("3"));
        QCOMPARE(f.pair("C3", "SN", "PRINTRECRPT"), QString("1"));

        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.queued("2"), QString("MARY1:11:4"));
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("17"));
        for (const char* b : {"cmdPrintNew", "cmdExit", "cmdAdd"})
            QVERIFY2(f.w->findChild<QPushButton*>(b)->isEnabled(), b);
    }

    // An empty queue draws nothing. With the master total not printed, the second
    // of three houses has a house total of 3 and 5 labels: the check stops there,
    // the house is in the fields for editing, nothing is drawn or recorded and the
    // queue keeps its rows; saved with 3 labels, the whole queue prints.
    void refusedHouseOpensForEditing()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master(false, false);
        f.box("txtHdest")->setText("HKG");
        f.prompt.expect("No HAWB to print!");
        qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        f.prompt.clear();

        f.queue("A1", "2");
        f.queue("B2", "5", "3");
        f.queue("C3", "1");
        f.prompt.expect("The Print Qty must less than House Total qty.")
            .expect("Modify this HAWB problem first please.");
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 2);
        QCOMPARE(f.box("Txthawbno")->text(), QString("B2"));
        QCOMPARE(f.box("txtHtpcs")->text(), QString("3"));
        QCOMPARE(f.box("txtPQty")->text(), QString("5"));
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.queued(), QString("A1:1:2 B2:3:5 C3:8:1"));
        QTest::qWait(300);
        QCOMPARE(catcher.jobs().size(), before);

        // The house opened for editing is saved back into its own row, which then
        // follows the others (its start is the one after the queue).
        f.box("txtPQty")->setText("3");
        f.save();
        QCOMPARE(f.queued(), QString("A1:1:2 C3:3:1 B2:4:3"));
        f.prompt.clear();
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const QList<QByteArray> jobs = catcher.jobsSince(before, 6);
        QCOMPARE(jobs.size(), 6);
        QCOMPARE(masterCode(jobs[5]), QString("1601234567500006"));
        QCOMPARE(f.pair("B2", "SN, MTPCS"), QString("3,6"));
        QCOMPARE(f.pair("C3", "SN, MTPCS"), QString("1,3"));
        QCOMPARE(f.queued(), QString());
    }

    // A master total remembered as blanks (a stored value: the digit box takes no
    // blank typed) is text all the same: the batch check compares the print quantity
    // with the master total (the blanks read as 0, the extra pieces 2) and refuses
    // the house, which opens for editing with nothing drawn or recorded. Remembered
    // empty, that comparison is not made and the house prints.
    void storedBlankTotalCountsAsText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("blanks") << "  " << true;
        QTest::newRow("empty") << "" << false;
    }
    void storedBlankTotalCountsAsText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        DriverGridFixture f;
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES ('frmFullocxGrid', 'txtTotalPCS', ?)",
                    {stored});
        QVERIFY(f.open());
        f.typeMawb("160", "1234567", "5");
        f.box("txtDEST")->setText("HKG");
        f.box("txtExtra")->setText("2");
        f.check("chkTotalP")->setChecked(false);
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        QCOMPARE(f.box("txtTotalPCS")->text(), stored);
        f.queue("A1", "3");
        if (refused)
            f.prompt.expect("The Print Qty must less than the Master Total PCS.")
                .expect("Modify this HAWB problem first please.");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        if (refused) {
            QCOMPARE(f.prompt.shown().size(), 2);
            QVERIFY(f.editing());
            QCOMPARE(f.box("Txthawbno")->text(), QString("A1"));
            QCOMPARE(f.historyRows(), 0);
            QCOMPARE(f.queued(), QString("A1:1:3"));
            QTest::qWait(300);
            QCOMPARE(catcher.jobs().size(), before);
        } else {
            QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
            QCOMPARE(catcher.jobsSince(before, 3).size(), 3);
            QCOMPARE(f.pair("A1", "SN, MTPCS"), QString("3,3"));
            QCOMPARE(f.queued(), QString());
        }
    }

    // A house the run itself refuses (queued twice, its second row would pass the
    // house total once the first has printed): nothing drawn or recorded for it, it
    // stays queued and is named, the houses around it print.
    void houseRefusedInTheRunStaysQueued()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "3");
        f.queue("B2", "1");
        f.queue("A1", "3");
        QCOMPARE(f.queued(), QString("A1:1:3 B2:4:1 A1:5:3"));
        f.prompt.expect("The Print qty Should not be more than the Master and House total PCS.")
            .expect("These houses were not printed and stay queued: A1");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const QList<QByteArray> jobs = catcher.jobsSince(before, 4);
        QCOMPARE(jobs.size(), 4);
        QCOMPARE(masterCode(jobs[3]), QString("1601234567500004"));
        QTest::qWait(300);
        QCOMPARE(catcher.jobs().size(), before + 4);
        QCOMPARE(f.pair("A1", "SN, MTPCS, PRINTONLY_QTY"), QString("3,3,3"));
        QCOMPARE(f.pair("A1", "SN", "PRINTRECRPT"), QString("3"));
        QCOMPARE(f.pair("B2", "SN, MTPCS"), QString("1,4"));
        // The house left queued starts after the pieces printed.
        QCOMPARE(f.queued(), QString("A1:5:3"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
    }

    // A house printed in a batch, reprinted: the range may reach only the pieces
    // printed for the master (5), not Start From, which counts a house still queued;
    // the accepted range is drawn and counted again on the pair's row, MTPCS and
    // the queue unchanged.
    void reprintOfAPrintedHouse()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "5", "10");
        qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(catcher.jobsSince(before, 5).size(), 5);
        f.queue("B2", "4");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("10"));

        f.option("OptReprint")->click();
        f.house("A1", "1", "10");
        int maxNum = 0;
        QString strQty;
        f.reprint = [&](FrmReprintocx* d) {
            maxNum = d->intMaxNum;
            strQty = d->strQTY;
            d->txtReprintfrom->setText("5");
            d->TxtreprintQTY->setText("2");
            d->cmdOK1->click();
            d->txtReprintfrom->setText("4");
            d->cmdOK1->click();
        };
        f.prompt.clear();
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes)
            .expect("The printto NO must be less than 6");
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, 1);
        QCOMPARE(maxNum, 6);
        QCOMPARE(strQty, QString("5"));  // house total 10 less the 5 printed
        const QList<QByteArray> jobs = catcher.jobsSince(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(masterCode(jobs[0]), QString("1601234567500004"));
        QCOMPARE(masterCode(jobs[1]), QString("1601234567500005"));
        QCOMPARE(f.pair("A1", "SN, Label, Printed, reprint_qty, MTPCS, PRINTONLY_QTY"), QString("7,35,1,2,5,5"));
        QCOMPARE(f.pair("A1", "SN, MTPCS", "PRINTRECBAK"), QString("5,5"));
        QCOMPARE(f.pair("A1", "SN, reprint_qty", "PRINTRECRPT"), QString("7,2"));
        QCOMPARE(f.queued(), QString("B2:6:4"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("10"));
        QVERIFY(f.w->findChild<QPushButton*>("cmdPrintNew")->isEnabled());

        // The reprinted labels do not use up the house's pieces: 5 of its 10 were
        // newly printed, so 5 more may print after the queued B2.
        f.option("OptPrint")->click();
        f.queue("A1", "5", "10");
        f.prompt.clear();
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const QList<QByteArray> more = catcher.jobsSince(before, 9);
        QCOMPARE(more.size(), 9);
        QCOMPARE(masterCode(more[8]), QString("1601234567500014"));
        QCOMPARE(f.pair("A1", "PRINTONLY_QTY, MTPCS"), QString("10,14"));
        QCOMPARE(f.queued(), QString());
    }
};

QTEST_MAIN(tst_batch)
#include "tst_batch.moc"
