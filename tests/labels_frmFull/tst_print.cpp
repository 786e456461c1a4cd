// Printing from the 4"x5" master-with-house window as a user does it: the entry
// typed into its boxes, PRINT clicked, the labels that reach the printer (checked
// by the TEC stand-in), the history rows, the next start piece, a reprint with
// copies, a cancelled port choice and a sheet import. The whole stream and its
// history rows, the entries PRINT refuses, and a sheet's rows refused by their
// destination are checked with the other master-with-house windows
// (labels_masterhousewindows).
#include "core/CoreTestSeams.h"
#include "FullFixture.h"
#include "platform/ui/UiTestSeams.h"

#include "PrinterStandIn.h"
#include "QueryPlans.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Connections.h"
#include "core/FrmReprint.h"
#include "core/PrintHistory.h"
#include "core/RunProgress.h"
#include "db/DeliveredDatabase.h"
#include "core/frmSelLpt.h"

#include "labels/common/engine/SheetRefusals.h"
#include "SheetColumns.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

QVariantList row(FullFixture& f, const QString& table, const QString& hawb, const QString& columns)
{
    db::Recordset rs = f.inst.openMain()->query(
        "SELECT " + columns + " FROM " + table + " WHERE MAWB = '16012345675' AND HAWB = ?", {hawb});
    QVariantList out;
    if (rs.eof()) return out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.value(i);
    return out;
}

QString texts(const QVariantList& l)
{
    QStringList t;
    for (const QVariant& v : l) t << (v.isNull() ? "null" : v.toString());
    return t.join(',');
}

// The window open on the spool road with sheets linked; the import chooser picks `book`.
void openForSheet(FullFixture& f, const QString& book)
{
    f.onLpt1();
    f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
    f.open();
    f.chooseSheet(book);
}

}  // namespace

