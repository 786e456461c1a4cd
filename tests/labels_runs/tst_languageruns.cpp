// Every window of the printer-language road through its runs: print, reprint,
// sheet row and batch row, wherever the window has them, on a serial printer.
#include "RunTable.h"
#include "SheetColumns.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"

#include <QScopeGuard>
#include <QStatusBar>

using runs::addRun;

namespace {

// The main window's status line, as the clerk reads it.
QString statusLine() { return frmMDImain::instance() ? frmMDImain::instance()->statusBar()->currentMessage() : "no main window"; }

// The texts of `boxes` of `w`, "name=text" each.
QStringList boxTexts(QWidget* w, const QStringList& boxes)
{
    QStringList t;
    for (const QString& b : boxes) {
        auto* box = w->findChild<QLineEdit*>(b);
        t << b + "=" + (box ? box->text() : QString("(none)"));
    }
    return t;
}

}  // namespace

class tst_languageruns : public QObject {
    Q_OBJECT
private slots:
    void runs_data()
    {
        runs::addColumns();
        // The master's counter row: SN the labels printed (reprints included), MTPCS
        // the last piece; a reprint marks it Printed and moves no piece.
        for (const char* w : {"frmMaster", "frmMaster165"}) {
            addRun(w, "print", {1, 0, 1}, 3, "-:3:3::0");
            addRun(w, "reprint", {0, 0, 0}, 2, "-:5:3::1");
            addRun(w, "sheet row", {2, 0, 2}, 5, "-:3:3::0 -:2:2::0");
        }
        // A house of a master: its own labels in SN, the master's last piece in MTPCS.
        for (const char* w : {"frmFull", "frmTlFull", "frmFull165"}) {
            addRun(w, "print", {1, 1, 1}, 3, "KVR-A1:3:3::0");
            addRun(w, "reprint", {0, 0, 0}, 2, "KVR-A1:5:3::1");
            addRun(w, "sheet row", {2, 2, 2}, 6, "KVR-100001:2:2::0 KVR-100002:4:6::0");
        }
        addRun("frmFull43", "print", {0, 0, 0}, 3, "");  // keeps no print history
        addRun("frmFullGrid", "batch row", {2, 2, 2}, 3, "KVR-A1:2:2::0 KVR-B2:1:3::0");
        // The 4"x5" house numbers its pieces: PQTY the next one.
        addRun("frmHouse45", "print", {1, 1, 1}, 3, "KVR-A1:3:3:4:0");
        addRun("frmHouse45", "reprint", {1, 0, 1}, 2, "KVR-A1:3:3:4:0 KVR-A1:2:2:4:1");
        addRun("frmHouse45", "sheet row", {2, 2, 2}, 5, "KVR-200001:3:3:4:0 KVR-200002:2:2:3:0");
        addRun("frmHouse45Grid", "batch row", {2, 2, 2}, 3, "KVR-A1:2:2:3:0 KVR-B2:1:1:2:0");
        for (const char* w : {"frmHouse43", "frmHouse42", "frmHouse41"}) {
            addRun(w, "print", {1, 1, 1}, 3, "KVR-A1:3:3:0:0");
            addRun(w, "sheet row", {2, 2, 2}, 5, "KVR-200001:3:3:0:0 KVR-200002:2:2:0:0");
        }
        for (const char* w : {"frmHouse43Grid", "frmHouse42Grid", "frmHouse41Grid"})
            addRun(w, "batch row", {2, 2, 2}, 3, "KVR-A1:2:2:0:0 KVR-B2:1:1:0:0");
    }
    void runs() { runs::checkRun(); }

