// frmMasterocx's printer-language routines, which no control calls, run on the
// window's boxes: the new print at both resolutions, the reprint of a range through
// FrmReprint (no copies), the older print, and a cancelled port choice. Each stream
// goes through the printer stand-in's checker; the history is read back.
#include "MasterDialogs.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "core/FrmMsgbox.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmSelLpt.h"
#include "frmMasterocx.h"
#include "SignedIn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

void register_labels_frmMasterocx();

namespace {

const QString Mawb = "16012345675";

struct LanguageFixture : RoadHolder, MasterDialogs {
    ScriptedPrompter prompt;
    frmMasterocx* w = nullptr;

    LanguageFixture()
    {
        static bool registered = false;
        if (!registered) register_labels_frmMasterocx();
        registered = true;
        signIn();
        road.setTec("Temp.tmp");
        w = static_cast<frmMasterocx*>(windows::show("frmMasterocx"));
    }
    ~LanguageFixture()
    {
        windows::unload("frmMasterocx");
        windows::unload("FrmReprint");
    }
    QLineEdit* c(const char* name) const { return w->findChild<QLineEdit*>(name); }
    // Master 160 1234567 5 to HKG, 20 pieces with the total printed, `qty` labels.
    void entry(const QString& qty)
    {
        c("txtAWBNO1")->setText("160");
        c("txtAWBNO2")->setText("1234567");
        c("txtAWBNO3")->setText("5");
        c("txtAWBNO")->setText(Mawb);
        c("txtTitle")->setText("CATHAY PACIFIC");
        c("txtDEST")->setText("HKG");
        c("txtTotalPCS")->setText("20");
        c("txtExtra")->setText("");
        c("txtPQty")->setText(qty);
        w->findChild<QCheckBox*>("chkTotalP")->setChecked(true);
    }
    tec::Stream stream() const { return tec::parse(road.spool()); }
    QVariant history(const QString& column) const
    {
        return road.installation.scalar("SELECT " + column + " FROM PRINTREC WHERE MAWB = ? ORDER BY rowid", {Mawb});
    }
};

}  // namespace

class tst_language : public QObject {
    Q_OBJECT
private slots:
    // NoralPrint at both resolutions: one label of three pieces from piece 1, no
    // forwarder on it, the waybill's row and report row, the next start after them.
    void noralPrint_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::newRow("300") << "300DPI";
        QTest::newRow("200") << "200dpi";
    }
    void noralPrint()
    {
        QFETCH(QString, printer);
        LanguageFixture f;
        f.road.setTec("Temp.tmp", printer);
        f.entry("3");
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        f.w->NoralPrint();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream s = tec::parse(bytes);
        QCOMPARE(s.labels.size(), 1);
        const tec::Label& l = s.labels[0];
        QCOMPARE(l.length, 1270);
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500001");
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(3), "1601234567500003");
        QVERIFY(l.find("HKG"));
        QVERIFY(!bytes.contains('@') && !bytes.contains("ORIENT"));
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Temp.tmp"});
        QCOMPARE(f.history("MTPCS").toInt(), 3);
        QCOMPARE(f.history("SN").toInt(), 3);
        QCOMPARE(f.history("PRINTONLY_QTY").toInt(), 3);
        QCOMPARE(f.road.installation.scalar("SELECT SN FROM PRINTRECRPT WHERE MAWB = ?", {Mawb}).toInt(), 3);
        QCOMPARE(f.c("txtStartFrom")->text(), "4");

        // After a counter reset the labels newly printed still count against the
        // total: 18 printed and 3 more is over 20.
        f.road.installation.exec("UPDATE PRINTREC SET MTPCS = 0, PRINTONLY_QTY = 18");
        f.c("txtStartFrom")->setText("1");
        f.c("txtPQty")->setText("3");
        f.prompt.expect("The Print qty Should not be more than the Master total PCS.");
        f.w->NoralPrint();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.history("SN").toInt(), 3);
    }

    // RePrint of pieces 2-3 after a print of 5: always the dialog, one label of two
    // pieces, the row's counts with MTPCS and Start From unchanged.
    void rePrint()
    {
        LanguageFixture f;
        f.entry("5");
        f.w->NoralPrint();
        QCOMPARE(f.c("txtStartFrom")->text(), "6");
        f.road.notices.clear();
        f.reprint = [](FrmReprint* d) {
            QCOMPARE(d->intMaxNum, 6);
            d->txtReprintfrom->setText("2");
            d->TxtreprintQTY->setText("2");
            d->cmdOK1->click();
        };
        f.w->RePrint();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.reprintShown, 1);
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Label l = f.stream().labels[0];  // a copy: the parsed stream is a temporary
        QCOMPARE(l.quantity, 2);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500002");
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.history("SN").toInt(), 7);
        QCOMPARE(f.history("reprint_qty").toInt(), 2);
        QCOMPARE(f.history("MTPCS").toInt(), 5);
        QCOMPARE(f.c("txtStartFrom")->text(), "6");
        QCOMPARE(f.c("txtPQty")->text(), "2");
    }

    // NewPrint, the older print: the 4"x5" template for a "300DPI" printer, its
    // notice as a message box, and the waybill's new row said.
    void newPrint()
    {
        LanguageFixture f;
        f.entry("3");
        f.prompt.expect("DATA SEND TO Temp.tmp");
        f.prompt.expect("The MAWB no " + Mawb + " has Not been printed!!");
        f.w->NewPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Label l = f.stream().labels[0];  // a copy: the parsed stream is a temporary
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500001");
        QCOMPARE(f.history("MTPCS").toInt(), 3);
        QCOMPARE(f.history("Label").toInt(), 5);
    }

    // A cancelled port choice sends nothing and records nothing.
    void cancelledPortRecordsNothing()
    {
        LanguageFixture f;
        f.road.setTec("Lpt1", "300DPI");
        f.road.lptFile(1);
        f.road.setAskPort(true);
        f.entry("2");
        f.w->NoralPrint();  // the fixture's picker answers Cancel
        QCOMPARE(f.road.pickerShown, 1);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QCOMPARE(f.c("txtStartFrom")->text(), "1");
        QVERIFY(f.road.notices.isEmpty());
    }
};

QTEST_MAIN(tst_language)
#include "tst_language.moc"
