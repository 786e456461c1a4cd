#pragma once
// The table of runs of every label window on both roads, as a user drives them:
// the window opened from the main window's print menu and size pickers, its boxes
// typed by name, PRINT clicked, the message boxes answered. Whatever the job
// engine does underneath, a run leaves the history rows of what it printed, the
// labels that reached the printer (issued on a serial printer stand-in on the
// printer-language road, one spooler job a label on the drawn road) and an empty
// print journal. Each road's test program holds its rows.
#include "core/CoreTestSeams.h"
#include "JobCatcher.h"
#include "OtherDialogs.h"
#include "PrinterStandIn.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "SignedIn.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

void register_core();
void registerAllWindows();

namespace runs {

inline const char* PrintrecKey = "SELECT group_concat(ifnull(nullif(trim(HAWB), ''), '-') || ':' || ifnull(SN, '') || ':' || "
                          "ifnull(MTPCS, '') || ':' || ifnull(PQTY, '') || ':' || ifnull(Printed, ''), ' ') "
                          "FROM (SELECT * FROM PRINTREC ORDER BY rowid)";

// What a user types: "name=value" into a box, "name=[x]" / "name=[ ]" for a
// check box, each box left with Tab where the focus stays in it; "name:=value"
// puts the text into a box without going through it (as a picker would).
using Entry = QStringList;

struct Family {
    const char* window;
    const char* menuButton;  // on the print menu
    const char* sizeButton;  // on the size picker ("" where the menu opens the window)
    const char* printButton;
    Entry entry;             // a new print of three labels; in a queue window the master's boxes
    const char* reprintDialog = "";  // "" where the window has no reprint
    const char* sample = "";         // the delivered workbook its sheet run reads ("" for none)
    QList<Entry> queue = {};         // a queue window: the houses saved into its queue
    const char* queueTable = "";
    bool batch() const { return !queue.isEmpty(); }
};

inline const Entry MasterLanguage = {"txtAWBNO1=160", "txtAWBNO2=1234", "txtAWBNO4=567", "txtDEST=HKG",
                              "txtTotalPCS=20", "chkTotalP=[x]", "txtPQty=3"};
inline const Entry MasterDrawn = {"txtAWBNO1=160", "txtAWBNO2=1234567", "txtAWBNO3=5", "txtDEST=HKG",
                           "txtTotalPCS=20", "chkTotalP=[x]", "txtPQty=3"};
inline const Entry MasterOfHousesLanguage = {"txtAWBNO1=160", "txtAWBNO2=1234", "txtAWBNO4=567", "txtDEST=HKG",
                                      "txtTotalPCS=20", "txtExtra=2", "chkTotalP=[x]",
                                      "txtCom_name=ORIENT FREIGHT"};
inline const Entry MasterOfHousesDrawn = {"txtAWBNO1=160", "txtAWBNO2=1234567", "txtAWBNO3=5", "txtDEST=HKG",
                                   "txtTotalPCS=20", "txtExtra=2", "chkTotalP=[x]", "txtCom_name=ORIENT FREIGHT"};
inline const Entry MasterHouseLanguage = MasterOfHousesLanguage + Entry{"Txthawbno2=A1", "txtHdest=HKG", "txtHtpcs=10",
                                                                 "txtDepa=FRA", "txtPQty=3"};
inline const Entry MasterHouseDrawn = MasterOfHousesDrawn + Entry{"Txthawbno=A1", "txtHdest=HKG", "txtHtpcs=10",
                                                           "Txthextra=2", "chkHTOTALP=[x]", "txtDepa=FRA",
                                                           "txtPQty=3"};
inline Entry houseLanguage(const QString& hawb, const QString& qty, bool gross = true)
{
    Entry e = {"txtCom_name=ORIENT FREIGHT", "Txthawbno2=" + hawb, "txtHtpcs=10", "chkHTOTALP=[x]", "txtHdest=HKG"};
    if (gross) e << "txtGross=12.5";
    return e << "txtDepa=FRA" << "txtPQty=" + qty;
}
inline Entry houseDrawn(const QString& hawb, const QString& qty, const QString& hdestBox = "Txthdest")
{
    return {"txtCom_name=ORIENT FREIGHT", "Txthawbno=" + hawb, "txtHtpcs=10", "chkHTOTALP=[x]",
            hdestBox + "=HKG", "txtDepa=FRA", "txtPQty=" + qty};
}
inline const QList<Entry> MasterHouseQueueLanguage = {
    {"Txthawbno2=A1", "txtHdest=HKG", "txtHtpcs=5", "txtDepa=FRA", "txtPQty=2"},
    {"Txthawbno2=B2", "txtHdest=HKG", "txtHtpcs=5", "txtDepa=FRA", "txtPQty=1"}};
inline const QList<Entry> MasterHouseQueueDrawn = {
    {"Txthawbno:=A1", "txtHdest:=HKG", "txtHtpcs:=5", "txtDepa:=FRA", "txtPQty:=2"},
    {"Txthawbno:=B2", "txtHdest:=HKG", "txtHtpcs:=5", "txtDepa:=FRA", "txtPQty:=1"}};

// The windows of each road, as the print menu and the pickers route them.
inline const QList<Family> LanguageFamilies = {
    {"frmMaster", "cmdMasteronly", "cmdMaster45", "cmdPrint", MasterLanguage, "FrmReprint", "master-only"},
    {"frmMaster165", "cmdMasteronly", "cmdFull4165", "cmdPrint", MasterLanguage, "FrmReprint", "master-only"},
    {"frmFull", "cmdMasterhouse", "cmdFull45", "CmdNewPrint", MasterHouseLanguage, "FrmReprint", "master-with-house"},
    {"frmFull43", "cmdMasterhouse", "cmdFull43", "CmdNewPrint", MasterHouseLanguage},
    {"frmTlFull", "cmdMasterhouse", "cmdFull4165", "CmdNewPrint", MasterHouseLanguage, "FrmReprint", "master-with-house"},
    {"frmFull165", "cmdMasterhouse", "cmdBarcode165", "CmdNewPrint", MasterHouseLanguage, "FrmReprint", "master-with-house"},
    {"frmHouse45", "cmdHouseonly", "cmdHouse45", "cmdPrint", houseLanguage("A1", "3"), "frmReprint45", "house"},
    {"frmHouse43", "cmdHouseonly", "cmdHouse43", "cmdPrint", houseLanguage("A1", "3", false), "", "house"},
    {"frmHouse42", "cmdHouseonly", "cmdHouse42", "cmdPrint", houseLanguage("A1", "3", false), "", "house"},
    {"frmHouse41", "cmdHouseonly", "cmdHouse41", "cmdPrint", houseLanguage("A1", "3", false), "", "house"},
    {"frmFullGrid", "cmdMasterhouse", "cmdFull45", "CmdNewPrint", MasterOfHousesLanguage, "", "",
     MasterHouseQueueLanguage, "tmp_hawb"},
    {"frmHouse45Grid", "cmdHouseonly", "cmdHouse45", "cmdPrint", {}, "", "",
     {houseLanguage("A1", "2"), houseLanguage("B2", "1")}, "tmp_househawb"},
    {"frmHouse43Grid", "cmdHouseonly", "cmdHouse43", "cmdPrint", {}, "", "",
     {houseLanguage("A1", "2", false), houseLanguage("B2", "1", false)}, "tmp_househawb"},
    {"frmHouse42Grid", "cmdHouseonly", "cmdHouse42", "cmdPrint", {}, "", "",
     {houseLanguage("A1", "2", false), houseLanguage("B2", "1", false)}, "tmp_househawb"},
    {"frmHouse41Grid", "cmdHouseonly", "cmdHouse41", "cmdPrint", {}, "", "",
     {houseLanguage("A1", "2", false), houseLanguage("B2", "1", false)}, "tmp_househawb"},
};
inline const QList<Family> DrawnFamilies = {
    {"frmMasterocx", "cmdMasteronly", "cmdMaster45", "cmdPrintNew", MasterDrawn, "FrmReprintocx"},
    {"frmFullocx", "cmdMasterhouse", "", "cmdPrintNew", MasterHouseDrawn, "FrmReprintocx"},
    {"frmHouse45ocx", "cmdHouseonly", "cmdHouse45", "cmdPrintNew", houseDrawn("A1", "3"), "frmReprint45ocx"},
    {"frmHouse43ocx", "cmdHouseonly", "cmdHouse43", "cmdPrintNew", houseDrawn("A1", "3")},
    {"frmHouse42ocx", "cmdHouseonly", "cmdHouse42", "cmdPrintNew", houseDrawn("A1", "3")},
    {"frmHouse41ocx", "cmdHouseonly", "cmdHouse41", "cmdPrintNew", houseDrawn("A1", "3")},
    {"frmFullocxGrid", "cmdMasterhouse", "", "cmdPrintNew",
     {"txtAWBNO1=160", "txtAWBNO2=1234567", "txtAWBNO3=5", "txtDEST:=HKG", "txtTotalPCS:=20", "txtExtra:=2",
      "chkTotalP=[x]", "txtCom_name:=ORIENT FREIGHT"},
     "", "", MasterHouseQueueDrawn,
     "tmp_hawb"},
    {"frmHouse45ocxGrid", "cmdHouseonly", "cmdHouse45", "cmdPrintNew", {}, "", "",
     {houseDrawn("A1", "2", "txtHdest"), houseDrawn("B2", "1", "txtHdest")}, "tmp_househawb"},
    {"frmHouse43ocxgrid", "cmdHouseonly", "cmdHouse43", "cmdPrintNew", {}, "", "",
     {houseDrawn("A1", "2"), houseDrawn("B2", "1")}, "tmp_househawb"},
    {"frmHouse42ocxGrid", "cmdHouseonly", "cmdHouse42", "cmdPrintNew", {}, "", "",
     {houseDrawn("A1", "2"), houseDrawn("B2", "1")}, "tmp_househawb"},
    {"FrmHouse41ocxGrid", "cmdHouseonly", "cmdHouse41", "cmdPrintNew", {}, "", "",
     {houseDrawn("A1", "2"), houseDrawn("B2", "1")}, "tmp_househawb"},
};

// The family of a window and whether it prints on the printer-language road.
inline const Family* familyOf(const QString& window, bool* printerLanguage)
{
    for (const QList<Family>* road : {&LanguageFamilies, &DrawnFamilies})
        for (const Family& f : *road)
            if (window == QLatin1String(f.window)) {
                *printerLanguage = road == &LanguageFamilies;
                return &f;
            }
    return nullptr;
}

inline void flush()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A label window opened as the program opens it, on a throw-away installation
// whose printer-language output is a serial printer stand-in.
struct RunWindow : RoadFixture, OtherDialogs {
    ScriptedPrompter prompt;
    PrinterStandIn printer;
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ui::Clock* previousClock = nullptr;
    QWidget* w = nullptr;
    QString workbook;  // what the file chooser answers