class tst_print : public QObject {
    Q_OBJECT
private slots:
    void nextStartPieceAfterTwoHouses()
    {
        FullFixture f;
        f.open();
        f.fillJob();
        f.clickPrint();
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        // The second house of the master continues its pieces: 6 to 8.
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.box("Txthawbno2")->setText("B2");
        f.box("txtPQty")->setText("3");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), QString("1601234567500006"));
        QCOMPARE(s.labels.first().quantity, 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("9"));
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-B2", "SN, MTPCS, PRINTONLY_QTY")), QString("3,8,3"));
        QCOMPARE(texts(row(f, "PRINTRECBAK", "KVR-B2", "SN, MTPCS")), QString("3,3"));
        // The first house again: its counter moves to the last piece printed.
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.box("Txthawbno2")->setText("A1");
        f.box("txtPQty")->setText("2");
        f.clickPrint();
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-A1", "SN, MTPCS, PRINTONLY_QTY, Label")), QString("7,10,7,35"));
        QCOMPARE(texts(row(f, "PRINTRECBAK", "KVR-A1", "SN, MTPCS, Label")), QString("7,7,35"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));
        // A window opened afresh on the waybill starts after the highest piece.
        windows::unload("frmFull");
        f.open(true);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));
    }

    void cancelledPortChoiceRecordsNothing()
    {
        FullFixture f;
        const QString lpt = f.onLpt1();
        f.road.setAskPort(true);  // the picker is answered Cancel
        f.open();
        f.fillJob();
        f.clickPrint();
        QCOMPARE(f.road.pickerShown, 1);
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTRECBAK").toInt(), 0);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    // Another workstation holds the database's write lock past the busy wait: PRINT
    // refuses the job with one message before anything reaches the printer, and
    // records nothing; once the lock is gone the same PRINT prints and records.
    void lockedDatabaseRefusesBeforeSending()
    {
        FullFixture f;
        const QString lpt = f.onLpt1();
        MainConnection = db::Connection::open(f.inst.databaseFolder() + delivered::MainFile, TestInstallation::Key,
                                              db::Connection::Mode::OpenExisting, 200);
        f.open();
        f.fillJob();
        db::ConnectionPtr other = f.inst.openMain();
        other->begin();
        {
            ScriptedPrompter p;
            p.expect(PrintHistoryRefusedMessage("database is locked"));
            f.clickPrint();
            QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
            QCOMPARE(p.shown().size(), 1);
        }
        other->rollback();
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        f.clickPrint();
        QVERIFY(f.road.fileBytes(lpt).contains("{XS;I,0005"));
        QCOMPARE(f.historyRows(), 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
    }

    // A printed airline title whose airline row went away meanwhile: refused before
    // the output opens, nothing recorded.
    void airlineTitleWithoutItsRow()
    {
        FullFixture f;
        const QString lpt = f.onLpt1();
        f.open();
        f.fillJob();
        f.check("chkTitlep")->setChecked(true);
        f.inst.exec("DELETE FROM AIRLINE WHERE CODE = '160'");
        f.prompt.expect("THE AIRLINE CODE 160 IS NOT EXIST");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
    }

    void masterLimitCountsPrintedLabels()
    {
        FullFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES ('16012345675', 'KVR-A1', 8, 8)");
        f.open();
        f.fillJob("A1", "3");
        f.box("txtTotalPCS")->setText("10");
        f.box("txtExtra")->clear();
        f.box("txtHtpcs")->setText("10");
        f.box("Txthawbno")->setText("KVR-A1");
        f.prompt.expect("The Print qty Should not be more than the Master total PCS.");
        f.box("txtStartFrom")->setText("1");
        f.get<QPushButton>("cmdPrint")->click();
        QVERIFY(f.road.spool().isEmpty());
        f.prompt.clear();
        f.box("txtExtra")->setText("1");  // the limit is now 11
        f.box("txtStartFrom")->setText("9");
        f.get<QPushButton>("cmdPrint")->click();
        QVERIFY(f.prompt.shown().isEmpty());
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-A1", "SN, MTPCS")), QString("11,11"));
    }

    void reprintRangeWithTwoCopies()
    {
        FullFixture f;
        PrinterStandIn printer;
        QString why;
        if (!printer.startSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
        f.road.device("COM1", printer.programDevice());
        f.road.setTec("COM1");
        f.open();
        f.fillJob();
        f.clickPrint();
        // The first print's issue command must have reached the stand-in before it is
        // cleared, or its tail is counted with the reprint's copies.
        QVERIFY2(printer.waitForLabels(1), printer.printed().constData());
        printer.clear();

        f.get<QRadioButton>("OptReprint")->click();
        f.box("txtPQty")->setText("3");
        int shown = 0;
        f.dialog = [&](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            QVERIFY(r);
            ++shown;
            r->txtReprintfrom->setText("2");
            r->TxtreprintQTY->setText("3");
            r->txtRpCopyQty->setText("2");
            r->cmdOK1->click();
        };
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.clickPrint();
        QVERIFY(f.prompt.done());
        QCOMPARE(shown, 1);
        QCOMPARE(f.road.notices, (QStringList{"DATA SEND TO COM1", "DATA SEND TO COM1", "DATA SEND TO COM1"}));
        // The stand-in reads the port on its own thread: both copies' issue commands
        // may still be on their way when the job has returned.
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 2);
        for (const tec::Label& l : s.labels) {
            QCOMPARE(l.quantity, 3);
            QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), QString("1601234567500002"));
        }
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-A1", "SN, Label, Printed, reprint_qty, MTPCS, PRINTONLY_QTY")),
                 QString("11,55,1,6,5,5"));
        QCOMPARE(texts(row(f, "PRINTRECBAK", "KVR-A1", "SN, Label, MTPCS, reprint_qty")), QString("11,55,11,6"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
        QCOMPARE(f.w->acceptedReprint().copies, 1);
        QCOMPARE(f.w->acceptedReprint().from, 1);
        QCOMPARE(f.w->acceptedReprint().qty, 1);
        QVERIFY(!windows::find("FrmReprint"));
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    void reprintCancelledRecordsNothing()
    {
        FullFixture f;
        f.open();
        f.fillJob();
        f.clickPrint();
        const QByteArray first = f.road.spool();
        f.get<QRadioButton>("OptReprint")->click();
        f.dialog = [](QDialog* d) { qobject_cast<FrmReprint*>(d)->cmdCancel->click(); };
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.clickPrint();
        QCOMPARE(f.road.spool(), first);
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-A1", "SN, reprint_qty")), QString("5,null"));
        QCOMPARE(f.box("txtPQty")->text(), QString("5"));
    }

    void masterOnlyWaybillAsksFirst()
    {
        FullFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES ('16012345675', NULL, 3)");
        f.open();
        f.fillJob("A1", "2");
        f.prompt.expect("This M.A.W.B# has been printed in Master only!Continue?", ui::Answer::Yes);
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::No);
        f.clickPrint();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().at(1).title, QString("System Question!"));
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        f.prompt.expect("has been printed in Master only", ui::Answer::Yes);
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.clickPrint();
        QCOMPARE(texts(row(f, "PRINTREC", "KVR-A1", "SN, MTPCS")), QString("2,5"));  // after the master's piece 3
    }

    void sheetStructure_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<QString>("message");
        QTest::newRow("thirteen columns") << 13 << "16012345675" << "Invalid file structure.";
        QTest::newRow("seven characters") << 14 << "1601234" << "Invalid MAWB#1601234";
        QTest::newRow("no such sheet") << -1 << "" << "masterhouse";
    }
    void sheetStructure()
    {
        QFETCH(int, columns);
        QFETCH(QString, mawb);
        QFETCH(QString, message);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("bad.xls");
        QVariantList header = sheetcolumns::MasterHouse;
        QVariantList data{mawb, "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, 1, "FRA", "", 4};
        if (columns > 0) {
            header = header.mid(0, columns);
            data = data.mid(0, columns);
        }
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet(columns > 0 ? "masterhouse" : "houses", {header, data})}));
        FullFixture f;
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.box("txtCom_name")->setText("KEPT?");
        f.chooseSheet(book);
        f.prompt.expect(message);
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.box("txtCom_name")->text().isEmpty());  // the sheet road empties the forwarder first
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QVERIFY(f.road.spool().isEmpty());
    }

    // The delivered master-with-house sample through PRINT and the file chooser, on
    // the serial printer.
    void sampleWorkbookThroughTheWindow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("master-with-house.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("master-with-house", book, &error), qPrintable(error));
        PrinterStandIn printer;
        if (!printer.startSerial(&error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        FullFixture f;
        f.road.device("COM1", printer.programDevice());
        f.road.setTec("COM1");
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
        f.clickPrint();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        const tec::Stream s = tec::parse(printer.printed());
        QCOMPARE(s.labels.size(), 2);
        QCOMPARE(s.labels[0].quantity, 2);
        QCOMPARE(s.labels[1].quantity, 4);
        QCOMPARE(f.inst.scalar("SELECT group_concat(HAWB, ' ') FROM PRINTREC").toString(),
                 QString("KVR-100001 KVR-100002"));
        QCOMPARE(runprogress::StatusText(), QString("Run ended: 6 labels to COM1"));
    }

    void sheetImportWithABadRow()
    {
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QVariantList header = sheetcolumns::MasterHouse;
        const QList<QVariantList> rows{
            header,
            {qint64(16012345675), "ORIENT FREIGHT", "hkg", 20, 0, 1, "H-1", "HKG", 4, 0, "0", "FRA", "12.5", "4 pcs"},
            {"16012345674", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-2", "HKG", 4, 0, "0", "FRA", "", 4},
            // No waybill numbers: ten and twelve digits, a letter in the serial.
            {"1601234567", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-4", "HKG", 4, 0, "0", "FRA", "", 4},
            {"160123456751", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-5", "HKG", 4, 0, "0", "FRA", "", 4},
            {"1601234A562", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-6", "HKG", 4, 0, "0", "FRA", "", 4},
            {"16012345675", "BLUE SKY LOGISTICS", "SIN", 20, 0, "1", "H-3", "SIN", 6, 0, QVariant(), "HKG", "", 6},
        };
        QString error;
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));

        FullFixture f;
        const QString lpt = f.onLpt1();
        f.road.setAskPort(true);
        f.road.pickPort = RoadFixture::choose(1);
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.w->RememberedLptPort = "Lpt3";  // left from an earlier run: never reused
        f.chooseSheet(book);
        f.prompt.expect("The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
        f.prompt.expect("MAWB 1601234567 is not correct !");
        f.prompt.expect("MAWB 160123456751 is not correct !");
        f.prompt.expect("MAWB 1601234A562 is not correct !");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 4);
        QCOMPARE(f.road.pickerShown, 1);  // asked once for the whole run
        QVERIFY(f.w->RememberedLptPort.isEmpty());
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        QCOMPARE(f.road.notices.size(), 2);
        QCOMPARE(texts(row(f, "PRINTREC", "H-1", "SN, MTPCS, MDEST, COM_NAME")), QString("4,4,HKG,ORIENT FREIGHT"));
        QCOMPARE(texts(row(f, "PRINTREC", "H-3", "SN, MTPCS, MDEST, COM_NAME, HTPCS")),
                 QString("6,10,SIN,BLUE SKY LOGISTICS,6"));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
        // The spool file holds the last row's job: its pieces follow the first row's.
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels[0].field(tec::Field::Barcode, 1)->value(1), QString("1601234567500005"));
        QCOMPARE(s.labels[0].quantity, 6);
        QVERIFY(s.labels[0].find("BLUE SKY LOGISTICS"));
    }

    // A sheet row the print's own rules refuse is refused before its job and the run
    // goes on: after a counter reset the pair's labels printed before still count
    // against the master total, while another house of the waybill prints.
    void sheetRowRefusedByThePairRule()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QList<QVariantList> rows{
            sheetcolumns::MasterHouse,
            {"16012345675", "ORIENT FREIGHT", "HKG", 10, 0, 1, "H-1", "HKG", 4, 0, "0", "FRA", "", 3},
            {"16012345675", "ORIENT FREIGHT", "HKG", 10, 0, 1, "H-2", "HKG", 4, 0, "0", "FRA", "", 4},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        FullFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES ('16012345675', 'H-1', 8, 0)");
        openForSheet(f, book);
        f.prompt.expect("The Print qty Should not be more than the Master total PCS.");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(texts(row(f, "PRINTREC", "H-1", "SN, MTPCS")), QString("8,0"));
        QCOMPARE(texts(row(f, "PRINTREC", "H-2", "SN, MTPCS")), QString("4,4"));
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels[0].quantity, 4);
    }

    // A sheet whose rows are all refused for one reason shows that message once, with
    // the number of rows, and nothing reaches the printer or the history.
    void sheetRefusedWhole()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        QList<QVariantList> rows{sheetcolumns::MasterHouse};
        for (const char* h : {"H-1", "H-2", "H-3"})
            rows << QVariantList{"16012345674", "ORIENT FREIGHT", "HKG", 20, 0, 1, h, "HKG", 4, 0, "0", "FRA", "", 4};
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));

        FullFixture f;
        f.onLpt1();
        f.road.setAskPort(true);
        f.road.pickPort = RoadFixture::choose(1);
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
        f.prompt.expect(
            labels::AllRowsRefused("The check digit of MAWB 16012345674 is not correct ! Please Re-entry !", 3));
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.pickerShown, 0);
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    // A row's reads share one read of the database, but no box waits while it is
    // held: at the question of a row's unknown destination, asked after the row
    // read its airline and destination, another workstation commits at once.
    void sheetRunHoldsNoLockWhileItAsks()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QList<QVariantList> rows{
            sheetcolumns::MasterHouse,
            {"16012345675", "ORIENT FREIGHT", "XYZ", 20, 0, 1, "H-1", "HKG", 4, 0, 1, "FRA", "", 2},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        FullFixture f;
        openForSheet(f, book);
        CurrentUserType = "Superior";
        const db::ConnectionPtr other =
            db::Connection::open(MainConnection->path(), QByteArray(TestInstallation::Key), db::Connection::Mode::OpenExisting, 200);
        QStringList committed;
        const ui::Prompter scripted = ui::setPrompter([&](const ui::Box& b) {
            try {
                other->execute("INSERT INTO DEST (DEST) VALUES (?)", {"W" + QString::number(committed.size())});
                committed << "yes";
            } catch (const db::Error& e) {
                committed << e.description();
            }
            return scripted(b);
        });
        const auto restore = qScopeGuard([&] { ui::setPrompter(scripted); });
        f.prompt.expect("The destinaton XYZ is not existing in DATABASE !");
        f.prompt.expect("DO YOU WANT TO ADD THIS DEST. ? ", ui::Answer::No);
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(committed, QStringList({"yes", "yes"}));
    }

    // After a run the window shows the last row written: a refused last row leaves
    // its number in the whole waybill box only, the parts, airline and the other
    // boxes stay those of the row printed before it, with its house destination,
    // the start piece after its labels and the focus in the quantity box.
    void sheetRunLeavesTheLastRowShown()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        const QVariantList header = sheetcolumns::MasterHouse;
        const QList<QVariantList> rows{
            header,
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-1", "HKG", 4, 0, 1, "FRA", "", 2},
            {"16012345686", "BLUE SKY LOGISTICS", "hkg", 20, 0, 1, "H-2", "sin", 4, 0, 1, "FRA", "", 3},
            {"16012345674", "ORIENT FREIGHT", "HKG", 20, 0, 1, "H-3", "HKG", 4, 0, 1, "FRA", "", 4},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        FullFixture f;
        openForSheet(f, book);
        f.prompt.expect("The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        const QList<QPair<const char*, const char*>> boxes{
            {"txtAWBNO", "16012345674"}, {"txtAWBNO1", "160"},       {"txtAWBNO2", "1234"},
            {"txtAWBNO4", "568"},        {"txtAWBNO3", "6"},         {"txtCheckdigit", "6"},
            {"txtTitle", "CATHAY PACIFIC"}, {"txtCom_name", "BLUE SKY LOGISTICS"}, {"txtDEST", "HKG"},
            {"Txthawbno", "H-2"},        {"txtHdest", "SIN"},        {"txtHtpcs", "4"},
            {"txtPQty", "3"},            {"txtStartFrom", "4"}};
        for (const auto& [name, text] : boxes) QCOMPARE(f.box(name)->text(), QString(text));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.focused(), QString("txtPQty"));
        // The row's own house destination is printed and recorded.
        QCOMPARE(f.inst.scalar("SELECT MDEST || ',' || HDEST || ',' || MTPCS FROM PRINTREC WHERE HAWB = 'H-2'")
                     .toString(),
                 QString("HKG,SIN,3"));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
    }

    // A long sheet reads what does not change within the run once: the printer,
    // label and program settings, the airline and destination of the rows and each
    // forwarder's logos, whichever row asks again. A row's reads of the history are
    // taken off its indexes inside a read transaction, so nothing reads the file
    // alone (taking and dropping its lock) row after row.
    void sheetRunReadsWhatStaysOnce()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        QList<QVariantList> rows{sheetcolumns::MasterHouse};
        for (int i = 0; i < 6; ++i)
            rows << QVariantList{i % 2 ? "16012345675" : "16012345686", i % 3 ? "ORIENT FREIGHT" : "BLUE SKY LOGISTICS",
                                 "HKG", 20, 0, 1, QString("H-%1").arg(i), "HKG", 4, 0, 1, "FRA", "", 2};
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        FullFixture f;
        openForSheet(f, book);
        const QStringList history{"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"};
        const QueryPlans main(*MainConnection, QStringList{"tbl_Setting", "TBLLBLFORMAT", "TEC", "AIRLINE", "DEST"} + history);
        const QueryPlans company(*CompanyConnection, {"COMNAME"});
        f.clickPrint();
        const QStringList alone = main.readsAlone();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        const auto readTwice = [](const QStringList& statements, const QStringList& skip) {
            QStringList twice;
            for (const QString& s : statements)
                if (statements.count(s) > 1 && !twice.contains(s)
                    && std::none_of(skip.begin(), skip.end(), [&s](const QString& t) { return s.contains(t); }))
                    twice << s;
            return twice;
        };
        QCOMPARE(readTwice(main.statements(), history), QStringList());
        QCOMPARE(readTwice(company.statements(), {}), QStringList());
        QCOMPARE(company.statements().size(), 2);  // one forwarder's logos each
        QCOMPARE(readTwice(alone, {}), QStringList());
        for (const QString& s : alone)
            for (const QString& t : history) QVERIFY2(!s.contains(t), qPrintable(s));
        for (const QString& line : main.scans())
            QVERIFY2(!line.section(" => ", -1).startsWith("SCAN TABLE PRINTREC"), qPrintable(line));
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 6);
    }

    // A sheet of one master's houses (a large consolidation): each row's look-ups of
    // the history seek in its indexes and read none of the houses the waybill
    // printed before, so a row costs the same at the thousandth house as at the
    // first; its pieces still follow the waybill's highest.
    void sheetRowReadsNoEarlierHouse()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        QList<QVariantList> rows{sheetcolumns::MasterHouse};
        for (const char* h : {"H-A", "H-B"})
            rows << QVariantList{"16012345675", "ORIENT FREIGHT", "HKG", 9999, 0, 1, h, "HKG", 4, 0, 1, "FRA", "", 2};
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        FullFixture f;
        const int before = 600;
        const QString houses = QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(before);
        f.inst.exec(houses + "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) SELECT '16012345675', 'E-' || i, i, 1 FROM n");
        f.inst.exec(houses + "INSERT INTO PRINTRECBAK (MAWB, HAWB, MTPCS, SN) SELECT '16012345675', 'E-' || i, i, 1 FROM n");
        f.inst.exec(houses + "INSERT INTO PRINTRECRPT (MAWB, HAWB, USER, MTPCS, SN) "
                             "SELECT '16012345675', 'E-' || i, 'ADMIN', i, 1 FROM n");
        openForSheet(f, book);
        const QueryPlans history(*MainConnection, {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT", "PRINTJOURNAL"});
        f.clickPrint();
        const QPair<QString, int> busiest = history.busiest();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY2(busiest.second > 0 && busiest.second < before, qPrintable(QString("%1 steps: %2").arg(busiest.second).arg(busiest.first)));
        QCOMPARE(f.inst.scalar("SELECT GROUP_CONCAT(HAWB || ':' || MTPCS) FROM PRINTREC WHERE HAWB LIKE 'H-%'").toString(),
                 QString("H-A:602,H-B:604"));
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
