// The batch run of the 4"x3" house window: a queue of three houses printed in one
// run through the printer stand-in, each recorded with its label length and no
// piece, the queue emptied; a row the row print refuses stays queued.
#include "HouseGridFixture.h"
#include "TecStream.h"

class tst_batch43 : public QObject {
    Q_OBJECT
private slots:
    void threeHousesInOneRun()
    {
        HouseGridFixture f("frmHouse43Grid");
        PrinterStandIn printer;
        if (!f.onSerial(printer)) QSKIP("no pseudo-terminal pair");
        QVERIFY(f.openFromPicker());
        QCOMPARE(f.w->windowTitle(), QString("Print House Only 4\"x3\" Label"));
        QVERIFY(!f.box("txtGross") && !f.box("txtStartFrom"));
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        // queue() leaves the extra pieces and the total box alone, so both are set before B2 and
        // reset after it; otherwise C3 would inherit them. B2's 6 labels equal its total of 5+1,
        // the most the row print is shown to accept.
        f.box("Txthextra")->setText("1");
        f.check("chkHTOTALP")->setChecked(true);
        f.queue("ORIENT FREIGHT", "B2", "6", "5");
        f.box("Txthextra")->clear();
        f.check("chkHTOTALP")->setChecked(false);
        f.queue("BLUE SKY LOGISTICS", "C3", "1", "12");
        QCOMPARE(f.queued(), QString("KVR-A1:-:2 KVR-B2:-:6 KVR-C3:-:1"));
        // The grid's gross weight and start columns stay empty.
        QCOMPARE(f.grid()->model()->headerData(8, Qt::Horizontal).toString(), QString("Gross weight"));
        QCOMPARE(f.grid()->model()->index(0, 8).data().toString(), QString());
        QCOMPARE(f.grid()->model()->index(0, 9).data().toString(), QString());

        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 0);
        QCOMPARE(f.road.notices, QStringList(3, "DATA SEND TO COM1"));
        // One second before each house.
        QVERIFY(f.clock.now() >= QDateTime(QDate(2026, 12, 15), QTime(9, 0, 3)));
        // The upper bound rules out a two-second pause, which would put three houses at 9:00:06.
        QVERIFY(f.clock.now() < QDateTime(QDate(2026, 12, 15), QTime(9, 0, 6)));
        // The bytes cross a pseudo-terminal, so the stream is read only once three labels have
        // arrived.
        QVERIFY2(printer.waitForLabels(3), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 3);
        // The house, its destination and the total with the shown extra, no sign place.
        QCOMPARE(s.labels[1].field(tec::Field::Barcode, 1)->value(1), QString("KVR-B2HKG6"));
        QCOMPARE(s.labels[1].field(tec::Field::Text, 4)->value(1), QString("KVR-B2  HKG    6"));
        QCOMPARE(s.labels[1].field(tec::Field::Text, 6)->value(1), QString("5+1"));
        QCOMPARE(s.labels[1].quantity, 6);
        QCOMPARE(s.labels[0].field(tec::Field::Barcode, 1)->value(1), QString("KVR-A1HKG5"));
        QVERIFY(!s.labels[0].field(tec::Field::Text, 6));
        // Label is the label count times the 3 inch length: 2 gives 6, 6 gives 18, 1 gives 3.
        // HTPCS holds the total 5+1=6 only for B2, whose total box was ticked, while SCRHTPCS and
        // SCRHEXTRA keep the typed figures for every house.
        QCOMPARE(f.history("PRINTREC", "1", "HAWB, PQTY, MTPCS, SN, Label, HTPCS, SCRHTPCS, SCRHEXTRA"),
                 QString("KVR-A1,0,2,2,6,null,5,0 KVR-B2,0,6,6,18,6,5,1 KVR-C3,0,1,1,3,null,12,0"));
        QCOMPARE(f.history("PRINTRECBAK", "1", "COUNT(*)"), QString("3"));
        QCOMPARE(f.history("PRINTRECRPT", "1", "COUNT(*)"), QString("3"));
        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());
    }

    void refusedRowStaysQueued()
    {
        HouseGridFixture f("frmHouse43Grid");
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        // Inserted straight into the table, past the window's Save, with 9 labels against 5
        // pieces. Staff and form name must match the window's own for the run to pick the row up.
        f.inst.exec("INSERT INTO tmp_househawb (COM_NAME, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, PrintHTPCS, "
                    "FORMNAME) VALUES ('ORIENT FREIGHT', 'KVR-B2', 'HKG', 'FRA', 5, 9, '1', 'Admin', 0, 'frmHouse43Grid')");
        f.prompt.expect("The print Qty 9 must less than house total pcs! ")
            .expect("These houses were not printed and stay queued: KVR-B2");
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.history("PRINTREC", "1", "HAWB"), QString("KVR-A1"));
        QCOMPARE(f.queued(), QString("KVR-B2:-:9"));
        const QByteArray spool = f.road.spool();
        TEC_VERIFY_STREAM(spool);
        QVERIFY(spool.contains("KVR-A1HKG5"));
    }
};

QTEST_MAIN(tst_batch43)
#include "tst_batch43.moc"
