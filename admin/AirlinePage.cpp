/*
 * Lets the user search, add, change and delete airlines in the AIRLINE table through
 * MainConnection. Typing a code refills the grid with matching rows, and clicking a row copies it
 * into the entry boxes. Enter leads from the code, through airlineLookUp, to the name and then to
 * the "Save New" button. Both save buttons share airlineSave, which validates, reads the logo file
 * and writes in one transaction. GridClickMarker keeps a grid click from setting off the search
 * that typing does.
 */
#include "AirlinePage.h"

#include "AdminCommon.h"
#include "LogoFile.h"
#include "ReferenceGrid.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Public.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

namespace {
const char* const AllAirlines = "SELECT Code, AirLine FROM AIRLINE ORDER BY Code";
}  // namespace

AirlinePage::AirlinePage(QWidget* parent) : ReferencePage(parent)
{
    auto* frame = new QGroupBox("AirLine", this);
    frame->setObjectName("FamAirLine");
    MsgAirLine = makeGrid(frame, "MsgAirLine");
    TxtAirLineCode = makeLine(frame, "TxtAirLineCode", 3);
    TxtAirLineName = makeLine(frame, "TxtAirLineName", 30);
    chkPrint = makeCheck(frame, "chkPrint", "Print");
    // Not shown to the user: airlineLookUp sets it from the Print column, and airlineSave writes
    // its state to that column.
    chkPrint->setVisible(false);
    opt200DPI = makeOption(frame, "opt200DPI", "Import the 200 DPI Logo");
    opt300DPI = makeOption(frame, "opt300DPI", "Import the 300 DPI Logo");
    opt200DPI->setChecked(true);
    cmdFile1 = makeButton(frame, "cmdFile1", "File...");
    TxtFile1 = makeLine(frame, "TxtFile1");
    TxtFile1->setVisible(false);
    auto* fl = new QGridLayout(frame);
    fl->addWidget(MsgAirLine, 0, 0, 1, 3);
    fl->addWidget(new QLabel("AirLine Code", frame), 1, 0);
    fl->addWidget(TxtAirLineCode, 1, 1);
    fl->addWidget(new QLabel("AirLine Name", frame), 2, 0);
    fl->addWidget(TxtAirLineName, 2, 1, 1, 2);
    fl->addWidget(opt200DPI, 3, 0);
    fl->addWidget(opt300DPI, 3, 1);
    fl->addWidget(cmdFile1, 3, 2);
    fl->addWidget(TxtFile1, 4, 0, 1, 3);
    CmdAddLine = makeButton(this, "CmdAddLine", "Save New");
    CmdModifyLine = makeButton(this, "CmdModifyLine", "Modify");
    CmdDeleteLine = makeButton(this, "CmdDeleteLine", "Delete");
    CmdExitLine = makeButton(this, "CmdExitLine", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddLine, CmdModifyLine, CmdDeleteLine, CmdExitLine}) bl->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(bl);

    // Runs on typing and equally on setText and clear, so code that changes the box must expect
    // the grid to be refilled.
    connect(TxtAirLineCode, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        // ESCAPE names the backslash as the sign that makes a following % or _ literal in the
        // pattern.
        BrowseLine("SELECT Code, AirLine FROM AIRLINE WHERE Code LIKE ? ESCAPE '\\'", {likePrefix(t)});
        TxtAirLineCode->setCursorPosition(int(t.size()));
    });
    onEnter(TxtAirLineCode, [this] { airlineLookUp(); }, [] { MarkActivity(); });
    // Enter here moves the focus and saves nothing; the button still has to be pressed.
    onEnter(TxtAirLineName, [this] { CmdAddLine->setFocus(); }, [] { MarkActivity(); });
    connect(MsgAirLine, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        // Row 0 is the header, so a grid with a single row has nothing to pick.
        if (MsgAirLine->rowCount() <= 1 || row < 1) return;
        // Set before the code box changes, because the name is read from the same row afterwards.
        // Without the marker, a click on row 5 would first refill the grid with the rows matching
        // that code, and row 5 could then be gone or hold another airline.
        GridClickMarker = "CLICKED";
        TxtAirLineCode->setText(cell(MsgAirLine, row, 1).trimmed());
        TxtAirLineName->setText(cell(MsgAirLine, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddLine, &QPushButton::clicked, this, [this] { airlineSave(true); });
    connect(CmdModifyLine, &QPushButton::clicked, this, [this] { airlineSave(false); });
    connect(CmdDeleteLine, &QPushButton::clicked, this, &AirlinePage::airlineDelete);
    // The path travels in TxtFile1, where airlineSave picks it up; nothing is imported until the
    // save.
    connect(cmdFile1, &QPushButton::clicked, this, [this] { chooseLogoFile(TxtFile1); });
    connect(CmdExitLine, &QPushButton::clicked, this, [this] { MarkActivity(); emit returned(); });
    for (QLineEdit* e : {TxtAirLineCode, TxtAirLineName, TxtFile1}) {
        onFocusIn(e, [e] { SelectAllText(e); });
        stampsActivity(e);
    }
    stampsActivity(MsgAirLine);
    // A Superior adds, changes and deletes, but imports no logo file.
    if (!importsLogos())
        for (QWidget* w : std::initializer_list<QWidget*>{cmdFile1, opt200DPI, opt300DPI}) w->setVisible(false);
}

void AirlinePage::listAll() { BrowseLine(AllAirlines); }

void AirlinePage::BrowseLine(const QString& sql, const QVariantList& params)
{
    // The grid is restarted before the query runs, so a failed query leaves no rows of the
    // previous list behind.
    startGrid(MsgAirLine, {"", " Code ", " AirLine "}, {450, -1, 3765});
    try {
        db::Recordset rs = MainConnection->query(sql, params);
        for (; !rs.eof(); rs.moveNext())
            addGridRow(MsgAirLine, {values::FieldText(rs.value(0)), values::FieldText(rs.value(1))});
    } catch (const db::Error&) {
        // A list that cannot be read shows what was filled.
    }
}

// Fetches the name and print flag for the exact code in the box, unlike the prefix search made
// while typing. The focus ends on the name box whether the code was found, unknown or the query
// failed, so a new airline can be typed straight on.
void AirlinePage::airlineLookUp()
{
    if (values::IsBlank(TxtAirLineCode->text())) {
        ui::MsgBox("AirLineCode cann't NuLL");
        TxtAirLineCode->setFocus();
        return;
    }
    // Cleared before the query, so an unknown code does not keep the name of the airline shown
    // before.
    TxtAirLineName->clear();
    try {
        // Should several rows share the code, the one with the lowest rowid is taken.
        db::Recordset rs = MainConnection->query("SELECT AirLine, Print FROM AIRLINE WHERE Code = ? ORDER BY rowid",
                                                 {TxtAirLineCode->text()});
        if (!rs.eof()) {
            TxtAirLineName->setText(values::FieldText(rs.value("AirLine")));
            chkPrint->setChecked(values::FieldBool(rs.value("Print")));
        }
    } catch (const db::Error& e) {
        showError(e.description());
    }
    TxtAirLineName->setFocus();
}

// Adds a new airline or updates the one with the typed code; the code itself cannot be changed by
// Modify. Each refusal or error returns with the entries left in place for correction, and the
// boxes are emptied only after the commit.
void AirlinePage::airlineSave(bool adding)
{
    MarkActivity();
    const QString code = TxtAirLineCode->text();
    const QString name = TxtAirLineName->text();
    auto done = [this] { TxtAirLineCode->setFocus(); };
    if (values::IsBlank(code)) {
        ui::MsgBox("AirLineCode Cann't Null");
        return done();
    }
    try {
        const bool exists = !MainConnection->scalar("SELECT 1 FROM AIRLINE WHERE Code = ?", {code}).isNull();
        if (adding && exists) {
            ui::MsgBox("The Airline code " + code + " has been Exist");
            return done();
        }
        if (!adding && !exists) {
            ui::MsgBox("The Airline code " + code + " hasn't been Exist");
            return done();
        }
        // Code and name reach the labels: refuse what would change a printer command.
        if (adding && code.trimmed().size() != 3) {
            // The box admits at most 3 characters, but blanks count there: "A1 " fits and is
            // refused here because 2 characters remain after trimming. Modify skips this test, so
            // a stored airline with a code of another length can still be changed.
            ui::MsgBox("The Airline code must be 3 characters!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return done();
        }
        // The label windows take a prefix whose airline has no name for a missing
        // airline and refuse to print it, so an airline is not stored without one.
        if (values::IsBlank(name)) {
            ui::MsgBox("AirLineName Cann't Null");
            TxtAirLineName->setFocus();
            return;
        }
        if (RefusedAsCommandText(code, "The Airline code") ||
            RefusedAsCommandText(name, "The Airline name"))
            return done();
        // The logo file is read before anything is written, so a bad file stores nothing.
        QString logo;
        const QString path = TxtFile1->text().trimmed();
        if (!path.isEmpty()) logo = ReadLogoFile(path);
        // One of two fixed names, so no typed text enters the SQL when the column name is joined
        // in below.
        const QString column = opt200DPI->isChecked() ? "Logo" : "logo300";
        // Spans the airline row and its logo, which are written by two statements; commit is
        // reached only after both have succeeded.
        db::Transaction t(*MainConnection);
        const int changed =
            adding ? MainConnection->execute("INSERT INTO AIRLINE (Code, AirLine, Print) VALUES (?, ?, ?)",
                                             {code, name, chkPrint->isChecked() ? 1 : 0})
                   : MainConnection->execute("UPDATE AIRLINE SET AirLine = ?, Print = ? WHERE Code = ?",
                                             {name, chkPrint->isChecked() ? 1 : 0, code});
        // Can happen on Modify if the airline was deleted after the existence check above.
        if (changed == 0) {
            ui::MsgBox(adding ? "ADD False" : "Modify False");
            return done();
        }
        // Without logo text the logo columns are not touched, so Modify can change a name and keep
        // the stored logo.
        if (!logo.isEmpty())
            MainConnection->execute("UPDATE AIRLINE SET " + column + " = ? WHERE Code = ?", {logo, code});
        t.commit();
        // Comes after the commit, so lookups are not dropped for a change that failed.
        RunLookups::forget();
    } catch (const db::Error& e) {
        showError(e.description());
        return done();
    } catch (const LogoError& e) {
        showError(e.description());
        return done();
    }
    ui::MsgBox(adding ? "ADD Succeed" : "Modify Succeed");
    // Emptied so that the next save does not store the same logo for another airline.
    TxtFile1->clear();
    TxtAirLineCode->clear();
    TxtAirLineName->clear();
    // Must follow the clearing of the code box, whose change handler fills the grid by an unsorted
    // query; this puts the full list, sorted by code, in its place.
    listAll();
    done();
}

void AirlinePage::airlineDelete()
{
    // Column 1 of the grid holds the code. The statement removes each row with that code, should
    // there be several.
    const bool deleted = deleteSelected(MsgAirLine, 1, "AirLine Code", [](const QString& code) {
        MainConnection->execute("DELETE FROM AIRLINE WHERE Code = ?", {code});
        RunLookups::forget();
    });
    if (!deleted) return;
    TxtAirLineCode->clear();
    TxtAirLineName->clear();
    listAll();
}

}  // namespace admin
