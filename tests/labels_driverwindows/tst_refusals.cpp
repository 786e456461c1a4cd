// What the printer-driver label windows frmFullocx and frmMasterocx refuse and end
// alike, each opened through the main window as the program opens it, through a
// private cupsd whose one tagged queue takes two jobs and then refuses (its device
// is never read): no tagged printer (said, nothing recorded), a run whose label 3 of
// 4 is refused (labels 1-2 recorded, the next start after them), and a reprint
// dialog left without a range (nothing drawn or recorded).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverWindows.h"
#include "JobCatcher.h"

#include <QTest>

class tst_refusals : public QObject, HoldingQueues {
    Q_OBJECT

private slots:
    void initTestCase() { startHoldingQueues(); }

    // Only untagged printers installed: "Printer not exist", nothing recorded. Runs
    // before any test adds the tagged queue.
    void noTaggedPrinter_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("qty");
        QTest::newRow("frmFullocx") << 0 << "3";
        QTest::newRow("frmMasterocx") << 1 << "2";
    }
    void noTaggedPrinter()
    {
        QFETCH(int, window);
        QFETCH(QString, qty);
        const DriverWindow& w = driverWindows()[window];
        DriverWindowFixture f(w.name, w.steps, registerDriverWindows);
        QVERIFY(f.open());
        w.fill(f, qty);
        f.prompt.expect("Printer not exist");
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().last().title, QString("printer error"));
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QTest::qWait(300);
        QCOMPARE(office.connections(), 0);
    }

    // The queue takes labels 1 and 2 and refuses label 3: one error, the two labels
    // recorded on the window's rows (the pair's three, the master's own and its
    // report), the next start right after them.
    void label3Of4Refused_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("frmFullocx") << 0;
        QTest::newRow("frmMasterocx") << 1;
    }
    void label3Of4Refused()
    {
        QFETCH(int, window);
        const DriverWindow& w = driverWindows()[window];
        addTaggedQueue();
        DriverWindowFixture f(w.name, w.steps, registerDriverWindows);
        QVERIFY(f.open());
        w.fill(f, "4");
        f.prompt.expect("print error,please check!").expect("Label 3 of 4 was not printed: ");
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().last().title, QString("print error"));
        QCOMPARE(recorded(f, w, "PRINTREC", "MTPCS").toInt(), 2);
        QCOMPARE(recorded(f, w, "PRINTREC", "SN").toInt(), 2);
        QCOMPARE(recorded(f, w, "PRINTREC", "Label").toInt(), 10);
        QCOMPARE(recorded(f, w, "PRINTREC", "PRINTONLY_QTY").toInt(), 2);
        if (!w.hawb.isNull()) QCOMPARE(recorded(f, w, "PRINTRECBAK", "SN").toInt(), 2);
        QCOMPARE(recorded(f, w, "PRINTRECRPT", "SN").toInt(), 2);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("3"));
        QVERIFY(f.w->findChild<QPushButton*>("cmdPrintNew")->isEnabled());
        releaseHeldJobs();
    }

    // A reprint dialog left without a confirmed range (cancelled, closed when idle,
    // the counter reset, a waybill never printed), or on frmFullocx a reprint the
    // house check refuses before the dialog: nothing drawn or recorded.
    void reprintNotConfirmed_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("way");
        for (int window : {0, 1}) {
            const QByteArray name = driverWindows()[window].name;
            QTest::newRow(name + " cancel") << window << "cancel";
            QTest::newRow(name + " idle close") << window << "idle";
            QTest::newRow(name + " reset counter") << window << "reset";
            QTest::newRow(name + " never printed") << window << "never";
        }
        QTest::newRow("frmFullocx house check") << 0 << "house";
    }
    void reprintNotConfirmed()
    {
        QFETCH(int, window);
        QFETCH(QString, way);
        const DriverWindow& w = driverWindows()[window];
        addTaggedQueue();
        DriverWindowFixture f(w.name, w.steps, registerDriverWindows);
        if (way != "never")
            f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label, PRINTONLY_QTY) "
                        "VALUES ('16012345675', ?, 5, 5, 25, 5)", {w.hawb});
        f.inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 1");
        QVERIFY(f.open());
        // The typed waybill says it has been printed.
        if (way != "never") f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        w.fill(f, "4");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        f.option("OptReprint")->click();
        if (way == "house") f.box("txtHdest")->setText("HKG");
        if (way == "house") f.box("txtDepa")->setText("ZZZ");
        f.reprint = [&](FrmReprintocx* d) {
            if (way == "cancel") {
                d->cmdCancel->click();
            } else if (way == "idle") {
                f.clock.advance(3 * 60 * 1000);
                d->TimerReprint_Timer();
            } else if (way == "reset") {
                d->txtRecount->setText("3");
                f.prompt.expect("Are you sure ?", ui::Answer::Yes);
                d->CmdOK2->click();
            } else {
                f.prompt.expect("This has not been printed!");
                d->cmdOK1->click();
            }
        };
        if (way != "never") f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        if (way == "house") f.prompt.expect("The destinaton ZZZ is not existing in DATABASE !");
        const int rowsBefore = f.historyRows();
        const int connections = holder.connections();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, way == "house" ? 0 : 1);
        QTest::qWait(500);
        QCOMPARE(holder.connections(), connections);
        QCOMPARE(f.historyRows(), rowsBefore);
        QCOMPARE(f.box("txtPQty")->text(), QString("4"));
        if (way == "reset") {
            QCOMPARE(recorded(f, w, "PRINTREC", "MTPCS").toInt(), 2);
            QCOMPARE(f.box("txtStartFrom")->text(), QString("3"));
        } else if (way != "never") {
            QCOMPARE(recorded(f, w, "PRINTREC", "SN").toInt(), 5);
        }
        if (way == "house") QCOMPARE(f.focused(), QString("txtDepa"));
        f.prompt.setLenient(true);  // the box a check left the focus in is left on closing
    }
};

QTEST_MAIN(tst_refusals)
#include "tst_refusals.moc"
