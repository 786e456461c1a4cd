// The printer, Screen Select and Functions pages: what SAVE stores and what it refuses.
#include "AdminTestHelpers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "admin/AdminCommon.h"
#include "admin/AdminTestSeams.h"
#include "admin/PrinterPage.h"
#include "admin/frmMaintence.h"
#include "core/FormEntry.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/CoreTestSeams.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// Drives the settings pages through their own widgets and then reads TEC, tbl_Setting and
// tblPrintCheck by SQL, so that a test judges the stored rows and not just the boxes. A test
// builds its TestInstallation first, prepares rows, opens a window, clicks and compares; the rows
// must be ready before the window opens, because the pages fill their boxes from them on opening.
// Messages are answered by a ScriptedPrompter whose expectations are queued before the click that
// raises them. The open windows, CurrentUserType and the queue check outlive a test, which is why
// cleanup() unloads the windows and resets the check.
class tst_settings : public QObject {
    Q_OBJECT

    // The TEC row as one text, to see that nothing changed.
    static QString tecRow(TestInstallation& inst)
    {
        // Reads through the global MainConnection; the parameter merely makes the caller have an
        // installation. Each column goes in as name=value, so a refused save that touched any one
        // of them would show in the comparison.
        db::Recordset rs = MainConnection->query("SELECT * FROM TEC");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + "=" + rs.value(i).toString();
        Q_UNUSED(inst);
        return out.join(';');
    }
    // The column is pasted into the SQL text because a column name can not be bound as a
    // parameter, so pass literal names here.
    static QString tec(TestInstallation& inst, const QString& column)
    {
        return inst.scalar("SELECT " + column + " FROM TEC").toString();
    }
    // Ordering by rowid lists the switches in the order they were inserted, so the expected texts
    // fix the write order of the save as well as its values.
    static QString switches(TestInstallation& inst)
    {
        Q_UNUSED(inst);
        db::Recordset rs = MainConnection->query("SELECT Formname, ControlName, Value FROM tblPrintCheck ORDER BY rowid");
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + "." + rs.value(1).toString() + "=" + rs.value(2).toString();
        return out.join(' ');
    }

    // The user type is set before the window is shown, because the page hides FramePrintTo from a
    // superior. The test of that case therefore calls windows::show itself.
    QWidget* openPrinter()
    {
        CurrentUserType = "Admin";
        return windows::show("frmPrnSetting");
    }
    static QWidget* page(QWidget* w) { return static_cast<frmMaintence*>(w)->printerPage; }

    // Answers the save question with Yes and expects `refusal` (or none).
    void save(QWidget* w, const QString& refusal = QString())
    {
        // Both texts are queued before the click, since the question and a refusal come up while
        // the click is being handled. With an empty refusal the question alone is expected.
        ScriptedPrompter p;
        p.expect("Sure to update this modify?", ui::Answer::Yes);
        if (!refusal.isEmpty()) p.expect(refusal);
        click(w, "cmdSetDefault");
        // A failing QVERIFY2 leaves just this helper: the test is marked as failed, but its
        // remaining lines still run. The texts that did come up are printed to show which one was
        // different.
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        // Callers look straight afterwards whether the window is gone, so the events left over
        // from the click are dealt with here.
        settle();
    }

private slots:
    void initTestCase() { registerOnce(); }
    // Runs after each data row too, also after a failed one. A refused save leaves its window
    // open, and showing an open name again brings back the same window, so without the unload the
    // next row would start with the old entries.
    void cleanup()
    {
        for (const char* n : {"frmStaff", "frmPrnSetting", "frmMaintence"}) windows::unload(n);
        // The check set by lpt3NeedsTheLocalQueue holds references to that test's local variables,
        // so it must not stay installed once the test has returned.
        admin::setQueueCheck({});
        settle();
    }

