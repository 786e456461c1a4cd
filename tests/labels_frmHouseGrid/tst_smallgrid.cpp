// The batch 4"x2" and 4"x1.65" house windows as a user works them: opened from the
// house label-size picker with batch entry on, houses saved into the queue, picked,
// changed and refused, PRINT running the whole queue to the printer stand-in (each
// stream through the TEC checker) with each house's history rows; a house refused
// in the run stays queued while the others print; other staff members' and other
// windows' rows are never touched; and what differs between the two windows.
#include "HouseGridFixture.h"
#include "TecStream.h"
#include "core/Activity.h"
#include "core/Frmsel_for.h"

#include <QLabel>
#include <QTimer>

namespace {

// The history rows of a house, their columns joined with ",".
QString historyOf(HouseGridFixture& f, const QString& table, const QString& hawb, const QString& columns)
{
    return f.history(table, "HAWB = ?", columns, {hawb});
}

}  // namespace

class tst_smallgrid : public QObject {
    Q_OBJECT
private slots:
    // Three houses queued as B2, A1, C3 print in one run in house-number order,
    // each after a second's pause, each as the size's labels recorded in the three
    // history tables with the size's label length; the queue is empty afterwards,
    // and another staff member's rows and the other window's rows stay.
    void threeHousesInOneRun_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("length");
        QTest::newRow("4x2") << "frmHouse42Grid" << 2.0;
        QTest::newRow("4x1.65") << "frmHouse41Grid" << 1.65;
    }
    void threeHousesInOneRun()
    {
        QFETCH(QString, window);
        QFETCH(double, length);
        HouseGridFixture f(window);
        PrinterStandIn printer;
        if (!f.onSerial(printer)) QSKIP("no pseudo-terminal pair");
        const QString other = window == "frmHouse42Grid" ? "frmHouse41Grid" : "frmHouse42Grid";
        for (const auto& [form, staff] : {std::pair{window, QString("2")}, {other, QString("1")}})
            f.inst.exec("INSERT INTO tmp_househawb (COM_NAME, HAWB, HTPCS, HDEST, DEPART, PQTY, STAFF_ID, USER, "
                        "PrintHTPCS, FORMNAME) VALUES ('ORIENT FREIGHT', 'KVR-X9', 5, 'HKG', 'FRA', 4, ?, 'Mary', 0, ?)",
                        {staff, form});
        QVERIFY(f.openFromPicker());
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        f.queue("ORIENT FREIGHT", "B2", "2", "5");
        f.queue("ORIENT FREIGHT", "A1", "3", "5");
        f.queue("ORIENT FREIGHT", "C3", "4", "5");
        QCOMPARE(f.queued(), QString("KVR-B2:-:2 KVR-A1:-:3 KVR-C3:-:4"));
        QCOMPARE(f.grid()->model()->rowCount(), 3);

        // While the run goes on nothing of the window can change the queue or start
        // another run, and it does not close.
        bool locked = false;
        QTimer::singleShot(0, f.w, [&] {
            locked = !f.get<QPushButton>("cmdAdd")->isEnabled() && !f.get<QPushButton>("cmdDelete")->isEnabled() &&
                     !f.get<QPushButton>("cmdPrint")->isEnabled() && !f.get<QPushButton>("cmdExit")->isEnabled() &&
                     !f.grid()->isEnabled();
        });
        f.click("cmdPrint");
        QVERIFY(locked);
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.road.notices, (QStringList{"DATA SEND TO COM1", "DATA SEND TO COM1", "DATA SEND TO COM1"}));
        QVERIFY(f.clock.now() >= QDateTime(QDate(2026, 12, 15), QTime(9, 0, 3)));

        QVERIFY2(printer.waitForLabels(3), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 3);
        const QStringList house{"KVR-A1", "KVR-B2", "KVR-C3"};
        const QList<int> qty{3, 2, 4};
        // The 4"x2" label carries the house, destination and pieces as a barcode.
        QCOMPARE(sent.contains("{RB01;KVR-A1HKG5|}"), window == "frmHouse42Grid");
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(s.labels[i].find(house[i]), qPrintable(house[i]));
            QCOMPARE(s.labels[i].quantity, qty[i]);
            QCOMPARE(historyOf(f, "PRINTREC", house[i], "SN, MTPCS, PQTY, HDEST, COM_NAME, Printed, USER"),
                     QString("%1,%1,0,HKG,ORIENT FREIGHT,0,Admin").arg(qty[i]));
            QCOMPARE(historyOf(f, "PRINTREC", house[i], "Label").toDouble(), qty[i] * length);
            QCOMPARE(historyOf(f, "PRINTRECBAK", house[i], "SN, MTPCS").toStdString(),
                     QString("%1,%1").arg(qty[i]).toStdString());
            QCOMPARE(historyOf(f, "PRINTRECBAK", house[i], "Label").toDouble(), qty[i] * length);
            QCOMPARE(historyOf(f, "PRINTRECRPT", house[i], "SN").toInt(), qty[i]);
            QCOMPARE(historyOf(f, "PRINTRECRPT", house[i], "Label").toDouble(), qty[i] * length);
        }
        QCOMPARE(f.queued(), QString());
        QCOMPARE(f.queued(window, "2"), QString("KVR-X9:-:4"));
        QCOMPARE(f.queued(other, "1"), QString("KVR-X9:-:4"));
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QVERIFY(f.get<QPushButton>("cmdPrint")->isEnabled());
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());
    }

    // A house whose destination DEST lacks is refused in the run with its message
    // and records nothing; the others print, and one closing message names the
    // house that stays queued.
    void refusedHouseStaysQueued()
    {
        HouseGridFixture f("frmHouse41Grid");
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        f.queue("ORIENT FREIGHT", "B2", "2", "5", "XXX");
        f.queue("ORIENT FREIGHT", "C3", "1", "5");
        f.prompt.expect("The destinaton XXX is not existing in DATABASE !")
            .expect("These houses were not printed and stay queued: KVR-B2");
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 2);
        QCOMPARE(f.road.notices.size(), 0);  // the spool file itself, no notice
        QCOMPARE(historyOf(f, "PRINTREC", "KVR-A1", "SN"), QString("2"));
        QCOMPARE(historyOf(f, "PRINTREC", "KVR-C3", "SN"), QString("1"));
        for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) QCOMPARE(historyOf(f, t, "KVR-B2", "SN"), QString());
        QCOMPARE(f.queued(), QString("KVR-B2:-:2"));
        QCOMPARE(f.grid()->model()->rowCount(), 1);
        // The spool file holds the last house's labels.
        const QByteArray last = f.road.spool();
        TEC_VERIFY_STREAM(last);
        QVERIFY(last.contains("KVR-C3") && last.endsWith("{XS;I,0001,0000C3200|}"));
    }

    // A forwarder name too long for the name bands would print a label without its
    // forwarder: the house is refused before anything goes out and stays queued.
    void longForwarderStaysQueued()
    {
        HouseGridFixture f("frmHouse42Grid");
        const QString longName = QString(31, 'N');
        f.inst.openCompany()->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {longName});
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        f.queue(longName, "B2", "1", "5");
        f.prompt.expect("THE AIRLINE NAME IS TOO LARGE").expect("These houses were not printed and stay queued: KVR-B2");
        f.click("cmdPrint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(historyOf(f, "PRINTREC", "KVR-A1", "SN"), QString("2"));
        QCOMPARE(historyOf(f, "PRINTREC", "KVR-B2", "SN"), QString());
        QCOMPARE(f.queued(), QString("KVR-B2:-:1"));
    }

    // Both layout switches of the size off: the extra box and the "+" are hidden and
    // the "Print" box stands in their place; a house saved so keeps no extra pieces.
    void layoutSwitchesOff()
    {
        HouseGridFixture f("frmHouse41Grid");
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmHouse41', 'chkHTOTALP', 0), "
                    "('frmHouse41', 'txthExtra', 0)");
        QVERIFY(f.openFromPicker());
        QVERIFY(!f.box("Txthextra")->isVisible());
        QVERIFY(!f.get<QLabel>("LblHtpcs")->isVisible());
        QVERIFY(f.get<QLabel>("LblHtoalPcs")->isVisible());
        QCOMPARE(f.check("chkHTOTALP")->x(), 3240 / 15);
        QCOMPARE(f.check("chkHTOTALP")->y(), 900 / 15);
        f.box("Txthextra")->setText("3");
        f.queue("ORIENT FREIGHT", "A1", "5", "5");
        QCOMPARE(f.inst.scalar("SELECT HEXTRA IS NULL FROM tmp_househawb WHERE HAWB = 'KVR-A1'").toInt(), 1);
    }

    // An empty queue prints nothing.
    void emptyQueue()
    {
        HouseGridFixture f("frmHouse42Grid");
        QVERIFY(f.openFromPicker());
        f.prompt.expect("No HAWB to print!");
        f.click("cmdPrint");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.inst.scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                             "(SELECT COUNT(*) FROM PRINTRECRPT)").toInt(), 0);
        QVERIFY(f.get<QPushButton>("cmdExit")->isEnabled());
    }

    // A pick loads the row with its typed part; a change saved keeps the row's
    // house waybill. An edited row passes the checks of a new one: a quantity of 0
    // is refused and the row stays as it was. A prefix with no typed part is no
    // house.
    void pickChangeAndRefusals()
    {
        HouseGridFixture f("frmHouse42Grid");
        QVERIFY(f.openFromPicker());
        f.queue("ORIENT FREIGHT", "A1", "2", "5");
        f.queue("ORIENT FREIGHT", "B2", "3", "5");
        f.box("Txthawbno2")->setText("ZZ");
        f.pick(1);
        QCOMPARE(f.box("Txthawbno2")->text(), QString("B2"));
        QCOMPARE(f.box("Txthawbno")->text(), QString("KVR-B2"));
        QCOMPARE(f.box("txtPQty")->text(), QString("3"));
        f.box("txtPQty")->setText("4");
        f.click("cmdAdd");
        QVERIFY(f.prompt.shown().isEmpty());
        QCOMPARE(f.queued(), QString("KVR-A1:-:2 KVR-B2:-:4"));

        f.pick(0);
        f.box("txtPQty")->setText("");
        f.prompt.expect("Print QTY should not less than 1!");
        f.click("cmdAdd");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.queued(), QString("KVR-A1:-:2 KVR-B2:-:4"));

        QTest::mouseClick(f.get<QPushButton>("cmdCancel"), Qt::LeftButton);
        f.prompt.expect("THE HAWB SHOULD NOT BE BLANK !");
        f.queue("ORIENT FREIGHT", "", "1", "5");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.queued(), QString("KVR-A1:-:2 KVR-B2:-:4"));
    }

    // What differs between the windows: Enter after a known forwarder and the
    // focus after the forwarder picker (the "Select" button's place in the tab
    // order), the message for a departure DEST lacks, the
    // activity stamp of RETURN, and the window shown after closing; the remembered
    // forwarder and typed part come back, the other house fields are emptied.
    void windowDifferences_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("afterForwarder");
        QTest::addColumn<QString>("afterSelect");
        QTest::addColumn<QString>("departureMessage");
        QTest::addColumn<bool>("returnStamps");
        QTest::addColumn<QString>("after");
        QTest::newRow("4x2") << "frmHouse42Grid" << "Txthawbno2" << "gridHAWB" << "The departure XXX is not existing in DATABASE !"
                             << true << "frmSelhouse";
        QTest::newRow("4x1.65") << "frmHouse41Grid" << "cmdSelect" << "Txthawbno2" << "The destinaton XXX is not existing in DATABASE !"
                                << false << "frmPrintmenu";
    }
    void windowDifferences()
    {
        QFETCH(QString, window);
        QFETCH(QString, afterForwarder);
        QFETCH(QString, afterSelect);
        QFETCH(QString, departureMessage);
        QFETCH(bool, returnStamps);
        QFETCH(QString, after);
        HouseGridFixture f(window);
        f.inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES (?, 'txtCom_name', 'ORIENT FREIGHT'), "
                    "(?, 'Txthawbno2', 'Q7'), (?, 'Txthdest', 'SIN'), (?, 'txtPQty', '9')",
                    {window, window, window, window});
        QVERIFY(f.openFromPicker());
        QCOMPARE(f.w->windowTitle(), window == "frmHouse42Grid" ? QString("Print House Only 4\"x2\" Label")
                                                                 : QString("Print House Only 4\"x1.65\" Label"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.box("Txthawbno2")->text(), QString("Q7"));
        QCOMPARE(f.box("txtHdest")->text(), QString());
        QCOMPARE(f.box("txtPQty")->text(), QString());
        QCOMPARE(f.focused(), QString("Txthawbno2"));

        f.box("txtCom_name")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.box("txtCom_name"), Qt::Key_Return);
        QTRY_COMPARE(f.focused(), afterForwarder);
        // Cancel in the forwarder picker empties the forwarder box.
        f.dialog = [](QDialog* d) {
            if (auto* p = qobject_cast<Frmsel_for*>(d)) p->Cmdcancel->click();
        };
        f.click("cmdSelect");
        f.dialog = nullptr;
        QCOMPARE(f.box("txtCom_name")->text(), QString());
        QCOMPARE(f.focused(), afterSelect);

        f.box("txtDepa")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.box("txtDepa"), "xxx");
        f.prompt.expect(departureMessage);
        f.box("txtPQty")->setFocus(Qt::MouseFocusReason);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.focused(), QString("txtDepa"));
        f.box("txtDepa")->clear();

        const QDateTime before(QDate(2026, 12, 15), QTime(8, 0));
        LastActivityTime = before;
        QTest::mouseClick(f.get<QPushButton>("cmdExit"), Qt::LeftButton);
        QCOMPARE(LastActivityTime != before, returnStamps);
        QVERIFY(!windows::find(window));
        QWidget* shown = windows::find(after);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = ? AND ControlName = 'Txthawbno2'", {window})
                     .toString(),
                 QString("Q7"));
        f.w = nullptr;
    }

    // Values that cannot be saved: the failure is shown under its title, and the
    // window shown after closing comes back all the same.
    void failedSaveStillLeadsOn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("after");
        QTest::newRow("4x2") << "frmHouse42Grid" << "frmSelhouse";
        QTest::newRow("4x1.65") << "frmHouse41Grid" << "frmPrintmenu";
    }
    void failedSaveStillLeadsOn()
    {
        QFETCH(QString, window);
        QFETCH(QString, after);
        HouseGridFixture f(window);
        QVERIFY(f.openFromPicker());
        windows::unload("frmSelhouse");
        f.inst.exec("CREATE TRIGGER no_room BEFORE INSERT ON tblFormEntry BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        f.prompt.expect("disk full");
        QTest::mouseClick(f.get<QPushButton>("cmdExit"), Qt::LeftButton);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().first().title, QString(" Svae Control'Values is failse "));
        QVERIFY(!windows::find(window));
        QWidget* shown = windows::find(after);
        QVERIFY(shown && shown->isVisible());
        f.w = nullptr;
    }
};

QTEST_MAIN(tst_smallgrid)
#include "tst_smallgrid.moc"
