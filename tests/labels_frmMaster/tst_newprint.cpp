// NewPrint, the older print of both master-only windows: the 4"x5" template master
// at "300DPI" or "B472" without the forwarder, a plain message box as its notice,
// the spool handed to a parallel port like every job, and only the day's labels
// kept in the waybill's master row, written once the labels went out.
#include "MasterFixture.h"

#include <QRegularExpression>

#include <QtTest>

namespace {

const QString Mawb = "16012345675";

// A waybill typed into `window` with the title on and a forwarder that is not printed.
void typed(MasterFixture& f, const QString& window)
{
    f.open(window);
    f.c<QCheckBox>("chkTitlep")->setChecked(true);
    f.typeMawb("160", "1234567");
    f.entry("HKG", "12", "3");
    f.c("txtCom_name")->setText("ORIENT FREIGHT");
}

}  // namespace

class TestMasterNewPrint : public QObject {
    Q_OBJECT
private slots:
    // Both windows print the 4"x5" label; the output of an earlier job does not
    // matter, since every job opens its own.
    void printsAndRecordsNewWaybill_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("4x5 300DPI") << "frmMaster" << "300DPI"
                                    << QByteArray("{PV00;0180,0057,0080,0195,A,00,B|}{RV00;CATHAY PACIFIC|}");
        QTest::newRow("4x1.65 B472") << "frmMaster165" << "b472"
                                     << QByteArray("{PC019;0073,0157,10,25,K,00,B|}{RC19;CATHAY PACIFIC|}");
    }
    void printsAndRecordsNewWaybill()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QByteArray, title);
        MasterFixture f;
        f.road.setTec("Temp.tmp", printer);
        typed(f, window);
        f.prompt.expect("DATA SEND TO Temp.tmp");
        f.prompt.expect("The MAWB no " + Mawb + " has Not been printed!!");
        // The print takes its time from the clock somewhere within the run, which
        // may cross a second on a loaded machine.
        const QString before = ui::now().toString("yyyy-MM-dd HH:mm:ss");
        f.w->NewPrint();
        const QString after = ui::now().toString("yyyy-MM-dd HH:mm:ss");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 2);
        QVERIFY(f.road.notices.isEmpty());

        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Label l = f.stream().labels[0];  // a copy: the parsed stream is a temporary
        QCOMPARE(l.length, 1270);
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500001");
        QVERIFY(l.find("160 1234 5675 0 0001"));
        QVERIFY2(bytes.contains(title), bytes.constData());
        QVERIFY(!bytes.contains("ORIENT") && !bytes.contains("PC005") && !bytes.contains('@'));

        QCOMPARE(f.history("MTPCS", Mawb).toInt(), 3);
        QCOMPARE(f.history("Label", Mawb).toInt(), 5);
        QCOMPARE(f.history("USER", Mawb).toString(), "Admin");
        QCOMPARE(f.history("P_DATE", Mawb).toString(), ui::today().toString(Qt::ISODate));
        // The one date form of every history table.
        const QString printdate = f.history("printdate", Mawb).toString();
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(printdate).hasMatch(),
                 qPrintable(printdate));
        QVERIFY2(before <= printdate && printdate <= after, qPrintable(before + " " + printdate + " " + after));
        QVERIFY(f.history("SN", Mawb).isNull());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 0);
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
    }

    // A master row of today counts the labels on; one of an earlier day stays as it
    // is; a house row of the same waybill is never the one counted.
    void existingRow_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("mtpcs");
        QTest::newRow("same day") << 0 << 10;
        QTest::newRow("earlier day") << 1 << 7;
    }
    void existingRow()
    {
        QFETCH(int, daysAgo);
        QFETCH(int, mtpcs);
        MasterFixture f;
        const QString day = ui::today().addDays(-daysAgo).toString(Qt::ISODate);
        f.road.installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, P_DATE, MTPCS) VALUES (?, 'KVR-1', ?, 6)",
                                 {Mawb, ui::today().toString(Qt::ISODate)});
        f.road.installation.exec("INSERT INTO PRINTREC (MAWB, P_DATE, MTPCS, SN, Label) VALUES (?, ?, 7, 7, 35)",
                                 {Mawb, day});
        typed(f, "frmMaster");
        f.w->NewPrint();  // to the file "temp.tmp": no notice
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QVERIFY(!f.road.spool().isEmpty());
        QCOMPARE(f.history("MTPCS", Mawb).toInt(), mtpcs);
        QCOMPARE(f.history("Label", Mawb).toInt(), 35);
        QCOMPARE(f.history("SN", Mawb).toInt(), 7);
        QCOMPARE(f.road.installation.scalar("SELECT MTPCS FROM PRINTREC WHERE HAWB = 'KVR-1'").toInt(), 6);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
    }

    // A printer type without a pass sends nothing and records nothing; a parallel
    // port gets the spool file and the notice names it.
    void outputs()
    {
        MasterFixture f;
        f.road.setTec("Temp.tmp", "200DPI");
        typed(f, "frmMaster165");
        f.prompt.expect("The printer resolution \"200DPI\" is neither 300DPI nor B472. Nothing was printed.");
        f.w->NewPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);

        const QString lpt = f.road.lptFile(1);
        f.road.setTec("Lpt1", "300DPI");
        f.prompt.expect("DATA SEND TO Lpt1");
        f.prompt.expect("has Not been printed!!");
        f.w->NewPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.road.fileBytes(lpt), f.road.spool());
        TEC_VERIFY_STREAM(f.road.fileBytes(lpt));
        QCOMPARE(f.history("MTPCS", Mawb).toInt(), 3);
    }

    // A waybill text with quotes is no waybill number: it is refused before anything
    // is sent, and the rows already stored stay as they are.
    void quoteInWaybill()
    {
        MasterFixture f;
        f.road.installation.exec("INSERT INTO PRINTREC (MAWB, P_DATE, MTPCS) VALUES (?, ?, 7)",
                                 {Mawb, ui::today().toString(Qt::ISODate)});
        typed(f, "frmMaster");
        const QString odd = "160' OR '1'='1";
        f.c("txtAWBNO")->setText(odd);
        f.prompt.expect("INVALID MASTER WAYBILL NO.");
        f.w->NewPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.history("MTPCS", Mawb).toInt(), 7);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
    }
};

QTEST_MAIN(TestMasterNewPrint)
#include "tst_newprint.moc"
