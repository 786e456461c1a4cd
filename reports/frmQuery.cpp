/*
 * Shows the print history in a grid and refills it from the criteria set in the window. The
 * constructor builds the widgets first, then Form_Load fills the drop-downs and opens
 * ResultRecordset on temp.RPT_PRINT. Filter gathers the criteria into a HistoryFilter, hands it to
 * RunHistoryQuery and binds the same recordset to the grid again. ColumnWidths carries the user's
 * widths across these bindings, while restoringWidths marks width changes that the program makes
 * itself. Closing detaches the grid before the recordset is dropped.
 */
#include "frmQuery.h"

#include "HistoryQuery.h"
#include "ReportEngine.h"
#include "ReportQuery.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>


namespace {

// 1440 twips make an inch, so at 96 pixels per inch one pixel is 15 twips. The window size below
// comes to 14400 / 15 = 960 by 8400 / 15 = 560 pixels.
constexpr int TwipsPerPixel = 15;
constexpr int QueryWidthTwips = 14400, QueryHeightTwips = 8400;

// The window's font: the Chinese system font where it is installed.
QFont queryFont()
{
    QFont f = QApplication::font();
    const QStringList families = QFontDatabase::families();
    // The first installed name wins. With none of them installed the application's own family
    // stays, and the size is 9 points either way.
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")}) {
        if (families.contains(name, Qt::CaseInsensitive)) {
            f.setFamily(name);
            break;
        }
    }
    f.setPointSize(9);
    return f;
}

// Makes a drop-down that starts disabled, because its tick box or radio button starts unticked.
// The handlers connected in buildControls open it later.
QComboBox* list(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    c->setEnabled(false);
    c->setMinimumWidth(110);
    return c;
}

}  // namespace

// Month first, as the reporter asks dates to be typed and shows them.
QString frmQuery::DateFormat() { return QStringLiteral("MM/dd/yyyy"); }

frmQuery::frmQuery(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmQuery");
    setWindowTitle("Query");
    setFont(queryFont());
    ResultRecordset = std::make_shared<reports::ClientRecordset>();
    // Fixed border, no maximize button; at the top-left corner of the main
    // window's client area.
    setProperty("fixedFrame", true);
    // Form_Load fills the drop-downs and binds the grid, so the widgets must exist before it runs.
    buildControls();
    SetTwipsGeometry(this, 0, 0, QueryWidthTwips, QueryHeightTwips);
    Form_Load();
}

frmQuery::~frmQuery() = default;