    // The status line says what the last print did: its labels once they went out,
    // and nothing once a print after it was refused by a printer that does not
    // answer or a port that is gone; a print that goes out again says so again.
    void statusLineAfterEachOutcome_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refused");  // a box PRINT's check refuses, set as pasted
        QTest::newRow("frmMaster") << "frmMaster" << "txtDEST:=ZZQ";
        QTest::newRow("frmFull") << "frmFull" << "txtDEST:=ZZQ";
        QTest::newRow("frmHouse45") << "frmHouse45" << "txtPQty:=0";
    }
    void statusLineAfterEachOutcome()
    {
        QFETCH(QString, window);
        QFETCH(QString, refused);
        bool language = false;
        const runs::Family* family = runs::familyOf(window, &language);
        QVERIFY(family && language);
        runs::RunWindow f;
        QString why;
        if (!f.onSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
        QVERIFY2(f.open(*family, true), qPrintable(window + " did not open"));
        f.type(family->entry);
        // Whether to go on with a waybill printed before: Yes; whether to try a
        // printer that does not answer once more: No.
        QStringList told;
        const ui::Prompter scripted = ui::setPrompter([&](const ui::Box& b) {
            told << b.text;
            return b.text.contains("Not Ready") ? ui::Answer::No : ui::Answer::Yes;
        });
        const auto restore = qScopeGuard([&] { ui::setPrompter(scripted); });
        const auto print = [&](int labels) {
            told.clear();
            return runs::labelsOut(f, nullptr, labels, [&] { f.click(family->printButton); });
        };
        QCOMPARE(print(3), 3);
        QCOMPARE(statusLine(), QString("Printed: 3 labels to COM1"));

        // The printer is off: it answers no status question, and the clerk gives up.
        f.setTec("COM1", "300DPI", true);
        f.printer.setMode(PrinterStandIn::Mode::Silent);
        QCOMPARE(print(0), 0);
        QVERIFY2(told.join("|").contains("The Printer Not Ready,Are You Retry?"), qPrintable(told.join("|")));
        QCOMPARE(statusLine(), QString());

        // The port is gone.
        f.setTec("COM1");
        f.printer.setMode(PrinterStandIn::Mode::Answer);
        f.printer.vanish();
        QCOMPARE(print(0), 0);
        QVERIFY2(told.join("|").contains(f.printer.programDevice()), qPrintable(told.join("|")));
        QCOMPARE(statusLine(), QString());

        QVERIFY(f.printer.comeBack(&why));
        QCOMPARE(print(3), 3);
        QCOMPARE(statusLine(), QString("Printed: 3 labels to COM1"));
        QCOMPARE(f.journal(), 0);

        // Refused by the entry check, before any output opens.
        f.type({refused});
        QCOMPARE(print(0), 0);
        QVERIFY2(!told.isEmpty(), "PRINT did not refuse the entry");
        QCOMPARE(statusLine(), QString());
    }

    // After a sheet run every box that a row writes shows the last row, whether it
    // printed or was refused, the house waybill typed behind the prefix included,
    // and Start From the start that row's print left; what the clerk typed before
    // the run is gone from every one of them.
    void boxesAfterASheetRun_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("lastPrints");
        QTest::addColumn<QString>("hawb");    // the last row's house
        QTest::addColumn<QString>("number");  // what the box of the typed part then shows
        for (const char* w : {"frmMaster", "frmMaster165", "frmFull", "frmTlFull", "frmFull165"})
            for (const bool prints : {true, false})
                QTest::addRow("%s, last row %s", w, prints ? "printed" : "refused")
                    << QString(w) << prints << "KVR-300002" << "300002";
        // A house without the installation's prefix cannot show behind it.
        QTest::newRow("frmFull, house without the prefix") << "frmFull" << true << "ZZZ-300002" << "";
    }
    void boxesAfterASheetRun()
    {
        QFETCH(QString, window);
        QFETCH(bool, lastPrints);
        QFETCH(QString, hawb);
        QFETCH(QString, number);
        runs::RunWindow f;
        const runs::Family* family = nullptr;
        if (const QString skip = runs::languageSheetRun(f, window, family); !skip.isEmpty()) QSKIP(qPrintable(skip));
        QVERIFY(family);
        const bool houses = QString(family->sample) == "master-with-house";
        // The last row's destination: known, or one DEST lacks (its print refuses it).
        const QString dest = lastPrints ? "FRA" : "ZZZ";
        xlsfixture::Sheet sheet(houses ? "masterhouse" : "masteronly");
        if (houses)
            sheet.rows = {sheetcolumns::MasterHouse,
                      {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, "KVR-300001", "HKG", 5, 0, 1, "FRA", "12.5", 2},
                      {"61812345675", "BLUE SKY LOGISTICS", dest, 30, 0, 1, hawb, dest, 7, 0, 1, "HKG", "3.5", 2}};
        else
            sheet.rows = {sheetcolumns::MasterOnly,
                          {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
                          {"61812345675", "BLUE SKY LOGISTICS", dest, 30, 0, 1, 2}};
        QTemporaryDir dir;
        f.workbook = dir.filePath("two rows.xls");
        QString error;
        QVERIFY2(xlsfixture::write(f.workbook, {sheet}, &error), qPrintable(error));
        f.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        QVERIFY2(f.open(*family, true), qPrintable(window + " did not open"));
        // What the clerk typed before choosing the workbook.
        runs::Entry typed{"txtAWBNO1=176", "txtAWBNO2=7654", "txtAWBNO4=321", "txtTotalPCS=99", "txtPQty=9"};
        if (houses) typed << "Txthawbno2=TYPED1" << "txtHtpcs=88" << "txtDepa=DXB";
        // Its checks may speak as the boxes are left: whatever they say, the clerk
        // goes on.
        f.prompt.setLenient(true);
        f.type(typed);
        f.prompt.clear();
        const int out = runs::labelsOut(f, nullptr, lastPrints ? 4 : 2, [&] { f.click(family->printButton); });
        QCOMPARE(out, lastPrints ? 4 : 2);
        // A refused row says so once, in the window's own words for its destination.
        QCOMPARE(f.prompt.texts().size(), lastPrints ? 0 : 1);
        if (!lastPrints) QVERIFY2(f.prompt.texts()[0].contains("ZZZ"), qPrintable(f.prompt.texts()[0]));
        QCOMPARE(f.dialogs, QStringList{"frmImportDlg"});
        QStringList boxes{"txtAWBNO1", "txtAWBNO2", "txtAWBNO4", "txtAWBNO3", "txtDEST", "txtTotalPCS", "txtCom_name",
                          "txtPQty", "txtStartFrom"};
        QStringList last{"txtAWBNO1=618", "txtAWBNO2=1234", "txtAWBNO4=567", "txtAWBNO3=5", "txtDEST=" + dest,
                         "txtTotalPCS=30", "txtCom_name=BLUE SKY LOGISTICS", "txtPQty=2",
                         QString("txtStartFrom=") + (lastPrints ? "3" : "1")};
        if (houses) {
            boxes << "Txthawbno1" << "Txthawbno2" << "Txthawbno" << "txtHdest" << "txtHtpcs" << "txtDepa";
            last << "Txthawbno1=KVR-" << "Txthawbno2=" + number << "Txthawbno=" + hawb << "txtHdest=" + dest
                 << "txtHtpcs=7" << "txtDepa=HKG";
        }
        QCOMPARE(boxTexts(f.w, boxes), last);
        QCOMPARE(f.installation.scalar("SELECT COUNT(*) FROM PRINTREC WHERE MAWB = '61812345675'").toInt(),
                 lastPrints ? 1 : 0);
    }

    // The file chooser that PRINT opens for a sheet run has the keyboard in its path
    // box with the last choice selected: a path typed at once, without a click into
    // the box, replaces the workbook of the run before, and Import runs the new one.
    void chooserTakesTheTypedPath()
    {
        runs::RunWindow f;
        const runs::Family* family = nullptr;
        if (const QString skip = runs::languageSheetRun(f, "frmMaster", family); !skip.isEmpty()) QSKIP(qPrintable(skip));
        QTemporaryDir dir;
        QString error;
        const QString first = dir.filePath("first.xls");
        const QString second = dir.filePath("second.xls");
        QVERIFY2(xlsfixture::write(first, {{"masteronly", {sheetcolumns::MasterOnly, {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 1}}}}, &error),
                 qPrintable(error));
        QVERIFY2(xlsfixture::write(second, {{"masteronly", {sheetcolumns::MasterOnly, {"61812345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2}}}}, &error),
                 qPrintable(error));
        f.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        QVERIFY(f.open(*family, true));
        f.type({family->entry[0]});
        f.prompt.setLenient(true);
        // Each opening: where the keyboard is, what the clerk does, then Import clicked.
        QStringList focused;
        QString shown;
        std::function<void(frmImportDlg*)> act;
        f.dialog = [&](QDialog* d) {
            auto* chooser = qobject_cast<frmImportDlg*>(d);
            QVERIFY(chooser);
            d->show();
            runs::flush();
            focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            act(chooser);
            shown = chooser->txtImportFileName->text();
            QTest::mouseClick(chooser->cmdImport, Qt::LeftButton);
        };
        // The first run: the workbook chosen with "...".
        act = [&](frmImportDlg* chooser) {
            const ui::FileChooser before = ui::setFileChooser([&](const ui::FileRequest&) { return first; });
            QTest::mouseClick(chooser->cmdCmddlg, Qt::LeftButton);
            ui::setFileChooser(before);
        };
        QCOMPARE(runs::labelsOut(f, nullptr, 1, [&] { f.click(family->printButton); }), 1);
        // The second run: the clerk types the path where the keyboard is.
        act = [&](frmImportDlg*) { QTest::keyClicks(nullptr, second); };
        QCOMPARE(runs::labelsOut(f, nullptr, 2, [&] { f.click(family->printButton); }), 2);
        QCOMPARE(focused, (QStringList{"txtImportFileName", "txtImportFileName"}));
        QCOMPARE(shown, second);
        QCOMPARE(f.installation.scalar("SELECT group_concat(MAWB || ':' || SN, ' ') FROM PRINTREC").toString(),
                 QString("16012345675:1 61812345675:2"));
    }
};

QTEST_MAIN(tst_languageruns)
#include "tst_languageruns.moc"
