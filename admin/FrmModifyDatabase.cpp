#include "FrmModifyDatabase.h"

#include "AdminCommon.h"
#include "LogoFile.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "core/Public.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using values::IsBlank;

namespace {

enum TableTab { AirlineTab, DestinationTab, ForwarderTab };

const char* const AllAirlines = "SELECT Code, AirLine FROM AIRLINE ORDER BY Code";
const char* const AllDestinations = "SELECT DEST, L_NAME FROM DEST ORDER BY DEST";
const char* const AllForwarders = "SELECT COM_NAME FROM COMNAME ORDER BY COM_NAME";

// A typed prefix for LIKE: "%" and "_" are characters like any other.
QString likePrefix(const QString& typed)
{
    QString t = typed;
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return t + '%';
}

QTableWidget* makeGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    return g;
}

void setCell(QTableWidget* g, int r, int c, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(a);
    g->setItem(r, c, item);
}

QString cell(QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Starts a grid over again with its heading row.
void startGrid(QTableWidget* g, const QStringList& headings, const QList<int>& widths)
{
    g->clearContents();
    g->setRowCount(1);
    g->setColumnCount(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        setCell(g, 0, c, headings[c]);
        if (c < widths.size() && widths[c] >= 0) g->setColumnWidth(c, TwipsToPixels(widths[c]));
    }
}

void addRow(QTableWidget* g, const QStringList& values)
{
    const int r = g->rowCount();
    g->setRowCount(r + 1);
    setCell(g, r, 0, QString::number(r));
    for (int c = 0; c < values.size(); ++c) setCell(g, r, c + 1, values[c]);
}

void error(const QString& text) { ui::MsgBox(text, ui::Buttons::Ok, ui::Icon::Critical, "Error!"); }

// The row selected in a grid below its heading row, or -1.
int selectedRow(QTableWidget* g)
{
    const int r = g->currentRow();
    return g->rowCount() > 1 && r >= 1 ? r : -1;
}

}  // namespace

FrmModifyDatabase::FrmModifyDatabase(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmModifyDatabase");
    setWindowTitle("Modify DataBase");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedFrame", true);
    SetTwipsGeometry(this, 0, 0, 8775, 6960);
    STabModifyDatabase = new QTabWidget(this);
    STabModifyDatabase->setObjectName("STabModifyDatabase");
    STabModifyDatabase->addTab(buildAirlinePage(), "AirLine");
    STabModifyDatabase->addTab(buildDestinationPage(), "Airport Code");
    STabModifyDatabase->addTab(buildForwarderPage(), "Company Name");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(STabModifyDatabase);
    connect(STabModifyDatabase, &QTabWidget::currentChanged, this, &FrmModifyDatabase::tabSwitched);
    admin::stampsActivity(STabModifyDatabase->tabBar());

    // A Superior adds, changes and deletes, but imports no logo file; only an
    // administrator does.
    if (RoleOf(CurrentUserType) != UserRole::Admin) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdFile1, opt200DPI, opt300DPI, CmdFile, OptOnlyHouse200,
                                                          OptOnlyHouse300, OptMasterAndHouse200, OptMasterHouse300,
                                                          Opt200MH43, Opt300MH43})
            w->setVisible(false);
    }
}

FrmModifyDatabase::~FrmModifyDatabase() = default;

