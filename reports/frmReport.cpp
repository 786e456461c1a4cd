#include "frmReport.h"

#include "ReportViewer.h"
#include "ReportWriteBack.h"
#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/KeyFile.h"
#include "platform/disk/Secrets.h"
#include "core/LocaleHelpers.h"
#include "core/Startup.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmPassConf.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace reports;

namespace {

const QString Caption = QStringLiteral("Reporter");
// Rows a filter copies before the grid shows them: more than a screen holds.
constexpr int FirstRowsShown = 500;
const QString Missing = QStringLiteral("-");

// The hourglass while one of these lives.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { release(); }
    void release()
    {
        if (held) QApplication::restoreOverrideCursor();
        held = false;
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
private:
    bool held = true;
};

QString tag(const QWidget* w) { return w->property("Tag").toString(); }
void setTag(QWidget* w, const QString& v) { w->setProperty("Tag", v); }

int px(int twips) { return twips / 15; }

void sizeDropDown(QComboBox* c, int heightTwips, int widthTwips)
{
    c->setMaxVisibleItems(qMax(1, px(heightTwips) / 20));
    c->view()->setMinimumWidth(px(widthTwips));
}

ui::Answer ask(const QString& text)
{
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question, Caption);
}

void inform(const QString& text) { ui::MsgBox(text, ui::Buttons::Ok, ui::Icon::Information, Caption); }

QString description(const std::exception& e) { return QString::fromStdString(e.what()); }

// An in-memory list of text fields, opened empty.
RecordsetPtr textList(std::initializer_list<std::pair<const char*, int>> fields)
{
    auto rs = std::make_shared<ClientRecordset>();
    for (const auto& [name, size] : fields) rs->appendField(QString::fromLatin1(name), adType::VarWChar, size);
    rs->open();
    return rs;
}

void addRow(const RecordsetPtr& rs, const QStringList& values)
{
    rs->addNew();
    for (int i = 0; i < values.size(); ++i) rs->setValue(i, values[i]);
}

}  // namespace

frmReport::frmReport(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmReport");
    setWindowTitle(Caption);
    buildControls();
    Form_Load();
}

frmReport::~frmReport() = default;

