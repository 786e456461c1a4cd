/*
 * Binds a table view to successive reads of a queue and lets window code use boxes that may be
 * null. A Queue prepares its grid once, in the constructor; after that rebind puts a fresh model
 * in through Bind and keeps it in `rows`, which shownRows and currentValues read. The grid's
 * current row links the steps: a click calls PickHouseRow, and confirmDelete wants that row
 * selected as well. A std::exception from a read ends in a message.
 */
#include "QueueGrid.h"

#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>

namespace queuegrid {

namespace {
// Paints a 0/1 value as an unticked or ticked check box, without its number.
class CheckBoxColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model, text included, so it runs first; a value
        // that is no number converts to 0 and shows unticked.
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = index.data().toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
};

// The columns fit the rows in view: measuring a thousand rows of every column at
// each reload would make a long queue slow to show and to save into. The measure
// is a count of rows, as many as the grid can show at its size, since "the rows
// in view" of a grid not on screen (before the window shows, as it closes) are
// every row of the queue, each read from the database to be measured.
class RowsInViewMeasure : public QObject {
public:
    explicit RowsInViewMeasure(QTableView* view) : QObject(view), grid(view)
    {
        grid->installEventFilter(this);
        // Measured once now, as the grid may be bound before its first resize event.
        measure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) measure();
        return QObject::eventFilter(watched, e);
    }

private:
    void measure()
    {
        // A height of 300 with rows of 30 gives 300 / 30 + 1 = 11, the extra one for a row cut off
        // at the edge; the lower bound keeps the divisor from being zero.
        const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
        grid->horizontalHeader()->setResizeContentsPrecision(std::max(1, grid->height() / rowHeight + 1));
    }
    QTableView* grid;
};

}  // namespace

// The view does not own its delegates, so the grid is made the parent to delete it.
void ShowAsCheckBox(QTableView* grid, int column) { grid->setItemDelegateForColumn(column, new CheckBoxColumn(grid)); }

QString Text(const QLineEdit* box) { return box ? box->text() : QString(); }

void SetText(QLineEdit* box, const QString& value)
{
    if (box) box->setText(value);
}

bool Ticked(const QAbstractButton* box) { return box && box->isChecked(); }

void SetTicked(QAbstractButton* box, bool on)
{
    if (box) box->setChecked(on);
}

bool Shown(const QWidget* window, const QWidget* control) { return control && control->isVisibleTo(window); }

void Focus(QWidget* control)
{
    if (control) control->setFocus(Qt::OtherFocusReason);
}

void SetUp(QTableView* grid, QAbstractItemView::SelectionMode mode)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    new RowsInViewMeasure(grid);
}

QAbstractItemModel* Bind(QTableView* grid, QAbstractItemModel* old, const GridRead& read, int shownColumns)
{
    // The read happens here; a failure leaves the grid showing what it showed.
    QAbstractItemModel* model = read(grid);
    // setModel gives the view a new selection model and deletes neither the old one nor the old
    // model, so the pointer is taken before the switch and both are deleted after it.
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
    // Hidden columns are read too, so a value's place in the list is its model column.
    for (int c = 0; c < model->columnCount(); ++c) r << model->index(current.row(), c).data();
    return r;
}

bool CurrentRowSelected(const QTableView* grid)
{
    const QItemSelectionModel* s = grid ? grid->selectionModel() : nullptr;
    if (!s) return false;
    const QModelIndex current = s->currentIndex();
    // A Ctrl+click can deselect a row that stays current, so a valid current index alone is not
    // enough.
    return current.isValid() && s->isRowSelected(current.row(), QModelIndex());
}

Queue::Queue(QWidget* win, const QueueBoxes& boxes, QTableView* view, QAbstractItemView::SelectionMode mode)
    : QObject(win), window(win), box(boxes), grid(view)
{
    SetUp(grid, mode);
    connect(grid, &QTableView::clicked, this, [this] { PickHouseRow(); });
}

Queue::~Queue() = default;

void Queue::ClearHouseFields()
{
    // The forwarder, the prefix, the typed part and the print-total tick are not in the list and
    // keep what they hold.
    for (QLineEdit* b : {box.Txthawbno, box.txtHtpcs, box.Txthextra, box.txtHdest, box.txtDepa, box.txtGross,
                         box.txtStartFrom, box.txtPQty})
        SetText(b, QString());
}

void Queue::showHouse(const house::HouseEntry& e)
{
    SetText(box.txtHtpcs, e.htpcs);
    SetText(box.Txthextra, e.hextra);
    SetText(box.txtHdest, e.hdest);
    SetText(box.txtDepa, e.depa);
    SetText(box.txtGross, e.gross);
    SetText(box.txtStartFrom, e.startFrom);
    SetText(box.txtPQty, e.pqty);
    SetTicked(box.chkHTOTALP, e.printTotal);
}

int Queue::shownRows() const { return rows ? rows->rowCount() : 0; }

bool Queue::rebind(const GridRead& read, int shownColumns)
{
    if (!grid) return false;
    try {
        // `rows` changes only when Bind returns, so after a failed read it still names the model
        // the grid shows.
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
    const QString prefix = Text(box.Txthawbno1);
    // With the prefix "AB", "AB123" leaves "123" for the typed part; "CD123", or any number under
    // an empty prefix, goes in whole.
    SetText(box.Txthawbno2, !prefix.isEmpty() && hawb.startsWith(prefix) ? hawb.mid(prefix.size()) : hawb);
    SetText(box.Txthawbno, hawb);
}

void ShowError(const std::exception& e) { labelwindow::ShowFailure(e); }

bool Refuse(const char* message)
{
    ui::MsgBox(QLatin1String(message));
    return true;
}

bool HawbRefused(const QueueBoxes& b, bool typedPart)
{
    // Checked first, since the whole-number box may already hold the bare prefix and would then
    // pass the check below.
    if (typedPart && !values::IsBlank(Text(b.Txthawbno1)) && values::IsBlank(Text(b.Txthawbno2)))
        return Refuse("THE HAWB SHOULD NOT BE BLANK !");
    if (values::IsBlank(Text(b.Txthawbno))) return Refuse("H.A.W.B.# should not be empty!");
    return false;
}

}  // namespace queuegrid
