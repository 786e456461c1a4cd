// frmMaster and frmMaster165 as a user drives them: a typed master waybill is
// checked, printed to the spool file in the printer's command language (checked by
// the printer stand-in), recorded in the print history, and the next job of the
// same waybill continues after the last piece printed.
#include "MasterFixture.h"
#include "PipePrinter.h"
#include "ReservedElsewhere.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/history/HistoryWriters.h"

#include <QElapsedTimer>
#include <QtTest>

class TestMasterPrint : public QObject {
    Q_OBJECT

    // Pieces 1 to 3 of waybill 160 1234 5675 on their way out at another workstation.
    static void reserveOneToThreeElsewhere()
    {
        history::HistoryValues v;
        v.MAWB = "16012345675";
        v.MDEST = "HKG";
        v.USER = "John";
        v.SN = 3;
        v.lastPiece = 3;
        ReserveElsewhere(*MainConnection, "frmMaster", history::Family::MasterOnly, v);
    }
private slots:
    // The label of both sizes at both resolutions: the fields the printer draws.
    void printsLabel_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("length");
        QTest::newRow("4x5 300") << "frmMaster" << "300DPI" << 1270;
        QTest::newRow("4x5 200") << "frmMaster" << "200dpi" << 1270;
        QTest::newRow("4x1.65 300") << "frmMaster165" << "300DPI" << 419;
        QTest::newRow("4x1.65 200") << "frmMaster165" << "200DPI" << 419;
    }
    void printsLabel()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(int, length);
        MasterFixture f;
        f.road.setTec("Temp.tmp", printer);
        f.open(window);
        // The small window prints the airline title by default; it is off here so
        // that both sizes show the same fields.
        f.c<QCheckBox>("chkTitlep")->setChecked(false);
        f.typeMawb("160", "1234567");
        QCOMPARE(f.c("txtAWBNO3")->text(), "5");
        QCOMPARE(f.c("txtAWBNO")->text(), "16012345675");
        QCOMPARE(f.c("txtTitle")->text(), "CATHAY PACIFIC");
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        f.entry("HKG", "12", "3");
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));

        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream s = tec::parse(bytes);
        QCOMPARE(s.labels.size(), 1);
        const tec::Label& l = s.labels[0];
        QCOMPARE(l.length, length);
        QCOMPARE(l.quantity, 3);
        const tec::Field* bar = l.field(tec::Field::Barcode, 1);
        QVERIFY(bar);
        QCOMPARE(bar->value(1), "1601234567500001");
        QCOMPARE(bar->value(3), "1601234567500003");
        QVERIFY(l.find("160 1234 5675 0 0001"));
        QVERIFY(l.find("HKG"));
        QVERIFY(l.find("12"));
        QVERIFY(!bytes.contains('@'));
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Temp.tmp"});

        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 3);
        QCOMPARE(f.history("SN", "16012345675").toInt(), 3);
        QCOMPARE(f.history("Label", "16012345675").toInt(), 15);
        QCOMPARE(f.history("PRINTONLY_QTY", "16012345675").toInt(), 3);
        QCOMPARE(f.history("MDEST", "16012345675").toString(), "HKG");
        QCOMPARE(f.c("txtStartFrom")->text(), "4");
        QCOMPARE(f.road.installation.scalar("SELECT SN FROM PRINTRECRPT WHERE MAWB = '16012345675'").toInt(), 3);
    }

    // Three jobs of one waybill, from both windows: each starts after the highest
    // piece printed, and the counter follows.
    void nextStartPieceOverJobs()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.printedOnce("5");
        QCOMPARE(f.c("txtStartFrom")->text(), "6");
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.c("txtPQty")->setText("4");
        f.print();
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1), "1601234567500006");
        QCOMPARE(f.c("txtStartFrom")->text(), "10");
        windows::unload("frmMaster");

        f.open("frmMaster165");
        QCOMPARE(f.c("txtAWBNO")->text(), "");
        f.typeMawb("160", "1234567");
        QCOMPARE(f.c("txtStartFrom")->text(), "10");
        f.entry("HKG", "20", "2");
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.print();
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(2), "1601234567500011");
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 11);
        QCOMPARE(f.history("SN", "16012345675").toInt(), 11);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
        QCOMPARE(f.c("txtStartFrom")->text(), "12");
    }

    // Every refusal before the job: its message, nothing sent, nothing recorded.
    void refusals_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("printTotal");
        QTest::addColumn<QString>("comName");
        QTest::addColumn<QString>("message");
        QTest::newRow("short waybill") << "12345" << "HKG" << "10" << "2" << true << "" << "MAWB 16012345 is not correct !";
        // A letter reaching the serial (only the program can put it there) gives no
        // waybill number, whatever check digit the window computes.
        QTest::newRow("letter in the serial") << "1234A56" << "HKG" << "10" << "2" << true << ""
                                              << "MAWB 1601234A562 is not correct !";
        QTest::newRow("forwarder of 31") << "1234567" << "HKG" << "10" << "2" << true << QString(31, 'F')
                                         << "THE COMPANY NAME IS TOO LARGE";
        QTest::newRow("blank destination") << "1234567" << "" << "10" << "2" << true << ""
                                           << "THE DESTINATION SHOULD NOT BE BLANK";
        QTest::newRow("unknown destination") << "1234567" << "ZZZ" << "10" << "2" << true << ""
                                             << "THE DESTINATION ZZZ IS NOT EXIST";
        QTest::newRow("over the total") << "1234567" << "HKG" << "10" << "11" << true << ""
                                        << "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
        QTest::newRow("zero quantity") << "1234567" << "HKG" << "10" << "0" << true << ""
                                       << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        QTest::newRow("blank quantity, no total") << "1234567" << "HKG" << "" << "" << false << ""
                                                  << "Print QTY must more than <0>";
        QTest::newRow("zero quantity, no total") << "1234567" << "HKG" << "" << "0" << false << ""
                                                 << "Print QTY must more than <0>";
        QTest::newRow("command characters") << "1234567" << "HKG" << "10" << "2" << true << "ACME {XS;I,9999"
                                            << "holds a character the printer would take as a command";
        QTest::newRow("1E48 as quantity") << "1234567" << "HKG" << "" << "1E48" << false << ""
                                          << "Print QTY must more than <0>";
        QTest::newRow("C1 control character") << "1234567" << "HKG" << "10" << "2" << true
                                              << QString("ACME") + QChar(0x9b) + "XS"
                                              << "holds a character the printer would take as a command";
        QTest::newRow("outside the printer's characters") << "1234567" << "HKG" << "10" << "2" << true
                                                          << QString::fromUtf8("ACME \xe5\x8c\x97\xe4\xba\xac")
                                                          << "holds a character the printer would take as a command";
    }
    void refusals()
    {
        QFETCH(QString, serial);
        QFETCH(QString, dest);
        QFETCH(QString, total);
        QFETCH(QString, qty);
        QFETCH(bool, printTotal);
        QFETCH(QString, comName);
        QFETCH(QString, message);
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", serial);
        f.entry(dest, total, qty, printTotal);
        f.c("txtCom_name")->setText(comName);
        f.prompt.expect(message);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.spool().isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QVERIFY(f.c<QPushButton>("cmdPrint")->isEnabled());
    }

    // A name the label of the printer's pass cannot place refuses the job before
    // the output opens: no command, no notice, no history. Where the pass takes the
    // last band instead, the label goes out.
    void namesTooLong_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("title");  // the long name is the airline title, else the forwarder
        QTest::addColumn<QString>("message");  // "" = sent
        QTest::newRow("4x5 300 forwarder") << "frmMaster" << "300DPI" << false << "THE COMPANY NAME IS TOO LARGE";
        QTest::newRow("4x5 200 forwarder") << "frmMaster" << "200DPI" << false << "THE COMPANY NAME IS TOO LARGE";
        QTest::newRow("4x5 300 title") << "frmMaster" << "300DPI" << true << "THE AIRLINE NAME IS TOO LARGE";
        QTest::newRow("4x1.65 300 forwarder") << "frmMaster165" << "300DPI" << false << "THE COMPANY NAME IS TOO LARGE";
        QTest::newRow("4x1.65 200 forwarder") << "frmMaster165" << "200DPI" << false << "";
        QTest::newRow("4x1.65 200 title") << "frmMaster165" << "200DPI" << true << "";
    }
    void namesTooLong()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(bool, title);
        QFETCH(QString, message);
        MasterFixture f;
        f.road.setTec("Temp.tmp", printer);  // written and noticed
        f.open(window);
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.c("txtCom_name")->setText("ORIENT FREIGHT");
        const QString name = "  " + QString(31, 'N') + " ";
        if (title) {
            f.c<QCheckBox>("chkTitlep")->setChecked(true);
            f.c("txtTitle")->setText(name);
        } else {
            f.c("txtCom_name")->setText(name);
        }
        if (!message.isEmpty()) f.prompt.expect(message);
        f.print();
        const QStringList shown = f.prompt.texts();
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QCOMPARE(f.road.notices.size(), 1);
            TEC_VERIFY_STREAM(f.road.spool());
            QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
        } else {
            QVERIFY(f.road.spool().isEmpty());
            QVERIFY(f.road.notices.isEmpty());
            QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
            QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 0);
        }
    }

    // The forwarder picker hands its answer to the forwarder box, Cancel and the
    // idle close emptying it; the focus goes on to the destination.
    void pickerAnswerReachesTheForwarder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("idle");
        QTest::newRow("4x5 cancel") << "frmMaster" << false;
        QTest::newRow("4x1.65 cancel") << "frmMaster165" << false;
        QTest::newRow("4x5 idle close") << "frmMaster" << true;
    }
    void pickerAnswerReachesTheForwarder()
    {
        QFETCH(QString, window);
        QFETCH(bool, idle);
        MasterFixture f;
        f.open(window);
        f.c("txtCom_name")->setText("ORIENT FREIGHT");
        f.picker = [idle](Frmsel_for* p) {
            if (!idle) {
                p->Cmdcancel->click();
                return;
            }
            MainConnection->execute("UPDATE tblQuitSystemTime SET QuitSystemTime = 1");
            LastActivityTime = ui::now().addSecs(-3600);
            p->TimerSelfor_Timer();
        };
        f.c<QPushButton>("cmdSelect")->click();
        QCOMPARE(f.c("txtCom_name")->text(), QString(""));
        QCOMPARE(f.w->focusWidget(), f.c("txtDEST"));
    }

    // Up and Down in TOTAL PCS move to the previous and the next field, stamping
    // no activity.
    void arrowsInTotalPieces()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w->window()));
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        QLineEdit* total = f.c("txtTotalPCS");
        total->setFocus();
        LastActivityTime = QDateTime();
        QTest::keyClick(total, Qt::Key_Up);
        QCOMPARE(f.w->focusWidget(), f.c("txtDEST"));
        total->setFocus();
        QTest::keyClick(total, Qt::Key_Down);
        QWidget* next = f.c("txtExtra")->isVisible() ? static_cast<QWidget*>(f.c("txtExtra"))
                                                     : f.c<QCheckBox>("chkTotalP");
        QCOMPARE(f.w->focusWidget(), next);
        QVERIFY(!LastActivityTime.isValid());
        QCOMPARE(total->text(), QString("10"));
    }

    // Closing and reopening gives the waybill back as it was typed, in its boxes
    // and whole, and the next start piece of that waybill.
    void reopenKeepsTheTypedWaybill_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("4x5") << "frmMaster";
        QTest::newRow("4x1.65") << "frmMaster165";
    }
    void reopenKeepsTheTypedWaybill()
    {
        QFETCH(QString, window);
        MasterFixture f;
        f.road.installation.exec("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('61812345675', 6, 6)");
        f.open(window);
        f.typeMawb("618", "1234567");
        f.entry("SIN", "10", "2");
        QCOMPARE(f.c("txtStartFrom")->text(), "7");
        windows::unload(window);
        f.open(window);
        QStringList parts;
        for (const char* n : {"txtAWBNO1", "txtAWBNO2", "txtAWBNO4", "txtAWBNO3", "txtAWBNO"}) parts << f.c(n)->text();
        QCOMPARE(parts, QStringList({"618", "1234", "567", "5", "61812345675"}));
        QCOMPARE(f.c("txtTitle")->text(), "SINGAPORE AIRLINES");
        QCOMPARE(f.c("txtDEST")->text(), "SIN");
        QCOMPARE(f.c("txtStartFrom")->text(), "7");
    }

    // Another workstation prints the waybill after this window showed its start:
    // PRINT sends nothing, the window shows the new start and says why, and the
    // next PRINT prints from there, so no piece comes out twice.
    void anotherWorkstationPrintedSinceTheStartWasShown()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        {
            db::ConnectionPtr other = f.road.installation.openMain();
            history::HistoryValues v;
            v.MAWB = "16012345675";
            v.MDEST = "HKG";
            v.USER = "John";
            v.SN = 3;
            v.lastPiece = 3;
            history::WriteRun(*other, history::Family::MasterOnly, history::Run::Print, v);
        }
        f.entry("HKG", "20", "2");
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.prompt.expect(StartMovedMessage("waybill 16012345675", 1, 4));
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QVERIFY(f.road.spool().isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.c("txtStartFrom")->text(), "4");
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 3);

        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1), "1601234567500004");
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 5);
        QCOMPARE(f.c("txtStartFrom")->text(), "6");
    }

    // Another workstation takes the database's exclusive lock while the labels go
    // out and keeps it: PRINT comes back within the program's busy wait, telling
    // which pieces went out, and the next start records them.
    void lockHeldAcrossTheHandOff()
    {
        MasterFixture f;
        f.road.setTec("Lpt1");
        // A parallel printer behind a pipe: at its first bytes the other
        // workstation takes the lock.
        const QString lp = f.road.installation.path("lp-fifo");
        db::ConnectionPtr other = f.road.installation.openMain();
        const PipePrinter printer(lp, 0600, [&other] { other->execute("BEGIN EXCLUSIVE"); });
        f.road.device("LPT1", lp);
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        f.entry("HKG", "20", "2");
        f.prompt.expect("The print history of this job was not recorded.\ndatabase is locked\n\nThese labels went "
                        "out to the printer:\nWaybill 16012345675: pieces 1 to 2 (2 labels");
        QElapsedTimer took;
        took.start();
        f.print();
        const qint64 ms = took.elapsed();
        const QByteArray received = printer.received();
        other->rollback();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        // One busy wait (5 s) and the print's own work, not a second wait: a bound a
        // busy machine's slower work stays within.
        QVERIFY2(ms < 2 * 5000, qPrintable(QString("PRINT took %1 ms").arg(ms)));
        QVERIFY(received.contains("{XS;I,"));
        QVERIFY(!f.history("MTPCS", "16012345675").isValid());
        // The program ends and starts again on this workstation.
        f.road.installation.exec("UPDATE PRINTJOURNAL SET INSTANCE = ''");
        QCOMPARE(ResolveRunsInDoubt(), 1);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 2);
    }

    // Another workstation's print of the waybill is on its way out, reserved but not
    // yet recorded: its pieces count as printed. PRINT from the start this window
    // showed is refused once, the box shows the next free piece, and the next PRINT
    // prints from there; a reprint may take the reserved pieces and none beyond.
    void anotherWorkstationsReservedPiecesCountAsPrinted()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        reserveOneToThreeElsewhere();
        f.entry("HKG", "20", "2");
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.prompt.expect(StartMovedMessage("waybill 16012345675", 1, 4));
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.c("txtStartFrom")->text(), "4");

        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1), "1601234567500004");
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 5);
        QCOMPARE(f.c("txtStartFrom")->text(), "6");

        // The bound is the next free piece: 2 to 5 (3 of them reserved) reprint, 6 does not.
        f.reprintThrough([&](FrmReprint* d) {
            QCOMPARE(d->intMaxNum, 6);
            d->txtReprintfrom->setText("2");
            d->TxtreprintQTY->setText("5");
            f.prompt.expect("The printto NO must be less than 6");
            d->cmdOK1->click();
            d->TxtreprintQTY->setText("4");
            d->cmdOK1->click();
        });
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1), "1601234567500002");
        QCOMPARE(f.stream().labels[0].quantity, 4);
    }

    // A waybill with nothing recorded yet and pieces 1 to 3 reserved elsewhere: the
    // reprint dialog's bound is 4, not 1.
    void reprintOfReservedPiecesOnly()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        f.entry("HKG", "20", "2");
        reserveOneToThreeElsewhere();
        f.reprintThrough([&](FrmReprint* d) {
            QCOMPARE(d->intMaxNum, 4);
            d->txtReprintfrom->setText("1");
            d->TxtreprintQTY->setText("3");
            d->cmdOK1->click();
        });
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, 1);
        QCOMPARE(f.stream().labels[0].field(tec::Field::Barcode, 1)->value(1), "1601234567500001");
        QCOMPARE(f.stream().labels[0].quantity, 3);
    }

    // A printer type of no template, or a cancelled port choice: nothing recorded.
    void sentNothingRecordsNothing()
    {
        MasterFixture f;
        f.road.setTec("temp.tmp", "600DPI");
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.prompt.expect(labels::NoPassMessage("600DPI"));
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);

        f.road.setTec("Lpt1", "300DPI");
        f.road.lptFile(1);
        f.road.setAskPort(true);
        f.print();  // the fixture's picker answers Cancel
        QCOMPARE(f.road.pickerShown, 1);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        QVERIFY(f.road.notices.isEmpty());
    }

    // The airline title: its name band at both resolutions, and a missing airline
    // row stops the job before anything is sent.
    void airlineTitle()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.c<QCheckBox>("chkTitlep")->setChecked(true);
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.print();
        const QByteArray bytes = f.road.spool();
        QVERIFY2(bytes.contains("{PV00;0080,0180,0057,0195,A,00,B|}{RV00;CATHAY PACIFIC|}")
                     || bytes.contains("{PV00;0080,0180,0057,0195,A,00,B|}\n{RV00;CATHAY PACIFIC|}")
                     || bytes.contains("{PV00;0080,0180,0057,0195,A,00,B|}\r\n{RV00;CATHAY PACIFIC|}"),
                 bytes.constData());
        TEC_VERIFY_STREAM(bytes);

        f.road.installation.exec("DELETE FROM AIRLINE WHERE CODE = '160'");
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.prompt.expect("THE AIRLINE CODE 160 IS NOT EXIST");
        QFile::remove(f.road.installation.programFolder() + "temp.tmp");
        f.print();
        QVERIFY(f.prompt.done());
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.history("SN", "16012345675").toInt(), 2);
    }

    // The small label's airline name (CATHAY PACIFIC, 14 characters, no logo): the
    // forwarder's name stands inside its band, so while that name is printed the
    // airline name is drawn lower and smaller below it; in every other setting the
    // name keeps its band.
    void airlineNameBesideForwarder165_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("forwarder");
        QTest::addColumn<QString>("stored");  // the forwarder's COMNAME row: "", "name" or "logo"
        QTest::addColumn<QString>("band");
        const QString below = "{PV00;0080,0200,0057,0120,A,00,B|}";
        const QString whole = "{PV00;0080,0180,0057,0195,A,00,B|}";
        QTest::newRow("300, forwarder by name") << "300DPI" << "HARBOUR FREIGHT" << "name" << below;
        QTest::newRow("200, forwarder by name") << "200DPI" << "HARBOUR FREIGHT" << "name" << below;
        QTest::newRow("300, forwarder by logo") << "300DPI" << "HARBOUR FREIGHT" << "logo" << whole;
        QTest::newRow("200, forwarder by logo") << "200DPI" << "HARBOUR FREIGHT" << "logo" << whole;
        QTest::newRow("300, unknown forwarder") << "300DPI" << "HARBOUR FREIGHT" << "" << whole;
        QTest::newRow("300, no forwarder") << "300DPI" << "" << "" << whole;
        QTest::newRow("200, no forwarder") << "200DPI" << "" << "" << whole;
    }
    void airlineNameBesideForwarder165()
    {
        QFETCH(QString, printer);
        QFETCH(QString, forwarder);
        QFETCH(QString, stored);
        QFETCH(QString, band);
        MasterFixture f;
        f.road.setTec("Temp.tmp", printer);
        if (stored == "name")
            CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {forwarder});
        if (stored == "logo")
            CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME, HLogo300, Hlogo) VALUES (?, ?, ?)",
                                       {forwarder, "{SG;0020,0020,0008,0001,0,?1|}", "{SG;0020,0020,0008,0001,0,?1|}"});
        f.open("frmMaster165");
        f.c<QCheckBox>("chkTitlep")->setChecked(true);
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.c("txtCom_name")->setText(forwarder);
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        const QByteArray bytes = f.road.spool();
        QVERIFY2(bytes.contains(band.toLatin1()), bytes.constData());
        QVERIFY(bytes.contains("{RV00;CATHAY PACIFIC|}"));
        QCOMPARE(bytes.contains("RC01;HARBOUR FREIGHT") || bytes.contains("RC09;HARBOUR FREIGHT"), stored == "name");
        TEC_VERIFY_STREAM(bytes);
    }

    // The forwarder on the 4"x5" label: its name in the band of its length when it
    // has no logo, and nothing of it for an empty name.
    void forwarder45()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.c("txtCom_name")->setText("Acme Cargo");
        f.print();
        QVERIFY(f.road.spool().contains("{PC005;0081,0850,30,20,J,00,B|}{RC05;Acme Cargo|}"));
        TEC_VERIFY_STREAM(f.road.spool());

        f.c("txtCom_name")->clear();
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.print();
        QVERIFY(!f.road.spool().contains("PC005"));
        QVERIFY(!f.road.spool().contains("POS"));
    }
};

QTEST_MAIN(TestMasterPrint)
#include "tst_print.moc"