void frmReport::buildControls()
{
    resize(px(15600), px(10400));
    lblSelectReport = new QLabel("Select Report", this);
    lblSelectReport->setObjectName("lblSelectReport");
    cboSelectReport = new QComboBox(this);
    cboSelectReport->setObjectName("cboSelectReport");
    auto* reportView = new QTableView(cboSelectReport);
    reportView->horizontalHeader()->hide();
    reportView->verticalHeader()->hide();
    reportView->setSelectionBehavior(QAbstractItemView::SelectRows);
    reportView->setShowGrid(false);
    cboSelectReport->setView(reportView);
    txtReportName = new QLineEdit(this);
    txtReportName->setObjectName("txtReportName");

    frameCriteria = new QGroupBox("Criteria", this);
    frameCriteria->setObjectName("frameCriteria");
    auto* rows = new QGridLayout;
    rows->addWidget(lblSelectReport, 0, 0, 1, 2);
    rows->addWidget(cboSelectReport, 0, 2, 1, 2);
    rows->addWidget(txtReportName, 0, 4, 1, 7);
    for (int half = 0; half < 2; ++half) {
        const int c = half * 6;
        int col = c;
        for (const char* h : {"", "Key", "Condition", "Value", "Order"}) {
            auto* l = new QLabel(QString::fromLatin1(h), frameCriteria);
            rows->addWidget(l, 1, col++);
        }
    }
    for (int i = 0; i < 10; ++i) {
        const int n = i + 1;
        auto* key = new QComboBox(frameCriteria);
        key->setObjectName(QStringLiteral("CboCriteriaKey%1").arg(n));
        auto* cond = new QComboBox(frameCriteria);
        cond->setObjectName(QStringLiteral("cboCriteriaCond%1").arg(n));
        auto* value = new QLineEdit(frameCriteria);
        value->setObjectName(QStringLiteral("TxtCriteriaValue%1").arg(n));
        auto* order = new QComboBox(frameCriteria);
        order->setObjectName(QStringLiteral("CboOrder%1").arg(n));
        for (QComboBox* c : {key, cond, order}) {
            c->setEditable(true);
            c->installEventFilter(this);
        }
        value->installEventFilter(this);
        key->setMinimumWidth(px(2200));
        cond->setMinimumWidth(px(900));
        value->setMinimumWidth(px(1800));
        order->setMinimumWidth(px(1000));
        CboCriteriaKey[i] = key;
        cboCriteriaCond[i] = cond;
        TxtCriteriaValue[i] = value;
        CboOrder[i] = order;
        const int line = 2 + i % 5;
        const int c = (i / 5) * 6;
        rows->addWidget(new QLabel(QString::number(n), frameCriteria), line, c);
        rows->addWidget(key, line, c + 1);
        rows->addWidget(cond, line, c + 2);
        rows->addWidget(value, line, c + 3);
        rows->addWidget(order, line, c + 4);
        connect(key, &QComboBox::activated, this, [this, i] { KeyChosen(i); });
        connect(cond, &QComboBox::activated, this, [this, cond, i] { ListChosen(cond, i); });
        connect(order, &QComboBox::activated, this, [this, order, i] { ListChosen(order, i); });
        // The second notification of a list only lets pending events run.
        connect(key, &QComboBox::highlighted, this, [] { QCoreApplication::processEvents(); });
    }
    Frame1 = new QGroupBox(frameCriteria);
    Frame1->setObjectName("Frame1");
    cmdClear = new QPushButton("Clear", Frame1);
    cmdClear->setObjectName("cmdClear");
    cmdFilter = new QPushButton("Filter", Frame1);
    cmdFilter->setObjectName("cmdFilter");
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(cmdClear);
    f1->addWidget(cmdFilter);
    f1->addStretch();
    Label1 = new QLabel("Please use the date format \"mm/dd/yyyy\" !", frameCriteria);
    Label1->setObjectName("Label1");
    rows->addWidget(Frame1, 0, 11, 6, 1);
    rows->addWidget(Label1, 7, 0, 1, 11);
    frameCriteria->setLayout(rows);

    frameResult = new QGroupBox("Result", this);
    frameResult->setObjectName("frameResult");
    gridResult = new QTableView(frameResult);
    gridResult->setObjectName("gridResult");
    gridResult->setSelectionMode(QAbstractItemView::MultiSelection);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->horizontalHeader()->setSectionsClickable(true);
    gridResult->installEventFilter(this);
    rptReport = new ReportViewer(frameResult);
    auto* r = new QVBoxLayout(frameResult);
    r->addWidget(gridResult);

    framePrintOption = new QGroupBox("Print Option", this);
    framePrintOption->setObjectName("framePrintOption");
    optAll = new QRadioButton("All", framePrintOption);
    optAll->setObjectName("optAll");
    optUnselected = new QRadioButton("Unselected", framePrintOption);
    optUnselected->setObjectName("optUnselected");
    optSelected = new QRadioButton("Selected", framePrintOption);
    optSelected->setObjectName("optSelected");
    optSelected->setChecked(true);
    auto* p = new QHBoxLayout(framePrintOption);
    for (QRadioButton* o : {optAll, optUnselected, optSelected}) {
        p->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [] { MarkActivity(); });
    }
    chkAllowUpdate = new QCheckBox("Allow Update", this);
    chkAllowUpdate->setObjectName("chkAllowUpdate");
    chkAllowSave = new QCheckBox("Allow Save", this);
    chkAllowSave->setObjectName("chkAllowSave");
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdSave = button("cmdSave", "Save");
    cmdDelete = button("cmdDelete", "Delete");
    cmdPrint = button("cmdPrint", "Print");
    cmdHeader = button("cmdHeader", "Header Title");
    cmdExit = button("cmdExit", "Exit");
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(framePrintOption);
    bottom->addWidget(chkAllowUpdate);
    bottom->addWidget(chkAllowSave);
    bottom->addStretch();
    for (QPushButton* b : {cmdSave, cmdDelete, cmdPrint, cmdHeader, cmdExit}) bottom->addWidget(b);

    auto* all = new QVBoxLayout(this);
    all->addWidget(frameCriteria);
    all->addWidget(frameResult, 1);
    all->addLayout(bottom);

    for (QWidget* w : std::initializer_list<QWidget*>{frameCriteria, framePrintOption, frameResult, cboSelectReport}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    setMouseTracking(true);

    connect(cboSelectReport, &QComboBox::activated, this, &frmReport::cboSelectReport_Chosen);
    connect(cboSelectReport, &QComboBox::highlighted, this, [] { QCoreApplication::processEvents(); });
    connect(cmdFilter, &QPushButton::clicked, this, &frmReport::cmdFilter_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmReport::cmdClear_Click);
    connect(gridResult->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmReport::gridResult_HeadClick);
    connect(chkAllowUpdate, &QCheckBox::clicked, this, &frmReport::chkAllowUpdate_Click);
    connect(chkAllowSave, &QCheckBox::clicked, this, &frmReport::chkAllowSave_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReport::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReport::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReport::cmdExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
    connect(cmdHeader, &QPushButton::clicked, this, &frmReport::cmdHeader_Click);
}

// ---- opening and first activation ---------------------------------------------

void frmReport::Form_Load()
{
    try {
        InitDateTimeFormats();
        ReadReportIni(Report, QString::fromLatin1(CatalogueFile));
        SetSqlDialect();
        WaitPointer wait;
        ConditionList = textList({{"CRITERIA", 4}});
        OrderList = textList({{"Order", 10}});
        InitFormControls(this);
        gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (const char* c : {"=", ">=", ">", "<=", "<", "<>", "LIKE", "-"}) addRow(ConditionList, {QString::fromLatin1(c)});
        ConditionList->requery();
        for (QComboBox* c : cboCriteriaCond) {
            RecordsetPtr list = ConditionList;
            BindListControl(nullptr, list, c);
        }
        for (const char* o : {"ASC", "DESC"}) addRow(OrderList, {QString::fromLatin1(o)});
        OrderList->requery();
        for (QComboBox* c : CboOrder) {
            RecordsetPtr list = OrderList;
            BindListControl(nullptr, list, c);
        }
        for (QComboBox* c : CboCriteriaKey) sizeDropDown(c, 2000, 5500);
        for (QComboBox* c : cboCriteriaCond) sizeDropDown(c, 2000, 1500);
        for (QComboBox* c : CboOrder) sizeDropDown(c, 2000, 1500);
        sizeDropDown(cboSelectReport, 5000, 7000);
        BindListControl(nullptr, Report.reportList, cboSelectReport);
        if (auto* v = qobject_cast<QTableView*>(cboSelectReport->view())) {
            v->setColumnHidden(2, true);
            v->resizeColumnsToContents();
        }
        ClearCriteriaControls();
        cboSelectReport->setCurrentIndex(-1);
        firstActivationPending = true;
        if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());
        else move(0, 0);
        loaded = true;
    } catch (const std::exception& e) {
        ui::MsgBox(description(e));
    }
}

