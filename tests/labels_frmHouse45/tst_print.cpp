// PRINT, reprint, counter reset and sheet import of the 4"x5" house window, end to
// end: the window's boxes are set and its buttons clicked, and the test reads the
// spool file, the printer's view of the stream and the print history.
#include "core/CoreTestSeams.h"
#include "platform/spool/Spool.h"
#include "PrinterStandIn.h"
#include "QueryPlans.h"
#include "RoadFixture.h"
#include "ReservedElsewhere.h"
#include "ScriptedPrompter.h"
#include "TecRender.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/FrmMsgbox.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/RunProgress.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmReprint45.h"
#include "core/frmSelLpt.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/language/frmHouse45/frmHouse45.h"
#include "SecondHouse45Window.h"
#include "platform/ui/Ui.h"
#include "SheetColumns.h"
#include "platform/ui/UiTestSeams.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

struct House {
    QString number = "880123";
    QString dest = "HKG";
    QString com = "ORIENT FREIGHT";
    QString total = "120";
    QString qty = "12";
    bool ticked = true;
    QString gross = "12.5";
    QString depa = "FRA";
};

}  // namespace

class tst_print : public QObject {
    Q_OBJECT

    std::unique_ptr<RoadFixture> road;
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};

    void start(int printPcs, const QString& printer = "300DPI")
    {
        road = std::make_unique<RoadFixture>();
        road->setTec("temp.tmp", printer);
        road->installation.exec("UPDATE tbl_Setting SET PrintPCS = ?, HAWBPrefix = 'KVR-'", {printPcs});
        if (road->installation.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt() == 0)
            road->installation.exec("INSERT INTO tbl_Setting (PrintPCS, HAWBPrefix) VALUES (?, 'KVR-')", {printPcs});
        CurrentStaffName = "Admin";
        frmHouse45::blnOptPrintFormat = false;
    }
    // A layout switch of the window, as the Screen Select page stores it.
    void setSwitch(const QString& control, bool on)
    {
        road->installation.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmHouse45', ?, ?)",
                                {control, on ? 1 : 0});
    }
    frmHouse45* open() { return qobject_cast<frmHouse45*>(open("frmHouse45")); }
    // The 4"x5" house window of that name: frmHouse45, or the second window that is
    // a design row alone.
    House45Window* open(const QString& name)
    {
        static bool registered = false;
        if (!registered) {
            register_labels_frmHouse45();
            register_frmHouse45Second();
            registered = true;
        }
        return windows::get<House45Window>(name);
    }
    static void fill(House45Window* w, const House& h)
    {
        w->txtCom_name->setText(h.com);
        w->Txthawbno2->setText(h.number);
        w->txtHdest->setText(h.dest);
        w->txtHtpcs->setText(h.total);
        w->Txthextra->clear();
        w->chkHTOTALP->setChecked(h.ticked);
        w->txtGross->setText(h.gross);
        w->txtDepa->setText(h.depa);
        w->txtPQty->setText(h.qty);
    }
    QVariantList lastRow(const QString& table, const QString& columns)
    {
        auto rs = MainConnection->query("SELECT " + columns + " FROM " + table + " ORDER BY rowid DESC LIMIT 1");
        QVariantList out;
        if (rs.eof()) return out;
        for (int i = 0; i < rs.fieldCount(); ++i) out << rs.value(i);
        return out;
    }

    static QVariantList sheetHeader()
    {
        return sheetcolumns::House45;
    }
    // A workbook in the installation with the sheet "house45": its header, then `rows`.
    QString houseSheet(const QString& name, const QList<QVariantList>& rows)
    {
        const QString book = road->installation.path(name);
        QString error;
        if (!xlsfixture::write(book, {xlsfixture::Sheet("house45", QList<QVariantList>{sheetHeader()} + rows)}, &error)) {
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
            return QString();
        }
        return book;
    }
    // The printer settings' output is COM1, a serial printer stand-in.
    bool onSerialPrinter(PrinterStandIn& printer, QString* error)
    {
        if (!printer.startSerial(error)) return false;
        road->device("COM1", printer.programDevice());
        road->setTec("COM1");
        return true;
    }
    // The file chooser answers with the workbook and its import button.
    // The window opened with "Database Linking" on, PRINT choosing `book`.
    frmHouse45* openLinked(const QString& book) { return qobject_cast<frmHouse45*>(openLinked(book, "frmHouse45")); }
    House45Window* openLinked(const QString& book, const QString& window)
    {
        road->installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        House45Window* w = open(window);
        chooseWorkbook(book);
        return w;
    }
    static void chooseWorkbook(const QString& book)
    {
        ui::setModalRunner([book](QDialog* d) {
            if (auto* c = qobject_cast<frmImportDlg*>(d)) {
                c->txtImportFileName->setText(book);
                c->cmdImport->click();
            }
            return int(QDialog::Accepted);
        });
    }

