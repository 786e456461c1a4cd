// frmHouse43ocx, frmHouse42ocx and frmHouse41ocx as a user drives them, through a
// private cupsd with one queue per size tag: the 4"x2" window without its printer,
// each size's checks in its order, a print of identical labels (one job per label
// on a page of the size, the words where the layout puts them, the 4"x3" barcode),
// the history rows with the size's label length, and the remembered values.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverHouseFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"

#include <QDir>
#include <QTest>

namespace {
// One row per window: the button that opens it, the page height its jobs must have, and the amount
// one label adds to the Label column of the history tables.
struct Size {
    const char* window;
    const char* button;
    double heightMm;
    double labelLength;
};
// The length is the height in inches: 76.2 / 25.4 = 3.0, 50.8 / 25.4 = 2.0, 41.91 / 25.4 = 1.65. A
// row added here brings its own runs of checks() and prints(), but prints() also needs rows in its
// places table, or no word position is compared for it.
const Size sizes[] = {
    {"frmHouse43ocx", "cmdHouse43", 76.2, 3.0},
    {"frmHouse42ocx", "cmdHouse42", 50.8, 2.0},
    {"frmHouse41ocx", "cmdHouse41", 41.91, 1.65},
};
// The match is exact and case-sensitive. An unknown name gets the first row, so a misspelt window
// would be held against the 4"x3" figures.
const Size& sizeOf(const QString& window)
{
    for (const Size& s : sizes)
        if (window == QLatin1String(s.window)) return s;
    return sizes[0];
}
}  // namespace

// The slots share one cupsd and run in the order they are declared. That order matters:
// noPrinterFor42() must come while the 4"x2" queue is absent, and it adds the queue that the 4"x2"
// rows of prints() need.
class tst_smallhouse : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    // Collects the jobs of all the queues for the whole run and is not emptied between tests, so a
    // test notes the count first and looks only at what came after.
    JobCatcher catcher;

    // Fills the boxes directly, without key strokes. The forwarder, waybill, destination and
    // departure are ones that pass the checks; a test that needs a bad one overwrites it
    // afterwards.
    void enter(DriverHouseFixture& f, const QString& total, const QString& extra, const QString& qty)
    {
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.box("Txthawbno")->setText("SH42");
        f.box("txtHtpcs")->setText(total);
        f.box("Txthextra")->setText(extra);
        f.check("chkHTOTALP")->setChecked(true);
        f.box("Txthdest")->setText("HKG");
        f.box("txtDepa")->setText("TPE");
        f.box("txtPQty")->setText(qty);
    }
    // click() runs the handler before it returns and does not move the focus to the button.
    // Expected prompts must therefore be scripted beforehand, and a focus seen afterwards was set
    // by the window.
    void press(DriverHouseFixture& f) { f.w->findChild<QPushButton*>("cmdPrintNew")->click(); }

