// The batch run of the master-with-house window as a user starts it: houses queued,
// PRINT clicked, what reaches the printer stand-in (checked by the TEC checker), the
// history rows of each house, the queue afterwards; a house refused by the batch
// check, a printer declined as not ready in the middle of a run, and a reprint.
#include "GridFixture.h"

#include "PrinterStandIn.h"
#include "TecStream.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"

#include <QRadioButton>

namespace {

QString history(GridFixture& f, const QString& table, const QString& hawb, const QString& columns)
{
    db::Recordset rs = f.inst.openMain()->query(
        "SELECT " + columns + " FROM " + table + " WHERE MAWB = '16012345675' AND HAWB = ?", {hawb});
    if (rs.eof()) return "none";
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << (rs.value(i).isNull() ? "null" : rs.value(i).toString());
    return out.join(',');
}

int rows(GridFixture& f, const QString& table, const QString& hawb)
{
    return f.inst.scalar("SELECT COUNT(*) FROM " + table + " WHERE HAWB = ?", {hawb}).toInt();
}

bool onSerial(GridFixture& f, PrinterStandIn& printer, bool checkCom = false)
{
    QString why;
    if (!printer.startSerial(&why)) return false;
    f.road.device("COM1", printer.programDevice());
    f.road.setTec("COM1", "300DPI", checkCom);
    return true;
}

}  // namespace

