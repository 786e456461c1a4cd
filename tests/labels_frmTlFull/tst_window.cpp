// The 4"x1.65" master-with-house window with the forwarder's logo as a user meets
// it: its caption and remembered values, the family's layout switches read under
// their exact spelling, the house number kept as typed, the reprint refused or left
// without a range, a forwarder name too long for the reprint's bands, and closing
// after a failed save. PRINT's refusals in their order are checked with the other
// master-with-house windows (labels_masterhousewindows).
#include "MasterHouse165Fixture.h"
#include "TecStream.h"
#include "core/Connections.h"
#include "core/FrmReprint.h"
#include "core/frmMDImain.h"
#include "labels/language/frmTlFull/frmTlFull.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QLabel>

void register_labels_frmTlFull();

namespace {

struct TlFullFixture : MasterHouse165Fixture<frmTlFull> {
    TlFullFixture() : MasterHouse165Fixture("frmTlFull", register_labels_frmTlFull) {}
};

}  // namespace

class tst_window : public QObject {
    Q_OBJECT
private slots:
    // The house extra box follows a switch row spelt "txthExtra" only; a row
    // "Txthextra" (as the configuration window stores it) leaves it to the
    // "chkHTOTALP" row.
    void houseExtraSwitch_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("extraShown");
        QTest::newRow("Txthextra has no effect") << "('frmFull', 'chkHTOTALP', 0), ('frmFull', 'Txthextra', 1)" << false;
        QTest::newRow("txthExtra shows it again") << "('frmFull', 'chkHTOTALP', 0), ('frmFull', 'txthExtra', 1)" << true;
        QTest::newRow("txthExtra hides it") << "('frmFull', 'txthExtra', 0)" << false;
        QTest::newRow("no rows") << "" << true;
    }
    void houseExtraSwitch()
    {
        QFETCH(QString, rows);
        QFETCH(bool, extraShown);
        TlFullFixture f;
        f.inst.exec("DELETE FROM tblPrintCheck");
        if (!rows.isEmpty()) f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES " + rows);
        f.open();
        QCOMPARE(f.w->windowTitle(), QString("Print Master with House 4\" x 1.65\" Label (Logo)"));
        QCOMPARE(f.box("Txthextra")->isVisibleTo(f.w), extraShown);
        QCOMPARE(f.get<QLabel>("LblHtpcsAdd")->isVisibleTo(f.w), extraShown);
        QVERIFY(!f.box("txtGross")->isVisibleTo(f.w));
    }

    // The typed house part keeps its case; the values come back under the window's
    // own name, 17 of them, with its title switch.
    void houseNumberAndRememberedValues()
    {
        TlFullFixture f;
        f.open();
        f.fillJob();
        f.box("Txthawbno2")->clear();
        f.type("Txthawbno2", "ab-7");
        QCOMPARE(f.box("Txthawbno2")->text(), QString("ab-7"));
        f.box("txtHdest")->setFocus();
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-ab-7"));
        f.get<QPushButton>("cmdExit")->click();
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmTlFull'").toInt(), 17);
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblPrintCheck WHERE Formname = 'frmTlFull' AND "
                               "ControlName = 'chkTitlep'").toInt(), 1);
        QVERIFY(windows::find("frmPrintmenu"));

        f.open(true);
        QCOMPARE(f.box("Txthawbno2")->text(), QString("ab-7"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }

    // With spreadsheet linking on, PRINT only asks for a workbook: a cancelled
    // chooser prints nothing, says nothing, and leaves the forwarder box empty.
    void chooserCancelled()
    {
        TlFullFixture f;
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.fillJob();
        f.dialog = [](QDialog* d) { d->setResult(QDialog::Rejected); };
        f.clickPrint();
        QCOMPARE(f.dialogs, QStringList{"frmImportDlg"});
        QCOMPARE(f.prompt.texts(), QStringList());
        QVERIFY(f.box("txtCom_name")->text().isEmpty());
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    // A long forwarder name on this label prints: its templates give the name a
    // place of its own whatever its length.
    void longForwarderPrints()
    {
        TlFullFixture f;
        const QString name = "ORIENT FREIGHT INTERNATIONAL CO";
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {name});
        f.open();
        f.fillJob();
        f.box("txtCom_name")->setText(name);
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const QByteArray sent = f.road.spool();
        TEC_VERIFY_STREAM(sent);
        QVERIFY(sent.contains("{RC001;" + name.toLatin1() + "|}"));
        QCOMPARE(f.historyRows(), 3);
    }

    // The reprint's bands at 300 dpi place the name with six values (14 characters:
    // the 14-16 band) and refuse one
    // above 30 characters in their own words, before anything is sent.
    void reprintForwarderBands()
    {
        TlFullFixture f;
        const QString name = "ORIENT FREIGHT INTERNATIONAL CO";
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {name});
        f.open();
        f.fillJob();
        f.clickPrint();
        f.road.setTemplate("TL_MASTERHOUSE",
                           "{D0449,1016,0419|}{C|}{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,"
                           "@COMNAMEPOS5,00,B|}{RC001;@COMNAME|}{@PQTY|}");
        f.dialog = [](QDialog* d) { qobject_cast<FrmReprint*>(d)->cmdOK1->click(); };
        f.w->RunReprint();
        QVERIFY(f.road.spool().contains("{PC001;0063,0850,20,30,J,00,B|}{RC001;ORIENT FREIGHT|}"));

        const QString rows = f.row("PRINTREC", "KVR-A1", "SN, reprint_qty");
        const QByteArray before = f.road.spool();
        f.box("txtCom_name")->setText(name);
        f.prompt.expect("THE AIR NAME IS TOO LARGE");
        f.w->RunReprint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.road.spool(), before);  // the output was never opened
        QCOMPARE(f.row("PRINTREC", "KVR-A1", "SN, reprint_qty"), rows);
    }

    // A reprint that never reaches the printer: refused by the checks before the
    // dialog, or a dialog left without a range. Nothing is sent or recorded; a
    // dialog that was shown empties the quantity box.
    void reprintNotConfirmed_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("message");
        QTest::newRow("short waybill") << "short" << "INVALID MASTER WAYBILL NO.";
        QTest::newRow("house check") << "house" << "The destinaton ZZZ is not existing in DATABASE !";
        QTest::newRow("forwarder unknown") << "forwarder" << "The company name: NOBODY LTD is not existing in DATABASE !";
        QTest::newRow("never printed") << "never" << "This has not been printed!";
        QTest::newRow("cancel") << "cancel" << "";
        QTest::newRow("idle close") << "idle" << "";
    }
    void reprintNotConfirmed()
    {
        QFETCH(QString, way);
        QFETCH(QString, message);
        ui::FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        ui::Clock* previous = ui::setClock(&clock);
        const auto back = qScopeGuard([previous] { ui::setClock(previous); });
        TlFullFixture f;
        f.inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 1");
        if (way != "never")
            f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label, PRINTONLY_QTY) "
                        "VALUES ('16012345675', 'KVR-A1', 5, 5, 25, 5)");
        f.open();
        f.fillJob("A1", "4");
        if (way == "short") f.box("txtAWBNO4")->setText("5");
        if (way == "house") f.box("txtDepa")->setText("ZZZ");
        if (way == "forwarder") f.box("txtCom_name")->setText("NOBODY LTD");
        int shown = 0;
        f.dialog = [&](QDialog* d) {
            ++shown;
            auto* r = qobject_cast<FrmReprint*>(d);
            if (way == "cancel") {
                r->cmdCancel->click();
            } else if (way == "idle") {
                clock.advance(3 * 60 * 1000);
                r->TimerReprint_Timer();
            } else {
                r->cmdOK1->click();
            }
        };
        if (!message.isEmpty()) f.prompt.expect(message);
        const int rowsBefore = f.historyRows();
        f.w->RunReprint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        const bool dialogShown = way == "never" || way == "cancel" || way == "idle";
        QCOMPARE(shown, dialogShown ? 1 : 0);
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.historyRows(), rowsBefore);
        QCOMPARE(f.box("txtPQty")->text(), dialogShown ? QString() : QString("4"));
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());
    }

    // A failed save at closing is said under its title and still gives the print
    // menu and "Print Label" back.
    void failedSaveStillGivesThePrintMenuBack()
    {
        TlFullFixture f;
        windows::show("frmMDImain");
        f.open();
        QVERIFY(!frmMDImain::instance()->mnuprint->isEnabled());
        f.inst.exec("DROP TABLE tblFormEntry");
        f.prompt.expect("tblFormEntry");
        f.get<QPushButton>("cmdExit")->click();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().last().title, QString(" Save Control'Values is failse "));
        QVERIFY(windows::find("frmPrintmenu"));
        QVERIFY(frmMDImain::instance()->mnuprint->isEnabled());
        windows::unload("frmMDImain");
    }
};

QTEST_MAIN(tst_window)
#include "tst_window.moc"
