// frmMaster's PRINT on a disk that fails at one call, as the clerk meets it: the
// fault injector (tests/support/fault_injector.c) preloaded into this test fails
// the last write of the spool file, or the last journal sync of the print's
// history, and the box the clerk reads, the spool file, the history and the start
// the window shows next all agree; the next PRINT numbers on from there.
#include "FaultInjector.h"
#include "MasterFixture.h"
#include "db/DeliveredDatabase.h"

#include <QApplication>
#include <QtTest>

#include <cerrno>

namespace {
enum Mark { Db = 0, Journal, SpoolFile };
}

class TestDiskFaults : public QObject {
    Q_OBJECT
private slots:
    void lastCallOfAPrintFails_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("spoolHolds");
        QTest::addColumn<int>("recordedTo");
        // The write that carries the issue command: the file is emptied of the job.
        QTest::newRow("spool file's last write")
            << int(SpoolFile) << int(FaultInjector::Write)
            << "Cannot write %1: Input/output error\nThe print was stopped and the file holds nothing of it, so nothing "
               "was printed."
            << false << 2;
        // The sync after the journal was cut at the history's commit: it stands.
        QTest::newRow("history's last journal sync")
            << int(Journal) << int(FaultInjector::Sync)
            << "The print history of this job was recorded, but the disk reported an error as it was written:\ndisk "
               "I/O error\n\nShould the disk lose it (a power cut before it kept it), these labels are recorded as "
               "printed when the program starts next on this computer:\nWaybill 16012345675: pieces 3 to 4 (2 labels, "
               "frmMaster, printed by Admin)"
            << true << 4;
    }
    void lastCallOfAPrintFails()
    {
        QFETCH(int, mark);
        QFETCH(int, kind);
        QFETCH(QString, box);
        QFETCH(bool, spoolHolds);
        QFETCH(int, recordedTo);
        MasterFixture f;
        FaultInjector faults;
        faults.watch(Db, QByteArray("/") + delivered::MainFile);
        faults.watch(Journal, QByteArray("/") + delivered::MainFile + "-journal");
        faults.watch(SpoolFile, "/temp.tmp");
        f.open("frmMaster");
        // A clean print of pieces 1 and 2 counts the calls a print makes.
        faults.reset();
        f.printedOnce("2");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const long calls = faults.calls(mark, FaultInjector::Kind(kind));
        QVERIFY(calls > 0);
        QCOMPARE(f.c("txtStartFrom")->text(), "3");

        faults.arm(1u << mark, FaultInjector::kind(FaultInjector::Kind(kind)), calls, false, EIO);
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.prompt.expect(box.replace("%1", f.road.installation.programFolder() + "temp.tmp"));
        f.print();
        faults.disarm();
        QCOMPARE(faults.fired(), 1);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.stream().labels.size(), spoolHolds ? 1 : 0);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), recordedTo);
        QCOMPARE(f.c("txtStartFrom")->text(), QString::number(recordedTo + 1));

        // The next PRINT goes on from the last piece recorded.
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.stream().labels.size(), 1);
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1),
                 QStringLiteral("16012345675%1").arg(recordedTo + 1, 5, 10, QChar('0')));
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), recordedTo + 2);
    }
};

FAULT_INJECTOR_TEST_MAIN(TestDiskFaults, FAULT_INJECTOR)

#include "tst_diskfaults.moc"