void frmReport::FirstActivation()
{
    if (!firstActivationPending) return;
    firstActivationPending = false;
    try {
        EnableCriteriaControls(false);
        cmdFilter->setEnabled(false);
        cmdClear->setEnabled(false);
        cmdPrint->setEnabled(false);
        // Selected rows show black on pale yellow (&H0080FFFF).
        gridResult->setStyleSheet(QStringLiteral(
            "QTableView { selection-background-color: rgb(255,255,128); selection-color: black; }"));
        txtReportName->setReadOnly(true);
    } catch (const std::exception& e) {
        ui::MsgBox(description(e));
    }
}

void frmReport::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Offscreen and under some window managers the activation comes late or not
    // at all; the first showing stands in for it.
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void frmReport::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivation();
    QWidget::changeEvent(e);
}

void frmReport::keyPressEvent(QKeyEvent* e)
{
    MarkActivity();
    QWidget::keyPressEvent(e);
}

bool frmReport::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    auto* w = qobject_cast<QWidget*>(watched);
    const bool input = t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
    if (w && (input || t == QEvent::MouseMove)) {
        // Rows 1 to 4, the report list, the frames and the grid stamp the activity.
        bool stamps = w == frameCriteria || w == framePrintOption || w == frameResult || w == gridResult ||
                      w == cboSelectReport;
        for (int i = 0; i < 4 && !stamps; ++i)
            stamps = w == CboCriteriaKey[i] || w == cboCriteriaCond[i] || w == CboOrder[i] || w == TxtCriteriaValue[i];
        if (stamps && (input || w == frameCriteria || w == framePrintOption || w == frameResult)) MarkActivity();
    }
    if (t == QEvent::FocusOut && w && w->isEnabled()) {
        for (int i = 0; i < 10; ++i) {
            if (w == CboCriteriaKey[i]) KeyChosen(i);
            else if (w == cboCriteriaCond[i] || w == CboOrder[i]) ListChosen(static_cast<QComboBox*>(w), i);
            else if (w == TxtCriteriaValue[i]) ValueEntered(i);
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- the row procedures ----------------------------------------------------------

void frmReport::EnableCriteriaControls(bool enabled)
{
    for (int i = 0; i < 10; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{CboCriteriaKey[i], cboCriteriaCond[i], TxtCriteriaValue[i], CboOrder[i]})
            w->setEnabled(enabled);
}

void frmReport::ClearCriteriaControls()
{
    for (int i = 0; i < 10; ++i) {
        for (QComboBox* c : {CboCriteriaKey[i], cboCriteriaCond[i], CboOrder[i]}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            setTag(c, QString());
        }
        TxtCriteriaValue[i]->clear();
        setTag(TxtCriteriaValue[i], QString());
    }
}

void frmReport::ClearFilterTable(FilterTable& table)
{
    for (FilterRow& r : table.rows) r = FilterRow();
}

void frmReport::ShowFilterTable()
{
    for (int n = 1; n <= 10; ++n) {
        const FilterRow& r = Report.filters.row(n);
        auto show = [](QComboBox* c, const QString& v) {
            c->setCurrentIndex(-1);
            c->setEditText(v);
            setTag(c, v);
        };
        show(CboCriteriaKey[n - 1], r.Field);
        show(cboCriteriaCond[n - 1], r.Cond);
        TxtCriteriaValue[n - 1]->setText(r.Value);
        setTag(TxtCriteriaValue[n - 1], r.Value);
        show(CboOrder[n - 1], r.Order);
    }
}

void frmReport::KeyChosen(int i)
{
    QComboBox* list = CboCriteriaKey[i];
    // Only an entry the user chose is stored: a list left without a choice (or
    // showing a key put back from the saved criteria) keeps what the row holds.
    const int entry = list->currentIndex();
    if (entry < 0 || list->itemText(entry) != list->currentText()) return;
    auto* model = qobject_cast<RecordsetModel*>(list->model());
    if (!model) return;
    const int column = model->columnOf(QStringLiteral("DataField"));
    if (column < 0) return;
    const QString v = model->index(entry, column).data().toString();
    FilterRow& row = Report.filters.row(i + 1);
    if (i < 4 && v.trimmed().toUpper() == QLatin1String("PRINT_BY")) {
        setTag(list, QStringLiteral("USER"));
        row.Field = QStringLiteral("USER");
        return;
    }
    setTag(list, v);
    row.Field = v.trimmed();
}

void frmReport::ListChosen(QComboBox* list, int i)
{
    const QString t = list->currentText();
    setTag(list, t);
    FilterRow& row = Report.filters.row(i + 1);
    if (list == cboCriteriaCond[i]) row.Cond = t.trimmed();
    else row.Order = t.trimmed();
}

void frmReport::ValueEntered(int i)
{
    QLineEdit* box = TxtCriteriaValue[i];
    setTag(box, box->text());
    if (i >= 1) CheckCriteriaValue(WorkRecordset.get(), CboCriteriaKey[i], box);
    Report.filters.row(i + 1).Value = box->text().trimmed();
}

// ---- checks ------------------------------------------------------------------------

int frmReport::CheckCriteriaValue(const ClientRecordset* work, QComboBox* key, QLineEdit* value)
{
    if (!work) return 0;
    const QString k = tag(key).trimmed().toUpper();
    int type = -1;
    for (const FieldInfo& f : work->fields()) {
        if (f.name.toUpper() == k) {
            type = f.type;
            break;
        }
    }
    if (type < 0) return 0;
    int result = type;
    QString message;
    switch (type) {
    case adType::SmallInt: case adType::Integer: case adType::Double: case adType::Currency:
    case adType::Decimal: case adType::Numeric:
        if (!values::IsNumeric(tag(value))) {
            result = -type;
            message = QStringLiteral("Your Input Value is NOT a numeric!!");
        }
        break;
    case adType::Date: case adType::BSTR: case adType::DBDate: case adType::DBTime: case adType::DBTimeStamp:
    case adType::Char: case adType::VarChar: case adType::VarWChar:
        break;
    default:
        result = -type;
        message = QStringLiteral("Unknow Type!!");
    }
    if (result < 0) {
        ui::MsgBox(message);
        setTag(value, QString());
        value->clear();
    }
    return result;
}

int frmReport::GridHasColumn(QTableView* grid, const QString& field)
{
    QAbstractItemModel* m = grid ? grid->model() : nullptr;
    if (!m) return 0;
    const QString wanted = field.trimmed().toUpper();
    for (int c = 0; c < m->columnCount(); ++c) {
        QVariant f = m->headerData(c, Qt::Horizontal, RecordsetModel::FieldNameRole);
        if (f.toString().trimmed().toUpper() == wanted) return 1;
    }
    return 0;
}

int frmReport::CheckCriteriaKeys(QTableView* grid, const FilterTable& table)
{
    for (int n = 1; n <= 10; ++n) {
        const QString field = table.row(n).Field.trimmed();
        if (!IsGiven(field)) continue;
        if (field.toUpper() == QLatin1String("P_DATE")) {
            const QString shown = TxtCriteriaValue[n - 1]->text().trimmed();
            if (!IsGiven(shown)) {
                ui::MsgBox(QStringLiteral("P_DATE cnn't Null"));
                return 0;
            }
            if (!ReadCriteriaDate(shown).isValid()) {
                ui::MsgBox(QStringLiteral("Date format is invalid, Please check!"), ui::Buttons::Ok, ui::Icon::Critical,
                           QStringLiteral("Warning!"));
                return 0;
            }
        }
        if (GridHasColumn(grid, field) != 1) {
            ui::MsgBox(QStringLiteral("Key Field invalid"));
            return 0;
        }
    }
    return 1;
}

int frmReport::CheckCriteriaConditions(const FilterTable& table, const ClientRecordset* work)
{
    bool failed = false;
    for (int n = 1; n <= 10; ++n) {
        const FilterRow& r = table.row(n);
        const QString cond = r.Cond.trimmed();
        if (cond.isEmpty() || cond == Missing) continue;
        if (!IsAcceptedCondition(cond)) {
            ui::MsgBox(QStringLiteral("Condition Criteria Invalid"), ui::Buttons::Ok, ui::Icon::Critical);
            failed = true;
            continue;
        }
        // A row with a condition and no key of the work table has nothing to test.
        const int field = work ? work->fieldIndex(r.Field.trimmed()) : -1;
        if (field < 0) continue;
        if (FieldTypeClass(work->field(field).type) == QLatin1String("NUMERIC") && cond == QLatin1String("LIKE")) {
            ui::MsgBox(QStringLiteral("Numeric field could not use 'LIKE' for the condition .."), ui::Buttons::Ok,
                       ui::Icon::Critical, Caption);
            failed = true;
        }
    }
    return failed ? -1 : 1;
}

int frmReport::CheckOrderDuplicates(const FilterTable& table)
{
    for (int i = 1; i <= 10; ++i) {
        const FilterRow& a = table.row(i);
        if (a.Field.trimmed().isEmpty()) continue;
        for (int j = 1; j <= 10; ++j) {
            if (j == i) continue;
            const FilterRow& b = table.row(j);
            if (a.Field.trimmed().toUpper() == b.Field.trimmed().toUpper() && IsGiven(a.Order) && IsGiven(b.Order)) {
                ui::MsgBox(QStringLiteral("Duplicate Ordering"));
                return 0;
            }
        }
    }
    return 1;
}

// ---- choosing a report --------------------------------------------------------------

void frmReport::applyReportOptions()
{
    const ReportDefinition& d = Report.definition;
    chkAllowUpdate->setVisible(d.ALLOW_UPDATE.trimmed() == QLatin1String("1"));
    chkAllowSave->setVisible(d.ALLOW_SAVE.trimmed() == QLatin1String("1"));
    framePrintOption->setVisible(d.PRINT_OPTION.trimmed() == QLatin1String("1"));
}

void frmReport::cboSelectReport_Chosen()
{
    WaitPointer wait;
    pendingCopy.reset();
    CriteriaKeyList = std::make_shared<ClientRecordset>();
    WorkRecordset = std::make_shared<ClientRecordset>();
    const QString text = cboSelectReport->currentText().trimmed();
    const int entry = cboSelectReport->currentIndex();
    try {
        if (text.isEmpty() || entry < 0) {
            EnableCriteriaControls(false);
        } else {
            EnableCriteriaControls(true);
            cmdFilter->setEnabled(true);
            cmdClear->setEnabled(true);
            ClearCriteriaControls();
            cboSelectReport->setEnabled(false);
            CriteriaKeyList->appendField(QStringLiteral("KeyField"), adType::VarWChar, 50);
            CriteriaKeyList->appendField(QStringLiteral("DataField"), adType::VarWChar, 50);
            CriteriaKeyList->open();
            setTag(cboSelectReport, text);
            const QList<QVariantList>& reportRows = Report.reportList->rows();
            txtReportName->setText(values::FieldText(reportRows.at(entry).at(1)).trimmed());
            setTag(txtReportName, text);
            chosenIni = values::FieldText(reportRows.at(entry).at(2)).trimmed();
            chkAllowUpdate->setChecked(false);
            chkAllowSave->setChecked(false);
            chkAllowUpdate_Click();
            chkAllowSave_Click();

            ReadReportIni(Report, chosenIni);
            const ReportDefinition& d = Report.definition;
            if (IsGiven(d.DBNAME)) {
                // The report's own data database, opened with the main database's
                // password (the key file), which is held only while it opens.
                const QString file = ReportFilePath(QStringLiteral("DB/") + d.DBNAME.trimmed());
                if (!QFileInfo(file).isFile())
                    throw db::Error(QStringLiteral("The report's database %1 does not exist.").arg(file));
                const secrets::Wiped key(keyfile::read(KeyFilePath()));
                ReportDataConnection = db::Connection::open(file, key.get());
            } else {
                ReportDataConnection = MainConnection;
            }
            if (!ReportDataConnection) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));

            if (!IsGiven(d.STRU_SQL)) {
                applyReportOptions();
                ui::MsgBox(QStringLiteral("Report ") + txtReportName->text().trimmed() + QStringLiteral(" No Report Genernate"));
            } else {
                QString structure;
                ReadSqlFile(d.STRU_SQL.trimmed(), structure);
                try {
                    DropWorkTable(*ReportDataConnection, d.SQL_TABLE_NAME);
                } catch (const db::Error&) {
                    CheckTableName(d.SQL_TABLE_NAME, QStringLiteral("work table (SQL_TABLE_NAME)"), true);
                }
                ReportDataConnection->executeScript(structure);
                WorkRecordset->open(ReportDataConnection,
                                    QStringLiteral("SELECT * FROM ") + QuoteIdentifier(d.SQL_TABLE_NAME.trimmed()));
                applyReportOptions();
                if (BuildCriteriaKeyList()) {
                    ShowFilterTable();
                    CreateLocalDatabase();
                    ReportLocalConnection = OpenLocalResult(LocalTable.DatabaseFile);
                    LocalTableRef print{LocalTable.DatabaseFile, QStringLiteral("PRINT_REPORT")};
                    CreateLocalTable(print, FieldDefs, 1);
                    HideGridColumns(gridResult, chosenIni);
                    cmdFilter_Click();
                }
            }
        }
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(description(e));
    }
    WidenKeyListColumns();
}

