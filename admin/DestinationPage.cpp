/*
 * Maintains destination codes and their names in the DEST table through MainConnection. Typing a
 * code narrows the grid, Enter fetches the name by exact code, and a click on a row fills both
 * boxes. The two save buttons go through destinationSave, which checks the entries before its
 * single INSERT or UPDATE. After a successful save or delete the boxes are emptied and the full
 * list is read again. GridClickMarker separates text set by a grid click from text the user types.
 */
#include "DestinationPage.h"

#include "AdminCommon.h"
#include "ReferenceGrid.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Public.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

namespace {
const char* const AllDestinations = "SELECT DEST, L_NAME FROM DEST ORDER BY DEST";
}  // namespace

DestinationPage::DestinationPage(QWidget* parent) : ReferencePage(parent)
{
    auto* frame = new QGroupBox("Destination", this);
    frame->setObjectName("FamDestination");
    msgDestination = makeGrid(frame, "msgDestination");
    TxtDestinationCode = makeLine(frame, "TxtDestinationCode", 3);
    TxtDestination = makeLine(frame, "TxtDestination", 41);
    auto* fl = new QGridLayout(frame);
    fl->addWidget(msgDestination, 0, 0, 1, 2);
    fl->addWidget(new QLabel("Destination Code:", frame), 1, 0);
    fl->addWidget(TxtDestinationCode, 1, 1);
    fl->addWidget(new QLabel("Destination:", frame), 2, 0);
    fl->addWidget(TxtDestination, 2, 1);
    CmdAddDest = makeButton(this, "CmdAddDest", "Save New");
    cmdModifyDest = makeButton(this, "cmdModifyDest", "Modify");
    CmdDeleteDest = makeButton(this, "CmdDeleteDest", "Delete");
    CmdExitDest = makeButton(this, "CmdExitDest", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddDest, cmdModifyDest, CmdDeleteDest, CmdExitDest}) bl->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(bl);

    connect(TxtDestinationCode, &QLineEdit::textChanged, this, [this](const QString& t) {
        // True while a grid click fills the box; the grid must then stay as it is, since the click
        // handler still reads from it.
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        // The search uses the upper-case form while the box keeps what was typed: "jf" searches
        // for codes beginning with "JF".
        BrowseDest("SELECT DEST, L_NAME FROM DEST WHERE DEST LIKE ? ESCAPE '\\'", {likePrefix(t.toUpper())});
        TxtDestinationCode->setCursorPosition(int(t.size()));
    });
    onEnter(TxtDestinationCode, [this] { destinationLookUp(); }, [] { MarkActivity(); });
    onEnter(TxtDestination, [this] { CmdAddDest->setFocus(); }, [] { MarkActivity(); });
    connect(msgDestination, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        // Row 0 is the header and cannot be picked.
        if (msgDestination->rowCount() <= 1 || row < 1) return;
        // Setting the code fires the change handler at once. Were the grid refilled at that point,
        // the name read two lines further down could come from another row or from none.
        GridClickMarker = "CLICKED";
        TxtDestinationCode->setText(cell(msgDestination, row, 1).trimmed());
        TxtDestination->setText(cell(msgDestination, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddDest, &QPushButton::clicked, this, [this] { destinationSave(true); });
    connect(cmdModifyDest, &QPushButton::clicked, this, [this] { destinationSave(false); });
    connect(CmdDeleteDest, &QPushButton::clicked, this, &DestinationPage::destinationDelete);
    connect(CmdExitDest, &QPushButton::clicked, this, [this] { MarkActivity(); emit returned(); });
    for (QLineEdit* e : {TxtDestinationCode, TxtDestination}) {
        onFocusIn(e, [e] { SelectAllText(e); });
        stampsActivity(e);
    }
    stampsActivity(msgDestination);
}

void DestinationPage::listAll() { BrowseDest(AllDestinations); }

void DestinationPage::BrowseDest(const QString& sql, const QVariantList& params)
{
    try {
        // The query runs before the grid is touched, so when it fails the previous rows stay
        // visible beside the error message.
        db::Recordset rs = MainConnection->query(sql, params);
        Rs2FlexGrid(msgDestination, rs);
    } catch (const db::Error& e) {
        showError(e.description());
    }
}

// Looks for the exact code and then moves to the name box, also when nothing was found or the
// query failed. An empty name box after Enter therefore means that no name was read.
void DestinationPage::destinationLookUp()
{
    if (values::IsBlank(TxtDestinationCode->text())) {
        ui::MsgBox("DestinationCode Cann't Null");
        TxtDestinationCode->setFocus();
        return;
    }
    TxtDestination->clear();
    try {
        // With several rows for one code, the lowest rowid decides.
        db::Recordset rs = MainConnection->query("SELECT L_NAME FROM DEST WHERE DEST = ? ORDER BY rowid",
                                                 {TxtDestinationCode->text()});
        if (!rs.eof()) TxtDestination->setText(values::FieldText(rs.value("L_NAME")));
    } catch (const db::Error& e) {
        showError(e.description());
    }
    TxtDestination->setFocus();
}

// Serves both buttons: adding needs a code that is not yet stored, Modify one that is, and Modify
// changes the name alone. On a refusal or error the entries stay in the boxes and the focus
// returns to the code.
void DestinationPage::destinationSave(bool adding)
{
    MarkActivity();
    const QString code = TxtDestinationCode->text();
    const QString name = TxtDestination->text();
    auto done = [this] { TxtDestinationCode->setFocus(); };
    if (values::IsBlank(code)) {
        ui::MsgBox("DestinationCode Cann't Null");
        return done();
    }
    try {
        const bool exists = !MainConnection->scalar("SELECT 1 FROM DEST WHERE DEST = ?", {code}).isNull();
        if (adding && exists) {
            ui::MsgBox("The Destination Code " + code + " has been Exist");
            return done();
        }
        if (!adding && !exists) {
            ui::MsgBox("The Destination Code " + code + " hasn't been Exist");
            return done();
        }
        // Static, so the pattern is built once and reused by later saves.
        static const QRegularExpression threeLetters("^[A-Za-z]{3}$");
        // "JFK" and "jfk" pass, while "JF" and "J2K" are refused. Modify is exempt, so the name of
        // a stored code with another form can still be changed.
        if (adding && !threeLetters.match(code).hasMatch()) {
            ui::MsgBox("The Destination Code must be three letters!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return done();
        }
        // The code needs no such check: a new one consists of letters by now, and Modify does not
        // alter the stored one.
        if (RefusedAsCommandText(name, "The Destination")) return done();
        // Code and name go into one row by one statement, so no transaction is opened here.
        const int changed = adding ? MainConnection->execute("INSERT INTO DEST (DEST, L_NAME) VALUES (?, ?)", {code, name})
                                   : MainConnection->execute("UPDATE DEST SET L_NAME = ? WHERE DEST = ?", {name, code});
        RunLookups::forget();
        // An UPDATE can match nothing if the row was deleted after the existence check.
        if (changed == 0) {
            ui::MsgBox(adding ? "Save New False" : "Modify Dest False");
            return done();
        }
    } catch (const db::Error& e) {
        showError(e.description());
        return done();
    }
    ui::MsgBox(adding ? "Save New Succeed" : "Modify Dest Succeed");
    // Clearing the code fires the change handler, which searches with an empty prefix; listAll has
    // to come afterwards so that the sorted full list is what remains.
    TxtDestinationCode->clear();
    TxtDestination->clear();
    listAll();
    done();
}

void DestinationPage::destinationDelete()
{
    // Column 1 is the code column. The lambda receives the code as text and removes the rows that
    // carry it.
    const bool deleted = deleteSelected(msgDestination, 1, "Destination Code", [](const QString& code) {
        MainConnection->execute("DELETE FROM DEST WHERE DEST = ?", {code});
        RunLookups::forget();
    });
    // When nothing was deleted, the entries and the filtered grid stay as they were.
    if (!deleted) return;
    TxtDestinationCode->clear();
    TxtDestination->clear();
    listAll();
}

}  // namespace admin