    RunWindow()
    {
        static bool registered = false;
        if (!registered) {
            register_core();
            registerAllWindows();
            registered = true;
        }
        previousClock = ui::setClock(&clock);
        signIn();
        installation.exec("UPDATE tbl_Setting SET HAWBPrefix = 'KVR-'");
        dialog = [this](QDialog* d) {
            if (d->objectName() == "frmImportDlg" || QString(d->metaObject()->className()) == "frmImportDlg") {
                d->findChild<QLineEdit*>("txtImportFileName")->setText(workbook);
                d->findChild<QPushButton*>("cmdImport")->click();
                return;
            }
            // Pieces 1 and 2 again.
            d->show();
            d->findChild<QLineEdit*>("txtReprintfrom")->setText("1");
            d->findChild<QLineEdit*>("TxtreprintQTY")->setText("2");
            if (auto* copies = d->findChild<QLineEdit*>("txtRpCopyQty")) copies->setText("1");
            d->findChild<QPushButton*>("cmdOK1")->click();
        };
    }
    ~RunWindow()
    {
        for (int round = 0; round < 4; ++round) {
            const QStringList names = windows::loadedNames();
            if (names.isEmpty()) break;
            for (const QString& n : names) windows::unload(n);
        }
        flush();
        ui::setClock(previousClock);
    }
    bool onSerial(QString* why)
    {
        if (!printer.startSerial(why)) return false;
        device("COM1", printer.programDevice());
        setTec("COM1");
        return true;
    }