bool frmReport::BuildCriteriaKeyList()
{
    if (WorkRecordset->fieldCount() == 0) {
        ui::MsgBox(QStringLiteral("No Record Structure"));
        return false;
    }
    captions.clear();
    for (const FieldInfo& f : WorkRecordset->fields()) {
        const QString caption = GetReportIniValue(QStringLiteral("CAPTION"), f.name, chosenIni).trimmed();
        const bool none = caption.isEmpty() || caption == Missing;
        addRow(CriteriaKeyList, {none ? f.name : caption, f.name});
        captions << (none ? QString() : caption);
    }
    CriteriaKeyList->requery();
    ResultRecordset = std::make_shared<ClientRecordset>();
    CloneRecordsetShape(*WorkRecordset, *ResultRecordset);
    bindResult();

    const QString lower = chosenIni.trimmed().toLower();
    const bool fixed = lower == QLatin1String("userrpt.ini") || lower == QLatin1String("airlinerpt.ini") ||
                       lower == QLatin1String("wrongrpt.ini");
    if (fixed) {
        FixedKeyList = textList({{"DataField", 50}});
        for (const char* k : {" MAWB", " MDEST", " MTPCS", " COM_NAME", " HAWB", " HDEST", " PRINT_BY", " P_DATE", " LABEL"})
            addRow(FixedKeyList, {QString::fromLatin1(k)});
        FixedKeyList->requery();
    }
    for (int i = 0; i < 10; ++i) {
        QComboBox* c = CboCriteriaKey[i];
        const QString shown = c->currentText();
        if (fixed && i >= 4) {
            auto empty = textList({{"DataField", 50}});
            BindListControl(nullptr, empty, c);
        } else {
            RecordsetPtr list = fixed ? FixedKeyList : CriteriaKeyList;
            BindListControl(nullptr, list, c);
        }
        c->setCurrentIndex(-1);
        c->setEditText(shown);
    }
    return true;
}