private slots:
    void initTestCase()
    {
        // No Label_4x2 queue here: noPrinterFor42() depends on its absence and adds it at its end.
        startCatcherQueues(cups, {&catcher}, {{"Label_4X3", &catcher}, {"Label_4x1.65", &catcher}}, "Label_4X3");
    }

    // The 4"x2" window looks for its printer first but says the quantity's message
    // before that none was found; the other sizes say it at once.
    void noPrinterFor42()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse42", "chkHTOTALP", true);
        QVERIFY(f.open("frmHouse42ocx", "cmdHouse42"));
        enter(f, "5", "", "6");
        f.prompt.expect("The print Qty 6 must less than house total pcs! ");
        press(f);
        QVERIFY(f.prompt.done());
        // An empty quantity gets past the comparison with the total. With a printer present it is
        // refused as "Print QTY is Null !" in checks(), so this step shows the missing printer
        // being reported ahead of that.
        f.box("txtPQty")->setText("");
        f.prompt.expect("Printer not exist");
        press(f);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().last().title, QString("printer error"));
        QCOMPARE(f.rows("PRINTREC") + f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT"), 0);
        QString error;
        // The queue joins the running cupsd on the same catcher. Run without this slot, the 4"x2"
        // row of prints() would have no printer to go to.
        QVERIFY2(cups.addRawQueue("Label_4x2", catcher.port(), &error), qPrintable(error));
    }

    // Each size's checks in its order, with their messages; nothing recorded.
    void checks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule, and the values checked earlier are left acceptable, so the
        // message also proves the order. A blank forwarder passes, which is why most rows leave it
        // empty.
        for (const Size& s : sizes) {
            const QString w = s.window;
            QTest::addRow("%s blank hawb", s.window) << w << "" << "" << "5" << "" << "1" << "THE HAWB SHOULD NOT BE BLANK !" << "" << "Txthawbno";
            QTest::addRow("%s forwarder", s.window) << w << "SH42" << "NOBODY LTD" << "5" << "" << "1"
                                                    << "The company name: NOBODY LTD is not existing in DATABASE !" << "" << "txtCom_name";
            // 9999 and 1 make 10000; the message is about the total, but the focus goes to the
            // extra box.
            QTest::addRow("%s total digits", s.window) << w << "SH42" << "" << "9999" << "1" << "1" << "The Total PCS must less than 9999" << "" << "Txthextra";
            // The limit includes the extra pieces: 5 + 2 = 7, so 8 is the first quantity refused.
            QTest::addRow("%s qty over total", s.window) << w << "SH42" << "" << "5" << "2" << "8" << "The print Qty 8 must less than house total pcs! " << "" << "txtPQty";
            // The title here is a single space, not an empty string, and the empty focus column
            // means the focus is not compared.
            QTest::addRow("%s qty empty", s.window) << w << "SH42" << "" << "5" << "" << "" << "Print QTY is Null !" << " " << "";
            QTest::addRow("%s qty zero", s.window) << w << "SH42" << "" << "5" << "" << "0"
                                                   << "The print Qty 0 should not be less than < 1 > ! " << "" << "txtPQty";
        }
    }
    void checks()
    {
        QFETCH(QString, window);
        QFETCH(QString, hawb);
        QFETCH(QString, com);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        DriverHouseFixture f;
        // The switch is stored under the name without "ocx", so frmHouse43ocx reads frmHouse43. It
        // is set before the window opens, as the layout depends on it.
        f.setSwitch(QString(window).remove("ocx"), "chkHTOTALP", true);
        QVERIFY(f.open(window, sizeOf(window).button));
        enter(f, total, extra, qty);
        // These two replace what enter() has just put in, so they must follow it.
        f.box("Txthawbno")->setText(hawb);
        f.box("txtCom_name")->setText(com);
        f.prompt.expect(message);
        const qsizetype before = catcher.jobs().size();
        press(f);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        // Exactly one box: the first failed check ends the attempt, and no later check adds its
        // own message.
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.prompt.shown().first().text, message);
        QCOMPARE(f.prompt.shown().first().title, title);
        if (!focus.isEmpty()) QCOMPARE(f.focused(), focus);
        // Row counts cannot be negative, so a sum of 0 means that each of the three tables is
        // empty.
        QCOMPARE(f.rows("PRINTREC") + f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT"), 0);
        QCOMPARE(catcher.jobs().size(), before);
    }

    // Three identical labels: three jobs on pages of the size, the words in place, the
    // 4"x3" barcode of waybill, destination and total, and the three history rows.
    void prints_data()
    {
        QTest::addColumn<QString>("window");
        for (const Size& s : sizes) QTest::newRow(s.window) << QString(s.window);
    }
    void prints()
    {
        QFETCH(QString, window);
        const Size& size = sizeOf(window);
        DriverHouseFixture f;
        f.setSwitch(QString(window).remove("ocx"), "chkHTOTALP", true);
        QVERIFY(f.open(window, size.button));
        QVERIFY(f.box("txtCom_name")->isEnabled());
        QCOMPARE(f.focused(), QString("Txthawbno"));
        enter(f, "12", "3", "3");
        const qsizetype before = catcher.jobs().size();
        press(f);
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        // Jobs reach the catcher through the spooler after the click has returned, hence the wait.
        // The size check below then catches a surplus job that has already arrived.
        QVERIFY(catcher.waitForJobs(int(before) + 3, 30000));
        const QList<QByteArray> jobs = catcher.jobs().mid(before);
        QCOMPARE(jobs.size(), 3);
        for (const QByteArray& job : jobs) {
            const QList<pdfprobe::Page> pages = pdfprobe::pages(job);
            QCOMPARE(pages.size(), 1);
            // A PDF page is a whole number of points high.
            QVERIFY2(qAbs(pages[0].mm.height() - size.heightMm) < 0.36, qPrintable(QString::number(pages[0].mm.height())));
            // 101.6 mm is 4 inches, exactly 288 points, so the width can be held tighter than the
            // height: 41.91 mm is 118.8 points and has to be rounded.
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05);
            QVERIFY(pages[0].find("ORIENT") && pages[0].find("SH42") && pages[0].find("HKG") && pages[0].find("TPE"));
            QVERIFY(pages[0].find("12+3"));
            // The label prints the pieces as "12+3", while the barcode carries their sum: SH42,
            // HKG, 15. The whole list is compared, so a barcode on the two smaller sizes fails
            // too.
            QCOMPARE(pdfprobe::barcodes(job), window == "frmHouse43ocx" ? QStringList{"SH42HKG15"} : QStringList{});
        }
        const pdfprobe::Page page = pdfprobe::pages(jobs[0]).value(0);
        // Left and top edge of a word in millimetres.
        struct Where { const char* size; const char* word; double x, y; };
        const Where places[] = {
            {"frmHouse43ocx", "SH42", 8.81, 21.34}, {"frmHouse43ocx", "HKG", 44.97, 56.52},
            {"frmHouse43ocx", "12+3", 1.52, 58.46}, {"frmHouse43ocx", "DEPARTURE", 74.95, 54.4},
            {"frmHouse42ocx", "SH42", 8.81, 20.28}, {"frmHouse42ocx", "HKG", 44.97, 34.39},
            {"frmHouse42ocx", "12+3", 3.52, 36.33}, {"frmHouse42ocx", "DEPARTURE", 74.95, 31.92},
            {"frmHouse41ocx", "SH42", 5.29, 19.69}, {"frmHouse41ocx", "HKG", 21.16, 30.98},
            {"frmHouse41ocx", "12+3", 54.67, 30.98}, {"frmHouse41ocx", "DEPARTURE", 68.78, 17.04},
        };
        for (const Where& p : places) {
            if (window != QLatin1String(p.size)) continue;
            const pdfprobe::Word* w = nullptr;
            // A word can occur more than once on a label, so the one nearest in height to the
            // expected place is taken. Its left edge plays no part in the choice and is tested on
            // its own below.
            for (const pdfprobe::Word& c : page.words)
                if (c.text == QLatin1String(p.word) && (!w || qAbs(c.mm.top() - p.y) < qAbs(w->mm.top() - p.y))) w = &c;
            QVERIFY2(w, p.word);
            QVERIFY2(qAbs(w->mm.left() - p.x) < 0.6, qPrintable(QString("%1 x %2").arg(p.word).arg(w->mm.left())));
            QVERIFY2(qAbs(w->mm.top() - p.y) < 0.6, qPrintable(QString("%1 y %2").arg(p.word).arg(w->mm.top())));
        }
        // The picture of the first label is kept for viewing; without the variable it goes below
        // the current directory.
        const QString png = qEnvironmentVariable("KELVANE_BINARY_DIR", ".") + "/driver-house-labels";
        QDir().mkpath(png);
        QVERIFY(pdfprobe::writePng(jobs[0], png + "/" + window + ".png", 200));
        // One row per table for the whole print, not one per label: the three labels show in SN
        // and MTPCS instead.
        QCOMPARE(f.rows("PRINTREC"), 1);
        QCOMPARE(f.rows("PRINTRECBAK"), 1);
        QCOMPARE(f.rows("PRINTRECRPT"), 1);
        for (const char* table : {"PRINTREC", "PRINTRECRPT", "PRINTRECBAK"}) {
            // Three labels give 9.0, 6.0 or 4.95 by size. The small tolerance is for
            // floating-point rounding, as 1.65 has no exact binary form.
            QVERIFY(qAbs(f.newest(table, "Label").toDouble() - 3 * size.labelLength) < 1e-9);
            QCOMPARE(f.newest(table, "SN").toInt(), 3);
            QCOMPARE(f.newest(table, "MTPCS").toInt(), 3);
            QCOMPARE(f.newest(table, "PQTY").toInt(), 0);
            QCOMPARE(f.newest(table, "HTPCS").toInt(), 15);
        }
        // HTPCS holds the sum, 15; the extra 3 is also kept by itself here.
        QCOMPARE(f.newest("PRINTREC", "SCRHEXTRA").toInt(), 3);
        // Reopened, the window brings its eight values back, under its own name.
        f.close();
        // Closing is what stores the values, and they are keyed by the full window name with
        // "ocx", unlike the switch.
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = ?", {window}).toInt(), 8);
        QVERIFY(windows::find("frmSelhouse"));
        QVERIFY(f.open(window, size.button));
        QCOMPARE(f.box("Txthawbno")->text(), QString("SH42"));
        QCOMPARE(f.box("Txthextra")->text(), QString("3"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
    }

    // The switch off hides the extra box and moves "Print" into its place; Enter in
    // the total copies it into the quantity; Enter in the forwarder box goes to Select.
    void layoutAndKeys()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse41", "chkHTOTALP", false);
        QVERIFY(f.open("frmHouse41ocx", "cmdHouse41"));
        QCOMPARE(f.w->windowTitle(), QString("Print House Only 4\"x1\" Label"));
        QVERIFY(f.box("Txthextra")->isHidden());
        QCOMPARE(f.check("chkHTOTALP")->x(), 3240 / 15);
        // Typed key by key, unlike in enter(); the leading zero is gone by the time the text is
        // read.
        f.type("txtHtpcs", "012");
        QCOMPARE(f.box("txtHtpcs")->text(), QString("12"));
        f.key("txtHtpcs", Qt::Key_Return);
        QCOMPARE(f.box("txtPQty")->text(), QString("12"));
        QCOMPARE(f.focused(), QString("chkHTOTALP"));
        f.type("txtCom_name", "NOBODY");
        f.key("txtCom_name", Qt::Key_Return);
        QCOMPARE(f.focused(), QString("cmdSelect"));
        // Here "Select" cancelled empties the box.
        f.picker = [](QDialog* d) { d->findChild<QPushButton*>("Cmdcancel")->click(); };
        // The dialog opens during this click, so the callback that cancels it has to be in place
        // already.
        f.w->findChild<QPushButton*>("cmdSelect")->click();
        QCOMPARE(f.box("txtCom_name")->text(), QString());
        // An unknown departure says "The destinaton "; a Superior may go to add it.
        f.prompt.expect("The destinaton QQQ is not existing in DATABASE !");
        f.type("txtDepa", "QQQ");
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtDepa"));
        // Changed only now, so that the first attempt shows the message alone and the second also
        // gets the question.
        CurrentUserType = "Superior";
        f.prompt.expect("The destinaton QQQ is not existing in DATABASE !");
        f.prompt.expect("DO YOU WANT TO ADD THIS DEPA. ? ", ui::Answer::Yes);
        // The box still holds QQQ and the focus after the refusal, so another Tab repeats the same
        // check.
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        // Answering Yes hides the window instead of destroying it, so the pointer can still be
        // used, and its name is left in CallerFormName.
        QVERIFY(f.w->isHidden());
        QCOMPARE(CallerFormName, QString("frmHouse41ocx"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it.
QTEST_MAIN(tst_smallhouse)
#include "tst_smallhouse.moc"