    // The road picks the branch in the test and the port is what gets entered; the other three
    // columns are expected in TEC. BAUD is 19200 just where the test clicks optBaud2, and CheckCom
    // is 1 just for the serial road.
    void serialParallelAndFileOutput_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("baud");
        QTest::addColumn<int>("checkCom");
        QTest::newRow("serial") << "COM" << "COM2" << "COM2" << "19200" << 1;
        // The save brings the port to one spelling: "lpt2" is stored as "Lpt2".
        QTest::newRow("parallel typed in small letters") << "LPT" << "lpt2" << "Lpt2" << "9600" << 0;
        QTest::newRow("file") << "File" << "" << "Temp.tmp" << "9600" << 0;
    }
    void serialParallelAndFileOutput()
    {
        QFETCH(QString, road);
        QFETCH(QString, port);
        QFETCH(QString, output);
        QFETCH(QString, baud);
        QFETCH(int, checkCom);
        TestInstallation inst;
        // The installation comes with OUTPUT at Temp.tmp, which is also what the file road must
        // store. Starting from Lpt1 makes that row prove a real write, and CheckCom 0 does the
        // same for the 1 of the serial road.
        inst.exec("UPDATE TEC SET OUTPUT = 'Lpt1', CheckCom = 0");
        QWidget* w = openPrinter();
        QCOMPARE(control<QComboBox>(w, "cboPrinter")->currentText(), QString("Lpt1"));
        QVERIFY(control<QRadioButton>(w, "OptLPT")->isChecked());
        if (road == "COM") {
            click(w, "optCom");
            control<QComboBox>(w, "cboCom")->setCurrentText(port);
            click(w, "optBaud2");
        } else if (road == "LPT") {
            // setEditText puts in the text as typed, without matching it to a list entry, so the
            // small letters reach the save.
            control<QComboBox>(w, "cboPrinter")->setEditText(port);
        } else {
            click(w, "optFile");
        }
        control<QLineEdit>(w, "txtSpeed")->setText("5");
        click(w, "optSensor_1");
        click(w, "Opt200DPI");
        click(w, "optNonTec");
        save(w);
        QVERIFY(!windows::find("frmPrnSetting"));
        QCOMPARE(tec(inst, "OUTPUT"), output);
        QCOMPARE(tec(inst, "BAUD"), baud);
        QCOMPARE(tec(inst, "CheckCom").toInt(), checkCom);
        QCOMPARE(tec(inst, "PRINTER"), QString("200DPI"));
        QCOMPARE(tec(inst, "Speed"), QString("5"));
        QCOMPARE(tec(inst, "Sensor"), QString("1"));
        QCOMPARE(tec(inst, "Ribbon"), QString("2"));   // as read
        QCOMPARE(tec(inst, "Density"), QString("+05"));  // written back unchanged
        QCOMPARE(tec(inst, "Mode"), QString("C"));
        // The choice of optNonTec goes to a second table: one SAVE writes both TEC and
        // tbl_Setting.
        QCOMPARE(inst.scalar("SELECT TecPrinter FROM tbl_Setting").toInt(), 0);
    }

    // The speed rows keep a good port and the port rows a good speed, so each message has a single
    // cause. "x", "0" and "{" are one character long like a good speed, so a test of the length
    // alone would let them through.
    void refusedSaveLeavesTheRowAndTheWindow_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("speed of two digits") << "12" << "Lpt1" << "The print speed must be one digit from 1 to 9!";
        QTest::newRow("speed a letter") << "x" << "Lpt1" << "The print speed must be one digit from 1 to 9!";
        QTest::newRow("speed zero") << "0" << "Lpt1" << "The print speed must be one digit from 1 to 9!";
        QTest::newRow("no port") << "3" << "  " << "You have not select the LPT! ";
        QTest::newRow("no parallel port") << "3" << "Lpt9" << "Printer must is Lpt1 or Lpt2 or Lpt3 or Lpt4";
        QTest::newRow("command in the speed") << "{" << "Lpt1" << "The print speed must be one digit from 1 to 9!";
    }
    void refusedSaveLeavesTheRowAndTheWindow()
    {
        QFETCH(QString, speed);
        QFETCH(QString, port);
        QFETCH(QString, message);
        TestInstallation inst;
        // Lpt1 makes the page open on the parallel road, where the save looks at the text of
        // cboPrinter.
        inst.exec("UPDATE TEC SET OUTPUT = 'Lpt1'");
        // An accepted save adds the missing settings row, so a count that is still 0 shows that
        // the refusal came before either table was written.
        inst.exec("DELETE FROM tbl_Setting");
        const QString before = tecRow(inst);
        QWidget* w = openPrinter();
        control<QLineEdit>(w, "txtSpeed")->setText(speed);
        control<QComboBox>(w, "cboPrinter")->setEditText(port);
        click(w, "Opt200DPI");
        save(w, message);
        QVERIFY(windows::find("frmPrnSetting"));
        QCOMPARE(tecRow(inst), before);
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt(), 0);
        QCOMPARE(control<QLineEdit>(w, "txtSpeed")->text(), speed);  // the entries stay for mending
    }

    void commandCharactersInTheHiddenValuesAreRefused()
    {
        TestInstallation inst;
        // The density is carried over from the row and nothing is typed in this test, so the
        // refusal can come only from the stored text. The check thus covers values the user did
        // not enter.
        inst.exec("UPDATE TEC SET Density = '+05|}{PC'");
        const QString before = tecRow(inst);
        QWidget* w = openPrinter();
        save(w, "The print density must not hold");
        QCOMPARE(tecRow(inst), before);
    }

    // Lpt3 of a device reaches the local queue "tec"; one that Zorvic.ini sends to a
    // network printer or a CUPS queue is taken as any other port.
    void lpt3NeedsTheLocalQueue_data()
    {
        // The enum travels as int, a type QTest can hold without a metatype declaration, and is
        // cast back inside the queue check.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("mapped");  // LPT3 in [DEVICES]
        QTest::addColumn<QString>("message");
        QTest::newRow("queue there") << int(admin::QueueState::Exists) << "" << "";
        QTest::newRow("queue missing") << int(admin::QueueState::Missing) << "" << "local printer queue \"tec\"";
        QTest::newRow("cannot ask") << int(admin::QueueState::Unknown) << "" << "net error";
        QTest::newRow("a device, queue missing") << int(admin::QueueState::Missing) << "/dev/usb/lp0" << "local printer queue \"tec\"";
        QTest::newRow("network printer") << int(admin::QueueState::Missing) << "socket://10.0.0.5:9100" << "";
        // Unknown would bring the "net error" message if the queue were asked for; the empty
        // message shows that a CUPS queue skips the question.
        QTest::newRow("CUPS queue") << int(admin::QueueState::Unknown) << "cups:TEC_RAW" << "";
    }
    void lpt3NeedsTheLocalQueue()
    {
        QFETCH(int, state);
        QFETCH(QString, mapped);
        QFETCH(QString, message);
        TestInstallation inst;
        if (!mapped.isEmpty()) {
            // Appending keeps the entries already in the file. The QFile is closed and flushed
            // when this block ends, which has to happen before the window opens and the save looks
            // up LPT3.
            QFile ini(inst.programFolder() + "Zorvic.ini");
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("[DEVICES]\r\nLPT3=" + mapped.toLocal8Bit() + "\r\n");
        }
        QStringList asked;
        // Notes each queue name asked for, so the test sees whether the question was put at all
        // and not just how the save ended.
        admin::setQueueCheck([&](const QString& q) {
            asked << q;
            return admin::QueueState(state);
        });
        QWidget* w = openPrinter();
        // The installation starts on file output, so the page is first switched to a printer and
        // then to the parallel road before the port is typed.
        click(w, "optPrinter");
        click(w, "OptLPT");
        control<QComboBox>(w, "cboPrinter")->setEditText("LPT3");
        save(w, message);
        // The condition covers both halves of the "or": no mapping or a path starting with "/"
        // asks for "tec" exactly once, while the network printer and the CUPS queue leave the list
        // empty.
        QCOMPARE(asked, mapped.startsWith("/") || mapped.isEmpty() ? QStringList{"tec"} : QStringList());
        // "LPT3" is stored as "Lpt3" when accepted; after a refusal OUTPUT still holds the
        // Temp.tmp it started with.
        QCOMPARE(tec(inst, "OUTPUT"), message.isEmpty() ? QString("Lpt3") : QString("Temp.tmp"));
        QCOMPARE(bool(windows::find("frmPrnSetting")), !message.isEmpty());
    }

    void openingShowsTheStoredRow()
    {
        TestInstallation inst;
        // CheckCom 0 beside a COM port is not what a click on optCom stores, which is 1 in the
        // serial row above. It therefore shows whether an untouched save keeps the stored value or
        // works it out again from the port.
        inst.exec("UPDATE TEC SET OUTPUT = 'COM3', CheckCom = 0, BAUD = '19200', Sensor = '2', Ribbon = '1'");
        inst.exec("DELETE FROM tbl_Setting");
        QWidget* w = openPrinter();
        QVERIFY(control<QRadioButton>(w, "optCom")->isChecked());
        QCOMPARE(control<QComboBox>(w, "cboCom")->currentText(), QString("COM3"));
        // The list of the road that is not chosen is disabled, so a parallel port can not be
        // picked while COM is selected.
        QVERIFY(!control<QComboBox>(w, "cboPrinter")->isEnabled());
        QVERIFY(control<QRadioButton>(w, "optBaud2")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optSensor_2")->isChecked());
        QVERIFY(control<QRadioButton>(w, "Optribbon_1")->isChecked());
        // With no settings row the page shows optTec, and the save below writes that same choice
        // as TecPrinter 1.
        QVERIFY(control<QRadioButton>(w, "optTec")->isChecked());
        save(w);  // untouched: the port question stays off
        QCOMPARE(tec(inst, "OUTPUT"), QString("COM3"));
        QCOMPARE(tec(inst, "CheckCom").toInt(), 0);
        QCOMPARE(tec(inst, "BAUD"), QString("19200"));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt(), 1);  // the row is added
        QCOMPARE(inst.scalar("SELECT TecPrinter FROM tbl_Setting").toInt(), 1);
        QCOMPARE(inst.scalar("SELECT SetatPrinting FROM tbl_Setting").toInt(), 0);
    }

    void answeringNoClosesWithoutStoring()
    {
        TestInstallation inst;
        const QString before = tecRow(inst);
        QWidget* w = openPrinter();
        // 9 is an acceptable speed, so nothing but the answer No keeps it out of the row.
        control<QLineEdit>(w, "txtSpeed")->setText("9");
        ScriptedPrompter p;
        // save() answers Yes, so this test scripts its own prompter. On this page No also closes
        // the window.
        p.expect("Sure to update this modify?", ui::Answer::No);
        click(w, "cmdSetDefault");
        settle();
        QVERIFY(!windows::find("frmPrnSetting"));
        QCOMPARE(tecRow(inst), before);
    }

    void superiorSeesNoPrintTo()
    {
        TestInstallation inst;
        // Set here instead of through openPrinter(), which would make the user an Admin. The small
        // letters are enough to be taken as a superior.
        CurrentUserType = "superior";
        QWidget* w = windows::show("frmPrnSetting");
        QVERIFY(!control<QWidget>(w, "FramePrintTo")->isVisible());
    }

    // ---- Screen Select --------------------------------------------------------------

    void screenSelectRows_data()
    {
        QTest::addColumn<QStringList>("choices");
        // The expected rows are in the form that switches() returns. A choice about extra pieces
        // writes two rows: optMasterPcsPrint gives both chkTotalP=1 and txtExtra=1, and a "Not"
        // choice gives two zeros.
        QTest::addColumn<QString>("rows");
        QTest::newRow("nothing chosen") << QStringList{} << "";
        QTest::newRow("master extra pieces") << QStringList{"optMasterPcsPrint"}
                                             << "frmMaster.chkTotalP=1 frmMaster.txtExtra=1";
        // The choices are clicked in a mixed order, but the rows come out titles first, then cross
        // weights, then pieces. OptNotHouse43TotalPcsPrint is clicked first and written last.
        QTest::newRow("write order across families")
            << QStringList{"OptNotHouse43TotalPcsPrint", "OptFullHousePCSPrint", "opth45Gi", "OptMasterAirlinePrint", "OptNotFullCrossWeight"}
            << "frmMaster.chkTitlep=1 frmFull.chkCrossWeight=0 frmHouse45.chkh45CrossWeight=0 "
               "frmFull.chkHTOTALP=1 frmFull.Txthextra=1 frmHouse43.chkHTOTALP=0 frmHouse43.txthExtra=0";
        QTest::newRow("every house extra")
            << QStringList{"OptHouse41TotalPcsPrint", "OptHouse42TotalPcsPrint", "OptNotHouse45TotalPcsPrint"}
            << "frmHouse41.chkHTOTALP=1 frmHouse41.txthExtra=1 frmHouse42.chkHTOTALP=1 frmHouse42.txthExtra=1 "
               "frmHouse45.chkHTOTALP=0 frmHouse45.txthExtra=0";
    }
    void screenSelectRows()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, rows);
        TestInstallation inst;
        // No expected text contains this row, not even with nothing chosen, so the save empties
        // the whole table before it writes and does not just replace its own switches.
        inst.exec("INSERT INTO tblPrintCheck VALUES ('frmFullGrid', 'chkTitlep', 1)");  // a label window's own row
        QWidget* w = windows::show("frmMaintence");
        for (const QString& c : choices) click(w, c);
        ScriptedPrompter p;
        p.expect("Are you sure to save ? ", ui::Answer::Yes);
        // Earlier requests are dropped so that the frmPrintmenu found below was asked for by this
        // save.
        windows::clearRequests();
        click(w, "CmdSave");
        settle();
        QCOMPARE(switches(inst), rows);
        QVERIFY(!windows::find("frmMaintence"));
        QVERIFY(windows::requests().contains("frmPrintmenu"));
        // What a reader takes: the stored switch, or nothing for the designed layout.
        if (rows.isEmpty()) QVERIFY(!ReadPrintCheck(PrintCheckFamily("frmMaster165"), "chkTotalP").has_value());
        // The switch is stored under frmMaster and read for frmMaster165: PrintCheckFamily leads
        // from the window's name to the stored one, and the stored 1 reads as true.
        if (rows.contains("frmMaster.txtExtra=1"))
            QCOMPARE(ReadPrintCheck(PrintCheckFamily("frmMaster165"), "txtExtra"), std::optional<bool>(true));
    }

    void screenSelectOpensFromTheRowsAndSavesAllOrNothing()
    {
        TestInstallation inst;
        // One row for each way of opening: a plain 1, a NULL, a form name in other letters, and a
        // switch that the trigger below will stop.
        inst.exec("INSERT INTO tblPrintCheck VALUES ('frmFull', 'chkTitlep', 1), ('frmFull', 'chkCrossWeight', NULL), "
                  "('FRMMASTER', 'chkTitlep', 1), ('frmHouse45', 'chkh45CrossWeight', 1)");
        QWidget* w = windows::show("frmMaintence");
        QVERIFY(control<QRadioButton>(w, "OptFullAirlinePrint")->isChecked());
        QVERIFY(control<QRadioButton>(w, "OptNotFullCrossWeight")->isChecked());  // an empty value is the second
        QVERIFY(!control<QRadioButton>(w, "OptMasterAirlinePrint")->isChecked());  // other spelling: not shown
        QVERIFY(!control<QRadioButton>(w, "OptNotMasterAirlinePrint")->isChecked());
        const QString before = switches(inst);
        {
            ScriptedPrompter p;
            // No leaves this window open, unlike the printer page, and the test goes on to use the
            // same one. The inner block ends this prompter before the next is made.
            p.expect("Are you sure to save ? ", ui::Answer::No);
            click(w, "CmdSave");
            QCOMPARE(switches(inst), before);
        }
        // A failure half-way keeps the old rows.
        inst.exec("CREATE TRIGGER fail BEFORE INSERT ON tblPrintCheck WHEN NEW.ControlName = 'chkh45CrossWeight' "
                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        // The trigger stops the save at chkh45CrossWeight, which is written after the switches of
        // frmFull, so those must be undone too. A half-done save would show: the NULL would have
        // become 0 and the FRMMASTER row would be gone.
        ScriptedPrompter p;
        p.expect("Are you sure to save ? ", ui::Answer::Yes).expect("disk is full");
        click(w, "CmdSave");
        QVERIFY(p.done());
        QCOMPARE(switches(inst), before);
        settle();
        QVERIFY(windows::find("frmMaintence"));
    }

    // ---- Functions ------------------------------------------------------------------

    void functionsSaveAddsTheMissingRow()
    {
        TestInstallation inst;
        // Without a row the page opens on optBatNo and optPrintPCS1, and the save has to insert
        // instead of update.
        inst.exec("DELETE FROM tbl_Setting");
        QWidget* w = windows::show("frmMaintence");
        QVERIFY(control<QRadioButton>(w, "optBatNo")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optPrintPCS1")->isChecked());
        click(w, "optDblink");
        // The apostrophe would end the text early if the prefix were pasted into the SQL between
        // quotes, so it must come back from the table unchanged.
        control<QLineEdit>(w, "txtHAWBPrefix")->setText("O'K-");
        click(w, "optPrintPCS2");
        ScriptedPrompter p;
        p.expect("Saved.");
        click(w, "cmdOptionSave");
        QVERIFY(p.done());
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt(), 1);
        db::Recordset rs = MainConnection->query("SELECT * FROM tbl_Setting");
        QCOMPARE(rs.value("DatabaseLinking").toInt(), 1);
        QCOMPARE(rs.value("BatchPrint").toInt(), 0);
        QCOMPARE(rs.value("HAWBPrefix").toString(), QString("O'K-"));
        // The second of the two PCS choices is the one stored as 0.
        QCOMPARE(rs.value("PrintPCS").toInt(), 0);
        // This test does not touch TecPrinter, yet the new row holds 1, which agrees with what the
        // printer page shows when there is no row.
        QCOMPARE(rs.value("TecPrinter").toInt(), 1);
        QVERIFY(windows::find("frmMaintence"));
    }

    // Each row spoils one entry and keeps the other good, so the login name and the prefix are
    // refused independently.
    void functionsRefusals_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("loginAs");
        QTest::addColumn<QString>("message");
        QTest::newRow("auto login names nobody") << "KV-" << "Nobody" << "Invalid login as !";
        QTest::newRow("command in the prefix") << "K{PC" << "Admin" << "The prefix of H.A.W.B.# must not hold";
        QTest::newRow("control character") << "K\tV" << "Admin" << "The prefix of H.A.W.B.# must not hold";
    }
    void functionsRefusals()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, loginAs);
        QFETCH(QString, message);
        TestInstallation inst;
        // AutoLogin is switched on so that LoginAs matters: "Nobody" must name an existing
        // account. With BatchPrint and DatabaseLinking both 1, the page shows the linking choice.
        inst.exec("UPDATE tbl_Setting SET AutoLogin = 1, LoginAs = ?, BatchPrint = 1, DatabaseLinking = 1", {loginAs});
        QWidget* w = windows::show("frmMaintence");
        QVERIFY(control<QRadioButton>(w, "optDblink")->isChecked());
        control<QLineEdit>(w, "txtHAWBPrefix")->setText(prefix);
        click(w, "optBatYes");
        ScriptedPrompter p;
        p.expect(message);
        click(w, "cmdOptionSave");
        QVERIFY(p.done());
        // "KVR-" is the prefix the installation came with and none of the rows types it, so
        // finding it here means the typed one was not stored.
        QCOMPARE(inst.scalar("SELECT HAWBPrefix FROM tbl_Setting").toString(), QString("KVR-"));
        QCOMPARE(inst.scalar("SELECT BatchPrint FROM tbl_Setting").toInt(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include must follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_settings)
#include "tst_settings.moc"