void frmReport::CreateLocalDatabase()
{
    FieldDefs = FieldDefinitions(WorkRecordset->fieldCount());
    LocalTable = LocalTableRef{LocalResultDatabase(), Report.definition.ACCESS_TABLE_NAME.trimmed()};
    MapFieldsToAccess(*WorkRecordset, FieldDefs);
    ReportLocalConnection.reset();  // the old file is deleted below
    CreateLocalTable(LocalTable, FieldDefs);
}

void frmReport::WidenKeyListColumns()
{
    for (QComboBox* c : CboCriteriaKey) c->view()->setMinimumWidth(px(5500));
}

// The grid shows ResultRecordset with the report's captions, hidden columns and,
// while "Allow Update" is ticked, its editable columns.
void frmReport::bindResult()
{
    RecordsetPtr rs = ResultRecordset;
    BindGridControl(nullptr, rs, gridResult);
    if (RecordsetModel* m = BoundModel(gridResult)) {
        for (int c = 0; c < captions.size() && c < m->columnCount(); ++c)
            if (!captions[c].isEmpty()) m->setHeaderData(c, Qt::Horizontal, captions[c]);
    }
    if (!chosenIni.isEmpty()) {
        HideGridColumns(gridResult, chosenIni);
        if (chkAllowUpdate->isChecked()) UnlockGridColumns(gridResult, chosenIni);
    }
}

