/*
 * Maintains the company names in the COMNAME table of CompanyConnection, together with six logo
 * columns per company. Typing narrows the grid, and a click on a row copies its name into the box.
 * Enter in the name box adds the company directly, without a lookup step. forwarderSave serves
 * both adding and Modify, writing the logo to the column that forwarderLogoColumn derives from the
 * selected option. The name is the key, so Modify replaces a logo and never renames.
 * GridClickMarker suppresses the search while a click fills the box.
 */
#include "ForwarderPage.h"

#include "AdminCommon.h"
#include "LogoFile.h"
#include "ReferenceGrid.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Public.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

namespace {
const char* const AllForwarders = "SELECT COM_NAME FROM COMNAME ORDER BY COM_NAME";
}  // namespace

ForwarderPage::ForwarderPage(QWidget* parent) : ReferencePage(parent)
{
    auto* frame = new QGroupBox("Company Name", this);
    frame->setObjectName("FamCompanyName");
    MsgCompanyName = makeGrid(frame, "MsgCompanyName");
    TxtCompanyName = makeLine(frame, "TxtCompanyName", 31);  // one more, so an overlong name can be told
    auto* hint = new QLabel("*(The Maximum Lenght is 30)", frame);
    hint->setStyleSheet("color: blue");
    auto* fl = new QGridLayout(frame);
    fl->addWidget(MsgCompanyName, 0, 0, 1, 3);
    fl->addWidget(new QLabel("CompanyName", frame), 1, 0);
    fl->addWidget(TxtCompanyName, 1, 1);
    fl->addWidget(hint, 1, 2);
    auto* logos = new QGroupBox(this);
    logos->setObjectName("Frame2");
    OptOnlyHouse200 = makeOption(logos, "OptOnlyHouse200", "Import the 200 DPI Logo For House Only");
    OptOnlyHouse300 = makeOption(logos, "OptOnlyHouse300", "Import the 300 DPI Logo For House Only");
    OptMasterAndHouse200 = makeOption(logos, "OptMasterAndHouse200", "Import the 200 DPI Logo For Master And House ");
    OptMasterHouse300 = makeOption(logos, "OptMasterHouse300", "Import the 300 DPI Logo For Master And House ");
    Opt200MH43 = makeOption(logos, "Opt200MH43", "Import the 200 DPI Logo For Master And House 4\"x3\"");
    Opt300MH43 = makeOption(logos, "Opt300MH43", "Import the 300 DPI Logo For Master And House 4\"x3\"");
    // One option is selected from the start, and buttons with the same parent exclude each other,
    // so a save finds exactly one target column.
    OptOnlyHouse200->setChecked(true);
    TxtFile = makeLine(logos, "TxtFile");
    TxtFile->setVisible(false);
    CmdFile = makeButton(logos, "CmdFile", "File...");
    // The options close together and "File..." beside the last of them, so that
    // the grid above keeps room for several names.
    auto* ll = new QGridLayout(logos);
    ll->setContentsMargins(6, 4, 6, 4);
    ll->setVerticalSpacing(0);
    int r = 0;
    for (QRadioButton* o : {OptOnlyHouse200, OptOnlyHouse300, OptMasterAndHouse200, OptMasterHouse300, Opt200MH43, Opt300MH43})
        ll->addWidget(o, r++, 0);
    // After the loop r is 6: the path box takes row 6, below the options, and the button row 5,
    // beside the last option.
    ll->addWidget(TxtFile, r, 0);
    ll->addWidget(CmdFile, r - 1, 1);
    CmdAddCName = makeButton(this, "CmdAddCName", "Save New");
    cmdCModify = makeButton(this, "cmdCModify", "Modify");
    CmdDeleteCName = makeButton(this, "CmdDeleteCName", "Delete");
    CmdExitCName = makeButton(this, "CmdExitCName", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddCName, cmdCModify, CmdDeleteCName, CmdExitCName}) bl->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addWidget(logos);
    l->addLayout(bl);

    connect(TxtCompanyName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        // A 31st character brings the message and leaves the grid unfiltered; exactly 30
        // characters still search. This only warns, so forwarderSave tests the length again.
        if (t.size() > 30) {
            ui::MsgBox("The length of the company name must be less than 30");
            return;
        }
        BrowseCName("SELECT COM_NAME FROM COMNAME WHERE COM_NAME LIKE ? ESCAPE '\\'", {likePrefix(t)});
    });
    // The focus and activity hooks added further down are installed later and therefore run first,
    // but they return false, so the keys still arrive here.
    TxtCompanyName->installEventFilter(this);  // apostrophes and Enter
    connect(MsgCompanyName, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        if (MsgCompanyName->rowCount() <= 1 || row < 1) return;
        // Keeps the change handler from refilling the grid while the clicked row is being copied.
        GridClickMarker = "CLICKED";
        // The name is in column 2, because column 1 is a hidden filler.
        TxtCompanyName->setText(cell(MsgCompanyName, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddCName, &QPushButton::clicked, this, [this] { forwarderSave(true); });
    connect(cmdCModify, &QPushButton::clicked, this, [this] { forwarderSave(false); });
    connect(CmdDeleteCName, &QPushButton::clicked, this, &ForwarderPage::forwarderDelete);
    // Puts off the import: the path waits in TxtFile until forwarderSave reads the file.
    connect(CmdFile, &QPushButton::clicked, this, [this] { chooseLogoFile(TxtFile); });
    connect(CmdExitCName, &QPushButton::clicked, this, [this] { MarkActivity(); emit returned(); });
    for (QLineEdit* e : {TxtCompanyName, TxtFile}) {
        onFocusIn(e, [e] { SelectAllText(e); });
        stampsActivity(e);
    }
    stampsActivity(MsgCompanyName);
    // A Superior adds, changes and deletes, but imports no logo file.
    if (!importsLogos())
        for (QWidget* w : std::initializer_list<QWidget*>{CmdFile, OptOnlyHouse200, OptOnlyHouse300, OptMasterAndHouse200,
                                                          OptMasterHouse300, Opt200MH43, Opt300MH43})
            w->setVisible(false);
}

void ForwarderPage::listAll() { BrowseCName(); }

// Handles key presses in the name box before the box does. Returning true consumes the key; other
// keys and events go on to the base class.
bool ForwarderPage::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtCompanyName && e->type() == QEvent::KeyPress) {
        MarkActivity();
        auto* k = static_cast<QKeyEvent*>(e);
        // Consumed, so a typed apostrophe never appears in the name.
        if (k->text() == "'") return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (values::IsBlank(TxtCompanyName->text())) {
                ui::MsgBox("CompanyName cann't NuLL");
                TxtCompanyName->setFocus();
            } else {
                // Enter means "Save New", never Modify: for a name already stored it ends in the
                // message that the company exists.
                forwarderSave(true);
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// An empty sql stands for the full sorted list, so a call without arguments resets the grid. The
// header is set up before the query, so after a failure the rows of the previous list are gone.
void ForwarderPage::BrowseCName(const QString& sql, const QVariantList& params)
{
    startGrid(MsgCompanyName, {"", " ", " COMNAME "}, {450, 0, 4700});
    try {
        db::Recordset rs = CompanyConnection->query(sql.isEmpty() ? QString(AllForwarders) : sql, params);
        for (; !rs.eof(); rs.moveNext()) addGridRow(MsgCompanyName, {" ", values::FieldText(rs.value(0))});
    } catch (const db::Error& e) {
        showError(e.description());
    }
    // The rows carry a blank in column 1 and the name in column 2, which is why the click and
    // delete code use index 2.
    MsgCompanyName->setColumnHidden(1, true);
}

// Maps the selected option to its column in COMNAME. The 200 DPI house-only option has no test of
// its own and is the fallback. The results are fixed names, so forwarderSave can join them into
// SQL without typed text getting in.
QString ForwarderPage::forwarderLogoColumn() const
{
    if (OptOnlyHouse300->isChecked()) return "HLogo300";
    if (OptMasterAndHouse200->isChecked()) return "Logo";
    if (OptMasterHouse300->isChecked()) return "logo300";
    if (Opt200MH43->isChecked()) return "MH43LOGO200";
    if (Opt300MH43->isChecked()) return "MH43LOGO300";
    return "Hlogo";
}

// Adds a company with its logo, or with adding false replaces one logo of a stored company. The
// checks and the reading of the file come before the write, so a refusal leaves the table
// unchanged and the entries in place for another try.
void ForwarderPage::forwarderSave(bool adding)
{
    MarkActivity();
    const QString name = TxtCompanyName->text();
    auto done = [this] { TxtCompanyName->setFocus(); };
    if (values::IsBlank(name)) {
        ui::MsgBox(" Company Name Cann't Null  ");
        return done();
    }
    try {
        // Adding compares and stores the name as typed, while Modify ignores surrounding blanks:
        // for "ACME " it looks up and updates "ACME".
        const QString key = adding ? name : name.trimmed();
        const bool exists = !CompanyConnection->scalar("SELECT 1 FROM COMNAME WHERE COM_NAME = ?", {key}).isNull();
        if (adding && exists) {
            ui::MsgBox("The Company Name " + name + " has already in Database!");
            return done();
        }
        if (!adding && !exists) {
            ui::MsgBox("The Company Name " + name + " hasn't already in Database!");
            MarkActivity();
            return done();
        }
        // Needed because the box accepts 31 characters and its change handler does not block the
        // save. Blanks count, since the untrimmed name is measured.
        if (name.size() > 30) {
            ui::MsgBox("The length of the company name must be less than 30");
            return done();
        }
        if (RefusedAsCommandText(name, "The Company Name")) return done();
        // The logo file is read first: a missing or oversized file stores nothing.
        const QString path = TxtFile->text().trimmed();
        // The value stored when no logo text is available. A new company chosen without a file
        // gets it in the selected column; so does a Modify whose file yields empty text, as the
        // path is then not empty.
        QByteArray logo = ForwarderNoLogo();
        if (!path.isEmpty()) {
            const QString text = ReadLogoFile(path);
            if (!text.isEmpty()) logo = ForwarderLogoBytes(text);
        }
        // Only this one column is written; the other five logo columns are not named in either
        // statement.
        const QString column = forwarderLogoColumn();
        if (adding)
            CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME, " + column + ") VALUES (?, ?)", {name, logo});
        else if (!path.isEmpty())  // without a file the stored logo stays as it is
            CompanyConnection->execute("UPDATE COMNAME SET " + column + " = ? WHERE COM_NAME = ?", {logo, key});
    } catch (const db::Error& e) {
        showError(e.description());
        // Time spent in the error box counts as activity for Modify, hence the second stamp after
        // it is closed.
        if (!adding) MarkActivity();
        return done();
    } catch (const LogoError& e) {
        showError(e.description());
        if (!adding) MarkActivity();
        return done();
    }
    // Success is announced for Modify alone; a new company shows up in the refreshed list.
    if (!adding) {
        ui::MsgBox("Modify Succeed");
        MarkActivity();
    }
    // Clearing a filled box fires the change handler and its unsorted search, so the full list is
    // loaded after it.
    TxtCompanyName->clear();
    BrowseCName();
    done();
    // Left until the save has succeeded: a failed attempt keeps the chosen file, while the next
    // company does not inherit it.
    TxtFile->clear();
    TxtFile->setVisible(false);
}

void ForwarderPage::forwarderDelete()
{
    // Index 2 is the name column. The delete goes by name and takes the stored logos with it,
    // since they are in the same row.
    const bool deleted = deleteSelected(MsgCompanyName, 2, "Company Name", [](const QString& name) {
        CompanyConnection->execute("DELETE FROM COMNAME WHERE COM_NAME = ?", {name});
    });
    // Without a deletion, the typed name and the current search result are kept.
    if (!deleted) return;
    TxtCompanyName->clear();
    BrowseCName();
}

}  // namespace admin
