// frmHouse43ocxgrid, frmHouse42ocxGrid and FrmHouse41ocxGrid as a user drives them,
// opened from the house label-size picker with batch printing on, through a private
// cupsd with one queue per size tag: a queue of three houses drawn in one run (one
// job per label on a page of the size, the words where the size's layout puts them,
// the 4"x3" barcodes), the history rows of each house with the size's label length,
// a house refused in a run staying queued while the others print, no printer of the
// size keeping the whole queue, other staff members' and windows' rows untouched,
// the queue's Save, Cancel, Delete and row pick, the load and closing.
#include "../labels_driver_house/DriverHouseFixture.h"
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "core/Activity.h"
#include "platform/ui/UiTestSeams.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

void register_labels_frmHouseSmallocxGrid();

namespace {
struct Size {
    const char* window;
    const char* button;
    const char* family;
    double heightMm;
    double labelLength;
    int hawbMax;
    // Where the house waybill and the destination are drawn (mm, top left).
    double hawbX, hawbY, hdestX, hdestY;
};
const Size sizes[] = {
    {"frmHouse43ocxgrid", "cmdHouse43", "frmHouse43", 76.2, 3.0, 16, 8.81, 21.34, 44.97, 56.52},
    {"frmHouse42ocxGrid", "cmdHouse42", "frmHouse42", 50.8, 2.0, 15, 8.81, 20.28, 44.97, 34.39},
    {"FrmHouse41ocxGrid", "cmdHouse41", "frmHouse41", 41.91, 1.65, 15, 5.29, 19.69, 21.16, 30.98},
};
const Size& sizeOf(const QString& window)
{
    for (const Size& s : sizes)
        if (window == QLatin1String(s.window)) return s;
    return sizes[0];
}

// The word nearest to the place a layout gives it.
const pdfprobe::Word* wordNear(const pdfprobe::Page& page, const QString& text, double y)
{
    const pdfprobe::Word* w = nullptr;
    for (const pdfprobe::Word& c : page.words)
        if (c.text == text && (!w || qAbs(c.mm.top() - y) < qAbs(w->mm.top() - y))) w = &c;
    return w;
}
}  // namespace

