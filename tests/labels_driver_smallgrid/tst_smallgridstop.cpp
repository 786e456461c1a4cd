// frmHouse42ocxGrid as a user drives it, on a private cupsd whose 4"x2" printer
// takes two jobs at a time and holds them: the spooler refuses the third label of
// the first queued house. The run ends there: that house stays queued with only
// its label not taken, its two labels are recorded, the next house is not tried,
// and one message at the end names both houses still queued.
#include "../labels_driver_house/DriverHouseFixture.h"
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"

#include <QTest>

void register_labels_frmHouseSmallocxGrid();

class tst_smallgridstop : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher holder{JobCatcher::Mode::Hold};

private slots:
    void initTestCase()
    {
        cups.addConfig("MaxJobsPerPrinter 2");
        startCatcherQueues(cups, {&holder}, {{"Label_4x2", &holder}}, "Label_4x2", false);
    }

    void spoolerStoppedPartWayEndsTheRun()
    {
        DriverHouseFixture f;
        register_labels_frmHouseSmallocxGrid();
        CurrentStaffId = "1";
        f.inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
        for (const auto& [hawb, qty] : {std::pair{"A100", 3}, std::pair{"B200", 1}})
            f.inst.exec("INSERT INTO tmp_househawb (FORMNAME, STAFF_ID, USER, COM_NAME, HAWB, HTPCS, HDEST, DEPART, "
                        "PQTY, PrintHTPCS) VALUES ('frmHouse42ocxGrid', '1', 'Admin', 'ORIENT FREIGHT', ?, 5, 'HKG', "
                        "'TPE', ?, 1)",
                        {hawb, qty});
        QVERIFY(f.open("frmHouse42ocxGrid", "cmdHouse42"));
        f.prompt.setLenient(true);
        QTest::mouseClick(f.w->findChild<QPushButton*>("cmdPrintNew"), Qt::LeftButton);
        const QStringList texts = f.prompt.texts();
        QVERIFY2(!texts.isEmpty() && texts.last() == "These houses were not printed and stay queued: A100, B200",
                 qPrintable(texts.join('|')));
        // The spooler's refusal is told once, for the first house: the second is not tried.
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.first(), QString("print error,please check!"));
        QCOMPARE(holder.connections() <= 2, true);
        QCOMPARE(f.inst.scalar("SELECT group_concat(HAWB || ':' || SN, ' ') FROM PRINTREC").toString(), QString("A100:2"));
        QCOMPARE(f.rows("PRINTRECBAK"), 1);
        QCOMPARE(f.inst.scalar("SELECT group_concat(HAWB || ':' || PQTY, ' ') FROM (SELECT * FROM tmp_househawb ORDER BY ID)")
                     .toString(),
                 QString("A100:1 B200:1"));
        QCOMPARE(f.rows("PRINTJOURNAL"), 0);
    }
};

QTEST_MAIN(tst_smallgridstop)
#include "tst_smallgridstop.moc"
