// The reprint of the two 4"x1.65" master-with-house windows as a clerk reaches it:
// the window opened from the main window's print menu and label-size picker, the
// labels printed to a serial printer stand-in, then Tab past RETURN to the off-screen
// REPRINT and Space or Enter on it. Its click makes PRINT's checks before the reprint: a range
// beyond the printed pieces is refused by the dialog, a torn label's piece goes out
// again and is recorded, and a waybill with a wrong check digit is refused on both
// off-screen buttons with nothing sent.
#include "MasterHouse165Fixture.h"
#include "PrinterStandIn.h"
#include "TecStream.h"
#include "core/FrmReprint.h"
#include "labels/language/frmFull165/frmFull165.h"
#include "labels/language/frmTlFull/frmTlFull.h"

#include <QApplication>
#include <QPushButton>

void register_labels_frmFull165();
void register_labels_frmTlFull();

namespace {

void registerBoth()
{
    register_labels_frmFull165();
    register_labels_frmTlFull();
}

void flush()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct WindowFixture : MasterHouse165Fixture<MasterHouse165Window> {
    explicit WindowFixture(const QString& window) : MasterHouse165Fixture(window, registerBoth) {}
    ~WindowFixture()
    {
        windows::unload(windowName);
        for (const char* n : {"FrmReprint", "frmSelFull", "frmPrintmenu", "frmMDImain"}) windows::unload(n);
    }

    // The main window, "Print Master with House" on its print menu, then `size` on
    // the label-size picker; the airline prefix 160 typed.
    bool openFromMainWindow(const char* size)
    {
        UseTecPrinter = true;
        windows::show("frmMDImain");
        flush();
        QWidget* menu = windows::find("frmPrintmenu");
        if (!menu) return false;
        menu->findChild<QPushButton*>("cmdMasterhouse")->click();
        flush();
        QWidget* picker = windows::find("frmSelFull");
        if (!picker) return false;
        picker->findChild<QPushButton*>(size)->click();
        flush();
        w = qobject_cast<MasterHouse165Window*>(windows::find(windowName));
        if (!w) return false;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        QTest::keyClicks(box("txtAWBNO1"), "160");
        return true;
    }

    // Tab from RETURN to the off-screen button `name` and `key` (Space or Enter) on it.
    void pressPastReturn(const char* name, Qt::Key key = Qt::Key_Space)
    {
        get<QPushButton>("cmdExit")->setFocus(Qt::TabFocusReason);
        for (const char* stop : {"cmdPrint", "cmdReprint"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (focused() == name) break;
            QCOMPARE(focused(), QString(stop));
        }
        QCOMPARE(focused(), QString(name));
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    // The history rows of the pair (`mawb`, KVR-A1) in the three tables.
    QString pairHistory(const QString& mawb = "16012345675") const
    {
        QStringList out;
        for (const char* t : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
            db::Recordset rs = inst.openMain()->query(
                QString("SELECT SN, Label, MTPCS, ifnull(reprint_qty, 0) FROM %1 WHERE MAWB = ? AND HAWB = 'KVR-A1' "
                        "ORDER BY rowid").arg(t),
                {mawb});
            for (const QVariantList& r : rs.readAll()) {
                QStringList v;
                for (const QVariant& x : r) v << x.toString();
                out << QString(t) + ":" + v.join(',');
            }
        }
        return out.join(' ');
    }
};

}  // namespace

class tst_reprintkey : public QObject {
    Q_OBJECT
private slots:
    void tornLabelReprinted_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("size");
        // The barcode label's reprint keeps the master total (20 + 2) in its barcode,
        // the logo label's takes the first piece there.
        QTest::addColumn<QString>("barcode");
        QTest::newRow("barcode") << "frmFull165" << "cmdBarcode165" << "1601234567500022";
        QTest::newRow("logo") << "frmTlFull" << "cmdFull4165" << "1601234567500003";
    }
    void tornLabelReprinted()
    {
        QFETCH(QString, window);
        QFETCH(QString, size);
        QFETCH(QString, barcode);
        PrinterStandIn printer;
        QString why;
        if (!printer.startSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
        WindowFixture f(window);
        f.road.device("COM1", printer.programDevice());
        f.road.setTec("COM1", "300DPI");
        QVERIFY(f.openFromMainWindow(qPrintable(size)));
        f.fillJob();
        f.clickPrint();  // pieces 1 to 5
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY2(printer.waitForLabels(1), printer.printed().constData());
        printer.clear();
        const QString printed = f.pairHistory();
        QCOMPARE(printed, QString("PRINTREC:5,25,5,0 PRINTRECBAK:5,10,5,0 PRINTRECRPT:5,25,5,0"));

        // Pieces 5 and 6: the sixth was never printed, so the dialog refuses the range
        // and stays open; Cancel leaves it.
        int shown = 0;
        f.dialog = [&](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            QVERIFY(r);
            ++shown;
            QCOMPARE(r->strQTY, QString("5"));
            QCOMPARE(r->intMaxNum, 6);
            r->txtReprintfrom->setText("5");
            r->TxtreprintQTY->setText("2");
            r->cmdOK1->click();
            r->cmdCancel->click();
        };
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes)
            .expect("The printto NO must be less than 6");
        f.pressPastReturn("cmdReprint");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(shown, 1);
        QCOMPARE(f.pairHistory(), printed);
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO COM1"});
        QVERIFY(f.box("txtPQty")->text().isEmpty());

        // The third label was torn: piece 3 once more, Enter on REPRINT this time.
        f.dialog = [&](QDialog* d) {
            auto* r = qobject_cast<FrmReprint*>(d);
            ++shown;
            r->txtReprintfrom->setText("3");
            r->TxtreprintQTY->setText("1");
            r->cmdOK1->click();
        };
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.pressPastReturn("cmdReprint", Qt::Key_Enter);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(shown, 2);
        QVERIFY2(printer.waitForLabels(1), printer.printed().constData());
        const QByteArray sent = printer.printed();
        TEC_VERIFY_STREAM(sent);
        const tec::Stream s = tec::parse(sent);
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels.first().quantity, 1);
        QCOMPARE(s.labels.first().field(tec::Field::Barcode, 1)->value(1), barcode);
        QCOMPARE(s.labels.first().field(tec::Field::Text, 5)->value(1), QString("160 1234 5675 0 0003"));
        QCOMPARE(f.road.notices, (QStringList{"DATA SEND TO COM1", "DATA SEND TO COM1"}));
        // 5 per label on the pair's PRINTREC and PRINTRECBAK rows, no report row;
        // the next print still starts at piece 6.
        QCOMPARE(f.pairHistory(), QString("PRINTREC:6,30,5,1 PRINTRECBAK:6,15,6,1 PRINTRECRPT:5,25,5,0"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        printer.clear();

        // A waybill whose check digit is wrong, with a history of its own: neither
        // off-screen button gets past PRINT's waybill check, and no dialog opens.
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, SN, Label, MTPCS, PRINTONLY_QTY) "
                    "VALUES ('16012345674', 'KVR-A1', 5, 25, 5, 5)");
        f.inst.exec("INSERT INTO PRINTRECBAK (MAWB, HAWB, SN, Label, MTPCS) VALUES ('16012345674', 'KVR-A1', 5, 10, 5)");
        const QString wrongBefore = f.pairHistory("16012345674");
        f.box("txtAWBNO3")->setText("4");
        f.dialog = [&](QDialog*) { ++shown; };
        for (const char* button : {"cmdReprint", "cmdPrint"}) {
            f.prompt.expect("The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
            f.pressPastReturn(button);
            QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
            QCOMPARE(f.focused(), QString("txtAWBNO1"));
        }
        QCOMPARE(shown, 2);
        QCOMPARE(f.pairHistory("16012345674"), wrongBefore);
        QCOMPARE(f.pairHistory(), QString("PRINTREC:6,30,5,1 PRINTRECBAK:6,15,6,1 PRINTRECRPT:5,25,5,0"));
        QCOMPARE(f.road.notices.size(), 2);
        QTest::qWait(100);
        QVERIFY(printer.received().isEmpty());
    }
};

QTEST_MAIN(tst_reprintkey)
#include "tst_reprintkey.moc"