void frmQuery::buildControls()
{
    Frame1 = new QGroupBox("Date", this);
    Frame1->setObjectName("Frame1");
    dateFrom = new QLineEdit(Frame1);
    dateFrom->setObjectName("dateFrom");
    dateTo = new QLineEdit(Frame1);
    dateTo->setObjectName("dateTo");
    // Both boxes start at today, so an untouched window asks for a single day.
    for (QLineEdit* d : {dateFrom, dateTo}) {
        d->setText(ui::today().toString(DateFormat()));
        d->setPlaceholderText(DateFormat().toLower());
        d->setMaximumWidth(110);
    }
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel("From:", Frame1), 0, 0);
    g1->addWidget(dateFrom, 0, 1);
    g1->addWidget(new QLabel("To:", Frame1), 1, 0);
    g1->addWidget(dateTo, 1, 1);

    Frame2 = new QGroupBox("AirLine", this);
    Frame2->setObjectName("Frame2");
    optEnable = new QCheckBox("Enable AirLine", Frame2);
    optEnable->setObjectName("optEnable");
    optCode = new QRadioButton("Code:", Frame2);
    optCode->setObjectName("optCode");
    optAirLine = new QRadioButton("Name:", Frame2);
    optAirLine->setObjectName("optAirLine");
    cboCode = list(Frame2, "cboCode");
    cboCodeTo = list(Frame2, "cboCodeTo");
    cboAirLine = list(Frame2, "cboAirLine");
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(optEnable, 0, 0, 1, 4);
    g2->addWidget(optCode, 1, 0);
    g2->addWidget(cboCode, 1, 1);
    g2->addWidget(new QLabel("To", Frame2), 1, 2);
    g2->addWidget(cboCodeTo, 1, 3);
    g2->addWidget(optAirLine, 2, 0);
    g2->addWidget(cboAirLine, 2, 1, 1, 3);

    Frame3 = new QGroupBox("Other", this);
    Frame3->setObjectName("Frame3");
    auto* g3 = new QGridLayout(Frame3);
    // The table holds the addresses of the member pointers, since the widgets do not exist yet.
    // The loop creates each pair and stores it through those addresses.
    const std::array<std::tuple<QCheckBox**, QComboBox**, const char*, const char*, const char*>, 5> others{{
        {&optUser, &cboUser, "optUser", "cboUser", "User:"},
        {&optCompany, &cboCompany, "optCompany", "cboCompany", "Company:"},
        {&optMDest, &cboMDest, "optMDest", "cboMDest", "Master Dest:"},
        {&optHDest, &cboHDest, "optHDest", "cboHDest", "House Dest:"},
        {&optDepart, &cboDepart, "optDepart", "cboDepart", "Depart:"},
    }};
    int row = 0;
    for (const auto& [box, combo, boxName, comboName, caption] : others) {
        *box = new QCheckBox(QString::fromUtf8(caption), Frame3);
        (*box)->setObjectName(QLatin1String(boxName));
        *combo = list(Frame3, comboName);
        QComboBox* c = *combo;
        QCheckBox* b = *box;
        // Each list is open exactly while its box is ticked.
        connect(b, &QCheckBox::toggled, c, &QWidget::setEnabled);
        g3->addWidget(b, row, 0);
        g3->addWidget(c, row, 1);
        ++row;
    }

    cmdBrowser = new QPushButton("Filter", this);
    cmdBrowser->setObjectName("cmdBrowser");
    cmdExit = new QPushButton("R e t u r n", this);
    cmdExit->setObjectName("cmdExit");
    lblState = new QLabel("State:", this);
    lblState->setObjectName("lblState");
    lblState->setFrameShape(QFrame::Box);
    lblState->setMinimumWidth(180);
    gridShow = new QTableView(this);
    gridShow->setObjectName("gridShow");
    gridShow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridShow->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdBrowser);
    buttons->addWidget(cmdExit);
    buttons->addWidget(lblState);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    top->addWidget(Frame3, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(gridShow, 1);

    // The radio buttons and the tick box are tied to clicked, which Qt does not emit for
    // setChecked. Ticking optEnable from here therefore does not run optEnable_Click.
    connect(optCode, &QRadioButton::clicked, this, [this] {
        cboCode->setEnabled(true);
        cboCodeTo->setEnabled(true);
        cboAirLine->setEnabled(false);
        optEnable->setChecked(true);
    });
    connect(optAirLine, &QRadioButton::clicked, this, [this] {
        cboAirLine->setEnabled(true);
        cboCode->setEnabled(false);
        cboCodeTo->setEnabled(false);
        optEnable->setChecked(true);
    });
    connect(optEnable, &QCheckBox::clicked, this, &frmQuery::optEnable_Click);
    connect(cmdBrowser, &QPushButton::clicked, this, &frmQuery::cmdBrowser_Click);
    connect(cmdExit, &QPushButton::clicked, this, [] { windows::unload(QStringLiteral("frmQuery")); });
    connect(gridShow->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { gridShow_ColResize(column, width); });
}

