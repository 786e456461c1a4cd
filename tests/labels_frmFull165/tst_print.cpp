// Printing from the 4"x1.65" master-with-house window with the master barcode as a
// user does it: the entry typed into its boxes, PRINT clicked, the labels that
// reach the printer (checked by the TEC stand-in), a forwarder's logo, a reprint of
// a range, a sheet row's total too large for the barcode, and sheet runs. The whole
// stream and its history rows, the entries PRINT refuses, two houses of one master,
// and a sheet's rows refused by their destination are checked with the other
// master-with-house windows (labels_masterhousewindows).
#include "Full165Fixture.h"

#include "SheetColumns.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Connections.h"
#include "core/FrmReprint.h"
#include "labels/common/engine/SheetRefusals.h"

#include <QTemporaryDir>

class tst_print : public QObject {
    Q_OBJECT
private slots:
    // A forwarder's stored logo replaces its name at both resolutions, byte for byte.
    void forwarderLogo_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::newRow("300") << "300DPI";
        QTest::newRow("200") << "200DPI";
    }
    void forwarderLogo()
    {
        QFETCH(QString, printer);
        Full165Fixture f;
        f.road.setTec("Temp.tmp", printer);
        CompanyConnection->execute("UPDATE COMNAME SET HLogo300 = ?, Hlogo = ?, logo300 = ? WHERE COM_NAME = 'ORIENT FREIGHT'",
                                   {logoBytes("{XR;0700,0020,0990,0080,A|}"), logoBytes("{XR;0009,0009,0008,0008,A|}"),
                                    logoBytes("{XR;0005,0005,0006,0006,A|}")});
        f.open();
        f.fillJob();
        f.clickPrint();
        const QByteArray sent = f.road.spool();
        QVERIFY(sent.contains("{LC;0010,0010,1006,0409,1,"));
        QVERIFY(sent.contains("|}{XR;0700,0020,0990,0080,A|}{"));
        for (const char* gone : {"0009,0009", "0005,0005", "ORIENT", "RC001"}) QVERIFY2(!sent.contains(gone), gone);
        TEC_VERIFY_STREAM(sent);
    }

    // A sheet row, which PRINT's checks do not see, with a master total the
    // barcode's four digits cannot hold: refused, never cut to its last digits.
    void barcodeTotalTooLarge()
    {
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.box("txtTotalPCS")->setText("9999");
        f.box("txtExtra")->setText("9");
        f.box("Txthawbno")->setText("KVR-A1");
        f.prompt.expect("The master total 10008 does not fit the four digits of the barcode. Nothing was printed.");
        f.w->RunPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.historyRows(), 0);
    }

    // A reprint of pieces 2 to 4: the barcode keeps the master total at 300 dpi and
    // takes the first piece at 200; 5 per label on the pair's PRINTREC and PRINTRECBAK
    // rows, no report row, and the next start piece stays.
    void reprintRange_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("lastBarcode");  // the third label's
        QTest::newRow("300") << "300DPI" << "1601234567500022" << "1601234567500022";
        QTest::newRow("200") << "200DPI" << "1601234567500002" << "1601234567500004";
    }
    void reprintRange()
    {
        QFETCH(QString, printer);
        QFETCH(QString, barcode);
        QFETCH(QString, lastBarcode);
        Full165Fixture f;
        f.road.setTec("Temp.tmp", printer);
        f.open();
        f.fillJob();
        f.clickPrint();
        f.dialog = [](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            QVERIFY(r);
            QCOMPARE(r->strQTY, QString("5"));  // the house total 10 less the 5 printed
            r->txtReprintfrom->setText("2");
            r->TxtreprintQTY->setText("3");
            r->cmdOK1->click();
        };
        f.w->RunReprint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const QByteArray sent = f.road.spool();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels.first().quantity, 3);
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), barcode);
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(3), lastBarcode);
        QCOMPARE(s.labels.first().field(tec::Field::Text, 5)->value(1), QString("160 1234 5675 0 0002"));
        QVERIFY(sent.contains("{RC004;20+2|}"));
        QCOMPARE(f.row("PRINTREC", "KVR-A1", "SN, Label, Printed, reprint_qty, MTPCS"), QString("8,40,1,3,5"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-A1", "SN, Label, MTPCS, reprint_qty"), QString("8,25,8,3"));
        QCOMPARE(f.row("PRINTRECRPT", "KVR-A1", "SN, reprint_qty"), QString("5,0"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
    }

    // A cancelled dialog and a pair never printed: nothing sent, nothing recorded,
    // the quantity box emptied.
    void reprintRefused()
    {
        Full165Fixture f;
        f.open();
        f.fillJob();
        f.dialog = [](QDialog* d) { qobject_cast<FrmReprint*>(d)->cmdOK1->click(); };
        f.prompt.expect("This has not been printed!");
        f.w->RunReprint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(f.box("txtPQty")->text().isEmpty());

        f.box("txtPQty")->setText("5");
        f.clickPrint();
        const QByteArray first = f.road.spool();
        f.dialog = [](QDialog* d) { qobject_cast<FrmReprint*>(d)->cmdCancel->click(); };
        f.w->RunReprint();
        QCOMPARE(f.road.spool(), first);
        QCOMPARE(f.row("PRINTREC", "KVR-A1", "SN, reprint_qty"), QString("5,null"));
        QVERIFY(f.box("txtPQty")->text().isEmpty());
    }

    // Three rows, the second with a wrong check digit: it is refused with its message
    // and the run goes on; the others print in turn.
    void sheetRunWithAWrongCheckDigit()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QVariantList header = sheetcolumns::MasterHouse165;
        const QList<QVariantList> rows{
            header,
            {qint64(16012345675), "ORIENT FREIGHT", "hkg", 20, 0, 1, "H-1", "HKG", 4, 0, "FRA", "", "4 pcs", ""},
            {"16012345674", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-2", "HKG", 4, 0, "FRA", "", 4, ""},
            {"16012345675", "BLUE SKY LOGISTICS", "HKG", 20, 0, QVariant(), "H-3", "HKG", 6, 0, "FRA", "", 6, ""},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));

        Full165Fixture f;
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
        f.prompt.expect("The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        QCOMPARE(f.row("PRINTREC", "H-1", "SN, MTPCS, HTPCS"), QString("4,4,4"));
        QCOMPARE(f.row("PRINTREC", "H-2", "SN"), QString("none"));
        QCOMPARE(f.row("PRINTREC", "H-3", "SN, MTPCS, COM_NAME"), QString("6,10,BLUE SKY LOGISTICS"));
        const tec::Stream s = tec::parse(f.road.spool());  // the last row's job
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.first().field(tec::Field::Text, 5)->value(1), QString("160 1234 5675 0 0005"));
    }

    // A run that stops at a row without a forwarder: that row's waybill is in its
    // boxes (its master-only notice said as each new text of the whole number names
    // it), with its airline and start piece; the other boxes hold the row printed
    // before it, its own house destination included, and the focus has moved on
    // past the waybill's last part.
    void sheetRunStoppedShowsTheRowsSoFar()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QVariantList header = sheetcolumns::MasterHouse165;
        const QList<QVariantList> rows{
            header,
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, "FRA", "", 4, ""},
            {"16012345686", "BLUE SKY LOGISTICS", "hkg", 20, 0, 1, "H-2", "sin", 4, 0, "FRA", "", 3, ""},
            {"16012345690", QVariant(), "HKG", 20, 0, 1, "H-3", "HKG", 4, 0, "FRA", "", 4, ""},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        Full165Fixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('16012345690', 12, 12)");
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
        // Set as the row's number, and again once the new last part has joined it
        // with its check digit.
        f.prompt.expect("This M.A.W.B# has been printed in Master only!");
        f.prompt.expect("This M.A.W.B# has been printed in Master only!");
        f.prompt.expect("The FORWARDERS_NAME of row 4 is empty.");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        const QList<QPair<const char*, const char*>> boxes{
            {"txtAWBNO", "16012345690"}, {"txtAWBNO1", "160"},       {"txtAWBNO2", "1234"},
            {"txtAWBNO4", "569"},        {"txtAWBNO3", "0"},         {"txtTitle", "CATHAY PACIFIC"},
            {"txtStartFrom", "13"},      {"txtCom_name", "BLUE SKY LOGISTICS"}, {"txtDEST", "HKG"},
            {"Txthawbno", "H-2"},        {"txtHdest", "SIN"},        {"txtPQty", "3"}};
        for (const auto& [name, text] : boxes) QCOMPARE(f.box(name)->text(), QString(text));
        QCOMPARE(f.focused(), QString("txtDEST"));
        QCOMPARE(f.inst.scalar("SELECT MDEST || ',' || HDEST FROM PRINTREC WHERE HAWB = 'H-2'").toString(),
                 QString("HKG,SIN"));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC WHERE HAWB LIKE 'H-%'").toInt(), 2);
    }

    // Sheets that print nothing: headers only, a row whose forwarder is empty, a
    // first row whose MAWB# is too short (the run ends there, the good row after it
    // unprinted), and a sheet of 13 columns.
    void sheetRefusals()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QVariantList header = sheetcolumns::MasterHouse165;
        const QVariantList good{"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, "FRA", "", 4, ""};
        QVariantList nameless = good;
        nameless[1] = QVariant();
        QVariantList shortMawb = good;
        shortMawb[0] = "1601234";
        const QString empty = dir.filePath("empty.xls");
        const QString noName = dir.filePath("nameless.xls");
        const QString shortBook = dir.filePath("short.xls");
        const QString narrow = dir.filePath("narrow.xls");
        QVERIFY(xlsfixture::write(empty, {xlsfixture::Sheet("masterhouse", {header})}));
        QVERIFY(xlsfixture::write(noName, {xlsfixture::Sheet("masterhouse", {header, nameless})}));
        QVERIFY(xlsfixture::write(shortBook, {xlsfixture::Sheet("masterhouse", {header, shortMawb, good})}));
        QVERIFY(xlsfixture::write(narrow, {xlsfixture::Sheet("masterhouse", {header.mid(0, 13), good.mid(0, 13)})}));
        const QList<QPair<QString, QString>> books{{empty, ""},
                                                   {noName, "FORWARDERS_NAME"},
                                                   {shortBook, "Invalid MAWB#1601234"},
                                                   {narrow, "Invalid file structure."}};
        for (const auto& [sheet, said] : books) {
            const QString book = sheet;  // named, for the dialog's lambda below
            Full165Fixture f;
            f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
            f.open();
            f.prompt.setLenient(true);  // the header-only sheet's message is the reader's own
            f.chooseSheet(book);
            f.clickPrint();
            QVERIFY2(f.prompt.shown().size() == 1, qPrintable(f.prompt.texts().join('|')));
            QVERIFY2(f.prompt.texts().last().contains(said), qPrintable(f.prompt.texts().join('|')));
            QVERIFY(f.road.spool().isEmpty());
            QCOMPARE(f.historyRows(), 0);
            QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        }
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
