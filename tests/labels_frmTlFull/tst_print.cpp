// Printing from the 4"x1.65" master-with-house window with the forwarder's logo as
// a user does it: the entry typed into its boxes, PRINT clicked, the stream that
// reaches the printer (checked by the TEC stand-in) with a stored logo arriving
// byte for byte or the forwarder's name, the three history rows, two houses of one
// master, a reprint at each resolution, a forwarder missing from the company
// database, and a sheet run.
#include "MasterHouse165Fixture.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Connections.h"
#include "core/FrmReprint.h"
#include "core/frmImportDlg.h"
#include "labels/language/frmTlFull/frmTlFull.h"

#include <QTemporaryDir>

void register_labels_frmTlFull();

namespace {

struct TlFullFixture : MasterHouse165Fixture<frmTlFull> {
    TlFullFixture() : MasterHouse165Fixture("frmTlFull", register_labels_frmTlFull) {}
};

// Every logo column of the demo forwarder holds a box of its own.
void storeLogos()
{
    CompanyConnection->execute("UPDATE COMNAME SET HLogo300 = ?, Hlogo = ?, logo300 = ?, Logo = ? "
                               "WHERE COM_NAME = 'ORIENT FREIGHT'",
                               {logoBytes("{XR;0700,0020,0990,0080,A|}"), logoBytes("{XR;0710,0020,0980,0080,A|}"),
                                logoBytes("{XR;0720,0020,0970,0080,A|}"), logoBytes("{XR;0730,0020,0960,0080,A|}")});
}

}  // namespace

