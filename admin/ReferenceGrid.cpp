/*
 * Builds and fills the table widgets that list stored rows. Qt's own headers are hidden, so row 0
 * is an ordinary table row that serves as the heading. A grid is filled either by startGrid
 * followed by one addGridRow per record, or by Rs2FlexGrid from a whole recordset. Either way a
 * record's first value lands in column 1, and selectedRow and cell read back what the user picked.
 * No state is kept outside the widgets.
 */
#include "ReferenceGrid.h"

#include "core/Values.h"
#include "core/frmMDImain.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QTableWidget>

namespace admin {

namespace {

void setCell(QTableWidget* g, int r, int c, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(a);
    g->setItem(r, c, item);
}

}  // namespace

QString likePrefix(const QString& typed)
{
    QString t = typed;
    // The backslash is doubled first, or the ones added for % and _ would be doubled too. Typing
    // 50%_A gives 50\%\_A%, and the query must treat the backslash as LIKE's escape character.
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

QString cell(QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    // A cell that was never filled has no item and reads as empty text.
    return i ? i->text() : QString();
}

void startGrid(QTableWidget* g, const QStringList& headings, const QList<int>& widths)
{
    g->clearContents();
    g->setRowCount(1);
    g->setColumnCount(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        setCell(g, 0, c, headings[c]);
        // Widths are in twips; a negative or missing one leaves the column as it is.
        if (c < widths.size() && widths[c] >= 0) g->setColumnWidth(c, TwipsToPixels(widths[c]));
    }
}

void addGridRow(QTableWidget* g, const QStringList& values)
{
    // The old row count is both the new row's index and its number, because the heading takes row
    // 0: with two records listed the count is 3, so the third goes into row 3 and shows 3.
    const int r = g->rowCount();
    g->setRowCount(r + 1);
    setCell(g, r, 0, QString::number(r));
    for (int c = 0; c < values.size(); ++c) setCell(g, r, c + 1, values[c]);
}

int selectedRow(QTableWidget* g)
{
    const int r = g->currentRow();
    return g->rowCount() > 1 && r >= 1 ? r : -1;
}

bool Rs2FlexGrid(QTableWidget* grid, db::Recordset& rs)
{
    // Painting stops until the grid is filled. A db::Error is caught below, so painting is turned
    // on again after a failed read too.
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
                    // Nulls do not decide: 5, null, 2.5 makes a numeric column, 5 and "A" does
                    // not, and a column of nulls alone stays left-aligned.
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
                    // The test is on the trimmed text, so "0" stored as a string is blanked as
                    // well, while "00" stays.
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

}  // namespace admin