class tst_batch : public QObject {
    Q_OBJECT
private slots:
    // Three queued houses of a master printed before with pieces up to 10: one run
    // prints them with pieces 11-13, 14-15 and 16-19, records each, and empties the
    // logged-in staff member's queue; another staff member's queue stays.
    void threeHousesInOneRun()
    {
        GridFixture f;
        PrinterStandIn printer;
        if (!onSerial(f, printer)) QSKIP("no pseudo-terminal pair");
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, PRINTONLY_QTY) VALUES ('16012345675', 'KVR-OLD', 10, 10, 10)");
        f.inst.exec("INSERT INTO tmp_hawb (MAWB, HAWB, HDEST, DEPART, HTPCS, PQTY, STAFF_ID, USER, StartFrom, PrintHTPCS) "
                    "VALUES ('16012345675', 'KVR-MARY', 'HKG', 'FRA', 5, 7, '2', 'Mary', 11, 0)");
        QVERIFY(f.openFromPicker());
        f.master();
        f.queue("A1", "3");
        f.queue("B2", "2");
        f.queue("C3", "4");
        QCOMPARE(f.queued(), QString("KVR-A1:11:3 KVR-B2:14:2 KVR-C3:16:4"));
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices, (QStringList{"DATA SEND TO COM1", "DATA SEND TO COM1", "DATA SEND TO COM1"}));
        // Two seconds before each house.
        QVERIFY(f.clock.now() >= QDateTime(QDate(2026, 12, 15), QTime(9, 0, 6)));

        QVERIFY2(printer.waitForLabels(3), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 3);
        const QStringList first{"1601234567500011", "1601234567500014", "1601234567500016"};
        const QList<int> qty{3, 2, 4};
        const QStringList house{"KVR-A1", "KVR-B2", "KVR-C3"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.labels[i].field(tec::Field::Barcode, 1)->value(1), first[i]);
            QCOMPARE(s.labels[i].quantity, qty[i]);
            QVERIFY(s.labels[i].find(house[i]));
        }
        QCOMPARE(history(f, "PRINTREC", "KVR-A1", "SN, MTPCS, Label, PRINTONLY_QTY, Printed, USER"), QString("3,13,15,3,0,Admin"));
        QCOMPARE(history(f, "PRINTREC", "KVR-B2", "SN, MTPCS"), QString("2,15"));
        QCOMPARE(history(f, "PRINTREC", "KVR-C3", "SN, MTPCS"), QString("4,19"));
        QCOMPARE(history(f, "PRINTRECBAK", "KVR-C3", "SN, MTPCS, Label"), QString("4,4,20"));
        for (const QString& h : house) QCOMPARE(rows(f, "PRINTRECRPT", h), 1);
        QCOMPARE(history(f, "PRINTRECRPT", "KVR-B2", "SN, reprint_qty, USER"), QString("2,0,Admin"));

        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.queued("2"), QString("KVR-MARY:11:7"));
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("20"));
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        QVERIFY(f.get<QPushButton>("cmdAdd")->isEnabled());
    }

    // An empty queue prints nothing; a house refused by the batch check is opened
    // for editing with nothing sent, and once saved the whole queue prints.
    void refusedHouseOpensForEditing()
    {
        GridFixture f;
        const QString lpt = f.onLpt1();
        f.open();
        f.master();
        f.box("txtHdest")->setText("HKG");
        f.prompt.expect("No HAWB to print!");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        f.prompt.clear();

        f.queue("A1", "2", "2");
        f.queue("B2", "1", "6");
        QTest::mouseClick(f.get<QPushButton>("cmdCancel"), Qt::LeftButton);
        // The master's total lowered after the houses were saved.
        f.box("txtTotalPCS")->setText("3");
        f.prompt.expect("Master's Destination and House's Destination are different,continue?", ui::Answer::Yes)
            .expect("The House Total PCS must less than the Master Total PCS.")
            .expect("Modify this HAWB problem first please.");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 3);
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-B2"));
        QVERIFY(f.w->queue().editing());

        f.box("txtHtpcs")->setText("4");
        f.save();
        QCOMPARE(f.inst.scalar("SELECT group_concat(HTPCS) FROM tmp_hawb ORDER BY StartFrom").toString(), QString("2,4"));
        f.prompt.clear();
        f.clickPrint();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.road.notices.size(), 2);
        QCOMPARE(f.queued(), QString());
        QCOMPARE(history(f, "PRINTREC", "KVR-B2", "SN, MTPCS"), QString("1,3"));
    }

    // The printer answers for the first house and then no more, and the user stops
    // waiting: the first house is recorded and leaves the queue, the others record
    // nothing, stay queued and are named once at the end.
    void printerNotReadyAfterTheFirstHouse()
    {
        GridFixture f;
        PrinterStandIn printer;
        if (!onSerial(f, printer, true)) QSKIP("no pseudo-terminal pair");
        f.open();
        f.master();
        f.queue("A1", "3");
        f.queue("B2", "2");
        f.queue("C3", "1");
        f.onNotice = [&] { printer.setMode(PrinterStandIn::Mode::Silent); };
        f.prompt.expect("The Printer Not Ready,Are You Retry? ", ui::Answer::No)
            .expect("The Printer Not Ready,Are You Retry? ", ui::Answer::No)
            .expect("These houses were not printed and stay queued: KVR-B2, KVR-C3");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.road.notices.size(), 1);
        QVERIFY2(printer.waitForLabels(1), printer.printed().constData());
        QCOMPARE(history(f, "PRINTREC", "KVR-A1", "SN, MTPCS"), QString("3,3"));
        for (const char* h : {"KVR-B2", "KVR-C3"})
            for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) QCOMPARE(rows(f, t, h), 0);
        // What stays queued continues after the pieces printed.
        QCOMPARE(f.queued(), QString("KVR-B2:4:2 KVR-C3:6:1"));
        QCOMPARE(f.grid()->model()->rowCount(), 2);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("7"));
    }

    // A printed house reprinted by range: the range may not reach the pieces that
    // Start From plans for a house still queued; the reprint goes out once and is
    // recorded without moving the master's counter; the queue stays.
    void reprintOfAPrintedHouse()
    {
        GridFixture f;
        f.open();
        f.master();
        f.queue("A1", "3");
        f.prompt.setLenient(true);
        f.clickPrint();
        f.prompt.setLenient(false);
        f.prompt.clear();
        QCOMPARE(history(f, "PRINTREC", "KVR-A1", "MTPCS"), QString("3"));
        f.queue("B2", "2");
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));

        f.box("Txthawbno2")->setText("A1");
        // A forwarder name of 18 characters: this window's reprint places it at size 15.
        f.inst.openCompany()->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('ORIENT FREIGHT LTD')");
        f.box("txtCom_name")->setText("ORIENT FREIGHT LTD");
        f.get<QRadioButton>("OptReprint")->click();
        int shown = 0;
        f.dialog = [&](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            QVERIFY(r);
            ++shown;
            QCOMPARE(r->txtRecount->text(), QString("1"));
            r->txtReprintfrom->setText("3");
            r->TxtreprintQTY->setText("2");
            r->cmdOK1->click();
            r->txtReprintfrom->setText("2");
            r->txtRpCopyQty->setText("3");
            r->cmdOK1->click();
        };
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes)
            .expect("The printto NO must be less than 4");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(shown, 1);
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);  // COPY QTY does nothing here
        QCOMPARE(s.labels.first().quantity, 2);
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), QString("1601234567500002"));
        QVERIFY(s.labels.first().find("ORIENT FREIGHT LTD"));
        QCOMPARE(s.labels.first().field(tec::Field::Text, 1)->hSize, 15);
        QCOMPARE(history(f, "PRINTREC", "KVR-A1", "SN, Label, Printed, reprint_qty, MTPCS, PRINTONLY_QTY"),
                 QString("5,25,1,2,3,3"));
        QCOMPARE(history(f, "PRINTRECBAK", "KVR-A1", "SN, MTPCS, reprint_qty"), QString("5,5,2"));
        QCOMPARE(history(f, "PRINTRECRPT", "KVR-A1", "SN, reprint_qty"), QString("5,2"));
        QCOMPARE(f.box("txtPQty")->text(), QString("2"));
        QCOMPARE(f.w->acceptedReprint().copies, 1);
        QVERIFY(!windows::find("FrmReprint"));
        QCOMPARE(f.queued(), QString("KVR-B2:4:2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
    }
};

QTEST_MAIN(tst_batch)
#include "tst_batch.moc"
