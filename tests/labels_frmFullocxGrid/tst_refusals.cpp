// frmFullocxGrid's runs that end early, through a private cupsd whose one tagged
// queue takes two jobs and then refuses (its device is never read): no tagged
// printer (said once, nothing recorded, every house still queued and named), and a
// label of the second house refused (the first house recorded and gone from the
// queue, the labels of the second that were taken recorded, it and the third still
// queued and named, the queue renumbered after the pieces printed).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverGridFixture.h"
#include "JobCatcher.h"

#include <QTest>

class tst_refusals : public QObject, HoldingQueues {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startHoldingQueues();
    }

    // Only an untagged printer installed: "Printer not exist" once for the run,
    // nothing drawn or recorded, both houses still queued and named.
    void noTaggedPrinter()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "2");
        f.queue("B2", "1");
        f.prompt.expect("Printer not exist")
            .expect("These houses were not printed and stay queued: A1, B2");
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 2);
        QCOMPARE(f.prompt.shown()[0].title, QString("printer error"));
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.queued(), QString("A1:1:2 B2:3:1"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        QTest::qWait(300);
        QCOMPARE(office.connections(), 0);
    }

    // The question compares the master's destination with the queued houses' (the
    // house fields are empty after Save): asked only for a house to another one, and
    // No ends the click with nothing drawn or recorded.
    void destinationQuestionComparesTheQueue()
    {
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "2");
        f.house("B2", "1");
        f.box("txtHdest")->setText("SIN");
        f.save();
        QCOMPARE(f.box("txtHdest")->text(), QString());
        f.prompt.expect("Master's Destination and House's Destination are different,continue?", ui::Answer::No);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.queued(), QString("A1:1:2 B2:3:1"));
        QTest::qWait(300);
        QCOMPARE(office.connections(), 0);
    }

    // The tagged queue takes the first house's label and the second house's first,
    // and refuses the second house's second label: one error, the run ends there.
    void labelOfTheSecondHouseRefused()
    {
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4X5", holder.port(), &error), qPrintable(error));
        DriverGridFixture f;
        QVERIFY(f.open());
        f.master();
        f.queue("A1", "1");
        f.queue("B2", "2");
        f.queue("C3", "1");
        f.prompt.expect("print error,please check!")
            .expect("Label 2 of 2 was not printed: ")
            .expect("These houses were not printed and stay queued: B2, C3");
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 3);
        QCOMPARE(f.prompt.shown()[1].title, QString("print error"));
        QCOMPARE(f.pair("A1", "SN, MTPCS"), QString("1,1"));
        QCOMPARE(f.pair("A1", "SN", "PRINTRECRPT"), QString("1"));
        // The label the spooler took is recorded; the house stays queued.
        QCOMPARE(f.pair("B2", "SN, MTPCS"), QString("1,2"));
        QCOMPARE(f.pair("B2", "SN, MTPCS", "PRINTRECBAK"), QString("1,1"));
        QCOMPARE(f.pair("B2", "SN", "PRINTRECRPT"), QString("1"));
        QCOMPARE(f.pair("C3", "SN"), QString("none"));
        QCOMPARE(f.rows("PRINTRECRPT", "C3"), 0);
        // B2 stays queued with only its label not yet taken, numbered on after it.
        QCOMPARE(f.queued(), QString("B2:3:1 C3:4:1"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("5"));
        QVERIFY(f.w->findChild<QPushButton*>("cmdPrintNew")->isEnabled());
        QVERIFY(f.w->findChild<QPushButton*>("cmdExit")->isEnabled());
    }
};

QTEST_MAIN(tst_refusals)
#include "tst_refusals.moc"
