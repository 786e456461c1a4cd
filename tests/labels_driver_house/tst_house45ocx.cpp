// frmHouse45ocx as a user drives it, through a private cupsd: no tagged printer,
// a "Seria/Total" print whose jobs carry each piece in the barcode and the words
// where the label puts them, the three history rows, piece numbers continuing over
// three jobs undisturbed by another user's or forwarder's rows, "Total+ Extra"
// labels printed twice over, the quantity and entry refusals, and remembered values.
#include "core/CoreTestSeams.h"
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverHouseFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "core/RunProgress.h"

#include <QDir>
#include <QTest>

namespace {
// Finds the word whose text equals the given one and whose top edge lies closest to y, in
// millimetres; null when the page lacks it. A text can stand twice on a label, so y picks the one
// meant; on equal distance the earlier word stays. y sets no limit, so callers that need a
// position compare mm.top() themselves. The result points into page.words and is valid as long as
// the page lives.
const pdfprobe::Word* nearest(const pdfprobe::Page& page, const QString& text, double y)
{
    const pdfprobe::Word* w = nullptr;
    for (const pdfprobe::Word& c : page.words)
        if (c.text == text && (!w || qAbs(c.mm.top() - y) < qAbs(w->mm.top() - y))) w = &c;
    return w;
}
// The folder comes from KELVANE_BINARY_DIR, or the working directory when that is unset. mkpath
// also succeeds when the folder exists, so each caller may ask for it anew.
QString pngFolder()
{
    const QString dir = qEnvironmentVariable("KELVANE_BINARY_DIR", ".") + "/driver-house-labels";
    QDir().mkpath(dir);
    return dir;
}
}  // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here: the cupsd
// and both catchers are shared by the whole class, and noTaggedPrinter ends by adding the queue
// the later slots print to. Windows, rows and prompts belong to the DriverHouseFixture each slot
// makes for itself.
class tst_house45ocx : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    // Receives what goes to the 4X5 queue, while office stands behind the queues that must stay
    // unused. Jobs pile up over the slots, so each test remembers the count before it prints and
    // asks for the jobs after it.
    JobCatcher catcher;
    JobCatcher office;

    QStringList codes(const QList<QByteArray>& jobs) { return pdfprobe::barcodes(jobs); }

