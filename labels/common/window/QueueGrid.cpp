#include "QueueGrid.h"

#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QWidget>

namespace queuegrid {

namespace {
// A control by name; names that differ only in letter case name the same control
// (a window may keep a box under its stored name, "Txthdest" for txtHdest).
template <class W>
W* named(QWidget* win, const char* name)
{
    const QLatin1String n(name);
    if (auto* w = win->findChild<W*>(n)) return w;
    for (W* w : win->findChildren<W*>())
        if (w->objectName().compare(n, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Paints a 0/1 value as an unticked or ticked check box, without its number.
class CheckBoxColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = index.data().toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
};

}  // namespace

void ShowAsCheckBox(QTableView* grid, int column) { grid->setItemDelegateForColumn(column, new CheckBoxColumn(grid)); }

QString Fields::text(const char* box) const
{
    const auto* b = named<QLineEdit>(win, box);
    return b ? b->text() : QString();
}

void Fields::setText(const char* box, const QString& value)
{
    if (auto* b = named<QLineEdit>(win, box)) b->setText(value);
}

bool Fields::ticked(const char* box) const
{
    const auto* b = named<QAbstractButton>(win, box);
    return b && b->isChecked();
}

void Fields::setTicked(const char* box, bool on)
{
    if (auto* b = named<QAbstractButton>(win, box)) b->setChecked(on);
}

bool Fields::shown(const char* control) const
{
    const auto* w = named<QWidget>(win, control);
    return w && w->isVisibleTo(win);
}

void Fields::focus(const char* control)
{
    if (auto* w = named<QWidget>(win, control)) w->setFocus(Qt::OtherFocusReason);
}

void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The columns fit the rows in view: measuring a thousand rows of every column at
    // each reload would make a long queue slow to show and to save into.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
}

QAbstractItemModel* Bind(QTableView* grid, QAbstractItemModel* old, const GridRead& read, int shownColumns)
{
    // The read happens here; a failure leaves the grid showing what it showed.
    QAbstractItemModel* model = read(grid);
    QItemSelectionModel* oldSelection = grid->selectionModel();
    grid->setModel(model);
    delete oldSelection;
    delete old;
    for (int col = 0; col < model->columnCount(); ++col) grid->setColumnHidden(col, col >= shownColumns);
    grid->scrollToTop();
    return model;
}

QVariantList CurrentRow(const QTableView* grid, const QAbstractItemModel* model)
{
    if (!model || !grid || !grid->selectionModel()) return {};
    const QModelIndex current = grid->selectionModel()->currentIndex();
    if (!current.isValid() || current.row() >= model->rowCount()) return {};
    QVariantList r;
    for (int c = 0; c < model->columnCount(); ++c) r << model->index(current.row(), c).data();
    return r;
}

bool CurrentRowSelected(const QTableView* grid)
{
    const QItemSelectionModel* s = grid ? grid->selectionModel() : nullptr;
    if (!s) return false;
    const QModelIndex current = s->currentIndex();
    return current.isValid() && s->isRowSelected(current.row(), QModelIndex());
}

Queue::Queue(QWidget* window, QTableView* view, QAbstractItemView::SelectionMode mode)
    : QObject(window), fields(window), grid(view)
{
    SetUp(grid, mode);
    connect(grid, &QTableView::clicked, this, [this] { PickHouseRow(); });
}

Queue::~Queue() = default;

void Queue::ClearHouseFields()
{
    for (const char* box : {"Txthawbno", "txtHtpcs", "Txthextra", "txtHdest", "txtDepa", "txtGross", "txtStartFrom",
                            "txtPQty"})
        fields.setText(box, QString());
}

int Queue::shownRows() const { return rows ? rows->rowCount() : 0; }

bool Queue::rebind(const GridRead& read, int shownColumns)
{
    if (!grid) return false;
    try {
        rows = Bind(grid, rows, read, shownColumns);
        return true;
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
}

QVariantList Queue::currentValues() const { return CurrentRow(grid, rows); }

bool Queue::confirmDelete(const std::function<bool()>& rowKnown) const
{
    if (ui::MsgBox("Are you sure?", ui::Buttons::YesNo) == ui::Answer::No) return false;
    if ((rowKnown && !rowKnown()) || !CurrentRowSelected(grid)) {
        ui::MsgBox("No record seleted!");
        return false;
    }
    return true;
}

void Queue::loadTypedHawb(const QString& hawb)
{
    const QString prefix = fields.text("Txthawbno1");
    fields.setText("Txthawbno2", !prefix.isEmpty() && hawb.startsWith(prefix) ? hawb.mid(prefix.size()) : hawb);
    fields.setText("Txthawbno", hawb);
}

void ShowError(const std::exception& e) { ui::MsgBox(QString::fromUtf8(e.what())); }

bool Refuse(const char* message)
{
    ui::MsgBox(QLatin1String(message));
    return true;
}

bool HawbRefused(const Fields& f, bool typedPart)
{
    if (typedPart && !values::IsBlank(f.text("Txthawbno1")) && values::IsBlank(f.text("Txthawbno2")))
        return Refuse("THE HAWB SHOULD NOT BE BLANK !");
    if (values::IsBlank(f.text("Txthawbno"))) return Refuse("H.A.W.B.# should not be empty!");
    return false;
}

}  // namespace queuegrid
