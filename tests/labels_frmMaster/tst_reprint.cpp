// Reprints of frmMaster and frmMaster165 through FrmReprint: one dialog for a run
// of copies, a full job and a set of history rows per copy, the range's first
// piece and quantity on the label; and the counter reset of the dialog, which
// rewrites every history row of the waybill, so that it holds in every window.
#include "MasterFixture.h"

#include <QtTest>

void register_labels_frmFull();

class TestMasterReprint : public QObject {
    Q_OBJECT
private slots:
    void reprintWithCopies_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::newRow("4x5 300") << "frmMaster" << "300DPI";
        QTest::newRow("4x5 200") << "frmMaster" << "200DPI";
        QTest::newRow("4x1.65 300") << "frmMaster165" << "300DPI";
        QTest::newRow("4x1.65 200") << "frmMaster165" << "200DPI";
    }
    void reprintWithCopies()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        MasterFixture f;
        f.road.setTec("Temp.tmp", printer);
        f.open(window);
        f.c("txtCom_name")->setText("ORIENT FREIGHT");
        f.printedOnce("10");
        QCOMPARE(f.c("txtStartFrom")->text(), "11");
        f.road.notices.clear();

        f.reprintThrough([](FrmReprint* d) {
            QCOMPARE(d->intMaxNum, 11);
            d->txtReprintfrom->setText("7");
            d->TxtreprintQTY->setText("3");
            d->txtRpCopyQty->setText("3");
            d->cmdOK1->click();
        });
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, 1);
        QCOMPARE(f.road.notices.size(), 3);

        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream parsed = tec::parse(bytes);
        const tec::Label& l = parsed.labels[0];
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500007");
        QVERIFY(l.find("160 1234 5675 0 0007"));
        QVERIFY(!bytes.contains('@'));

        QCOMPARE(f.history("SN", "16012345675").toInt(), 19);
        QCOMPARE(f.history("Label", "16012345675").toInt(), 95);
        QCOMPARE(f.history("reprint_qty", "16012345675").toInt(), 9);
        QCOMPARE(f.history("Printed", "16012345675").toInt(), 1);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 10);
        QCOMPARE(f.c("txtStartFrom")->text(), "11");
        QCOMPARE(f.c("txtPQty")->text(), "3");
        QCOMPARE(f.w->acceptedReprint().copies, 1);
        QCOMPARE(f.w->acceptedReprint().from, 1);
    }

    // The small label's 300-dpi reprint with the airline's logo: the logo stands in
    // for the airline name, so neither the name's field nor its data is sent and the
    // printer takes the label.
    void reprintWithAirlineLogo165()
    {
        MasterFixture f;
        f.road.setTec("Temp.tmp", "300DPI");
        const QString logo = "{SG;0020,0020,0008,0001,0,?1|}";
        f.road.installation.exec("UPDATE AIRLINE SET logo300 = ? WHERE CODE = ?", {logo, "160"});
        f.open("frmMaster165");
        f.c<QCheckBox>("chkTitlep")->setChecked(true);
        f.printedOnce("10");
        f.reprintThrough([](FrmReprint* d) {
            d->txtReprintfrom->setText("7");
            d->TxtreprintQTY->setText("3");
            d->cmdOK1->click();
        });
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        QVERIFY2(bytes.contains(logo.toLatin1()), bytes.constData());
        QVERIFY2(!bytes.contains("CATHAY PACIFIC"), bytes.constData());
    }

    // A waybill never printed: the dialog says so and nothing is sent; Cancel
    // sends nothing either.
    void nothingToReprint()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.typeMawb("160", "1234567");
        f.entry("HKG", "10", "2");
        f.reprint = [](FrmReprint* d) { d->cmdOK1->click(); };
        f.c<QRadioButton>("OptReprint")->click();
        f.prompt.expect("This has not been printed!");
        f.print();
        QVERIFY(f.prompt.done());
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);

        f.reprint = [](FrmReprint* d) { d->cmdCancel->click(); };
        f.print();
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.c("txtPQty")->text(), "2");
    }

    // The reset of the counter rewrites every row of the waybill, house rows
    // included: the window reopened and the master-with-house window both go on
    // from the reset value.
    void counterResetHoldsInEveryWindow()
    {
        MasterFixture f;
        f.open("frmMaster");
        f.printedOnce("8");
        f.road.installation.exec(
            "INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, PQTY) VALUES ('16012345675', 'KVR-1', 6, 6, 7)");
        f.reprint = [](FrmReprint* d) {
            d->txtRecount->setText("4");
            d->CmdOK2->click();
        };
        f.c<QRadioButton>("OptReprint")->click();
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.prompt.expect("Are you sure ?", ui::Answer::Yes);
        f.print();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.c("txtStartFrom")->text(), "4");
        QCOMPARE(f.road.installation
                     .scalar("SELECT group_concat(COALESCE(HAWB, '') || ':' || SN || '/' || MTPCS, ' ') "
                             "FROM PRINTREC WHERE MAWB = '16012345675'")
                     .toString(),
                 ":3/3 KVR-1:3/3");
        QCOMPARE(f.road.notices.size(), 0);

        windows::unload("frmMaster");
        f.open("frmMaster");
        QCOMPARE(f.c("txtAWBNO")->text(), "16012345675");
        QCOMPARE(f.c("txtStartFrom")->text(), "4");

        register_labels_frmFull();
        QWidget* full = windows::show("frmFull");
        QVERIFY(full);
        full->findChild<QLineEdit*>("txtAWBNO1")->setText("160");
        full->findChild<QLineEdit*>("txtAWBNO2")->setText("1234");
        full->findChild<QLineEdit*>("txtAWBNO4")->setText("567");
        QCOMPARE(full->findChild<QLineEdit*>("txtAWBNO")->text(), "16012345675");
        QCOMPARE(full->findChild<QLineEdit*>("txtStartFrom")->text(), "4");
        windows::unload("frmFull");
    }
};

QTEST_MAIN(TestMasterReprint)
#include "tst_reprint.moc"