QWidget* FrmModifyDatabase::buildAirlinePage()
{
    using namespace admin;
    auto* page = new QWidget;
    auto* frame = new QGroupBox("AirLine", page);
    frame->setObjectName("FamAirLine");
    MsgAirLine = makeGrid(frame, "MsgAirLine");
    TxtAirLineCode = makeLine(frame, "TxtAirLineCode", 3);
    TxtAirLineName = makeLine(frame, "TxtAirLineName", 30);
    chkPrint = makeCheck(frame, "chkPrint", "Print");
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
    CmdAddLine = makeButton(page, "CmdAddLine", "Save New");
    CmdModifyLine = makeButton(page, "CmdModifyLine", "Modify");
    CmdDeleteLine = makeButton(page, "CmdDeleteLine", "Delete");
    CmdExitLine = makeButton(page, "CmdExitLine", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddLine, CmdModifyLine, CmdDeleteLine, CmdExitLine}) bl->addWidget(b);
    auto* l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addLayout(bl);

    connect(TxtAirLineCode, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        BrowseLine("SELECT Code, AirLine FROM AIRLINE WHERE Code LIKE ? ESCAPE '\\'", {likePrefix(t)});
        TxtAirLineCode->setCursorPosition(int(t.size()));
    });
    onEnter(TxtAirLineCode, [this] { airlineLookUp(); }, [] { MarkActivity(); });
    onEnter(TxtAirLineName, [this] { CmdAddLine->setFocus(); }, [] { MarkActivity(); });
    connect(MsgAirLine, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        if (MsgAirLine->rowCount() <= 1 || row < 1) return;
        GridClickMarker = "CLICKED";
        TxtAirLineCode->setText(cell(MsgAirLine, row, 1).trimmed());
        TxtAirLineName->setText(cell(MsgAirLine, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddLine, &QPushButton::clicked, this, [this] { airlineSave(true); });
    connect(CmdModifyLine, &QPushButton::clicked, this, [this] { airlineSave(false); });
    connect(CmdDeleteLine, &QPushButton::clicked, this, &FrmModifyDatabase::airlineDelete);
    connect(cmdFile1, &QPushButton::clicked, this, [this] { chooseFile(TxtFile1); });
    connect(CmdExitLine, &QPushButton::clicked, this, [this] { MarkActivity(); admin::closeByName(this); });
    return page;
}

QWidget* FrmModifyDatabase::buildDestinationPage()
{
    using namespace admin;
    auto* page = new QWidget;
    auto* frame = new QGroupBox("Destination", page);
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
    CmdAddDest = makeButton(page, "CmdAddDest", "Save New");
    cmdModifyDest = makeButton(page, "cmdModifyDest", "Modify");
    CmdDeleteDest = makeButton(page, "CmdDeleteDest", "Delete");
    CmdExitDest = makeButton(page, "CmdExitDest", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddDest, cmdModifyDest, CmdDeleteDest, CmdExitDest}) bl->addWidget(b);
    auto* l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addLayout(bl);

    connect(TxtDestinationCode, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        BrowseDest("SELECT DEST, L_NAME FROM DEST WHERE DEST LIKE ? ESCAPE '\\'", {likePrefix(t.toUpper())});
        TxtDestinationCode->setCursorPosition(int(t.size()));
    });
    onEnter(TxtDestinationCode, [this] { destinationLookUp(); }, [] { MarkActivity(); });
    onEnter(TxtDestination, [this] { CmdAddDest->setFocus(); }, [] { MarkActivity(); });
    connect(msgDestination, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        if (msgDestination->rowCount() <= 1 || row < 1) return;
        GridClickMarker = "CLICKED";
        TxtDestinationCode->setText(cell(msgDestination, row, 1).trimmed());
        TxtDestination->setText(cell(msgDestination, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddDest, &QPushButton::clicked, this, [this] { destinationSave(true); });
    connect(cmdModifyDest, &QPushButton::clicked, this, [this] { destinationSave(false); });
    connect(CmdDeleteDest, &QPushButton::clicked, this, &FrmModifyDatabase::destinationDelete);
    connect(CmdExitDest, &QPushButton::clicked, this, [this] { MarkActivity(); admin::closeByName(this); });
    return page;
}

QWidget* FrmModifyDatabase::buildForwarderPage()
{
    using namespace admin;
    auto* page = new QWidget;
    auto* frame = new QGroupBox("Company Name", page);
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
    auto* logos = new QGroupBox(page);
    logos->setObjectName("Frame2");
    OptOnlyHouse200 = makeOption(logos, "OptOnlyHouse200", "Import the 200 DPI Logo For House Only");
    OptOnlyHouse300 = makeOption(logos, "OptOnlyHouse300", "Import the 300 DPI Logo For House Only");
    OptMasterAndHouse200 = makeOption(logos, "OptMasterAndHouse200", "Import the 200 DPI Logo For Master And House ");
    OptMasterHouse300 = makeOption(logos, "OptMasterHouse300", "Import the 300 DPI Logo For Master And House ");
    Opt200MH43 = makeOption(logos, "Opt200MH43", "Import the 200 DPI Logo For Master And House 4\"x3\"");
    Opt300MH43 = makeOption(logos, "Opt300MH43", "Import the 300 DPI Logo For Master And House 4\"x3\"");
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
    ll->addWidget(TxtFile, r, 0);
    ll->addWidget(CmdFile, r - 1, 1);
    CmdAddCName = makeButton(page, "CmdAddCName", "Save New");
    cmdCModify = makeButton(page, "cmdCModify", "Modify");
    CmdDeleteCName = makeButton(page, "CmdDeleteCName", "Delete");
    CmdExitCName = makeButton(page, "CmdExitCName", "Return");
    auto* bl = new QHBoxLayout;
    for (QPushButton* b : {CmdAddCName, cmdCModify, CmdDeleteCName, CmdExitCName}) bl->addWidget(b);
    auto* l = new QVBoxLayout(page);
    l->addWidget(frame);
    l->addWidget(logos);
    l->addLayout(bl);

    connect(TxtCompanyName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (GridClickMarker == "CLICKED") return;
        GridClickMarker.clear();
        if (t.size() > 30) {
            ui::MsgBox("The length of the company name must be less than 30");
            return;
        }
        BrowseCName("SELECT COM_NAME FROM COMNAME WHERE COM_NAME LIKE ? ESCAPE '\\'", {likePrefix(t)});
    });
    TxtCompanyName->installEventFilter(this);  // apostrophes and Enter
    connect(MsgCompanyName, &QTableWidget::cellClicked, this, [this](int row) {
        MarkActivity();
        if (MsgCompanyName->rowCount() <= 1 || row < 1) return;
        GridClickMarker = "CLICKED";
        TxtCompanyName->setText(cell(MsgCompanyName, row, 2).trimmed());
        GridClickMarker.clear();
    });
    connect(CmdAddCName, &QPushButton::clicked, this, [this] { forwarderSave(true); });
    connect(cmdCModify, &QPushButton::clicked, this, [this] { forwarderSave(false); });
    connect(CmdDeleteCName, &QPushButton::clicked, this, &FrmModifyDatabase::forwarderDelete);
    connect(CmdFile, &QPushButton::clicked, this, [this] { chooseFile(TxtFile); });
    connect(CmdExitCName, &QPushButton::clicked, this, [this] { MarkActivity(); admin::closeByName(this); });

    for (QLineEdit* e : {TxtAirLineCode, TxtAirLineName, TxtFile1, TxtDestinationCode, TxtDestination, TxtCompanyName, TxtFile}) {
        onFocusIn(e, [e] { SelectAllText(e); });
        stampsActivity(e);
    }
    for (QTableWidget* g : {MsgAirLine, msgDestination, MsgCompanyName}) stampsActivity(g);
    return page;
}