// Unticking the box withdraws the airline filter as a whole: neither radio button stays chosen and
// their three lists close. cmdBrowser_Click looks at the radio buttons and not at this box, so
// they have to be cleared here.
void frmQuery::optEnable_Click()
{
    if (optEnable->isChecked()) return;  // no airline filter until "Code:" or "Name:" is chosen
    for (QRadioButton* o : {optCode, optAirLine}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment of the change.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QComboBox* c : {cboCode, cboCodeTo, cboAirLine}) c->setEnabled(false);
}

// Appends the first column of the query's rows to a drop-down and selects the first entry. Entries
// already there stay, so filling the same list twice would double them. An absent connection is
// raised as db::Error, which Form_Load shows.
void frmQuery::fillList(QComboBox* list, const QString& sql, bool company)
{
    const db::ConnectionPtr& conn = company ? CompanyConnection : MainConnection;
    if (!conn) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    for (const QVariantList& r : conn->query(sql).readAll()) list->addItem(db::text(r.value(0)));
    if (list->count() > 0) list->setCurrentIndex(0);
}

void frmQuery::Form_Load()
{
    // All loading shares one try block: the first failure is shown, the steps after it are skipped
    // and the window still opens. cmdBrowser_Click allows for this by opening the recordset itself
    // if it is not open.
    try {
        fillList(cboAirLine, QStringLiteral("SELECT AIRLINE FROM AIRLINE ORDER BY AIRLINE"));
        fillList(cboCode, QStringLiteral("SELECT CODE FROM AIRLINE ORDER BY CODE"));
        fillList(cboCodeTo, QStringLiteral("SELECT CODE FROM AIRLINE ORDER BY CODE"));
        // Column names come from this fixed list only.
        const std::pair<QComboBox*, const char*> history[] = {{cboUser, "USER"}, {cboMDest, "MDEST"}, {cboHDest, "HDEST"},
                                                              {cboDepart, "DEPART"}};
        // Both arguments are replaced in one pass, and %1 stands in four places. For "MDEST" and
        // "main.PRINTRECBAK" the text is SELECT DISTINCT MDEST FROM main.PRINTRECBAK WHERE MDEST
        // IS NOT NULL AND MDEST <> '' ORDER BY MDEST.
        auto distinct = [](const char* column, const char* table) {
            return QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1")
                .arg(QLatin1String(column), QLatin1String(table));
        };
        fillList(cboUser, distinct("USER", "main.PRINTRECBAK"));
        fillList(cboCompany, distinct("COM_NAME", "COMNAME"), true);
        for (const auto& [combo, column] : history)
            if (combo != cboUser) fillList(combo, distinct(column, "main.PRINTRECBAK"));

        // The recordset opened next reads temp.RPT_PRINT, so the table is prepared first.
        reports::PrepareQueryTable(*MainConnection);
        ResultRecordset->open(MainConnection, QStringLiteral("SELECT * FROM temp.RPT_PRINT"));
        bindGrid();
        // bindGrid kept its own resizes out of ColumnWidths, so the starting widths are noted here
        // for the first filter to restore.
        for (int c = 0; c <= 10; ++c) ColumnWidths[c] = gridShow->columnWidth(c) * TwipsPerPixel;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()));
    }
}

void frmQuery::bindGrid()
{
    // Binding can resize columns, and each resize reaches gridShow_ColResize. The flag keeps those
    // widths from replacing the ones the user set.
    restoringWidths = true;
    BindGridControl(nullptr, ResultRecordset, gridShow);
    restoringWidths = false;
}

void frmQuery::setState(const QString& text)
{
    lblState->setText(text);
    // The query runs inside the click handler, so the new text is painted at once instead of
    // waiting for control to return to the event loop.
    lblState->repaint();
    QCoreApplication::processEvents();
}

