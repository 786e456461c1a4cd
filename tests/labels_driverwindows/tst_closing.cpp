// What the printer-driver label windows do alike as they close, each opened through
// the main window as the program opens it: a failed save of the remembered values
// is said under the window's own title and still gives the print menu and "Print
// Label" back.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverWindows.h"

#include <QTest>

class tst_closing : public QObject, HoldingQueues {
    Q_OBJECT

private slots:
    void initTestCase() { startHoldingQueues(); }

    void failedSaveStillGivesThePrintMenuBack_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("frmFullocx") << 0 << " Save Control'Values is failse ";
        QTest::newRow("frmMasterocx") << 1 << " Svae Control'Values is failse ";
    }
    void failedSaveStillGivesThePrintMenuBack()
    {
        QFETCH(int, window);
        QFETCH(QString, title);
        const DriverWindow& w = driverWindows()[window];
        addTaggedQueue();
        DriverWindowFixture f(w.name, w.steps, registerDriverWindows);
        QVERIFY(f.open());
        f.inst.exec("DROP TABLE tblFormEntry");
        f.prompt.expect("tblFormEntry");
        f.close();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().last().title, title);
        QVERIFY(windows::find("frmPrintmenu"));
        QVERIFY(frmMDImain::instance()->mnuprint->isEnabled());
    }
};

QTEST_MAIN(tst_closing)
#include "tst_closing.moc"