// An edit of the grid goes into its row of the local table, in the form the
// column holds.
bool frmReport::storeEdit(qint64 rowId, int field, const QVariant& value)
{
    try {
        finishCopy();
        const FieldDefinition* def = ResultRecordset ? FindFieldDefinition(FieldDefs, ResultRecordset->field(field).name)
                                                     : nullptr;
        if (!def || !ReportLocalConnection) return false;
        ReportLocalConnection->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                           .arg(QuoteIdentifier(LocalTable.TableName), QuoteIdentifier(def->Name)),
                                       {LocalValue(value, def->Type), rowId});
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(description(e));
        return false;
    }
}

// The rest of a filter's rows go into the local table a stretch at a time while
// the window takes input; the grid shows each stretch as it lands.
void frmReport::copyMore()
{
    if (!pendingCopy) return;
    try {
        QElapsedTimer spent;
        spent.start();
        bool more = true;
        while (more && spent.elapsed() < 40) more = pendingCopy->copy(500);
        // The grid learns of the rows landed by counting the local table, which
        // reads all of it: it counts again once the copy has added an eighth more,
        // so that all the counts of a copy read about nine times its rows, not the
        // whole table after every stretch.
        if (ResultRecordset && (!more || pendingCopy->copied() - copiedShown >= copiedShown / 8)) {
            ResultRecordset->tableGrew();
            copiedShown = pendingCopy->copied();
        }
        if (more) {
            QTimer::singleShot(0, this, &frmReport::copyMore);
            return;
        }
    } catch (const std::exception& e) {
        pendingCopy.reset();
        if (ResultRecordset) ResultRecordset->requery();
        ui::MsgBox(QStringLiteral("The filter could not be run, so no row is shown:\n") + description(e));
    }
    pendingCopy.reset();
}

// What works on the whole result waits until every row is in the local table.
void frmReport::finishCopy()
{
    if (!pendingCopy) return;
    WaitPointer wait;
    std::unique_ptr<StreamedCopy> copy = std::move(pendingCopy);
    try {
        while (copy->copy(5000)) {}
    } catch (...) {
        if (ResultRecordset) ResultRecordset->requery();
        throw;
    }
    if (ResultRecordset) ResultRecordset->tableGrew();
}

// ---- filter, clear, sort ---------------------------------------------------------------

CriteriaRows frmReport::rowTags() const
{
    CriteriaRows out;
    for (int i = 0; i < 10; ++i)
        out[i] = {tag(CboCriteriaKey[i]), tag(cboCriteriaCond[i]), tag(TxtCriteriaValue[i]), tag(CboOrder[i])};
    return out;
}

void frmReport::cmdFilter_Click()
{
    MarkActivity();
    WaitPointer wait;
    pendingCopy.reset();
    try {
        if (CheckCriteriaKeys(gridResult, Report.filters) < 1) return;
        if (CheckCriteriaConditions(Report.filters, WorkRecordset.get()) < 1) return;
        if (CheckOrderDuplicates(Report.filters) < 1) return;

        // Values that cannot be compared stop the filter before anything changes,
        // so the grid never shows an empty result as if nothing had matched.
        const FilterClauses clauses = BuildFilterClauses(rowTags(), FieldDefs);
        if (clauses.numberRow) {
            wait.release();
            ui::MsgBox(QStringLiteral("Your Input Value is NOT a numeric!!"));
            return;
        }
        if (clauses.dateRow) {
            wait.release();
            ui::MsgBox(QStringLiteral("Date format is invalid, Please check!"), ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("Warning!"));
            return;
        }
        const ReportDefinition& d = Report.definition;
        if (!ReportDataConnection || !ReportLocalConnection)
            throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
        QString resultSql;
        ReadSqlFile(d.RESULT_SQL.trimmed(), resultSql);
        try {
            DropWorkTable(*ReportDataConnection, d.SQL_TABLE_NAME);
        } catch (const db::Error&) {
            CheckTableName(d.SQL_TABLE_NAME, QStringLiteral("work table (SQL_TABLE_NAME)"), true);
        }
        ReportDataConnection->executeScript(resultSql);
        cmdPrint->setEnabled(true);
        {
            db::Transaction t(*ReportLocalConnection);
            if (ResultRecordset) ResultRecordset->stopReading();
            ReportLocalConnection->execute(QStringLiteral("DELETE FROM ") + QuoteIdentifier(LocalTable.TableName));
            t.commit();
        }
        // The rows stream from the query into the local table: the first page
        // before the grid shows, the rest while the clerk works on.
        QString failure;
        std::unique_ptr<StreamedCopy> copy;
        try {
            copy = std::make_unique<StreamedCopy>(FilterRows(ReportDataConnection, d.SQL_TABLE_NAME, clauses),
                                                  ReportLocalConnection, LocalTable, FieldDefs);
            copy->copy(FirstRowsShown);
        } catch (const db::Error& e) {
            copy.reset();
            failure = e.description();
        }
        auto result = std::make_shared<ClientRecordset>();
        result->openTable(ReportLocalConnection, LocalTable.TableName,
                          [this](qint64 id, int field, const QVariant& v) { return storeEdit(id, field, v); });
        ResultRecordset = result;
        bindResult();
        cmdDelete->setEnabled(true);
        if (copy && !copy->finished()) {
            copiedShown = copy->copied();
            pendingCopy = std::move(copy);
            QTimer::singleShot(0, this, &frmReport::copyMore);
        }
        if (!failure.isEmpty()) {
            wait.release();
            ui::MsgBox(QStringLiteral("The filter could not be run, so no row is shown:\n") + failure);
        }
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(description(e));
    }
}