private slots:
    void init() { ui::setClock(&clock); }
    void cleanup()
    {
        windows::unload("frmHouse45");
        windows::unload("frmHouse45Second");
        windows::unload("frmPrintmenu");
        road.reset();
        ui::setClock(nullptr);
    }

    void serialStyleStreamAt300Dpi_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("frmHouse45") << "frmHouse45";
        QTest::newRow("a window that is a design row alone") << "frmHouse45Second";
    }
    void serialStyleStreamAt300Dpi()
    {
        QFETCH(QString, window);
        start(0);
        House45Window* w = open(window);
        QVERIFY(w);
        fill(w, {});
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY(p.done());
        const QByteArray bytes = road->spool();
        TEC_VERIFY_STREAM(bytes);
        QCOMPARE(QString::fromLatin1(bytes), QString(
            "{D1300,1016,1270|}{C|}{LC;0010,0010,1006,1260,1,4|}{LC;0010,0290,1006,0290,0,3|}"
            "{PC001;0063,0170,20,30,J,00,B|}{RC01;ORIENT FREIGHT|}{PC002;0030,0340,1,1,G,00,B|}{RC002;HAWB NO.|}"
            "{PC003;0030,0450,2,2,M,00,B|}{RC003;KVR-880123  |}"
            "{XB01;0060,0480,9,3,03,0,0220,+0000000001,000,0,00|}{RB01;KVR-880123HKG0001|}"
            "{PC004;0120,0750,1,1,J,00,B,+0000000001,Z00|}{RC004;KVR-880123 HKG 0001|}"
            "{LC;0010,0780,1006,0780,0,3|}{PC005;0030,0830,1,1,G,00,B|}{RC005;DESTINATION|}"
            "{PC006;0030,0960,3,3,M,00,B|}{RC006;HKG  |}{PC007;0560,0830,1,1,G,00,B|}{RC007;DEPARTURE|}"
            "{PC008;0560,0960,2,2,M,00,B|}{RC008;FRA|}{LC;0010,0990,1006,0990,0,3|}{PC009;0030,1040,1,1,G,00,B|}"
            "{RC009;PIECES|}{PC010;0070,1200,15,2,M,00,B,+0000000001,Z00|}{RC010;001|}"
            "{PC011;0226,1200,15,2,M,00,B|}{RC011;/|}{PC012;0256,1200,15,2,M,00,B|}{RC012;120  |}"
            "{LC;0540,0990,0540,1260,0,3|}{PC013;0560,1040,1,1,G,00,B|}{RC013;GROSS WEIGHT|}"
            "{PC014;0560,1200,2,2,M,00,B|}{RC014;12.5 Kg|}{XS;I,0012,0000C3200|}"));
        // The printer counts the pieces up from the first one sent.
        const tec::Stream st = tec::parse(bytes);
        const tec::Label& l = st.labels.first();
        QCOMPARE(l.quantity, 12);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(12), QString("KVR-880123HKG0012"));
        QCOMPARE(l.field(tec::Field::Text, 10)->value(12), QString("012"));
        QCOMPARE(w->txtStartFrom->text(), QString("13"));
        // The history rows of the print: the house's next piece, its last piece, the
        // labels and the label measure, under the staff member logged in.
        const QString columns = "HAWB, HDEST, COM_NAME, PQTY, MTPCS, SN, Label, Printed, HTPCS, USER";
        const QVariantList counted{"KVR-880123", "HKG", "ORIENT FREIGHT", 13, 12, 12, 60.0, 0, 120, "Admin"};
        QCOMPARE(lastRow("PRINTREC", columns), counted);
        QCOMPARE(lastRow("PRINTRECRPT", columns), counted);
        QCOMPARE(lastRow("PRINTRECBAK", "HAWB, PQTY, MTPCS, SN, Label, USER"),
                 QVariantList({"KVR-880123", 13, 12, 12, 60.0, "Admin"}));
    }

    void streamsByResolutionAndStyle_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("printPcs");
        QTest::addColumn<QString>("barcode");   // on the last label
        QTest::addColumn<QString>("name");      // the forwarder name command
        QTest::newRow("300 dpi, total style") << "300DPI" << 1 << "KVR-880123HKG0120" << "{PC001;0063,0170,20,30,J,00,B|}";
        QTest::newRow("200 dpi, serial style") << "200DPI" << 0 << "KVR-880123HKG0012" << "{PC019;0050,0200,10,25,K,00,B|}";
        QTest::newRow("200 dpi, total style") << "200DPI" << 1 << "KVR-880123HKG0120" << "{PC019;0050,0200,10,25,K,00,B|}";
    }
    void streamsByResolutionAndStyle()
    {
        QFETCH(QString, printer);
        QFETCH(int, printPcs);
        QFETCH(QString, barcode);
        QFETCH(QString, name);
        start(printPcs, printer);
        frmHouse45* w = open();
        fill(w, {});
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY(p.done());
        const QByteArray bytes = road->spool();
        TEC_VERIFY_STREAM(bytes);
        QVERIFY(bytes.contains(name.toLatin1()));
        const tec::Stream st = tec::parse(bytes);
        const tec::Label& l = st.labels.first();
        QCOMPARE(l.quantity, 12);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(12), barcode);
        // The total style prints the house total and no separate serial.
        QCOMPARE(l.field(tec::Field::Text, 10)->value(1), QString(printPcs ? "" : "001"));
        QCOMPARE(l.field(tec::Field::Text, 12)->value(1), QString("120  "));
    }

    void piecesContinueOverThreeJobs()
    {
        start(0);
        frmHouse45* w = open();
        House h;
        h.qty = "5";
        ScriptedPrompter p;
        // Another user's and another forwarder's jobs of the same house number.
        road->installation.exec("INSERT INTO PRINTREC (HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) VALUES "
                                "('KVR-880123', 'HKG', 'Clerk', 'ORIENT FREIGHT', 90, 0, '2026-12-15T10:00:00'),"
                                "('KVR-880123', 'HKG', 'Admin', 'BLUE SKY LOGISTICS', 70, 0, '2026-12-15T10:00:00')");
        QStringList firsts;
        for (int job = 0; job < 3; ++job) {
            fill(w, h);
            w->cmdPrint->click();
            clock.advance(1000);
            const tec::Stream st = tec::parse(road->spool());
        const tec::Label& l = st.labels.first();
            firsts << l.field(tec::Field::Barcode, 1)->value(1);
        }
        QVERIFY(p.done());
        // Each single print leaves its own line in the status bar.
        // A file print also says where the file is.
        QCOMPARE(runprogress::StatusText(), "Printed: 5 labels to temp.tmp (" + spool::SpoolPath() + ")");
        QCOMPARE(firsts, QStringList({"KVR-880123HKG0001", "KVR-880123HKG0006", "KVR-880123HKG0011"}));
        QCOMPARE(w->txtStartFrom->text(), QString("16"));
        QCOMPARE(w->printedpcs, 16);
        // The third job's rows: next piece, last piece printed, labels, label measure.
        QCOMPARE(lastRow("PRINTREC", "PQTY, MTPCS, SN, Label, Printed, HTPCS, USER"),
                 QVariantList({16, 15, 5, 25.0, 0, 120, "Admin"}));
        QCOMPARE(lastRow("PRINTRECBAK", "PQTY, MTPCS, SN"), QVariantList({16, 15, 15}));
        QCOMPARE(lastRow("PRINTRECRPT", "PQTY, MTPCS, SN, PRINTONLY_QTY"), QVariantList({16, 15, 5, 5}));
        // Changing the destination after the house number: the job reads the counter
        // of the full key when it starts.
        h.dest = "SIN";
        fill(w, h);
        w->cmdPrint->click();
        QCOMPARE(tec::parse(road->spool()).labels.first().field(tec::Field::Barcode, 1)->value(1),
                 QString("KVR-880123SIN0001"));
    }

    // A typed house never prints a piece past its total, nor one its four digits
    // cannot hold: the run is refused whole, nothing is sent or recorded.
    void typedPiecesWithinTheTotal_data()
    {
        QTest::addColumn<int>("printPcs");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");   // "": the extra box hidden
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("next");        // the house's next piece
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message"); // "": the run prints
        QTest::addColumn<QString>("first");   // barcode of the first label
        const QString past = "Print pcs must not more than TOTAL PCS";
        QTest::newRow("serial, up to the total") << 0 << "5" << "" << true << 3 << "3" << "" << "KVR-880123HKG0003";
        QTest::newRow("serial, past the total") << 0 << "5" << "" << true << 4 << "3" << past << "";
        QTest::newRow("serial, second run of a total of 3") << 0 << "3" << "" << true << 4 << "3" << past << "";
        QTest::newRow("serial, unticked, past the total") << 0 << "5" << "" << false << 6 << "1" << past << "";
        QTest::newRow("serial, extra pieces count") << 0 << "5" << "2" << true << 6 << "2" << "" << "KVR-880123HKG0006";
        QTest::newRow("serial, 9998 + 2 of 9999") << 0 << "9999" << "" << true << 9998 << "2" << "" << "KVR-880123HKG9998";
        QTest::newRow("serial, 9998 + 3 of 9999") << 0 << "9999" << "" << true << 9998 << "3" << past << "";
        QTest::newRow("serial, 9999 + 1 extra") << 0 << "9999" << "1" << true << 1 << "1"
                                                << "Total pcs must not more than <9999>" << "";
        QTest::newRow("serial, no total, to 9999") << 0 << "" << "" << false << 9998 << "2" << "" << "KVR-880123HKG9998";
        QTest::newRow("serial, no total, to 10000") << 0 << "" << "" << false << 9998 << "3" << "CAN'T OVER 9999" << "";
        // The total style prints the house total on every label: no piece to pass.
        QTest::newRow("total, past the total") << 1 << "5" << "" << true << 4 << "3" << "" << "KVR-880123HKG0005";
        QTest::newRow("total, 9998 + 3 of 9999") << 1 << "9999" << "" << true << 9998 << "3" << "" << "KVR-880123HKG9999";
        QTest::newRow("total, no total, to 10000") << 1 << "" << "" << false << 9998 << "3" << "CAN'T OVER 9999" << "";
    }
    void typedPiecesWithinTheTotal()
    {
        QFETCH(int, printPcs);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, ticked);
        QFETCH(int, next);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(QString, first);
        start(printPcs);
        if (extra.isEmpty()) setSwitch("txthExtra", false);
        road->installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                                "VALUES (' ', 'KVR-880123', 'HKG', 'Admin', 'ORIENT FREIGHT', ?, 0, '2026-12-14T10:00:00')",
                                {next});
        frmHouse45* w = open();
        House h;
        h.total = total;
        h.ticked = ticked;
        h.qty = qty;
        fill(w, h);
        w->Txthextra->setText(extra);
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('|')));
        QCOMPARE(p.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QVERIFY(road->spool().isEmpty());
            QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
            QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 0);
            return;
        }
        const tec::Stream st = tec::parse(road->spool());
        QVERIFY2(st.ok(), st.report());
        QCOMPARE(st.labels.size(), 1);
        QCOMPARE(st.labels.first().quantity, qty.toInt());
        QCOMPARE(st.labels.first().field(tec::Field::Barcode, 1)->value(1), first);
        QCOMPARE(lastRow("PRINTREC", "PQTY, SN").value(1).toInt(), qty.toInt());
    }

    void cancelledPortRecordsNothing()
    {
        start(0);
        road->setTec("Lpt1");
        road->lptFile(1);
        road->setAskPort(true);
        frmHouse45* w = open();
        fill(w, {});
        ScriptedPrompter p;
        w->cmdPrint->click();  // the fixture cancels the port question
        QCOMPARE(road->pickerShown, 1);
        QVERIFY(road->notices.isEmpty());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(w->txtStartFrom->text(), QString("1"));
    }

    void resolutionWithoutPassSendsNothing()
    {
        start(0, "B472");
        frmHouse45* w = open();
        fill(w, {});
        ScriptedPrompter p;
        p.expect(labels::NoPassMessage("B472"));
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }

    void reprintAndResetThroughTheDialog()
    {
        start(0);
        frmHouse45* w = open();
        House h;
        h.qty = "8";
        fill(w, h);
        ScriptedPrompter p;
        w->cmdPrint->click();  // pieces 1-8; next is 9
        QCOMPARE(w->txtStartFrom->text(), QString("9"));
        clock.advance(1000);

        w->OptReprint->setChecked(true);
        int dialogs = 0;
        ui::setModalRunner([&](QDialog* d) {
            auto* r = qobject_cast<frmReprint45*>(d);
            if (!r) return int(QDialog::Accepted);
            ++dialogs;
            r->show();
            if (dialogs == 1) {
                r->txtReprintfrom->setText("3");
                r->TxtreprintQTY->setText("3");
                r->txtRpCopyQty->setText("2");
                r->cmdOK1->click();
            } else {
                r->txtRecount->setText("5");
                p.expect("Are you sure ?", ui::Answer::Yes);
                r->CmdOK2->click();
            }
            return int(QDialog::Accepted);
        });
        w->cmdPrint->click();
        const QByteArray bytes = road->spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream st = tec::parse(bytes);
        const tec::Label& l = st.labels.first();
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), QString("KVR-880123HKG0003"));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC WHERE Printed = 1").toInt(), 2);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTRECBAK").toInt(), 1);
        QCOMPARE(lastRow("PRINTREC", "PQTY, MTPCS, SN, reprint_qty, Label"), QVariantList({9, 5, 3, 3, 15.0}));
        QCOMPARE(lastRow("PRINTRECRPT", "PQTY, MTPCS, SN, reprint_qty, Printed"), QVariantList({9, 0, 3, 3, 1}));
        QCOMPARE(w->txtStartFrom->text(), QString("9"));  // the counter stays

        clock.advance(1000);
        w->cmdPrint->click();  // the reset
        QVERIFY(p.done());
        QCOMPARE(w->txtStartFrom->text(), QString("5"));
        w->OptPrint->setChecked(true);
        clock.advance(1000);
        w->txtPQty->setText("2");
        w->cmdPrint->click();
        QCOMPARE(tec::parse(road->spool()).labels.first().field(tec::Field::Barcode, 1)->value(1),
                 QString("KVR-880123HKG0005"));
        QCOMPARE(w->txtStartFrom->text(), QString("7"));
    }

    // Other workstations print the same house (the same staff name) meanwhile. One
    // reserves pieces 1 to 4 while this user chooses the port: PRINT is refused once,
    // the box shows 5 and the next PRINT prints from there. That print commits after
    // this window's, which never lowers the counter. A reprint may take pieces
    // reserved elsewhere, which may be at a printer, and none beyond them.
    void otherWorkstationsPrintTheSameHouse()
    {
        start(0);
        road->setTec("Lpt1");
        const QString lpt = road->lptFile(1);
        road->setAskPort(true);
        frmHouse45* w = open();
        House h;
        h.qty = "3";
        fill(w, h);
        const auto elsewhere = [](int first, int labels) {
            history::HistoryValues v;
            v.labelLength = 5.0;
            v.MAWB = v.MDEST = " ";
            v.HAWB = "KVR-880123";
            v.HDEST = "HKG";
            v.COM_NAME = "ORIENT FREIGHT";
            v.USER = "Admin";
            v.SN = labels;
            v.MTPCS = first + labels - 1;
            v.PQTY = first + labels;
            return v;
        };
        bool reserve = true;
        road->pickPort = [&](frmSelLpt* d) {
            if (reserve) ReserveElsewhere(*MainConnection, "frmHouse45", history::Family::House, elsewhere(1, 4));
            reserve = false;
            RoadFixture::choose(1)(d);
        };
        const auto firstPiece = [&] {
            const tec::Stream st = tec::parse(road->fileBytes(lpt));
            return st.labels.isEmpty() ? QString() : st.labels.last().field(tec::Field::Barcode, 1)->value(1);
        };
        ScriptedPrompter p;
        p.expect(StartMovedMessage("house KVR-880123", 1, 5));
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QVERIFY(road->fileBytes(lpt).isEmpty());
        QCOMPARE(w->txtStartFrom->text(), QString("5"));

        clock.advance(1000);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(firstPiece(), QString("KVR-880123HKG0005"));
        QCOMPARE(w->txtStartFrom->text(), QString("8"));

        // The other workstation's print of pieces 1 to 4 commits now, its row the newest.
        clock.advance(1000);
        MainConnection->execute("DELETE FROM PRINTJOURNAL");
        history::WriteRun(*MainConnection, history::Family::House, history::Run::Print, elsewhere(1, 4));
        road->lptFile(1);
        h.qty = "2";
        fill(w, h);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(firstPiece(), QString("KVR-880123HKG0008"));
        QCOMPARE(w->txtStartFrom->text(), QString("10"));

        // Pieces 10 to 12 are on their way out elsewhere: the bound is 13.
        ReserveElsewhere(*MainConnection, "frmHouse45", history::Family::House, elsewhere(10, 3));
        road->lptFile(1);
        w->OptReprint->setChecked(true);
        int boundShown = 0;
        ui::setModalRunner([&](QDialog* d) {
            if (auto* picker = qobject_cast<frmSelLpt*>(d)) {
                picker->show();
                RoadFixture::choose(1)(picker);
                return picker->result();
            }
            auto* r = qobject_cast<frmReprint45*>(d);
            if (!r) return int(QDialog::Accepted);
            r->show();
            boundShown = r->intMaxNum;
            r->txtReprintfrom->setText("12");
            r->TxtreprintQTY->setText("2");
            p.expect("The printto NO must be less than 13");
            r->cmdOK1->click();
            r->txtReprintfrom->setText("11");
            r->cmdOK1->click();
            return int(QDialog::Accepted);
        });
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(boundShown, 13);
        QCOMPARE(firstPiece(), QString("KVR-880123HKG0011"));
        QCOMPARE(tec::parse(road->fileBytes(lpt)).labels.last().quantity, 2);
        QCOMPARE(w->txtStartFrom->text(), QString("13"));
    }

    // The delivered house sample through PRINT and the file chooser, on the serial
    // printer; the status line counts the labels.
    void sampleWorkbookThroughTheWindow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString book = road->installation.path("house.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("house", book, &error), qPrintable(error));
        PrinterStandIn printer;
        if (!onSerialPrinter(printer, &error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        road->installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        frmHouse45* w = open();
        // While the run goes, each row's sent notice finds the row in the status line.
        QStringList during;
        ui::setModalRunner([&](QDialog* d) {
            if (auto* c = qobject_cast<frmImportDlg*>(d)) {
                c->txtImportFileName->setText(book);
                c->cmdImport->click();
            } else if (qobject_cast<FrmMsgbox*>(d)) {
                during << runprogress::StatusText();
            }
            return int(QDialog::Accepted);
        });
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('|')));
        QCOMPARE(during, QStringList({"Row 1 of 2", "Row 2 of 2"}));
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        const tec::Stream s = tec::parse(printer.printed());
        QCOMPARE(s.labels.size(), 2);
        QCOMPARE(s.labels[0].quantity, 3);
        QCOMPARE(s.labels[1].quantity, 2);
        QCOMPARE(MainConnection->query("SELECT HAWB FROM PRINTREC ORDER BY rowid").readAll(),
                 QList<QVariantList>({{"KVR-200001"}, {"KVR-200002"}}));
        QCOMPARE(runprogress::StatusText(), QString("Run ended: 5 labels to COM1"));
    }

    // The demo's switches with its sample workbook, as a newcomer prints it first:
    // every label is readable, no field drawn over another.
    void demoSampleLabelsAreReadable()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(1);
        QFile demo(":/db/demo/first-label.sql");
        QVERIFY(demo.open(QIODevice::ReadOnly));
        MainConnection->executeScript(QString::fromUtf8(demo.readAll()));
        road->installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        const QString book = road->installation.path("house.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("house", book, &error), qPrintable(error));
        PrinterStandIn printer;
        if (!onSerialPrinter(printer, &error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        frmHouse45* w = open();
        chooseWorkbook(book);
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('|')));
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        const tec::Stream s = tec::parse(printer.printed());
        QCOMPARE(s.labels.size(), 2);
        for (const tec::Label& l : s.labels)
            for (int n = 1; n <= l.quantity; ++n) {
                const QStringList problems = tec::render(l, {300.0, n}).layoutProblems();
                QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
            }
    }

    void sheetImportOfOneHouse()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString book = houseSheet("houses.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "hkg", 10, QVariant(), 1, "fra", "12", 4},
            {"ORIENT FREIGHT", "KVR-1234", "HKG", 10, QVariant(), 1, "FRA", "12", 4},       // too short
            {"ORIENT FREIGHT", QVariant(), "HKG", 10, QVariant(), 1, "FRA", "12", 4},       // no HAWB
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "n/a", 4},     // gross weight
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 0},        // no labels
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), QVariant(), "FRA", "", 6},
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 1},        // beyond the total
            {"ORIENT FREIGHT", "XYZW99999", "", 10, QVariant(), 1, "FRA", "", 1},           // ends the run
            {"ORIENT FREIGHT", "XYZW77777", "HKG", 10, QVariant(), 1, "FRA", "", 1},
        });
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        QVERIFY(w->chkDbLink->isChecked());
        ScriptedPrompter p;
        p.expect("Invalid HAWB# with prefix!");  // two rows, one after another: one box
        p.expect("The Gross Weight n/a should not be less than 1");
        p.expect("The print Qty 0 should not be less than < 1 > ! ");
        p.expect("Print pcs must not more than TOTAL PCS");
        p.expect("The HOUSE_DEST of HAWB# XYZW99999 is empty.");
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(p.texts().first(), labels::RowsRefused("Invalid HAWB# with prefix!", 2));
        QCOMPARE(w->Txthawbno1->text(), QString("KVR-"));
        QCOMPARE(w->Txthawbno2->text(), QString("99999"));
        // Two rows printed, the second continuing where the first ended.
        const QList<QVariantList> rows = MainConnection->query(
            "SELECT HAWB, HDEST, PQTY, MTPCS, SN FROM PRINTREC ORDER BY rowid").readAll();
        QCOMPARE(rows, QList<QVariantList>({{"XYZW12345", "HKG", 5, 4, 4}, {"XYZW12345", "HKG", 11, 10, 6}}));
        // Each printed row has its backup and report rows; the refused rows have none.
        QCOMPARE(MainConnection->query("SELECT PQTY, MTPCS, SN, Label FROM PRINTRECBAK ORDER BY rowid").readAll(),
                 QList<QVariantList>({{5, 4, 4, 20.0}, {11, 10, 10, 50.0}}));
        QCOMPARE(MainConnection->query("SELECT PQTY, MTPCS, SN, PRINTONLY_QTY FROM PRINTRECRPT ORDER BY rowid").readAll(),
                 QList<QVariantList>({{5, 4, 4, 4}, {11, 10, 6, 6}}));
        // The run that stopped leaves the house's counter after its last printed piece.
        QCOMPARE(house::NextHousePiece(*MainConnection, {"XYZW12345", "HKG", "Admin", "ORIENT FREIGHT"}), 11);
        QCOMPARE(tec::parse(road->spool()).labels.first().field(tec::Field::Barcode, 1)->value(1),
                 QString("XYZW12345HKG0005"));
        QVERIFY(w->RememberedLptPort.isEmpty());
    }

    // What holds for a whole sheet run (the printer and label settings, the
    // destination and forwarder rows) is read once a run, and no row reads them
    // outside a transaction, however many rows name them.
    void sheetRunReadsWhatStaysOnce()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        QList<QVariantList> rows;
        for (int i = 0; i < 6; ++i)
            rows << QVariantList{"ORIENT FREIGHT", QString("XYZW1234%1").arg(i), i % 2 ? "HKG" : "FRA", 10, QVariant(), 1,
                                 "FRA", "", 2};
        const QString book = houseSheet("houses.xls", rows);
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        const QueryPlans main(*MainConnection, {"TBLLBLFORMAT", "TEC", "DEST"});
        const QueryPlans company(*CompanyConnection, {"COMNAME"});
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('|')));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 6);
        for (const QueryPlans* plans : {&main, &company}) {
            const QStringList seen = plans->statements();
            for (const QString& s : seen) QVERIFY2(seen.count(s) == 1, qPrintable(s));
        }
        const QStringList alone = main.readsAlone();
        for (const QString& s : alone) QVERIFY2(alone.count(s) == 1, qPrintable(s));
    }

    // In the total style a sheet row with the extra box shown prints a piece serial
    // beside the house total: each label tells its own piece, while the barcode and
    // the total stay the same on all of them.
    // The total style with the extra box shown and "Print" ticked: a sheet row
    // sends the label PRINT sends, byte for byte, and every label of the house is
    // the same: the house total with its extra pieces, no piece serial.
    void totalStyleSheetRowAsPrint()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(1);
        const QString book = houseSheet("houses.xls", {{"ORIENT FREIGHT", "KVR-880123", "HKG", 10, 2, 1, "FRA", "12.5", 12}});
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        QVERIFY(!w->Txthextra->isHidden());
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('|')));
        const QByteArray fromSheet = road->spool();
        const tec::Stream s = tec::parse(fromSheet);
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);
        const tec::Label& l = s.labels[0];
        QCOMPARE(l.quantity, 12);
        const tec::Field* serial = l.field(tec::Field::Text, 10);
        const tec::Field* total = l.field(tec::Field::Text, 12);
        const tec::Field* bar = l.field(tec::Field::Barcode, 1);
        QVERIFY(serial && total && bar);
        for (int n : {1, 2, 12}) {
            QCOMPARE(serial->value(n), QString());
            QCOMPARE(total->value(n).trimmed(), QString("12"));
            QCOMPARE(bar->value(n), QString("KVR-880123HKG0012"));
        }
        QCOMPARE(MainConnection->query("SELECT PQTY, SN FROM PRINTREC").readAll(), QList<QVariantList>({{13, 12}}));

        // The same house typed, from the window's own PRINT.
        w->chkDbLink->setChecked(false);
        House h;
        h.total = "10";
        h.qty = "12";
        fill(w, h);
        w->Txthextra->setText("2");
        w->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('|')));
        QCOMPARE(QString::fromLatin1(road->spool()), QString::fromLatin1(fromSheet));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
    }

    // After a run the window shows what its last row left: the boxes, Start From
    // and the focus of the row printed, refused or stopped at.
    void windowAfterTheRun_data()
    {
        QTest::addColumn<QVariantList>("lastRow");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("window");
        QTest::newRow("printed") << QVariantList{"ORIENT FREIGHT", " XYZW55555 ", "sin", 20, 3, "", "muc", "7", 2}
                                 << QStringList{} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=55555 Txthawbno= XYZW55555  txtHdest=SIN txtHtpcs=20 Txthextra=3 txtDepa=MUC txtGross=7 txtPQty=2 txtStartFrom=3 chkHTOTALP=1 focus=txtCom_name" << "frmHouse45";
        QTest::newRow("cut by the boxes") << QVariantList{"ORIENT FREIGHT", " XYZW1234567890 ", "hkgx", 1234, 7, 1, "fraß", "12345", 1}
                                 << QStringList{} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=1234567890 Txthawbno= XYZW1234567890 txtHdest=HKG txtHtpcs=1234 Txthextra=7 txtDepa=FRA txtGross=1234 txtPQty=1 txtStartFrom=2 chkHTOTALP=1 focus=txtCom_name" << "frmHouse45";
        QTest::newRow("too short") << QVariantList{"ORIENT FREIGHT", "KVR-1234", "SIN", 20, 3, 1, "MUC", "7", 2}
                                   << QStringList{"Invalid HAWB# with prefix!"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=12345 Txthawbno=KVR-1234 txtHdest=HKG txtHtpcs=10 Txthextra=0 txtDepa=FRA txtGross=12 txtPQty=4 txtStartFrom=5 chkHTOTALP=1 focus=txtCom_name" << "frmHouse45";
        QTest::newRow("gross weight") << QVariantList{"ORIENT FREIGHT", "XYZW55555", "SIN", 20, 3, 1, "MUC", "n/a", 2}
                                      << QStringList{"The Gross Weight n/a should not be less than 1"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=55555 Txthawbno=XYZW55555 txtHdest=SIN txtHtpcs=20 Txthextra=3 txtDepa=MUC txtGross=n/a txtPQty=2 txtStartFrom=1 chkHTOTALP=1 focus=txtGross" << "frmHouse45";
        QTest::newRow("unknown code") << QVariantList{"ORIENT FREIGHT", "XYZW55555", "ZZZ", 20, 3, 1, "MUC", "7", 2}
                                      << QStringList{"The destinaton ZZZ is not existing in DATABASE !"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=55555 Txthawbno=XYZW55555 txtHdest=ZZZ txtHtpcs=20 Txthextra=3 txtDepa=MUC txtGross=7 txtPQty=2 txtStartFrom=1 chkHTOTALP=1 focus=txtHdest" << "frmHouse45";
        QTest::newRow("run stopped") << QVariantList{"ORIENT FREIGHT", "XYZW55555", "", 20, 3, 1, "MUC", "7", 2}
                                     << QStringList{"The HOUSE_DEST of HAWB# XYZW55555 is empty."} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=55555 Txthawbno=XYZW55555 txtHdest=HKG txtHtpcs=10 Txthextra=0 txtDepa=FRA txtGross=12 txtPQty=4 txtStartFrom=5 chkHTOTALP=1 focus=txtCom_name" << "frmHouse45";
        QTest::newRow("printed, a window that is a design row alone")
            << QVariantList{"ORIENT FREIGHT", " XYZW55555 ", "sin", 20, 3, "", "muc", "7", 2} << QStringList{}
            << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=55555 Txthawbno= XYZW55555  txtHdest=SIN txtHtpcs=20 Txthextra=3 txtDepa=MUC txtGross=7 txtPQty=2 txtStartFrom=3 chkHTOTALP=1 focus=txtCom_name"
            << "frmHouse45Second";
    }
    void windowAfterTheRun()
    {
        QFETCH(QVariantList, lastRow);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        QFETCH(QString, window);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString book = houseSheet("houses.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "12", 4},
            lastRow,
        });
        QVERIFY(!book.isEmpty());
        House45Window* w = openLinked(book, window);
        QVERIFY(w);
        ScriptedPrompter p;
        for (const QString& m : messages) p.expect(m);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), messages.size());
        QStringList boxes;
        for (QLineEdit* b : {w->txtCom_name, w->Txthawbno1, w->Txthawbno2, w->Txthawbno, w->txtHdest, w->txtHtpcs,
                             w->Txthextra, w->txtDepa, w->txtGross, w->txtPQty, w->txtStartFrom})
            boxes << b->objectName() + "=" + b->text();
        boxes << QString("chkHTOTALP=%1").arg(int(w->chkHTOTALP->isChecked()));
        boxes << "focus=" + (w->focusWidget() ? w->focusWidget()->objectName() : QString());
        QCOMPARE(boxes.join(' '), shown);
    }

    // Rows refused one after another by a check of the row (a quantity of 0) give
    // one box with their number, shown with the focus in the quantity; the good row
    // after them prints its pieces and records them.
    void rowCheckRefusalsSaidOnceWithTheirNumber()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString book = houseSheet("houses.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 0},
            {"ORIENT FREIGHT", "XYZW12346", "HKG", 10, QVariant(), 1, "FRA", "", 0},
            {"ORIENT FREIGHT", "XYZW12347", "HKG", 10, QVariant(), 1, "FRA", "", 0},
            {"ORIENT FREIGHT", "XYZW12348", "HKG", 10, QVariant(), 1, "FRA", "", 3},
        });
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        p.expect(labels::RowsRefused("The print Qty 0 should not be less than < 1 > ! ", 3));
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        const QByteArray bytes = road->spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream st = tec::parse(bytes);
        QCOMPARE(st.labels.size(), 1);
        QCOMPARE(st.labels.first().quantity, 3);
        QCOMPARE(st.labels.first().field(tec::Field::Barcode, 1)->value(3), QString("XYZW12348HKG0003"));
        QCOMPARE(MainConnection->query("SELECT HAWB, PQTY, SN FROM PRINTREC").readAll(),
                 (QList<QVariantList>{{"XYZW12348", 4, 3}}));
    }

    // A row whose history cannot be written ends the run before anything of it is
    // sent: nothing of it is recorded, and the rows after it are not printed.
    void sheetRunEndsAtAHistoryFailure()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString book = houseSheet("houses.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 4},
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 3},   // its report row fails
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 2},
        });
        QVERIFY(!book.isEmpty());
        road->installation.exec("CREATE TRIGGER no_room BEFORE INSERT ON PRINTRECRPT WHEN NEW.SN = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        p.expect(PrintHistoryRefusedMessage("disk full"));
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
            QCOMPARE(MainConnection->query(QString("SELECT PQTY, SN FROM ") + table).readAll().size(), 1);
        QCOMPARE(house::NextHousePiece(*MainConnection, {"XYZW12345", "HKG", "Admin", "ORIENT FREIGHT"}), 5);
        QCOMPARE(w->txtStartFrom->text(), QString("5"));
        // The row its history refused sent nothing, and the third row was not printed.
        QVERIFY(tec::parse(road->spool()).labels.isEmpty());
    }

    // A crafted workbook gives one clear message; nothing is sent or recorded, and
    // the next good workbook prints.
    void craftedWorkbooksThroughTheWindow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("column bomb") << "column-bomb.xls" << "is damaged or incomplete and cannot be read.";
        QTest::newRow("long text") << "long-text.xls" << "is too large to be read.";
        QTest::newRow("unused header slot") << "unwalkable-header.xls" << "is damaged or incomplete and cannot be read.";
    }
    void craftedWorkbooksThroughTheWindow()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        start(0);
        const QString fixtures = qEnvironmentVariable("KELVANE_SOURCE_DIR") + "/tests/fixtures/workbooks/";
        frmHouse45* w = openLinked(fixtures + file);
        {
            ScriptedPrompter p;
            p.expect(message);
            w->cmdPrint->click();
            QVERIFY2(p.done() && p.shown().size() == 1, qPrintable(p.texts().join('\n')));
        }
        QVERIFY(road->spool().isEmpty());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);

        chooseWorkbook(fixtures + "sound-house45.xls");
        ScriptedPrompter lenient;
        lenient.setLenient(true);  // the sound rows' own questions, if any
        w->cmdPrint->click();
        QVERIFY(!tec::parse(road->spool()).labels.isEmpty());
        QVERIFY(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt() > 0);
    }

    // Counts of twenty digits or below zero: each row refused with its message,
    // nothing printed for it, the next row printed.
    void sheetCountsOutOfRange()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QString huge = "12345678901234567890";
        const QString book = houseSheet("counts.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", huge},   // quantity
            {"ORIENT FREIGHT", "XYZW12345", "HKG", huge, QVariant(), 1, "FRA", "", 2},    // total
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", -3},     // below zero
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 2},
        });
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        p.expect("Print pcs must not more than TOTAL PCS");
        p.expect("Total pcs must not more than <9999>");
        p.expect("The print Qty 0 should not be less than < 1 > ! ");
        w->cmdPrint->click();
        QVERIFY2(p.done() && p.shown().size() == 3, qPrintable(p.texts().join('\n')));
        QCOMPARE(MainConnection->query("SELECT PQTY, SN FROM PRINTREC").readAll(), QList<QVariantList>({{3, 2}}));
    }

    // A sheet whose rows are all refused for one reason says so once, with the
    // number of rows; rows refused among printed ones each still say why.
    void rowsAllRefusedForOneReason()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        QList<QVariantList> rows;
        for (int i = 0; i < 40; ++i) rows << QVariantList{"ORIENT FREIGHT", "KVR-1234", "HKG", 10, QVariant(), 1, "FRA", "", 1};
        const QString book = houseSheet("refused.xls", rows);
        QVERIFY(!book.isEmpty());
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        p.expect("Invalid HAWB# with prefix!");
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(p.texts(), QStringList{labels::AllRowsRefused("Invalid HAWB# with prefix!", 40)});
        QVERIFY(road->spool().isEmpty());
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }

    // Blank rows (cells of blanks only) between the data are refused one after
    // another for one reason and say so in one box; the 35,000 blank rows after the
    // last good row end the sheet without a word. Both good rows print.
    void blankRowsGiveOneBoxAndEndTheSheetQuietly()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        const QVariantList blanks{" ", " ", " ", " ", " ", " ", " ", " ", " "};
        xlsfixture::Sheet s("house45", {sheetHeader(), {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 2}});
        s.fillCount = 30000;
        s.fillRow = blanks;
        s.after << QVariantList{"ORIENT FREIGHT", "XYZW67890", "HKG", 10, QVariant(), 1, "FRA", "", 1};
        for (int i = 0; i < 35000; ++i) s.after << blanks;
        const QString book = road->installation.path("blank-rows.xls");
        QString error;
        QVERIFY2(xlsfixture::write(book, {s}, &error), qPrintable(error));
        frmHouse45* w = openLinked(book);
        ScriptedPrompter p;
        p.expect("Invalid HAWB# with prefix!");
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(p.texts(), QStringList{labels::RowsRefused("Invalid HAWB# with prefix!", 30000)});
        QCOMPARE(MainConnection->query("SELECT HAWB FROM PRINTREC ORDER BY rowid").readAll(),
                 QList<QVariantList>({{"XYZW12345"}, {"XYZW67890"}}));
    }

    // PRINT names the parallel port the user chose; a sheet row names the port of
    // the printer settings, whatever was chosen.
    void sentNoticeByRoutine()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start(0);
        road->setTec("Lpt1");
        road->lptFile(1);
        road->lptFile(2);
        road->setAskPort(true);
        const QString book = houseSheet("one.xls", {
            {"ORIENT FREIGHT", "XYZW12345", "HKG", 10, QVariant(), 1, "FRA", "", 2},
        });
        QVERIFY(!book.isEmpty());
        frmHouse45* w = open();
        QStringList notices;
        ui::setModalRunner([&](QDialog* d) {
            if (auto* c = qobject_cast<frmImportDlg*>(d)) {
                c->txtImportFileName->setText(book);
                c->cmdImport->click();
            } else if (auto* box = qobject_cast<FrmMsgbox*>(d)) {
                notices << box->LblMsgbox->text();
            } else if (auto* picker = qobject_cast<frmSelLpt*>(d)) {
                picker->show();
                RoadFixture::choose(2)(picker);
                return picker->result();
            }
            return int(QDialog::Accepted);
        });
        ScriptedPrompter p;
        fill(w, {});
        w->cmdPrint->click();
        w->chkDbLink->setChecked(true);
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(notices, QStringList({"DATA SEND TO Lpt2", "DATA SEND TO Lpt1"}));
        QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