class tst_smallgridocx : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    // The window of `size`, reached as a user reaches it with batch printing on.
    QWidget* open(DriverHouseFixture& f, const Size& size, bool extraShown = true)
    {
        static bool registered = false;
        if (!registered) register_labels_frmHouseSmallocxGrid();
        registered = true;
        CurrentStaffId = "1";
        f.inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
        f.setSwitch(size.family, "chkHTOTALP", extraShown);
        return f.open(size.window, size.button);
    }
    QPushButton* button(DriverHouseFixture& f, const char* name) { return f.w->findChild<QPushButton*>(name); }
    void click(DriverHouseFixture& f, const char* name) { QTest::mouseClick(button(f, name), Qt::LeftButton); }
    QTableView* grid(DriverHouseFixture& f) { return f.w->findChild<QTableView*>("gridHAWB"); }
    // A house typed into the fields and saved.
    void queue(DriverHouseFixture& f, const QString& hawb, const QString& qty, const QString& hdest = "HKG",
               const QString& total = "5")
    {
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.box("Txthawbno")->setText(hawb);
        f.box("txtHtpcs")->setText(total);
        f.check("chkHTOTALP")->setChecked(true);
        f.box("Txthdest")->setText(hdest);
        f.box("txtDepa")->setText("TPE");
        f.box("txtPQty")->setText(qty);
        click(f, "cmdAdd");
    }
    // Picks row `r` of the grid as a user does: a click on it.
    void pick(DriverHouseFixture& f, int r)
    {
        QTableView* g = grid(f);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 1)).center());
    }
    // HAWB:PQTY of a window's queue of a staff member, in ID order.
    QString queued(DriverHouseFixture& f, const QString& form, const QString& staff = "1")
    {
        return f.inst
            .scalar("SELECT group_concat(HAWB || ':' || PQTY, ' ') FROM (SELECT * FROM tmp_househawb "
                    "WHERE FORMNAME = ? AND STAFF_ID = ? ORDER BY ID)",
                    {form, staff})
            .toString();
    }
    // A row queued by someone else or in another window, straight into the table.
    void foreignRow(DriverHouseFixture& f, const QString& form, const QString& staff, const QString& hawb)
    {
        f.inst.exec("INSERT INTO tmp_househawb (FORMNAME, STAFF_ID, USER, COM_NAME, HAWB, HTPCS, HDEST, DEPART, "
                    "PQTY, PrintHTPCS) VALUES (?, ?, 'Other', 'ORIENT FREIGHT', ?, 5, 'HKG', 'TPE', 1, 1)",
                    {form, staff, hawb});
    }
    int historyRows(DriverHouseFixture& f)
    {
        return f.rows("PRINTREC") + f.rows("PRINTRECBAK") + f.rows("PRINTRECRPT");
    }

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher}, {{"Label_4X3", &catcher}, {"Label_4x1.65", &catcher}}, "Label_4X3");
    }

    // With no printer of the size every house says so, nothing is recorded, and the
    // whole queue stays, named once at the end; the next staff member's and the
    // other window's rows are untouched.
    void noPrinterKeepsTheQueue()
    {
        DriverHouseFixture f;
        QVERIFY(open(f, sizeOf("frmHouse42ocxGrid")));
        foreignRow(f, "frmHouse42ocxGrid", "2", "THEIRS");
        foreignRow(f, "frmHouse42Grid", "1", "LANGUAGE");
        queue(f, "A100", "1");
        queue(f, "B200", "2");
        f.prompt.expect("Printer not exist").expect("Printer not exist")
            .expect("These houses were not printed and stay queued: A100, B200");
        // While a house's message is up the run holds the window: nothing that could
        // change the queue or close the window takes a click.
        QStringList heldAtMessage;
        ui::Prompter scripted;
        scripted = ui::setPrompter([&](const ui::Box& b) {
            if (b.text == "Printer not exist") {
                QStringList enabled;
                for (const char* name : {"cmdAdd", "cmdCancel", "cmdDelete", "cmdPrintNew", "cmdExit"})
                    if (button(f, name)->isEnabled()) enabled << name;
                heldAtMessage << (enabled.join(',') + (RunInProgress() ? " run" : " idle"));
            }
            return scripted(b);
        });
        const qsizetype before = catcher.jobs().size();
        click(f, "cmdPrintNew");
        ui::setPrompter(scripted);
        QCOMPARE(heldAtMessage, QStringList({" run", " run"}));
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().first().title, QString("printer error"));
        QCOMPARE(historyRows(f), 0);
        QCOMPARE(catcher.jobs().size(), before);
        QCOMPARE(queued(f, "frmHouse42ocxGrid"), QString("A100:1 B200:2"));
        QCOMPARE(queued(f, "frmHouse42ocxGrid", "2"), QString("THEIRS:1"));
        QCOMPARE(queued(f, "frmHouse42Grid"), QString("LANGUAGE:1"));
        QCOMPARE(grid(f)->model()->rowCount(), 2);
        QVERIFY(button(f, "cmdExit")->isEnabled() && button(f, "cmdPrintNew")->isEnabled());
        QString error;
        QVERIFY2(cups.addRawQueue("Label_4x2", catcher.port(), &error), qPrintable(error));
    }

    // Three houses in one run: a job per label on a page of the size, the words in
    // place, the 4"x3" barcodes; three history rows per house with the size's label
    // length; the queue emptied but for the rows of others. The 4"x1.65" and 4"x2"
    // windows print in house waybill order, the 4"x3" one in the grid's order.
    void runDrawsTheQueue_data()
    {
        QTest::addColumn<QString>("window");
        for (const Size& s : sizes) QTest::newRow(s.window) << QString(s.window);
    }
    void runDrawsTheQueue()
    {
        QFETCH(QString, window);
        const Size& size = sizeOf(window);
        DriverHouseFixture f;
        QVERIFY(open(f, size));
        foreignRow(f, window, "2", "THEIRS");
        foreignRow(f, "frmHouse43Grid", "1", "LANGUAGE");
        queue(f, "B200", "2");
        queue(f, "A100", "1", "TPE");
        queue(f, "C300", "1");
        QCOMPARE(grid(f)->model()->rowCount(), 3);
        const qsizetype before = catcher.jobs().size();
        click(f, "cmdPrintNew");
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(catcher.waitForJobs(int(before) + 4, 30000));
        const QList<QByteArray> jobs = catcher.jobs().mid(before);
        QCOMPARE(jobs.size(), 4);
        const QStringList order = window == "frmHouse43ocxgrid" ? QStringList{"B200", "B200", "A100", "C300"}
                                                                : QStringList{"A100", "B200", "B200", "C300"};
        for (int i = 0; i < jobs.size(); ++i) {
            const QList<pdfprobe::Page> pages = pdfprobe::pages(jobs[i]);
            QCOMPARE(pages.size(), 1);
            QVERIFY2(qAbs(pages[0].mm.height() - size.heightMm) < 0.36, qPrintable(QString::number(pages[0].mm.height())));
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05);
            const QString hdest = order[i] == "A100" ? "TPE" : "HKG";
            const pdfprobe::Word* hawb = wordNear(pages[0], order[i], size.hawbY);
            QVERIFY2(hawb, qPrintable(order[i]));
            QVERIFY(qAbs(hawb->mm.left() - size.hawbX) < 0.6 && qAbs(hawb->mm.top() - size.hawbY) < 0.6);
            const pdfprobe::Word* dest = wordNear(pages[0], hdest, size.hdestY);
            QVERIFY2(dest, qPrintable(hdest));
            QVERIFY(qAbs(dest->mm.left() - size.hdestX) < 0.6 && qAbs(dest->mm.top() - size.hdestY) < 0.6);
            QVERIFY(pages[0].find("ORIENT"));
            QCOMPARE(pdfprobe::barcodes(jobs[i]),
                     window == "frmHouse43ocxgrid" ? QStringList{order[i] + hdest + "5"} : QStringList{});
        }
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
            const QString rows =
                f.inst.scalar(QString("SELECT group_concat(HAWB || ':' || SN || ':' || MTPCS || ':' || PQTY, ' ') "
                                      "FROM (SELECT * FROM %1 ORDER BY rowid)").arg(table))
                    .toString();
            const QString expected = window == "frmHouse43ocxgrid" ? "B200:2:2:0 A100:1:1:0 C300:1:1:0"
                                                                   : "A100:1:1:0 B200:2:2:0 C300:1:1:0";
            QCOMPARE(rows, expected);
            const double label =
                f.inst.scalar(QString("SELECT Label FROM %1 WHERE HAWB = 'B200'").arg(table)).toDouble();
            QVERIFY2(qAbs(label - 2 * size.labelLength) < 1e-9, qPrintable(QString::number(label)));
        }
        QCOMPARE(f.inst.scalar("SELECT HDEST FROM PRINTREC WHERE HAWB = 'A100'").toString(), QString("TPE"));
        QCOMPARE(queued(f, window), QString());
        QCOMPARE(queued(f, window, "2"), QString("THEIRS:1"));
        QCOMPARE(queued(f, "frmHouse43Grid"), QString("LANGUAGE:1"));
        QCOMPARE(grid(f)->model()->rowCount(), 0);
        // The run leaves the fields empty but for the forwarder and the print box.
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QVERIFY(button(f, "cmdExit")->isEnabled());
    }

    // A house the run refuses keeps its place in the queue; the others print, and
    // one message at the end names it. A printer that refuses the labels leaves the
    // house queued too.
    void refusedHousesStayQueued()
    {
        DriverHouseFixture f;
        QVERIFY(open(f, sizeOf("FrmHouse41ocxGrid")));
        queue(f, "A100", "1");
        queue(f, "B200", "1", "QQQ");
        queue(f, "C300", "1");
        f.prompt.expect("The destinaton QQQ is not existing in DATABASE !")
            .expect("These houses were not printed and stay queued: B200");
        const qsizetype before = catcher.jobs().size();
        click(f, "cmdPrintNew");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(catcher.waitForJobs(int(before) + 2, 30000));
        QCOMPARE(f.inst.scalar("SELECT group_concat(HAWB, ' ') FROM PRINTREC").toString(), QString("A100 C300"));
        QCOMPARE(queued(f, "FrmHouse41ocxGrid"), QString("B200:1"));
        QCOMPARE(grid(f)->model()->rowCount(), 1);

        // The spooler refuses: nothing is recorded and the house stays.
        QString error;
        QVERIFY2(cups.rejectJobs("Label_4x1.65", &error), qPrintable(error));
        f.inst.exec("UPDATE tmp_househawb SET HDEST = 'HKG'");
        f.prompt.setLenient(true);
        click(f, "cmdPrintNew");
        QVERIFY(f.prompt.texts().contains("These houses were not printed and stay queued: B200"));
        QCOMPARE(f.rows("PRINTREC"), 2);
        QCOMPARE(queued(f, "FrmHouse41ocxGrid"), QString("B200:1"));
    }

    // Save, Cancel, Delete and the row pick, with their checks and messages; an
    // edited row makes the checks of a new one.
    void queueEditing()
    {
        DriverHouseFixture f;
        QVERIFY(open(f, sizeOf("frmHouse43ocxgrid"), false));
        foreignRow(f, "frmHouse43ocxgrid", "2", "THEIRS");
        f.prompt.expect("No HAWB to print!");
        click(f, "cmdPrintNew");
        f.prompt.expect("Are you sure?", ui::Answer::Yes).expect("No record seleted!");
        click(f, "cmdDelete");
        QVERIFY(f.prompt.done());

        struct Refusal { const char* hawb; const char* depa; const char* qty; const char* message; };
        const Refusal refusals[] = {
            {"A100", "", "1", "HOUSE DESTINATION and DEPARTURE not allow null!"},
            {"A100", "TPE", "6", "The House Total PCS must greater than the total print quantity."},
            {"A100", "TPE", "0", "Print QTY should not less than 1!"},
            {" ", "TPE", "1", "H.A.W.B.# should not be empty!"},
        };
        for (const Refusal& r : refusals) {
            f.box("Txthawbno")->setText(r.hawb);
            f.box("txtHtpcs")->setText("5");
            f.box("Txthextra")->setText("3");  // hidden: it counts for nothing
            f.box("Txthdest")->setText("HKG");
            f.box("txtDepa")->setText(r.depa);
            f.box("txtPQty")->setText(r.qty);
            f.prompt.expect(r.message);
            click(f, "cmdAdd");
            QVERIFY2(f.prompt.done(), r.message);
        }
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString());
        // An apostrophe: said as the box is left, and again by Save.
        f.box("txtDepa")->setText("TPE");
        f.type("Txthawbno", "O'NEIL");
        f.prompt.expect("Single quotes not allowed here!Please clear it first.").expect("Single quotes not allowed here!");
        click(f, "cmdAdd");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));

        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.check("chkHTOTALP")->setChecked(true);
        f.box("Txthawbno")->setText("SIXTEEN-CHARS-43");
        f.box("txtPQty")->setText("5");
        click(f, "cmdAdd");
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("SIXTEEN-CHARS-43:5"));
        // Saved with the extra box hidden: no extra pieces; the fields emptied but
        // for the forwarder and the print box, the focus back in the house box.
        QVERIFY(f.inst.scalar("SELECT HEXTRA FROM tmp_househawb WHERE STAFF_ID = '1'").isNull());
        QVERIFY(f.inst.scalar("SELECT StartFrom FROM tmp_househawb WHERE STAFF_ID = '1'").isNull());
        for (const char* b : {"Txthawbno", "txtHtpcs", "Txthextra", "Txthdest", "txtDepa", "txtPQty"})
            QVERIFY2(f.box(b)->text().isEmpty(), b);
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.focused(), QString("Txthawbno"));
        // The 4"x3" grid shows the gross weight and Start From columns: eleven.
        int shown = 0;
        for (int c = 0; c < grid(f)->model()->columnCount(); ++c) shown += grid(f)->isColumnHidden(c) ? 0 : 1;
        QCOMPARE(shown, 11);
        QCOMPARE(grid(f)->model()->rowCount(), 1);

        // A picked row loads; an edited quantity of 0 is refused, as for a new row.
        pick(f, 0);
        QCOMPARE(f.box("Txthawbno")->text(), QString("SIXTEEN-CHARS-43"));
        QCOMPARE(f.box("txtPQty")->text(), QString("5"));
        f.box("txtPQty")->setText("0");
        f.prompt.expect("Print QTY should not less than 1!");
        click(f, "cmdAdd");
        QVERIFY(f.prompt.done());
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("SIXTEEN-CHARS-43:5"));
        f.box("txtPQty")->setText("4");
        click(f, "cmdAdd");
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("SIXTEEN-CHARS-43:4"));
        QCOMPARE(f.inst.scalar("SELECT HEXTRA FROM tmp_househawb WHERE STAFF_ID = '1'").toInt(), 0);
        // Cancel leaves edit mode: the next Save adds a row.
        pick(f, 0);
        click(f, "cmdCancel");
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        queue(f, "D400", "1");
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("SIXTEEN-CHARS-43:4 D400:1"));
        // Delete asks first; No keeps the row, Yes removes the picked one only.
        pick(f, 0);
        f.prompt.expect("Are you sure?", ui::Answer::No);
        click(f, "cmdDelete");
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("SIXTEEN-CHARS-43:4 D400:1"));
        f.prompt.expect("Are you sure?", ui::Answer::Yes);
        click(f, "cmdDelete");
        QVERIFY(f.prompt.done());
        QCOMPARE(queued(f, "frmHouse43ocxgrid"), QString("D400:1"));
        QCOMPARE(queued(f, "frmHouse43ocxgrid", "2"), QString("THEIRS:1"));
        QCOMPARE(f.focused(), QString("Txthawbno"));
    }

    // The load: the family's switch, the house box's length, the grid's columns;
    // closing saves eight values and brings the picker back; reopened, only the
    // forwarder and the print box come back, and the queue with them.
    void loadAndClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("extraShown");
        for (const Size& s : sizes) {
            QTest::addRow("%s extra shown", s.window) << QString(s.window) << true;
            QTest::addRow("%s extra hidden", s.window) << QString(s.window) << false;
        }
    }
    void loadAndClose()
    {
        QFETCH(QString, window);
        QFETCH(bool, extraShown);
        const Size& size = sizeOf(window);
        DriverHouseFixture f;
        QVERIFY(open(f, size, extraShown));
        QCOMPARE(f.focused(), QString("Txthawbno"));
        QCOMPARE(f.box("Txthawbno")->maxLength(), size.hawbMax);
        QCOMPARE(f.box("Txthextra")->isHidden(), !extraShown);
        QCOMPARE(f.check("chkHTOTALP")->x(), (extraShown ? 4200 : 3240) / 15);
        int shown = 0;
        for (int c = 0; c < grid(f)->model()->columnCount(); ++c) shown += grid(f)->isColumnHidden(c) ? 0 : 1;
        QCOMPARE(shown, window == "frmHouse43ocxgrid" ? 11 : 9);
        QCOMPARE(bool(f.w->findChild<QLabel*>("LblStatus")), window != "FrmHouse41ocxGrid");
        queue(f, "A100", "1");
        f.box("txtCom_name")->setText("ORIENT FREIGHT");
        f.box("Txthawbno")->setText("KEPT?");
        f.box("txtPQty")->setText("3");
        click(f, "cmdExit");
        DriverHouseFixture::flush();
        QVERIFY(!windows::find(size.window));
        QVERIFY(windows::find("frmSelhouse") && windows::find("frmSelhouse")->isVisible());
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM tblFormEntry WHERE Formname = ?", {window}).toInt(), 8);
        QCOMPARE(f.inst.scalar("SELECT Value FROM tblFormEntry WHERE Formname = ? AND ControlName = 'Txthdest'",
                               {window}).toString(), QString(""));
        // The picker's button of the size opens it again.
        DriverHouseFixture::button("frmSelhouse", size.button)->click();
        DriverHouseFixture::flush();
        f.w = windows::find(size.window);
        QVERIFY(f.w);
        QCOMPARE(f.box("txtCom_name")->text(), QString("ORIENT FREIGHT"));
        QVERIFY(f.check("chkHTOTALP")->isChecked());
        QCOMPARE(f.box("Txthawbno")->text(), QString());
        QCOMPARE(f.box("txtPQty")->text(), QString());
        QCOMPARE(grid(f)->model()->rowCount(), 1);
    }

    // Switches kept under the window's own name come after the family's: the last
    // read decides whether the extra box shows.
    void ownSwitchesAfterTheFamilys()
    {
        DriverHouseFixture f;
        f.setSwitch("frmHouse42ocxGrid", "txthextra", false);
        QVERIFY(open(f, sizeOf("frmHouse42ocxGrid"), true));
        QVERIFY(f.box("Txthextra")->isHidden());
        QCOMPARE(f.check("chkHTOTALP")->x(), 3240 / 15);
        QVERIFY(f.box("txtHtpcs")->isVisible());
    }

    // The leave checks of the code boxes, with each window's words; an empty box is
    // not looked up; a Superior is offered to add the code.
    void codeChecks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("destination");
        QTest::newRow("4x3") << "frmHouse43ocxgrid" << "The departure " << "The destination ";
        QTest::newRow("4x2") << "frmHouse42ocxGrid" << "The departure " << "The destination ";
        QTest::newRow("4x1.65") << "FrmHouse41ocxGrid" << "The destinaton " << "The destinaton ";
    }
    void codeChecks()
    {
        QFETCH(QString, window);
        QFETCH(QString, departure);
        QFETCH(QString, destination);
        DriverHouseFixture f;
        QVERIFY(open(f, sizeOf(window)));
        f.type("txtDepa", "");
        f.key("txtDepa", Qt::Key_Tab);
        QCOMPARE(f.focused(), QString("txtPQty"));
        f.prompt.expect(departure + "QQQ is not existing in DATABASE !");
        f.type("txtDepa", "qqq");
        f.key("txtDepa", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QCOMPARE(f.focused(), QString("txtDepa"));
        f.type("txtDepa", "TPE");
        f.key("txtDepa", Qt::Key_Tab);
        CurrentUserType = "Superior";
        f.prompt.expect(destination + "QQQ is not existing in DATABASE !")
            .expect("DO YOU WANT TO ADD THIS DEST. ? ", ui::Answer::Yes);
        f.type("Txthdest", "QQQ");
        f.key("Txthdest", Qt::Key_Tab);
        QVERIFY(f.prompt.done());
        QVERIFY(f.w->isHidden());
        QCOMPARE(CallerFormName, window);
    }
};

QTEST_MAIN(tst_smallgridocx)
#include "tst_smallgridocx.moc"