void frmReport::cmdClear_Click()
{
    MarkActivity();
    if (ui::MsgBox(QStringLiteral("Change Allow Report??"), ui::Buttons::YesNo) == ui::Answer::Yes) {
        auto empty = std::make_shared<ClientRecordset>();
        empty->open();
        captions.clear();
        BindGridControl(nullptr, empty, gridResult);
        ClearCriteriaControls();
        cboSelectReport->setCurrentIndex(-1);
        setTag(cboSelectReport, QString());
        txtReportName->clear();
        setTag(txtReportName, QString());
        EnableCriteriaControls(false);
        for (QPushButton* b : {cmdFilter, cmdClear, cmdPrint, cmdSave}) b->setEnabled(false);
        chkAllowUpdate->setChecked(false);
        chkAllowSave->setChecked(false);
        chkAllowUpdate_Click();
        chkAllowSave_Click();
        ClearFilterTable(Report.filters);
        cboSelectReport->setEnabled(true);
        pendingCopy.reset();
        WorkRecordset.reset();
        ResultRecordset.reset();
        ReportLocalConnection.reset();
        chosenIni.clear();
    } else {
        ClearCriteriaControls();
        ClearFilterTable(Report.filters);
    }
    cmdDelete->setEnabled(false);
}

void frmReport::gridResult_HeadClick(int column)
{
    MarkActivity();
    try {
        finishCopy();
        if (!ResultRecordset || ResultRecordset->recordCount() < 1) return;
        if (column < 0 || column >= ResultRecordset->fieldCount()) return;
        if (ResultRecordset->field(column).name == QLatin1String("REMARK")) return;
        ResultRecordset->sortByField(column);
        ResultRecordset->moveFirst();
        gridResult->clearSelection();
    } catch (const std::exception&) {
        // A sort that fails leaves the grid as it was.
    }
}

// ---- editing, saving, deleting -----------------------------------------------------------