class tst_print : public QObject {
    Q_OBJECT
private slots:
    // The first piece in the barcode and on the readable line, the master sum as the
    // total; 5 per label in PRINTREC and PRINTRECRPT, 2 in PRINTRECBAK.
    void printStreamAndHistory_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("300") << "300DPI" << QByteArray(
            "{D0449,1016,0419|}{C|} {AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}{PC001;0040,0075,1,1,K,00,B|}"
            "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,6|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
            "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
            "{XB01;0060,0160,9,3,02,0,0065,+0000000001,000,0,00|}{RB01;1601234567500001|}{PC005;0060,0265,1,1,H,00,B,+0000000001|}"
            "{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,6|}{PC006;0040,0345,1,1,K,00,B|}"
            "{RC006;KVR-a1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}{XS;I,0005,0000C3200|}");
        QTest::newRow("200") << "200dpi" << QByteArray(
            "{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,4|}{PC001;0040,0075,1,1,H,00,B|}"
            "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,4|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
            "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
            "{XB01;0060,0160,9,3,02,0,0065,+0000000001,000,0,00|}{RB01;1601234567500001|}{PC005;0060,0265,1,1,H,00,B,+0000000001|}"
            "{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,4|}{PC006;0040,0345,1,1,H,00,B|}"
            "{RC006;KVR-a1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}{XS;I,0005,0000C3200|}");
    }
    void printStreamAndHistory()
    {
        QFETCH(QString, printer);
        QFETCH(QByteArray, stream);
        TlFullFixture f;
        const QString lpt = f.onLpt1(printer);
        f.open();
        f.fillJob("a1");  // the logo window keeps the typed case
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const QByteArray sent = f.road.fileBytes(lpt);
        QCOMPARE(sent, stream);
        TEC_VERIFY_STREAM(sent);
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Lpt1"});
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        QCOMPARE(f.row("PRINTREC", "KVR-a1", "SN, Printed, Label, MTPCS, PRINTONLY_QTY, SCRMTPCS, SCRMEXTRA"),
                 QString("5,0,25,5,5,20,2"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-a1", "SN, Label, MTPCS"), QString("5,10,5"));
        QCOMPARE(f.row("PRINTRECRPT", "KVR-a1", "SN, Label, reprint_qty"), QString("5,25,0"));
    }

    // The print sends the forwarder's house logo of the resolution, the reprint its
    // master-with-house logo, each as stored, in place of the name.
    void storedLogoByteForByte_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QByteArray>("printLogo");
        QTest::addColumn<QByteArray>("reprintLogo");
        QTest::newRow("300") << "300DPI" << QByteArray("{XR;0700,0020,0990,0080,A|}") << QByteArray("{XR;0720,0020,0970,0080,A|}");
        QTest::newRow("200") << "200DPI" << QByteArray("{XR;0710,0020,0980,0080,A|}") << QByteArray("{XR;0730,0020,0960,0080,A|}");
    }
    void storedLogoByteForByte()
    {
        QFETCH(QString, printer);
        QFETCH(QByteArray, printLogo);
        QFETCH(QByteArray, reprintLogo);
        TlFullFixture f;
        f.road.setTec("Temp.tmp", printer);
        storeLogos();
        f.open();
        f.fillJob();
        f.clickPrint();
        QByteArray sent = f.road.spool();
        TEC_VERIFY_STREAM(sent);
        QVERIFY(sent.contains("|}" + printLogo + "{"));
        QCOMPARE(sent.count("{XR;07"), 1);
        QVERIFY(!sent.contains("ORIENT"));

        f.dialog = [](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            r->txtReprintfrom->setText("2");
            r->TxtreprintQTY->setText("3");
            r->cmdOK1->click();
        };
        f.w->RunReprint();
        sent = f.road.spool();
        TEC_VERIFY_STREAM(sent);
        QVERIFY(sent.contains("|}" + reprintLogo + "{"));
        QCOMPARE(sent.count("{XR;07"), 1);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.first().quantity, 3);
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), QString("1601234567500002"));
        QVERIFY(sent.contains(printer == "300DPI" ? "{RC004;22|}" : "{RC004;20+2|}"));
        // 5 per label in both tables, no report row of the reprint.
        QCOMPARE(f.row("PRINTREC", "KVR-A1", "SN, Label, Printed, reprint_qty"), QString("8,40,1,3"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-A1", "SN, Label, MTPCS, reprint_qty"), QString("8,25,8,3"));
        QCOMPARE(f.row("PRINTRECRPT", "KVR-A1", "SN, reprint_qty"), QString("5,0"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
    }

    // A forwarder the company database lacks: the 300-dpi label goes without it; the
    // 200-dpi one is refused before anything is sent, with nothing recorded.
    void forwarderMissing()
    {
        TlFullFixture f;
        f.road.setTec("Temp.tmp", "200DPI");
        f.open();
        f.fillJob();
        f.box("txtCom_name")->setText("NOBODY LTD");
        f.prompt.expect("COMPANY NAME NOT FOUND IN DATABASE");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.historyRows(), 0);

        f.road.setTec("Temp.tmp", "300DPI");
        f.clickPrint();
        const QByteArray sent = f.road.spool();
        TEC_VERIFY_STREAM(sent);
        QVERIFY(!sent.contains("NOBODY"));
        QCOMPARE(f.historyRows(), 3);
    }

    void twoHousesOfOneMaster()
    {
        TlFullFixture f;
        f.open();
        f.fillJob();
        f.clickPrint();
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.box("Txthawbno2")->setText("B2");
        f.box("txtPQty")->setText("3");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), QString("1601234567500006"));
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(3), QString("1601234567500008"));
        QCOMPARE(f.row("PRINTREC", "KVR-B2", "SN, MTPCS"), QString("3,8"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-B2", "SN, MTPCS, Label"), QString("3,3,6"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("9"));
    }

    // Three rows, each printed through the logo label's job in turn.
    void sheetRunOfThreeRows()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QVariantList header{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PRINT_TOTAL",
                                  "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "HOUSE_TOTAL_PCS2", "DEPARTURE",
                                  "GROSS_WEIGHT", "PRINT_QTY", "REMARK"};
        const QList<QVariantList> rows{
            header,
            {qint64(16012345675), "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, "FRA", "", 4, ""},
            {"16012345675", "BLUE SKY LOGISTICS", "HKG", 20, 0, 1, "H-2", "HKG", 2, 0, "FRA", "", 2, ""},
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 0, "H-3", "HKG", 3, 0, "FRA", "", 3, ""},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        TlFullFixture f;
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.dialog = [&](QDialog* d) {
            qobject_cast<frmImportDlg*>(d)->Imp_Filename = book;
            d->setResult(QDialog::Accepted);
        };
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        QCOMPARE(f.row("PRINTREC", "H-1", "SN, MTPCS"), QString("4,4"));
        QCOMPARE(f.row("PRINTREC", "H-2", "SN, MTPCS, COM_NAME"), QString("2,6,BLUE SKY LOGISTICS"));
        QCOMPARE(f.row("PRINTREC", "H-3", "SN, MTPCS, SCRMEXTRA"), QString("3,9,null"));
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), QString("1601234567500007"));
        QVERIFY(!f.road.spool().contains("{RC004;"));  // the third row's total is not printed
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
