// The batch run of the 4"x5" house window as a user starts it: houses queued
// through the window, PRINT clicked, what reaches the printer stand-in (checked
// by the TEC checker), each house's history rows, the queue afterwards; rows that
// are refused stay queued; the reprint of a piece range through frmReprint45.
#include "HouseGridFixture.h"
#include "TecStream.h"
#include "core/Connections.h"
#include "core/frmReprint45.h"

#include <QRadioButton>

namespace {

void counter(HouseGridFixture& f, const QString& hawb, const QString& comName, int next)
{
    f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                "VALUES (' ', ?, 'HKG', 'Admin', ?, ?, 0, '2026-12-14 10:00:00')",
                {hawb, comName, next});
}

// The first barcode of each label of a stream, and its label count.
QStringList barcodes(const tec::Stream& s)
{
    QStringList out;
    for (const tec::Label& l : s.labels)
        out << l.field(tec::Field::Barcode, 1)->value(1) + "x" + QString::number(l.quantity);
    return out;
}

}  // namespace

class tst_batch45 : public QObject {
    Q_OBJECT
private slots:
    // One house queued twice and another under two forwarders: every row is
    // numbered from its own counter by the full key, prints and records its three
    // history rows, and leaves the queue; another staff member's and another
    // window's rows stay. The next run goes on where this one ended.
    void runNumbersEachHouseByItsFullKey()
    {
        HouseGridFixture f("frmHouse45Grid");
        PrinterStandIn printer;
        if (!f.onSerial(printer)) QSKIP("no pseudo-terminal pair");
        counter(f, "KVR-A", "ORIENT FREIGHT", 5);
        // Counters of the same house under another user and of another house-only key.
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) VALUES "
                    "(' ', 'KVR-A', 'HKG', 'Mary', 'ORIENT FREIGHT', 70, 0, '2026-12-14 11:00:00'), "
                    "(' ', 'KVR-A', 'SIN', 'Admin', 'ORIENT FREIGHT', 40, 0, '2026-12-14 11:00:00')");
        f.inst.exec("INSERT INTO tmp_househawb (HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, FORMNAME) "
                    "VALUES ('KVR-M', 'HKG', 'FRA', 5, 2, '2', 'Mary', 1, 'frmHouse45Grid'), "
                    "('KVR-N', 'HKG', 'FRA', 5, 2, '1', 'Admin', NULL, 'frmHouse43Grid')");
        QVERIFY(f.openFromPicker());
        QCOMPARE(f.w->windowTitle(), QString("Print House Only 4\"x5\" Label"));
        f.queue("ORIENT FREIGHT", "A", "3");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("5"));
        f.queue("ORIENT FREIGHT", "A", "2");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        f.queue("ORIENT FREIGHT", "B", "4");
        f.queue("BLUE SKY LOGISTICS", "B", "2");
        QCOMPARE(f.queued(), QString("KVR-A:5:3 KVR-A:8:2 KVR-B:1:4 KVR-B:1:2"));
        QCOMPARE(f.grid()->model()->rowCount(), 4);

        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 0);
        QCOMPARE(f.road.notices, QStringList(4, "DATA SEND TO COM1"));
        // Two seconds before each house.
        QVERIFY(f.clock.now() >= QDateTime(QDate(2026, 12, 15), QTime(9, 0, 8)));
        QVERIFY2(printer.waitForLabels(4), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        // The serial filled to the digits of the house total, counted on by the printer.
        QCOMPARE(barcodes(s), (QStringList{"KVR-AHKG05x3", "KVR-AHKG08x2", "KVR-BHKG01x4", "KVR-BHKG01x2"}));
        QCOMPARE(s.labels[0].field(tec::Field::Barcode, 1)->value(3), QString("KVR-AHKG07"));
        QCOMPARE(s.labels[0].field(tec::Field::Text, 4)->value(2), QString("KVR-A HKG 06"));

        // Each row: the next piece, the last piece printed, the labels, their measure.
        QCOMPARE(f.history("PRINTREC", "USER = 'Admin' AND rowid > 3", "HAWB, COM_NAME, PQTY, MTPCS, SN, Label, Printed"),
                 QString("KVR-A,ORIENT FREIGHT,8,7,3,15,0 KVR-A,ORIENT FREIGHT,10,9,2,10,0 "
                         "KVR-B,ORIENT FREIGHT,5,4,4,20,0 KVR-B,BLUE SKY LOGISTICS,3,2,2,10,0"));
        QCOMPARE(f.history("PRINTRECBAK", "1", "HAWB, MTPCS, SN"), QString("KVR-A,7,7 KVR-A,9,9 KVR-B,4,4 KVR-B,2,2"));
        QCOMPARE(f.history("PRINTRECRPT", "1", "HAWB, PQTY, SN"), QString("KVR-A,8,3 KVR-A,10,2 KVR-B,5,4 KVR-B,3,2"));

        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.queued("frmHouse45Grid", "2"), QString("KVR-M:1:2"));
        QCOMPARE(f.queued("frmHouse43Grid"), QString("KVR-N:-:2"));
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());
        QVERIFY(f.get<QPushButton>("cmdAdd")->isEnabled());

        // The next run goes on from where this one ended.
        f.queue("ORIENT FREIGHT", "A", "1");
        QCOMPARE(f.queued(), QString("KVR-A:10:1"));
        f.click("cmdPrint");
        QVERIFY2(printer.waitForLabels(5), printer.printed().constData());
        QCOMPARE(barcodes(tec::parse(printer.printed())).last(), QString("KVR-AHKG10x1"));
        QCOMPARE(f.history("PRINTREC", "HAWB = 'KVR-A' AND USER = 'Admin' AND HDEST = 'HKG'", "PQTY").split(' ').last(),
                 QString("11"));
    }

    // Rows the row print refuses (a destination DEST lacks, a total above 9999):
    // their message, nothing recorded, the run goes on, and they stay queued, named
    // in one closing message. An empty queue prints nothing.
    void refusedRowsStayQueued()
    {
        HouseGridFixture f("frmHouse45Grid");
        QVERIFY(f.openFromPicker());
        f.prompt.expect("No HAWB to print!");
        f.click("cmdPrint");
        QVERIFY(f.prompt.done());
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());

        f.queue("ORIENT FREIGHT", "A", "2");
        f.inst.exec("INSERT INTO tmp_househawb (COM_NAME, HAWB, HDEST, DEPART, HTPCS, HEXTRA, PQTY, STAFF_ID, USER, "
                    "StartFrom, PrintHTPCS, FORMNAME) VALUES "
                    "('ORIENT FREIGHT', 'KVR-Z', 'ZZZ', 'FRA', 5, 0, 2, '1', 'Admin', 1, 0, 'frmHouse45Grid'), "
                    "('ORIENT FREIGHT', 'KVR-BIG', 'HKG', 'FRA', 9000, 1000, 2, '1', 'Admin', 1, 0, 'frmHouse45Grid')");
        f.prompt.clear();
        f.prompt.expect("Total pcs must not more than <9999>")
            .expect("The destinaton ZZZ is not existing in DATABASE !")
            .expect("These houses were not printed and stay queued: KVR-BIG, KVR-Z");
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.history("PRINTREC", "1", "HAWB, PQTY"), QString("KVR-A,3"));
        QCOMPARE(f.history("PRINTRECRPT", "HAWB <> 'KVR-A'", "HAWB"), QString());
        QCOMPARE(f.queued(), QString("KVR-Z:1:2 KVR-BIG:1:2"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        const QByteArray spool = f.road.spool();
        TEC_VERIFY_STREAM(spool);
        QVERIFY(spool.contains("KVR-AHKG01"));
    }

    // The reprint of the house in the fields: its range is bounded by the pieces
    // recorded, not by Start From (which counts queued rows); it prints, records a
    // reprint and leaves the counter, the fields and the queue as they were.
    void reprintLeavesTheCounter()
    {
        HouseGridFixture f("frmHouse45Grid");
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A", "3");
        f.click("cmdPrint");
        QVERIFY(f.prompt.done());
        // Queued again: Start From now counts the queued pieces.
        f.queue("ORIENT FREIGHT", "A", "4");
        f.box("Txthawbno2")->setFocus();
        f.box("txtPQty")->setFocus();
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        f.check("chkHTOTALP")->setChecked(true);
        f.get<QRadioButton>("OptReprint")->setChecked(true);

        QStringList answered;
        f.dialog = [&](QDialog* d) {
            auto* r = qobject_cast<frmReprint45*>(d);
            QVERIFY(r);
            answered << QString::number(r->intMaxNum);
            r->txtReprintfrom->setText(answered.size() == 1 ? "4" : "2");
            r->TxtreprintQTY->setText("2");
            r->cmdOK1->click();
            if (answered.size() == 1) r->cmdCancel->click();
        };
        // Pieces 1-3 are printed: a range from 4 is refused by the dialog.
        f.prompt.expect("The labels are not printed!");
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.history("PRINTREC", "Printed = 1", "COUNT(*)"), QString("0"));

        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(answered, (QStringList{"4", "4"}));
        const QByteArray spool = f.road.spool();
        TEC_VERIFY_STREAM(spool);
        const tec::Stream s = tec::parse(spool);
        QCOMPARE(barcodes(s), QStringList{"KVR-AHKG02x2"});
        // The serial and the house total as the ticked box prints them.
        QCOMPARE(s.labels[0].field(tec::Field::Text, 10)->value(2), QString("03"));
        QCOMPARE(f.history("PRINTREC", "Printed = 1", "HAWB, PQTY, MTPCS, SN, Label, reprint_qty, HTPCS"),
                 QString("KVR-A,4,3,2,10,2,10"));
        // The report row as the 4"x5" house window's reprint writes it.
        QCOMPARE(f.history("PRINTRECRPT", "reprint_qty = 2", "PQTY, MTPCS, SN"), QString("4,0,2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        QCOMPARE(f.w45()->printedpcs, 4);
        QCOMPARE(f.queued(), QString("KVR-A:4:4"));
        QCOMPARE(house::NextHousePiece(*MainConnection, {"KVR-A", "HKG", "Admin", "ORIENT FREIGHT"}), 4);
    }

    // PRINT's own refusals before either road: the fields' total over 9999, and for
    // the reprint a blank house waybill or a blank destination or departure.
    void printRefusals_data()
    {
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("depa");
        QTest::addColumn<QString>("message");
        QTest::newRow("total 9999 passes") << false << "A" << "999" << "FRA" << "No HAWB to print!";
        QTest::newRow("total over 9999") << false << "A" << "1000" << "FRA" << "Total pcs must not more than <9999>";
        QTest::newRow("reprint over 9999") << true << "A" << "1000" << "FRA" << "Total pcs must not more than <9999>";
        QTest::newRow("reprint no house") << true << "" << "" << "FRA" << "Invalid H.A.W.B!";
        QTest::newRow("reprint no departure") << true << "A" << "" << " " << "Invalid HOUSE DESTINATION or DEPARTURE!";
    }
    void printRefusals()
    {
        QFETCH(bool, reprint);
        QFETCH(QString, typed);
        QFETCH(QString, extra);
        QFETCH(QString, depa);
        QFETCH(QString, message);
        HouseGridFixture f("frmHouse45Grid");
        f.inst.exec("UPDATE tbl_Setting SET HAWBPrefix = ''");
        QVERIFY(f.openFromPicker());
        f.box("Txthawbno2")->setText(typed);
        f.box("Txthawbno")->setText(typed);
        f.box("txtHtpcs")->setText("9000");
        f.box("Txthextra")->setText(extra);
        f.box("txtHdest")->setText("HKG");
        f.box("txtDepa")->setText(depa);
        f.get<QRadioButton>(reprint ? "OptReprint" : "OptPrint")->setChecked(true);
        f.prompt.expect(message);
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
    }
};

QTEST_MAIN(tst_batch45)
#include "tst_batch45.moc"