void frmReport::chkAllowUpdate_Click()
{
    MarkActivity();
    if (chkAllowUpdate->isChecked()) {
        gridResult->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
        if (!chosenIni.isEmpty()) UnlockGridColumns(gridResult, chosenIni);
    } else {
        gridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void frmReport::chkAllowSave_Click()
{
    MarkActivity();
    cmdSave->setEnabled(chkAllowSave->isChecked());
}

void frmReport::cmdSave_Click()
{
    MarkActivity();
    if (ask(QStringLiteral("Are you sure to Save??")) != ui::Answer::Yes) return;
    const int tables = WriteBackTableCount(chosenIni);
    if (tables <= 0) {
        inform(QStringLiteral("As 'TOTAL_UPDATE' contain 0, No table will be updated ..."));
        return;
    }
    if (!ResultRecordset || !ReportDataConnection) return;
    WaitPointer wait;
    try {
        finishCopy();
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(description(e));
        return;
    }
    const QString map = Report.definition.UPDATE_MAP.trimmed();
    for (int i = 1; i <= tables; ++i) {
        const QString table = WriteBackTableName(chosenIni, i);
        try {
            const WriteBackOutcome outcome = WriteBackTable(*ReportDataConnection, *ResultRecordset, map, table);
            wait.release();
            if (outcome == WriteBackOutcome::NoKey) {
                inform(NoKeyMessage(table));
                continue;
            }
            inform(QStringLiteral("Data Update Successed ..."));
        } catch (const std::exception& e) {
            wait.release();
            ui::MsgBox(description(e));
        }
    }
}

QList<int> frmReport::SelectedRows() const
{
    QList<int> out;
    QItemSelectionModel* s = gridResult->selectionModel();
    if (!gridResult->model() || !s) return out;
    for (const QModelIndex& i : s->selectedRows()) out << i.row();
    std::sort(out.begin(), out.end());
    return out;
}

void frmReport::cmdDelete_Click()
{
    MarkActivity();
    try {
        finishCopy();
    } catch (const std::exception& e) {
        ui::MsgBox(description(e));
        return;
    }
    if (!ResultRecordset || ResultRecordset->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("There is no record to delete!"));
        return;
    }
    if (ask(QStringLiteral("Are you sure to delete the selection??")) != ui::Answer::Yes) return;
    // The confirmation authorises this delete only; the logged-in user stays.
    if (!frmPassConf::confirmAdmin(this, CurrentLoginId)) return;
    const int tables = WriteBackTableCount(chosenIni);
    if (tables <= 0) {
        inform(QStringLiteral("As 'TOTAL_UPDATE' contain 0, No table will be updated ..."));
        return;
    }
    const QList<int> selection = SelectedRows();
    WaitPointer wait;
    const QString map = Report.definition.UPDATE_MAP.trimmed();
    bool everyTable = true;
    for (int i = 1; i <= tables; ++i) {
        const QString table = WriteBackTableName(chosenIni, i);
        int status = -1;
        try {
            const WriteBackOutcome outcome = DeleteSelectedRows(*ReportDataConnection, *ResultRecordset, map, table, selection);
            wait.release();
            if (outcome == WriteBackOutcome::NoKey) inform(NoKeyMessage(table));
            status = outcome == WriteBackOutcome::Done ? 0 : -1;
        } catch (const std::exception& e) {
            wait.release();
            ui::MsgBox(description(e));
        }
        if (status != 0) everyTable = false;
        inform(status == -1 ? QStringLiteral("Data delete Failed ...") : QStringLiteral("Data delete Successed ..."));
    }
    // Rows leave the result only when every table let them go, so the grid never
    // hides rows that are still stored.
    if (!everyTable || selection.isEmpty()) return;
    for (int k = int(selection.size()) - 1; k >= 0; --k) ResultRecordset->removeRow(selection[k]);
    ResultRecordset->moveFirst();
    gridResult->clearSelection();
}

// ---- printing (the layout and the titles) ---------------------------------------------

void frmReport::cmdPrint_Click()
{
    MarkActivity();
    WaitPointer wait;
    try {
        // The title lines of the first row, trimmed; none without a row.
        std::array<QString, 4> titles;
        {
            db::Recordset t = MainConnection->query(
                QStringLiteral("SELECT Title1, Title2, Title3, Title4 FROM rptTitle ORDER BY rowid LIMIT 1"));
            if (!t.eof())
                for (int i = 0; i < 4; ++i) titles[i] = db::text(t.value(i)).trimmed();
        }

        if (!ReportLocalConnection || !ResultRecordset)
            throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
        finishCopy();
        // The rows of the print go from the local table into PRINT_REPORT (both of
        // the same columns) in the order the grid shows them, inside the database.
        const QString local = QuoteIdentifier(LocalTable.TableName);
        ReportLocalConnection->execute(QStringLiteral("DELETE FROM PRINT_REPORT"));
        const bool byOption = !framePrintOption->isHidden();
        {
            db::Transaction t(*ReportLocalConnection);
            if (byOption && (optSelected->isChecked() || optUnselected->isChecked())) {
                const QList<int> chosen = SelectedRows();
                const QSet<int> selection(chosen.begin(), chosen.end());
                const bool wanted = optSelected->isChecked();
                const QString one = QStringLiteral("INSERT INTO PRINT_REPORT SELECT * FROM %1 WHERE rowid = ?").arg(local);
                for (int n = 0; n < ResultRecordset->recordCount(); ++n)
                    if (selection.contains(n) == wanted) ReportLocalConnection->execute(one, {ResultRecordset->rowIdAt(n)});
            } else {
                ReportLocalConnection->execute(QStringLiteral("INSERT INTO PRINT_REPORT SELECT * FROM %1%2")
                                                   .arg(local, ResultRecordset->orderClause()));
            }
            t.commit();
        }
        const int printed = ReportLocalConnection->scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_REPORT")).toInt();

        if (printed == 0 && ask(QStringLiteral("No Record to Print, Are you sure to Print??")) != ui::Answer::Yes)
            return;

        // The layout: REPORT_NAME in rpt/ beside the program, its letter case
        // ignored; a name that leads out of rpt/ is no layout of ours.
        const QString name = Report.definition.REPORT_NAME.trimmed();
        const QString folder = QFileInfo(ReportFilePath(QStringLiteral("rpt"))).canonicalFilePath();
        const QFileInfo layout(ReportFilePath(QStringLiteral("rpt/") + name));
        if (name.isEmpty() || !layout.isFile() || folder.isEmpty() || layout.canonicalPath() != folder) {
            wait.release();
            ui::MsgBox(QStringLiteral("Missing Report File"));
            return;
        }

        ReportViewer* viewer = rptReport;
        viewer->Reset();
        if (cboSelectReport->currentText() == QLatin1String("Wrong Report"))
            viewer->SelectionFormula = QStringLiteral("{print_report.printed} = true ");
        viewer->ReportFileName = layout.filePath();
        viewer->WindowState = ReportViewer::WindowStates::Maximized;
        viewer->DataFiles[0] = LocalTable.DatabaseFile;
        for (int i = 0; i < 4; ++i)
            viewer->ParameterFields[i] = QStringLiteral("title%1;").arg(i + 1) + titles[i] + QStringLiteral(";true");
        viewer->ParameterFields[4] = QStringLiteral("ReportName;") + cboSelectReport->currentText() + QStringLiteral(";true");
        viewer->Destination = ReportViewer::Destinations::Window;
        wait.release();
        viewer->Run();
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(description(e));
    }
}

void frmReport::cmdHeader_Click()
{
    // Loaded for each showing, modal over the reporter, unloaded when it closes.
    QDialog* titles = qobject_cast<QDialog*>(windows::load("frmRpttitle"));
    if (!titles) return;
    titles->setParent(this, titles->windowFlags() | Qt::Dialog);
    ui::runModal(titles);
    windows::unload("frmRpttitle");
}

// ---- closing -------------------------------------------------------------------------------

void frmReport::cmdExit_Click()
{
    MarkActivity();
    close();
}

void frmReport::closeEvent(QCloseEvent* e)
{
    if (closing) {
        e->accept();
        return;
    }
    if (!IdleTimeExpired()) {
        if (ask(QStringLiteral("Are you sure to Exit??")) != ui::Answer::Yes) {
            e->ignore();
            return;
        }
        if (!chosenIni.isEmpty() &&
            ask(QStringLiteral("Are you want to save the current criteria setting ???")) == ui::Answer::Yes) {
            WaitPointer wait;
            try {
                WriteFilterIni(Report.filters, chosenIni);
            } catch (const std::exception& ex) {
                wait.release();
                ui::MsgBox(description(ex));
            }
        }
        ConditionList.reset();
        pendingCopy.reset();
        ReportLocalConnection.reset();
        ReportDataConnection = MainConnection;
    }
    closing = true;
    e->accept();
    windows::release(QStringLiteral("frmReport"), this);
    deleteLater();
}
