/*
 * Helpers for a window that shows a queue in a table: they set the grid up, bind query results to
 * it, read the current row back and reach the window's controls by object name. Bind swaps in a
 * freshly read model and returns it; the caller keeps that pointer for CurrentRow and for the next
 * Bind, which deletes it.
 */
#include "QueueGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QWidget>

namespace queuegrid {

namespace {

// Paints a 0/1 value as an unticked or ticked check box, without its number.
class CheckBoxColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills the option from the model; the changes after it
    // would be overwritten otherwise. A null value converts to 0 and shows unticked.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = index.data().toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
};

}  // namespace

// A view does not own its delegates, so the grid is made the parent and frees it.
void ShowAsCheckBox(QTableView* grid, int column) { grid->setItemDelegateForColumn(column, new CheckBoxColumn(grid)); }

// A name that matches no line edit gives an empty text, the same as an empty box.
QString Fields::text(const char* box) const
{
    const auto* b = win->findChild<QLineEdit*>(QLatin1String(box));
    return b ? b->text() : QString();
}

void Fields::setText(const char* box, const QString& value)
{
    if (auto* b = win->findChild<QLineEdit*>(QLatin1String(box))) b->setText(value);
}

bool Fields::ticked(const char* box) const
{
    const auto* b = win->findChild<QAbstractButton*>(QLatin1String(box));
    return b && b->isChecked();
}

void Fields::setTicked(const char* box, bool on)
{
    if (auto* b = win->findChild<QAbstractButton*>(QLatin1String(box))) b->setChecked(on);
}

// Visibility is judged relative to the window, so the answer holds even while the window itself is
// not on screen.
bool Fields::shown(const char* control) const
{
    const auto* w = win->findChild<QWidget*>(QLatin1String(control));
    return w && w->isVisibleTo(win);
}

void Fields::focus(const char* control)
{
    if (auto* w = win->findChild<QWidget*>(QLatin1String(control))) w->setFocus(Qt::OtherFocusReason);
}

void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// Deletes the old model, so the caller must replace its pointer with the returned one. The
// selection model is new as well: connections to the former one are gone.
db::QueryModel* Bind(QTableView* grid, db::QueryModel* old, const db::ConnectionPtr& c, const QString& sql,
                     const QVariantList& params, int shownColumns)
{
    // The read happens here; a failure leaves the grid showing what it showed.
    auto* model = new db::QueryModel(c, sql, params, grid);
    // Fetched before setModel, which installs a new selection model without deleting this one.
    QItemSelectionModel* oldSelection = grid->selectionModel();
    grid->setModel(model);
    delete oldSelection;
    delete old;
    // Hidden columns stay in the model for CurrentRow. With five columns and shownColumns 3,
    // columns 3 and 4 are hidden.
    for (int col = 0; col < model->columnCount(); ++col) grid->setColumnHidden(col, col >= shownColumns);
    grid->scrollToTop();
    return model;
}

// Returns the values of all columns, hidden ones included, or an empty list when there is no
// current row.
QVariantList CurrentRow(const QTableView* grid, const db::QueryModel* model)
{
    if (!model || !grid || !grid->selectionModel()) return {};
    const QModelIndex current = grid->selectionModel()->currentIndex();
    if (!current.isValid() || current.row() >= model->rowCount()) return {};
    QVariantList r;
    for (int c = 0; c < model->columnCount(); ++c) r << model->index(current.row(), c).data();
    return r;
}

// A row can be current without being selected, for instance after Ctrl+click deselects it, so both
// are tested.
bool CurrentRowSelected(const QTableView* grid)
{
    const QItemSelectionModel* s = grid ? grid->selectionModel() : nullptr;
    if (!s) return false;
    const QModelIndex current = s->currentIndex();
    return current.isValid() && s->isRowSelected(current.row(), QModelIndex());
}

QString StillQueuedMessage(const QStringList& hawbs)
{
    return QStringLiteral("These houses were not printed and stay queued: ") + hawbs.join(QStringLiteral(", "));
}

}  // namespace queuegrid