// ---- window -------------------------------------------------------------------

bool FrmModifyDatabase::event(QEvent* e)
{
    // A window of its own (not in the main window's work area) activates by itself.
    if (e->type() == QEvent::WindowActivate && !watchedFrame) activate();
    return QWidget::event(e);
}

void FrmModifyDatabase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Inside the main window's work area the frame around us is what activates, and
    // only coming back from another child window counts: the work area has no
    // active child while a message box or a dialog is up, and closing that box
    // returns to this page, not to the first one.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame != watchedFrame && frame->mdiArea()) {
        watchedFrame = frame;
        connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
            if (!active) return;
            const bool cameBack = active == frame && lastActiveChild != frame;
            lastActiveChild = active;
            if (cameBack && !closed) activate();
        });
        lastActiveChild = frame;
    }
    activate();
}

bool FrmModifyDatabase::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtCompanyName && e->type() == QEvent::KeyPress) {
        MarkActivity();
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == "'") return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (IsBlank(TxtCompanyName->text())) {
                ui::MsgBox("CompanyName cann't NuLL");
                TxtCompanyName->setFocus();
            } else {
                forwarderSave(true);
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmModifyDatabase::activate()
{
    // Every label window that hid itself for us comes back when we close, even when
    // the window is opened again from the menu in between.
    const QString caller = CallerFormName.trimmed();
    if (!caller.isEmpty() && !waitingCallers.contains(caller, Qt::CaseInsensitive)) waitingCallers << caller;
    const int tab = caller.isEmpty() ? AirlineTab : DestinationTab;
    if (STabModifyDatabase->currentIndex() != tab) {
        STabModifyDatabase->setCurrentIndex(tab);  // the tab switch lists and focuses
    } else {
        if (tab == AirlineTab) BrowseLine(AllAirlines);
        else BrowseDest(AllDestinations);
    }
}

void FrmModifyDatabase::tabSwitched(int tab)
{
    MarkActivity();
    switch (tab) {
    case AirlineTab:
        BrowseLine(AllAirlines);
        TxtAirLineCode->setFocus();
        break;
    case DestinationTab:
        BrowseDest(AllDestinations);
        TxtDestinationCode->setFocus();
        break;
    default:
        BrowseCName();
        TxtCompanyName->setFocus();
        break;
    }
}

void FrmModifyDatabase::closeEvent(QCloseEvent* e)
{
    closingSteps();
    QWidget::closeEvent(e);
}

void FrmModifyDatabase::closingSteps()
{
    if (closed) return;
    closed = true;
    const QString caller = CallerFormName.trimmed();
    if (!caller.isEmpty() && !waitingCallers.contains(caller, Qt::CaseInsensitive)) waitingCallers << caller;
    for (const QString& name : waitingCallers)
        if (windows::find(name)) windows::show(name);
}

bool FrmModifyDatabase::Rs2FlexGrid(QTableWidget* grid, db::Recordset& rs)
{
    grid->setUpdatesEnabled(false);
    bool filled = false;
    try {
        grid->clearContents();
        if (grid->columnCount() > 0) grid->setColumnWidth(0, TwipsToPixels(450));
        if (grid->columnCount() > 2) grid->setColumnWidth(2, TwipsToPixels(3765));
        const QList<QVariantList> rows = rs.readAll();
        if (!rows.isEmpty()) {
            const int columns = rs.fieldCount();
            grid->setColumnCount(columns + 1);
            grid->setRowCount(int(rows.size()) + 1);
            grid->setColumnWidth(0, TwipsToPixels(450));
            if (columns >= 2) grid->setColumnWidth(2, TwipsToPixels(3765));
            // Numbers are right-aligned: a column is numeric when its values are.
            QList<bool> numeric(columns, false);
            for (int c = 0; c < columns; ++c) {
                bool any = false, all = true;
                for (const QVariantList& r : rows) {
                    const QVariant v = r.value(c);
                    if (v.isNull()) continue;
                    any = true;
                    const auto t = v.typeId();
                    all = all && (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double);
                }
                numeric[c] = any && all;
            }
            setCell(grid, 0, 0, QString());
            for (int c = 0; c < columns; ++c)
                setCell(grid, 0, c + 1, rs.fieldName(c),
                        (numeric[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            for (int r = 0; r < rows.size(); ++r) {
                setCell(grid, r + 1, 0, QString::number(r + 1));
                for (int c = 0; c < columns; ++c) {
                    QString t = values::FieldText(rows[r].value(c)).trimmed();
                    if (t == "0") t.clear();
                    setCell(grid, r + 1, c + 1, t, (numeric[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                }
            }
            grid->scrollToTop();
            filled = true;
        }
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
        filled = false;
    }
    grid->setUpdatesEnabled(true);
    return filled;
}

void FrmModifyDatabase::chooseFile(QLineEdit* pathBox)
{
    MarkActivity();
    pathBox->setVisible(true);
    ui::FileRequest r;
    r.parent = this;
    r.caption = "File...";
    // The first entry is captioned "*.prn" and lists both kinds of logo file.
    r.filter = "*.prn (*.prn *.KNB);;All Files (*.*) (*);;Text Files (*.txt) (*.txt);;Batch Files (*.bat) (*.bat)";
    const QString path = ui::chooseOpenFile(r);
    if (!path.isEmpty()) pathBox->setText(path);
}

// ---- airlines -------------------------------------------------------------------

void FrmModifyDatabase::BrowseLine(const QString& sql, const QVariantList& params)
{
    startGrid(MsgAirLine, {"", " Code ", " AirLine "}, {450, -1, 3765});
    try {
        db::Recordset rs = MainConnection->query(sql, params);
        for (; !rs.eof(); rs.moveNext())
            addRow(MsgAirLine, {values::FieldText(rs.value(0)), values::FieldText(rs.value(1))});
    } catch (const db::Error&) {
        // A list that cannot be read shows what was filled.
    }
}

void FrmModifyDatabase::airlineLookUp()
{
    if (IsBlank(TxtAirLineCode->text())) {
        ui::MsgBox("AirLineCode cann't NuLL");
        TxtAirLineCode->setFocus();
        return;
    }
    TxtAirLineName->clear();
    try {
        db::Recordset rs = MainConnection->query("SELECT AirLine, Print FROM AIRLINE WHERE Code = ? ORDER BY rowid",
                                                 {TxtAirLineCode->text()});
        if (!rs.eof()) {
            TxtAirLineName->setText(values::FieldText(rs.value("AirLine")));
            chkPrint->setChecked(values::FieldBool(rs.value("Print")));
        }
    } catch (const db::Error& e) {
        error(e.description());
    }
    TxtAirLineName->setFocus();
}

void FrmModifyDatabase::airlineSave(bool adding)
{
    MarkActivity();
    const QString code = TxtAirLineCode->text();
    const QString name = TxtAirLineName->text();
    auto done = [this] { TxtAirLineCode->setFocus(); };
    if (IsBlank(code)) {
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
            ui::MsgBox("The Airline code must be 3 characters!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return done();
        }
        // The label windows take a prefix whose airline has no name for a missing
        // airline and refuse to print it, so an airline is not stored without one.
        if (IsBlank(name)) {
            ui::MsgBox("AirLineName Cann't Null");
            TxtAirLineName->setFocus();
            return;
        }
        if (admin::RefusedAsCommandText(code, "The Airline code") ||
            admin::RefusedAsCommandText(name, "The Airline name"))
            return done();
        // The logo file is read before anything is written, so a bad file stores nothing.
        QString logo;
        const QString path = TxtFile1->text().trimmed();
        if (!path.isEmpty()) logo = admin::ReadLogoFile(path);
        const QString column = opt200DPI->isChecked() ? "Logo" : "logo300";
        db::Transaction t(*MainConnection);
        const int changed =
            adding ? MainConnection->execute("INSERT INTO AIRLINE (Code, AirLine, Print) VALUES (?, ?, ?)",
                                             {code, name, chkPrint->isChecked() ? 1 : 0})
                   : MainConnection->execute("UPDATE AIRLINE SET AirLine = ?, Print = ? WHERE Code = ?",
                                             {name, chkPrint->isChecked() ? 1 : 0, code});
        if (changed == 0) {
            ui::MsgBox(adding ? "ADD False" : "Modify False");
            return done();
        }
        if (!logo.isEmpty())
            MainConnection->execute("UPDATE AIRLINE SET " + column + " = ? WHERE Code = ?", {logo, code});
        t.commit();
        RunLookups::forget();
    } catch (const db::Error& e) {
        error(e.description());
        return done();
    } catch (const admin::LogoError& e) {
        error(e.description());
        return done();
    }
    ui::MsgBox(adding ? "ADD Succeed" : "Modify Succeed");
    TxtFile1->clear();
    TxtAirLineCode->clear();
    TxtAirLineName->clear();
    BrowseLine(AllAirlines);
    done();
}

void FrmModifyDatabase::airlineDelete()
{
    MarkActivity();
    const int row = selectedRow(MsgAirLine);
    if (row < 0) return;
    const QString code = cell(MsgAirLine, row, 1).trimmed();
    if (ui::MsgBox("Are you sure Delete AirLine Code " + code + " ?", ui::Buttons::YesNo, ui::Icon::None, "Warning") !=
        ui::Answer::Yes) {
        MarkActivity();
        TxtAirLineCode->setFocus();
        return;
    }
    MarkActivity();
    try {
        MainConnection->execute("DELETE FROM AIRLINE WHERE Code = ?", {code});
        RunLookups::forget();
    } catch (const db::Error& e) {
        error(e.description());
        return;
    }
    TxtAirLineCode->clear();
    TxtAirLineName->clear();
    BrowseLine(AllAirlines);
}

// ---- destinations ---------------------------------------------------------------

void FrmModifyDatabase::BrowseDest(const QString& sql, const QVariantList& params)
{
    try {
        db::Recordset rs = MainConnection->query(sql, params);
        Rs2FlexGrid(msgDestination, rs);
    } catch (const db::Error& e) {
        error(e.description());
    }
}

void FrmModifyDatabase::destinationLookUp()
{
    if (IsBlank(TxtDestinationCode->text())) {
        ui::MsgBox("DestinationCode Cann't Null");
        TxtDestinationCode->setFocus();
        return;
    }
    TxtDestination->clear();
    try {
        db::Recordset rs = MainConnection->query("SELECT L_NAME FROM DEST WHERE DEST = ? ORDER BY rowid",
                                                 {TxtDestinationCode->text()});
        if (!rs.eof()) TxtDestination->setText(values::FieldText(rs.value("L_NAME")));
    } catch (const db::Error& e) {
        error(e.description());
    }
    TxtDestination->setFocus();
}

void FrmModifyDatabase::destinationSave(bool adding)
{
    MarkActivity();
    const QString code = TxtDestinationCode->text();
    const QString name = TxtDestination->text();
    auto done = [this] { TxtDestinationCode->setFocus(); };
    if (IsBlank(code)) {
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
        static const QRegularExpression threeLetters("^[A-Za-z]{3}$");
        if (adding && !threeLetters.match(code).hasMatch()) {
            ui::MsgBox("The Destination Code must be three letters!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return done();
        }
        if (admin::RefusedAsCommandText(name, "The Destination")) return done();
        const int changed = adding ? MainConnection->execute("INSERT INTO DEST (DEST, L_NAME) VALUES (?, ?)", {code, name})
                                   : MainConnection->execute("UPDATE DEST SET L_NAME = ? WHERE DEST = ?", {name, code});
        RunLookups::forget();
        if (changed == 0) {
            ui::MsgBox(adding ? "Save New False" : "Modify Dest False");
            return done();
        }
    } catch (const db::Error& e) {
        error(e.description());
        return done();
    }
    ui::MsgBox(adding ? "Save New Succeed" : "Modify Dest Succeed");
    TxtDestinationCode->clear();
    TxtDestination->clear();
    BrowseDest(AllDestinations);
    done();
}

void FrmModifyDatabase::destinationDelete()
{
    MarkActivity();
    const int row = selectedRow(msgDestination);
    if (row < 0) return;
    const QString code = cell(msgDestination, row, 1).trimmed();
    if (ui::MsgBox("Are you sure Delete Destination Code " + code + " ?", ui::Buttons::YesNo, ui::Icon::None,
                   "Warning") != ui::Answer::Yes) {
        MarkActivity();
        TxtDestinationCode->setFocus();
        return;
    }
    MarkActivity();
    try {
        MainConnection->execute("DELETE FROM DEST WHERE DEST = ?", {code});
        RunLookups::forget();
    } catch (const db::Error& e) {
        error(e.description());
        return;
    }
    TxtDestinationCode->clear();
    TxtDestination->clear();
    BrowseDest(AllDestinations);
}

// ---- forwarders -----------------------------------------------------------------

void FrmModifyDatabase::BrowseCName(const QString& sql, const QVariantList& params)
{
    startGrid(MsgCompanyName, {"", " ", " COMNAME "}, {450, 0, 4700});
    try {
        db::Recordset rs = CompanyConnection->query(sql.isEmpty() ? QString(AllForwarders) : sql, params);
        for (; !rs.eof(); rs.moveNext()) addRow(MsgCompanyName, {" ", values::FieldText(rs.value(0))});
    } catch (const db::Error& e) {
        error(e.description());
    }
    MsgCompanyName->setColumnHidden(1, true);
}

QString FrmModifyDatabase::forwarderLogoColumn() const
{
    if (OptOnlyHouse300->isChecked()) return "HLogo300";
    if (OptMasterAndHouse200->isChecked()) return "Logo";
    if (OptMasterHouse300->isChecked()) return "logo300";
    if (Opt200MH43->isChecked()) return "MH43LOGO200";
    if (Opt300MH43->isChecked()) return "MH43LOGO300";
    return "Hlogo";
}

void FrmModifyDatabase::forwarderSave(bool adding)
{
    MarkActivity();
    const QString name = TxtCompanyName->text();
    auto done = [this] { TxtCompanyName->setFocus(); };
    if (IsBlank(name)) {
        ui::MsgBox(" Company Name Cann't Null  ");
        return done();
    }
    try {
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
        if (name.size() > 30) {
            ui::MsgBox("The length of the company name must be less than 30");
            return done();
        }
        if (admin::RefusedAsCommandText(name, "The Company Name")) return done();
        // The logo file is read first: a missing or oversized file stores nothing.
        const QString path = TxtFile->text().trimmed();
        QByteArray logo = ForwarderNoLogo();
        if (!path.isEmpty()) {
            const QString text = admin::ReadLogoFile(path);
            if (!text.isEmpty()) logo = ForwarderLogoBytes(text);
        }
        const QString column = forwarderLogoColumn();
        if (adding)
            CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME, " + column + ") VALUES (?, ?)", {name, logo});
        else if (!path.isEmpty())  // without a file the stored logo stays as it is
            CompanyConnection->execute("UPDATE COMNAME SET " + column + " = ? WHERE COM_NAME = ?", {logo, key});
    } catch (const db::Error& e) {
        error(e.description());
        if (!adding) MarkActivity();
        return done();
    } catch (const admin::LogoError& e) {
        error(e.description());
        if (!adding) MarkActivity();
        return done();
    }
    if (!adding) {
        ui::MsgBox("Modify Succeed");
        MarkActivity();
    }
    TxtCompanyName->clear();
    BrowseCName();
    done();
    TxtFile->clear();
    TxtFile->setVisible(false);
}

void FrmModifyDatabase::forwarderDelete()
{
    MarkActivity();
    const int row = selectedRow(MsgCompanyName);
    if (row < 0) return;
    const QString name = cell(MsgCompanyName, row, 2).trimmed();
    if (ui::MsgBox("Are you sure Delete Company Name " + name + " ?", ui::Buttons::YesNo, ui::Icon::None, "Warning") !=
        ui::Answer::Yes) {
        MarkActivity();
        TxtCompanyName->setFocus();
        return;
    }
    MarkActivity();
    try {
        CompanyConnection->execute("DELETE FROM COMNAME WHERE COM_NAME = ?", {name});
    } catch (const db::Error& e) {
        error(e.description());
        return;
    }
    TxtCompanyName->clear();
    BrowseCName();
}
