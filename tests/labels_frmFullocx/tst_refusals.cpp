// frmFullocx's refusals, through a private cupsd whose one tagged queue takes two
// jobs and then refuses (its device is never read): every check of PRINT in its
// order with its message and nothing sent or recorded, the entry keys and layout
// switches, and closing with its remembered values. No tagged printer, a label
// refused part way and a reprint dialog left without a range are checked with
// frmMasterocx (labels_driverwindows).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverFullFixture.h"
#include "JobCatcher.h"

#include <QTest>

namespace {
// "text" or "text|No" / "text|Yes": a message box and the answer it gets.
void expectAll(ScriptedPrompter& p, const QStringList& boxes)
{
    for (const QString& b : boxes) {
        const QStringList parts = b.split('|');
        if (parts.size() == 1) p.expect(parts[0]);
        else p.expect(parts[0], parts[1] == "No" ? ui::Answer::No : ui::Answer::Yes);
    }
}
}  // namespace

class tst_refusals : public QObject, HoldingQueues {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startHoldingQueues();
    }

    // Every check of PRINT in its place: its messages, no job, no row.
    void refusedBeforeDrawing_data()
    {
        QTest::addColumn<QString>("edits");       // box=text;... over the job of fillJob
        QTest::addColumn<QString>("unticked");    // check boxes to untick
        QTest::addColumn<QString>("setup");       // SQL run before the window opens
        QTest::addColumn<QStringList>("boxes");   // the message boxes, in order
        const QString printed = "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label, PRINTONLY_QTY) "
                                "VALUES ('16012345675', 'A1', 10, 10, 50, 10)";
        QTest::newRow("destinations differ, No") << "txtHdest=SIN" << "" << "" << QStringList{
            "Master's Destination and House's Destination are different,continue?|No"};
        QTest::newRow("house over master") << "txtTotalPCS=5;txtExtra=" << "" << "" << QStringList{
            "The House Total PCS must less than the Master Total PCS."};
        QTest::newRow("total of 10000") << "txtTotalPCS=9999;txtExtra=1" << "" << "" << QStringList{
            "The Total PCS must less than 9999"};
        QTest::newRow("wrong check digit") << "txtAWBNO=16012345674" << "" << "" << QStringList{
            "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !"};
        QTest::newRow("quantity over master") << "txtTotalPCS=3;txtExtra=1;txtHtpcs=3;Txthextra=;txtPQty=5" << ""
                                              << "" << QStringList{"The Print Qty must less than the Master Total PCS."};
        QTest::newRow("quantity over house") << "txtPQty=13" << "" << "" << QStringList{
            "The Print Qty must less than House Total qty."};
        QTest::newRow("unknown master destination") << "txtDEST=ZZZ;txtHdest=ZZZ" << "" << "" << QStringList{
            "THE DESTINATION ZZZ IS NOT EXIST"};
        QTest::newRow("blank house waybill") << "Txthawbno=" << "" << "" << QStringList{
            "THE H.A.W.B.#  SHOULD NOT BE BLANK"};
        // Another house of the master printed pieces 1-4: this one starts at 5.
        QTest::newRow("start beyond the total")
            << "txtTotalPCS=1;txtExtra=;txtHtpcs=1;Txthextra=;txtPQty=1" << ""
            << "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'B2', 4, 4)"
            << QStringList{"This 16012345675 has been printed!!|Yes",
                           "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER"};
        QTest::newRow("house total blank") << "txtHtpcs=;Txthextra=5" << "" << "" << QStringList{
            "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack "};
        QTest::newRow("zero quantity, total not printed") << "txtPQty=0" << "chkTotalP" << "" << QStringList{
            "The print Qty 0 should not be less than < 1 > ! "};
        QTest::newRow("unknown departure") << "txtDepa=ZZZ" << "" << "" << QStringList{
            "The destinaton ZZZ is not existing in DATABASE !"};
        QTest::newRow("unknown forwarder") << "txtCom_name=NOBODY LTD" << "" << "" << QStringList{
            "The company name: NOBODY LTD is not existing in DATABASE !"};
        QTest::newRow("house already printed whole") << "txtPQty=3" << "" << printed << QStringList{
            "This 16012345675 has been printed!!|Yes", "The Print qty Should not be more than the Master total PCS."};
    }
    void refusedBeforeDrawing()
    {
        QFETCH(QString, edits);
        QFETCH(QString, unticked);
        QFETCH(QString, setup);
        QFETCH(QStringList, boxes);
        addTaggedQueue();
        DriverFullFixture f;
        if (!setup.isEmpty()) f.inst.exec(setup);
        QVERIFY(f.open());
        f.prompt.setLenient(true);  // the leave-field checks of the boxes
        f.fillJob();
        for (const QString& e : edits.split(';', Qt::SkipEmptyParts)) {
            const qsizetype eq = e.indexOf('=');
            f.box(qPrintable(e.left(eq)))->setText(e.mid(eq + 1));
        }
        for (const QString& c : unticked.split(';', Qt::SkipEmptyParts)) f.check(qPrintable(c))->setChecked(false);
        f.prompt.clear();
        f.prompt.setLenient(false);
        expectAll(f.prompt, boxes);
        const int rows = f.historyRows();
        const int connections = holder.connections();
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), boxes.size());
        QCOMPARE(f.historyRows(), rows);
        QTest::qWait(200);
        QCOMPARE(holder.connections(), connections);
        QVERIFY(f.w->findChild<QPushButton*>("cmdPrintNew")->isEnabled());
        f.prompt.setLenient(true);  // the box a check left the focus in is left on closing
    }

    // The boxes' keys: the prefix and the serial move on when full; the codes are cut
    // to three capitals; Enter in the house total copies it into the quantity, in the
    // house extra the sum; the gross weight takes "0." but not "05"; the forwarder's
    // Enter goes to Select when the name is unknown.
    void entryKeys()
    {
        addTaggedQueue();
        DriverFullFixture f;
        QVERIFY(f.open());
        f.type("txtAWBNO1", "16a0");
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.focused(), QString("txtAWBNO2"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        f.type("txtAWBNO2", "1234567");
        QCOMPARE(f.focused(), QString("txtAWBNO3"));
        QTest::keyClicks(f.box("txtAWBNO3"), "5");
        f.key("txtAWBNO3", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("txtDEST"));
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QTest::keyClicks(f.box("txtDEST"), "hkgx");
        QCOMPARE(f.box("txtDEST")->text(), QString("HKG"));
        f.type("txtCom_name", "NOBODY");
        f.key("txtCom_name", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("cmdSelect"));
        f.type("txtHtpcs", "012");
        QCOMPARE(f.box("txtHtpcs")->text(), QString("12"));
        f.key("txtHtpcs", Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), QString("12"));
        QCOMPARE(f.focused(), QString("Txthextra"));
        QTest::keyClicks(f.box("Txthextra"), "3");
        f.key("Txthextra", Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), QString("15"));
        f.type("txtGross", "05");
        QCOMPARE(f.box("txtGross")->text(), QString("0"));
        QTest::keyClicks(f.box("txtGross"), ".5");
        QCOMPARE(f.box("txtGross")->text(), QString("0.5"));
        QVERIFY(f.prompt.shown().isEmpty());
    }

    // The family's switches: the master extra hidden with its Print box in its place,
    // the gross weight hidden; the house extra shown.
    void familySwitches()
    {
        addTaggedQueue();
        DriverFullFixture f;
        f.setSwitch("frmFull", "chkTotalP", false);
        f.setSwitch("frmFull", "chkHTOTALP", true);
        f.setSwitch("frmFull", "chkCrossWeight", false);
        QVERIFY(f.open());
        QVERIFY(!f.box("txtExtra")->isVisibleTo(f.w));
        QCOMPARE(f.check("chkTotalP")->x(), 3240 / 15);
        QVERIFY(f.box("Txthextra")->isVisibleTo(f.w));
        QCOMPARE(f.check("chkHTOTALP")->x(), 4170 / 15);
        QVERIFY(!f.box("txtGross")->isVisibleTo(f.w));
        QVERIFY(f.option("OptPrint")->isChecked());
        QVERIFY(!f.box("txtStartFrom")->isEnabled());
    }

    // Closing keeps the sixteen values and gives the print menu back; the next
    // opening splits the waybill into its boxes and looks the start piece up.
    void closingKeepsTheValues()
    {
        addTaggedQueue();
        DriverFullFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'B2', 7, 7)");
        QVERIFY(f.open());
        f.prompt.setLenient(true);
        f.fillJob("A1", "3");
        f.box("txtGross")->setText("4.5");
        f.close();
        QVERIFY(windows::find("frmPrintmenu"));
        QVERIFY(frmMDImain::instance()->mnuprint->isEnabled());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = 'frmFullocx'").toInt(), 16);

        f.prompt.clear();
        f.prompt.setLenient(false);
        QVERIFY(f.open());
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.box("txtAWBNO1")->text(), QString("160"));
        QCOMPARE(f.box("txtAWBNO2")->text(), QString("1234567"));
        QCOMPARE(f.box("txtAWBNO3")->text(), QString("5"));
        QCOMPARE(f.box("Txthawbno")->text(), QString("A1"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.box("txtGross")->text(), QString("4.5"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }
};

QTEST_MAIN(tst_refusals)
#include "tst_refusals.moc"
