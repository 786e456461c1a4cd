// Printing from the 4"x1.65" master-with-house window with the forwarder's logo as
// a user does it: the entry typed into its boxes, PRINT clicked, the stream that
// reaches the printer (checked by the TEC stand-in) with a stored logo arriving
// byte for byte or the forwarder's name, a reprint at each resolution, a forwarder
// missing from the company database, and a sheet run. The whole stream and its
// history rows, and two houses of one master, are checked with the other
// master-with-house windows (labels_masterhousewindows).
#include "MasterHouse165Fixture.h"
#include "SheetColumns.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Connections.h"
#include "core/FrmReprint.h"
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

    // Three rows, each printed through the logo label's job in turn.
    void sheetRunOfThreeRows()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QList<QVariantList> rows{
            sheetcolumns::MasterHouse165,
            {qint64(16012345675), "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, "FRA", "", 4, ""},
            {"16012345675", "BLUE SKY LOGISTICS", "HKG", 20, 0, 1, "H-2", "HKG", 2, 0, "FRA", "", 2, ""},
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 0, "H-3", "HKG", 3, 0, "FRA", "", 3, ""},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        TlFullFixture f;
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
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