    static QPushButton* button(const char* window, const char* name)
    {
        QWidget* win = windows::find(window);
        return win ? win->findChild<QPushButton*>(name) : nullptr;
    }
    // The main window, its print menu's button, the size picker's button.
    QWidget* open(const Family& f, bool printerLanguage)
    {
        UseTecPrinter = printerLanguage;
        installation.exec("UPDATE tbl_Setting SET BatchPrint = ?", {f.batch() ? 1 : 0});
        windows::show("frmMDImain");
        flush();
        if (QPushButton* b = button("frmPrintmenu", f.menuButton)) b->click();
        flush();
        if (*f.sizeButton) {
            const QString menu = f.menuButton;
            const char* picker = menu == "cmdMasteronly" ? "frmSelMaster" : menu == "cmdHouseonly" ? "frmSelhouse" : "frmSelFull";
            if (QPushButton* b = button(picker, f.sizeButton)) b->click();
            flush();
        }
        w = windows::find(f.window);
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
            flush();
        }
        return w;
    }

    void type(const Entry& entry)
    {
        for (const QString& item : entry) {
            QString name = item.section('=', 0, 0);
            const QString value = item.section('=', 1);
            if (name.endsWith(':')) {
                name.chop(1);
                QLineEdit* b = w->findChild<QLineEdit*>(name);
                QVERIFY2(b, qPrintable(name));
                b->setText(value);
                continue;
            }
            if (value == "[x]" || value == "[ ]") {
                QCheckBox* c = w->findChild<QCheckBox*>(name);
                QVERIFY2(c, qPrintable(name));
                c->setChecked(value == "[x]");
                continue;
            }
            QLineEdit* b = w->findChild<QLineEdit*>(name);
            QVERIFY2(b, qPrintable(name));
            b->setFocus(Qt::MouseFocusReason);
            b->selectAll();
            QTest::keyClicks(b, value);
            if (QApplication::focusWidget() == b) QTest::keyClick(b, Qt::Key_Tab);
        }
    }
    void click(const char* name)
    {
        QPushButton* b = w->findChild<QPushButton*>(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
        flush();
    }
    // Rows of the three history tables.
    QList<int> rows() const
    {
        QList<int> n;
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
            n << installation.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        return n;
    }
    int journal() const { return installation.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(); }
    // The labels issued on the serial printer so far.
    int issued() const
    {
        int labels = 0;
        for (const tec::Label& l : tec::parse(printer.printed()).labels)
            if (l.issued) labels += l.quantity;
        return labels;
    }
};

inline QList<int> minus(const QList<int>& a, const QList<int>& b)
{
    QList<int> d;
    for (qsizetype i = 0; i < a.size(); ++i) d << a[i] - b.value(i);
    return d;
}

// The labels that reach the printer while `run` runs: issued on the serial
// printer, or jobs the spooler hands on to `catcher` (each waited for, and no more
// after them).
inline int labelsOut(RunWindow& f, JobCatcher* catcher, int expected, const std::function<void()>& run)
{
    const int issuedBefore = f.issued();
    const qsizetype jobsBefore = catcher ? catcher->jobs().size() : 0;
    const auto out = [&] { return catcher ? int(catcher->jobs().size() - jobsBefore) : f.issued() - issuedBefore; };
    run();
    (void)QTest::qWaitFor([&] { return out() >= expected; }, 20000);
    QTest::qWait(catcher ? 200 : 50);
    return out();
}

// A sheet run as the clerk starts it on the printer-language road: "Database
// Linking" on, the window opened, its first master box typed where it has one, the
// workbook of `sheet` chosen and PRINT pressed. Answers the labels issued, waiting
// for `expected` of them; -1 with the reason in `error` when the workbook could
// not be made or the window did not open.
inline int sheetRunIssues(RunWindow& f, const Family& family, const xlsfixture::Sheet& sheet, int expected,
                          QString* error)
{
    QTemporaryDir dir;
    f.workbook = dir.filePath(sheet.name + ".xls");
    if (!xlsfixture::write(f.workbook, {sheet}, error)) return -1;
    f.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
    if (!f.open(family, true)) {
        *error = QString(family.window) + " did not open";
        return -1;
    }
    if (QString(family.sample) != "house") f.type({family.entry[0]});
    f.prompt.setLenient(true);
    return labelsOut(f, nullptr, expected, [&] { f.click(family.printButton); });
}

// Puts `f` on the serial printer stand-in for a sheet run of the printer-language
// window `window` and finds its family into `family`. What keeps the run from
// running here comes back (empty: nothing): no python3-xlwt to write its workbook,
// or no pseudo-terminal pair for the printer.
inline QString languageSheetRun(RunWindow& f, const QString& window, const Family*& family)
{
    if (xlsfixture::python().isEmpty()) return QStringLiteral("python3-xlwt is not installed");
    bool language = false;
    family = familyOf(window, &language);
    if (!language) family = nullptr;
    QString why;
    if (family && !f.onSerial(&why)) return "no pseudo-terminal pair: " + why;
    return {};
}

// A sheet run of `sheet` in the printer-language window of `family` that issues
// two labels: the boxes the clerk was shown are `messages`, the PRINTREC rows
// afterwards `history` (as PrintrecKey gives them), and no journal entry is left.
inline void checkTwoLabelSheetRun(RunWindow& f, const Family& family, const xlsfixture::Sheet& sheet,
                                  const QStringList& messages, const QString& history)
{
    QString error;
    const int issued = sheetRunIssues(f, family, sheet, 2, &error);
    QVERIFY2(issued >= 0, qPrintable(error));
    QCOMPARE(issued, 2);
    QCOMPARE(f.prompt.texts(), messages);
    QCOMPARE(f.installation.scalar(PrintrecKey).toString(), history);
    QCOMPARE(f.journal(), 0);
}

// The columns of a table of runs.
inline void addColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");     // print, reprint, sheet row, batch row
    QTest::addColumn<QList<int>>("rows");  // rows the run adds to PRINTREC, PRINTRECBAK, PRINTRECRPT
    QTest::addColumn<int>("labels");       // labels that reach the printer
    // The PRINTREC rows afterwards, in order, each "HAWB:SN:MTPCS:PQTY:Printed"
    // ("-" for the master's own row).
    QTest::addColumn<QString>("history");
}
inline void addRun(const char* window, const char* kind, QList<int> rows, int labels, const char* history)
{
    QTest::addRow("%s %s", window, kind) << QString(window) << QString(kind) << rows << labels << QString(history);
}