private slots:
    // Both queues named here lead to office, and neither name contains "4x5", not even
    // "Label_4x3". catcher gets its queue later, on its own port.
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher, &office}, {{"A_Office", &office}, {"Label_4x3", &office}}, "A_Office");
    }

    // Without a queue whose name carries "4x5" or "4X5" nothing is drawn or recorded.
    void noTaggedPrinter()
    {
        DriverHouseFixture f;
        QVERIFY(f.open());
        f.house("ORIENT FREIGHT", "AB123", "10", "HKG", "TPE", "3");
        // The expected message is registered before print(), because the prompt appears while
        // print() runs; done() then tells whether it came.
        f.prompt.expect("Printer not exist");
        f.print();
        QVERIFY(f.prompt.done());
        QCOMPARE(f.prompt.shown().last().title, QString("printer error"));
        // Row counts cannot be negative, so a sum of 0 means that each of the three tables is
        // empty.
        QCOMPARE(f.rows("PRINTREC") + f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT"), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QCOMPARE(office.jobs().size(), 0);
        QString error;
        // Added last, once the refusal has been seen; the capital X also covers the second
        // spelling of the tag. Moving this line up would take away the condition this slot tests.
        QVERIFY2(cups.addRawQueue("Zebra_4X5", catcher.port(), &error), qPrintable(error));
    }

    // "Seria/Total": three jobs, each one page of 4"x5" whose barcode reads waybill,
    // destination and piece; the words where the label puts them; the three rows.
    void serialPrint()
    {
        DriverHouseFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.w->windowTitle(), QString("Print House Only \"4x5\" Label"));
        QCOMPARE(f.focused(), QString("Txthawbno"));
        QVERIFY(!f.box("txtCom_name")->isEnabled());
        f.house("ORIENT FREIGHT", "AB123", "10", "HKG", "TPE", "3");
        f.type("txtGross", "125");
        f.key("txtGross", Qt::Key_Tab);
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        const QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        // A failed QCOMPARE leaves the slot, so the loop below does not index past a short list.
        QCOMPARE(jobs.size(), 3);
        // The status line counts the labels the spooler took, on the label's queue.
        QVERIFY2(runprogress::StatusText().startsWith("Printed: 3 labels to ") &&
                     runprogress::StatusText().contains("4x5", Qt::CaseInsensitive),
                 qPrintable(runprogress::StatusText()));
        for (int i = 0; i < 3; ++i) {
            const QString piece = QString::number(i + 1);
            QCOMPARE(pdfprobe::barcodes(jobs[i]), QStringList{"AB123HKG" + piece});
            const QList<pdfprobe::Page> pages = pdfprobe::pages(jobs[i]);
            QCOMPARE(pages.size(), 1);
            // The page is 4 x 25.4 = 101.6 mm wide and 5 x 25.4 = 127.0 mm high, with 0.05 mm left
            // for rounding.
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05 && qAbs(pages[0].mm.height() - 127.0) < 0.05);
            // x and y are the left and top edges in millimetres; a negative x leaves the
            // horizontal place unchecked, as for "PCS". The probe yields single words, so a longer
            // text is found by one of its words, such as "ORIENT" for the forwarder.
            struct Expected { QString word; double x, y; };
            const QList<Expected> expected = {
                {"ORIENT", 5, 2}, {"HOUSE", 5, 16}, {"AIR", 60, 32}, {"AB123", 5, 38}, {"HAWB", 6, 78},
                {"DEPARTURE", 53, 78}, {"HKG", 6, 85}, {"TPE", 53, 85}, {"PCS", -1, 103.5}, {"GROSS", 53, 103.5},
                {piece + "/10", 4, 110}, {"125Kg", 53, 110},
            };
            for (const Expected& e : expected) {
                // The expected y is passed in to choose among equal words, then compared again
                // below, because the closest match may still be far off.
                const pdfprobe::Word* w = nearest(pages[0], e.word, e.y);
                QVERIFY2(w, qPrintable(e.word));
                if (e.x >= 0) QVERIFY2(qAbs(w->mm.left() - e.x) < 0.6, qPrintable(e.word + QString(" x %1").arg(w->mm.left())));
                QVERIFY2(qAbs(w->mm.top() - e.y) < 0.6, qPrintable(e.word + QString(" y %1").arg(w->mm.top())));
            }
            // The bare piece number is a word of its own in the readable line, apart from "1/10"
            // further down.
            QVERIFY(nearest(pages[0], piece, 71));
        }
        QVERIFY(pdfprobe::writePng(jobs[0], pngFolder() + "/house45-serial.png", 200));
        // The PRINTREC row holds the house's next piece; MTPCS the last piece printed.
        QCOMPARE(f.rows("PRINTREC"), 1);
        QCOMPARE(f.rows("PRINTRECBAK"), 1);
        QCOMPARE(f.rows("PRINTRECRPT"), 1);
        // PQTY is one ahead of MTPCS: after pieces 1 to 3 the next piece is 4, the same number
        // Start From shows at the end of this test.
        QCOMPARE(f.newest("PRINTREC", "PQTY").toInt(), 4);
        QCOMPARE(f.newest("PRINTREC", "MTPCS").toInt(), 3);
        QCOMPARE(f.newest("PRINTREC", "SN").toInt(), 3);
        // Label grows with the quantity: 15 for three labels here, 10 for the two labels of the
        // reprint test.
        QCOMPARE(f.newest("PRINTREC", "Label").toDouble(), 15.0);
        QCOMPARE(f.newest("PRINTREC", "PRINTONLY_QTY").toInt(), 3);
        QCOMPARE(f.newest("PRINTREC", "HTPCS").toInt(), 10);
        // A house without a master waybill is stored with one blank, not an empty string; the rows
        // the other tests insert by hand use the same blank.
        QCOMPARE(f.newest("PRINTREC", "MAWB").toString(), QString(" "));
        QCOMPARE(f.newest("PRINTREC", "COM_NAME").toString(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.newest("PRINTRECBAK", "SN").toInt(), 3);
        QCOMPARE(f.newest("PRINTRECBAK", "Label").toDouble(), 15.0);
        QCOMPARE(f.newest("PRINTRECRPT", "SN").toInt(), 3);
        QCOMPARE(f.newest("PRINTRECRPT", "PQTY").toInt(), 4);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));
    }

    // Three jobs of one house continue its pieces; rows of another user and of another
    // forwarder for the same house waybill and destination change nothing.
    void piecesContinueOverJobs()
    {
        DriverHouseFixture f;
        QVERIFY(f.open());
        f.house("ORIENT FREIGHT", "CN77", "20", "HKG", "TPE", "2");
        // Each row misses the house in one respect: the first exec below changes the user, the
        // second the forwarder. Their PQTY of 50 would show up as Start From 50 if the lookup
        // ignored either column.
        const char* others = "INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                             "VALUES (' ', 'CN77', 'HKG', ?, ?, 50, 0, '2026-03-02T10:00:00')";
        QStringList seen;
        int pieces = 0;
        for (int qty : {2, 3, 1}) {
            // The clock moves on before each job, so the three prints do not share one moment.
            f.clock.advance(60000);
            f.box("txtPQty")->setText(QString::number(qty));
            const qsizetype before = catcher.jobs().size();
            f.print();
            seen += codes(catcher.jobsSince(before, qty));
            pieces += qty;
            // Quantities 2, 3 and 1 add up to 2, 5 and 6 pieces, so Start From reads 3, 6 and 7.
            QCOMPARE(f.box("txtStartFrom")->text(), QString::number(pieces + 1));
            // Inserted after the check, so that the next round, and after the last round the
            // reopened window, has to look past them.
            f.inst.exec(others, {"Other", "ORIENT FREIGHT"});
            f.inst.exec(others, {"Admin", "BLUE SKY LOGISTICS"});
        }
        QCOMPARE(seen, (QStringList{"CN77HKG1", "CN77HKG2", "CN77HKG3", "CN77HKG4", "CN77HKG5", "CN77HKG6"}));
        QVERIFY(f.prompt.shown().isEmpty());
        // Reopened, the window finds the house's counter again.
        f.close();
        // Same fixture and same rows but a new window, so the 7 below has to come from the stored
        // counter and not from a box left filled.
        QVERIFY(f.open());
        QCOMPARE(f.box("Txthawbno")->text(), QString("CN77"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("7"));
        QCOMPARE(f.box("txtPQty")->text(), QString("1"));
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
    }

    // "Total+ Extra": Start From and the print choice hidden, every label carries the
    // house total, and the house prints again once its total was printed.
    void totalPlusExtraTwice()
    {
        DriverHouseFixture f;
        // Both switches are set before open(), since the boxes are expected to be hidden as soon
        // as the window stands.
        f.setSwitch("frmHouse45", "chkOptPrintFormat", true);
        f.setSwitch("frmHouse45", "txthExtra", true);
        QVERIFY(f.open());
        QVERIFY(f.box("txtStartFrom")->isHidden());
        QVERIFY(f.option("OptPrint")->isHidden() && f.option("OptReprint")->isHidden());
        f.house("ORIENT FREIGHT", "TX9", "2", "HKG", "TPE", "3");
        // The house total is 2 + 1 = 3, and that 3 ends every barcode in place of a piece number.
        f.box("Txthextra")->setText("1");
        // After the first round all 3 pieces are printed. Counted as a series, the second round
        // would start at 4 of 3 and be refused; here it must give the same three labels without a
        // message.
        for (int round = 0; round < 2; ++round) {
            const qsizetype before = catcher.jobs().size();
            f.print();
            QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
            const QList<QByteArray> jobs = catcher.jobsSince(before, 3);
            QCOMPARE(codes(jobs), (QStringList{"TX9HKG3", "TX9HKG3", "TX9HKG3"}));
            // value(0) gives an empty page when the job has none, so the check on total fails
            // instead of an index. The page is kept in a variable because total points into it.
            const pdfprobe::Page page = pdfprobe::pages(jobs[2]).value(0);
            const pdfprobe::Word* total = nearest(page, "3", 110);
            QVERIFY(total);
            // The total is drawn from X 6 with a blank before it, so the visible digit begins
            // somewhat to the right of 6.
            QVERIFY(qAbs(total->mm.top() - 110) < 0.6 && total->mm.left() > 6 && total->mm.left() < 14);
            QVERIFY(!page.find("3/3"));
            if (round == 0) QVERIFY(pdfprobe::writePng(jobs[0], pngFolder() + "/house45-total.png", 200));
        }
        // One row for each print, not for each label: two rounds of three labels make two rows.
        QCOMPARE(f.rows("PRINTREC"), 2);
        QCOMPARE(f.newest("PRINTREC", "HTPCS").toInt(), 3);
        QCOMPARE(f.newest("PRINTREC", "SCRHEXTRA").toInt(), 1);
    }

    // The checks before a print, each with its message; nothing drawn or recorded.
    void refusals_data()
    {
        // Each row breaks one rule and names the message and the box that gets the focus; an empty
        // focus is not checked.
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("hdest");
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<int>("printed");  // pieces printed before
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank hawb") << " " << "HKG" << "" << "5" << "" << "1" << "" << 0 << "THE HAWB SHOULD NOT BE BLANK !" << "Txthawbno";
        QTest::newRow("blank dest") << "R1" << "" << "" << "5" << "" << "1" << "" << 0 << "THE HOUSE DESTINATION SHOULD NOT BE BLANK !" << "Txthdest";
        QTest::newRow("unknown dest") << "R1" << "XYZ" << "" << "5" << "" << "1" << "" << 0 << "The destinaton XYZ is not existing in DATABASE !" << "Txthdest";
        QTest::newRow("unknown forwarder") << "R1" << "HKG" << "NOBODY LTD" << "5" << "" << "1" << "" << 0 << "The company name: NOBODY LTD is not existing in DATABASE !" << "cmdSelect";
        // The message is about the quantity, so the two-letter "AB" passed the forwarder check
        // that stops "NOBODY LTD".
        QTest::newRow("short forwarder") << "R1" << "HKG" << "AB" << "5" << "" << "9" << "" << 0 << "The print Qty 9 must less than house total pcs! " << "txtPQty";
        // 9999 + 1 = 10000, one past the four digits allowed.
        QTest::newRow("total digits") << "R1" << "HKG" << "" << "9999" << "1" << "1" << "" << 0 << "The Total PCS must less than 9999" << "Txthextra";
        // The empty quantity is put into the message as it is, hence the two blanks after "Qty".
        QTest::newRow("qty empty") << "R1" << "HKG" << "" << "5" << "" << "" << "" << 0 << "The print Qty  should not be less than < 1 > ! " << "txtPQty";
        QTest::newRow("qty zero") << "R1" << "HKG" << "" << "5" << "" << "0" << "" << 0 << "The print Qty 0 should not be less than < 1 > ! " << "txtPQty";
        // The extra counts towards the total: 5 + 1 = 6, and 7 is one too many.
        QTest::newRow("qty over total") << "R1" << "HKG" << "" << "5" << "1" << "7" << "" << 0 << "The print Qty 7 must less than house total pcs! " << "txtPQty";
        // Seven printed pieces make the start 8, and 8 + 4 - 1 = 11 passes the total of 10. The
        // message gives both bounds: 10 - 4 + 1 = 7 for the start and 10 - 8 + 1 = 3 for the
        // quantity.
        QTest::newRow("start range") << "R1" << "HKG" << "" << "10" << "" << "4" << "" << 7
                                     << "The Num of startfrom must be less than 7\r\n or Print QTY less than 3" << "";
        // The same sums at the upper end: 9998 + 3 - 1 = 10000, with bounds 9999 - 3 + 1 = 9997
        // and 9999 - 9998 + 1 = 2.
        QTest::newRow("start at 9998 of 9999") << "R1" << "HKG" << "" << "9999" << "" << "3" << "" << 9997
                                               << "The Num of startfrom must be less than 9997\r\n or Print QTY less than 2" << "";
        QTest::newRow("gross zero") << "R1" << "HKG" << "" << "5" << "" << "1" << "0" << 0 << "The Gross Weight 0 should not be less than 1" << "txtGross";
    }
    void refusals()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, hdest);
        QFETCH(QString, com);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(QString, qty);
        QFETCH(QString, gross);
        QFETCH(int, printed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DriverHouseFixture f;
        // The print format a window took while its row is missing outlasts the window.
        f.setSwitch("frmHouse45", "chkOptPrintFormat", false);
        // PQTY holds the next piece, so printed + 1 is stored: 7 printed pieces become 8.
        if (printed > 0)
            f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                        "VALUES (' ', ?, ?, 'Admin', '', ?, 0, '2026-03-01T10:00:00')", {hawb, hdest, printed + 1});
        QVERIFY(f.open());
        // The boxes are filled by setText and not by keys, so no box is left with Tab and the
        // message has to come from the print button.
        f.box("Txthawbno")->setText(hawb);
        f.box("Txthdest")->setText(hdest);
        f.box("txtCom_name")->setText(com);
        f.box("txtHtpcs")->setText(total);
        f.box("Txthextra")->setText(extra);
        f.box("txtPQty")->setText(qty);
        f.box("txtGross")->setText(gross);
        f.check("chkHTOTALP")->setChecked(true);
        f.prompt.expect(message);
        f.w->findChild<QPushButton*>("cmdPrintNew")->click();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        // Exactly one message: the first failed check ends the print before a later check can
        // speak.
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.prompt.shown().first().text, message);
        if (!focus.isEmpty()) QCOMPARE(f.focused(), focus);
        // PRINTREC is left out of the sum, because the rows with printed pieces have put one there
        // themselves.
        QCOMPARE(f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT"), 0);
    }

    // Leaving a code box: the departure has its own words; a Superior user may go
    // on with an unknown departure.
    void codeChecks()
    {
        DriverHouseFixture f;
        QVERIFY(f.open());
        f.prompt.expect("The depature QQQ is not existing in DATABASE !");
        // Typed in small letters on purpose; the box turns them into capitals, and the message
        // quotes the capitals.
        f.type("txtDepa", "qqq");
        QCOMPARE(f.box("txtDepa")->text(), QString("QQQ"));
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtDepa"));
        // Blanks and small letters around the user type must not matter for the Superior right.
        CurrentUserType = " superior ";
        f.prompt.expect("The depature QQQ is not existing in DATABASE !");
        // The second question follows the first message in this order. Even with No the focus goes
        // on to the quantity, where the ordinary user was held in the box.
        f.prompt.expect("DO YOU WANT TO ADD THIS DEPA. ? ", ui::Answer::No);
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtPQty"));
    }

    // "Select" cancelled keeps the forwarder, which cannot be typed here; the focus
    // moves on from "Select".
    void selectCancelledKeepsForwarder()
    {
        DriverHouseFixture f;
        QVERIFY(f.open());
        // The box is disabled for typing, but setText still fills it.
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        // Set before the click, since the dialog opens and closes inside click(); the callback
        // presses its Cancel button.
        f.picker = [](QDialog* d) { d->findChild<QPushButton*>("Cmdcancel")->click(); };
        f.w->findChild<QPushButton*>("cmdSelect")->click();
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }
};

// The class with Q_OBJECT stands in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_house45ocx)
#include "tst_house45ocx.moc"