void frmQuery::cmdBrowser_Click()
{
    // This cursor is taken off again on both ways out: before the message about a bad date, and at
    // the end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reports::HistoryFilter f;
    f.from = reports::ReadCriteriaDate(dateFrom->text());
    f.to = reports::ReadCriteriaDate(dateTo->text());
    // A date that cannot be read stops the query before any row goes.
    for (const auto& [box, date, caption] : {std::tuple{dateFrom, f.from, "From:"}, std::tuple{dateTo, f.to, "To:"}}) {
        if (!date.isValid()) {
            QApplication::restoreOverrideCursor();
            ui::MsgBox(QStringLiteral("Please enter a valid date in \"%1\" (%2).").arg(QLatin1String(caption), DateFormat().toLower()),
                       ui::Buttons::Ok, ui::Icon::Information);
            box->setFocus();
            return;
        }
    }
    // At most one of the two radio buttons is checked. With neither checked, both airline criteria
    // stay unset and the airline does not narrow the query.
    if (optAirLine->isChecked()) f.airline = cboAirLine->currentText();
    if (optCode->isChecked()) f.codes = std::pair{cboCode->currentText(), cboCodeTo->currentText()};
    const std::pair<QCheckBox*, std::optional<QString>*> others[] = {{optUser, &f.user},         {optCompany, &f.company},
                                                                     {optMDest, &f.masterDest},  {optHDest, &f.houseDest},
                                                                     {optDepart, &f.depart}};
    // The order must match the others table above, because the loop pairs a tick box with its list
    // by index. An unticked box leaves its criterion without a value, which differs from an empty
    // text.
    const std::array<QComboBox*, 5> lists{cboUser, cboCompany, cboMDest, cboHDest, cboDepart};
    for (int i = 0; i < 5; ++i)
        if (others[i].first->isChecked()) *others[i].second = lists[i]->currentText();
    try {
        reports::PrepareQueryTable(*MainConnection);
        // Handed to RunHistoryQuery so that it can have the recordset read the table again. The
        // test covers a recordset that Form_Load could not open.
        auto reread = [this] {
            if (ResultRecordset->isOpen()) ResultRecordset->requery();
        };
        reports::RunHistoryQuery(*MainConnection, f, [this](const QString& s) { setState(s); }, reread);
        if (!ResultRecordset->isOpen()) ResultRecordset->open(MainConnection, QStringLiteral("SELECT * FROM temp.RPT_PRINT"));
        setState(QStringLiteral("State:Finish"));
    } catch (const std::exception& e) {
        // The query may have changed rows before it failed, so the table is read again for the
        // grid to match it. The wait cursor goes away for the message and is set again, so that
        // the restore at the end has its partner.
        if (ResultRecordset->isOpen()) ResultRecordset->requery();
        QApplication::restoreOverrideCursor();
        ui::MsgBox(QString::fromStdString(e.what()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    bindGrid();
    restoringWidths = true;
    // Puts the remembered widths back after the new binding. A column of 110 pixels was stored as
    // 1650 twips, and 1650 / 15 gives 110 again.
    for (int c = 0; c <= 10; ++c) gridShow->setColumnWidth(c, ColumnWidths[c] / TwipsPerPixel);
    restoringWidths = false;
    QApplication::restoreOverrideCursor();
}

void frmQuery::gridShow_ColResize(int column, int width)
{
    // Skips the program's own resizes and columns beyond the twelve that the array can hold.
    if (restoringWidths || column < 0 || column >= int(ColumnWidths.size())) return;
    ColumnWidths[column] = width * TwipsPerPixel;
}

void frmQuery::closeEvent(QCloseEvent* e)
{
    // The clean-up runs once, even if a second close event arrives before the deferred deletion.
    // The view gives up its model before the recordset goes. Where a separate frame surrounds the
    // window, that frame is the one deleted, and deletion is deferred because this handler is
    // still running.
    if (!unloaded) {
        unloaded = true;
        gridShow->setModel(nullptr);
        ResultRecordset.reset();
        windows::release(QStringLiteral("frmQuery"), this);
        if (QWidget* frame = windows::frameOf(this); frame != this) frame->deleteLater();
        else deleteLater();
    }
    e->accept();
}