// One run of the table: a new print of three labels; a reprint of pieces 1 and 2
// after such a print; the delivered sample workbook through PRINT and the file
// chooser; two houses queued and printed in one batch run. `catcher` takes the
// drawn road's jobs.
inline void checkRun(JobCatcher* catcher = nullptr)
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(QList<int>, rows);
    QFETCH(int, labels);
    QFETCH(QString, history);
    bool language = false;
    const Family* family = familyOf(window, &language);
    QVERIFY(family);
    QCOMPARE(language, catcher == nullptr);
    RunWindow f;
    if (language) {
        QString why;
        if (!f.onSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
    }
    if (kind == "sheet row") {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        // Each delivered sample is written once a test program.
        static QTemporaryDir books;
        f.workbook = books.filePath(QString(family->sample) + ".xls");
        QString error;
        if (!QFile::exists(f.workbook))
            QVERIFY2(xlsfixture::writeSample(family->sample, f.workbook, &error), qPrintable(error));
        f.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
    }
    QVERIFY2(f.open(*family, language), qPrintable(window + " did not open"));
    // On the sheet road the airline prefix is typed first, so the focus has left
    // the box whose check every first move would run.
    if (kind != "sheet row") f.type(family->entry);
    else if (family->entry.value(0).startsWith("txtAWBNO1=")) f.type({family->entry[0]});
    if (kind == "reprint") {
        QCOMPARE(labelsOut(f, catcher, 3, [&] { f.click(family->printButton); }), 3);
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        f.w->findChild<QRadioButton*>("OptReprint")->click();
    }
    // The questions a run may ask before it prints, answered Yes: whether to go on
    // with a waybill printed before.
    QStringList questions;
    if (kind == "reprint") questions << "has been printed!!";
    f.prompt.setLenient(!questions.isEmpty());
    for (const Entry& house : family->queue) {
        f.type(house);
        f.click("cmdAdd");
    }
    const QList<int> before = f.rows();
    const int out = labelsOut(f, catcher, labels, [&] { f.click(family->printButton); });
    for (const QString& text : f.prompt.texts())
        QVERIFY2(std::any_of(questions.cbegin(), questions.cend(), [&](const QString& q) { return text.contains(q); }),
                 qPrintable(f.prompt.texts().join('\n')));
    if (kind == "reprint") QCOMPARE(f.dialogs, QStringList{family->reprintDialog});
    if (kind == "sheet row") QCOMPARE(f.dialogs, QStringList{"frmImportDlg"});
    QCOMPARE(out, labels);
    QCOMPARE(minus(f.rows(), before), rows);
    QCOMPARE(f.installation.scalar(PrintrecKey).toString(), history);
    if (family->batch())
        QCOMPARE(f.installation.scalar(QString("SELECT COUNT(*) FROM %1").arg(family->queueTable)).toInt(), 0);
    QCOMPARE(f.journal(), 0);
}

}  // namespace runs
