#pragma once
// The grids of the reference-data pages: a heading row, then one row per stored
// row with its running number in column 0. Row 0 is never a stored row.
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QTableWidget;
class QWidget;

namespace db { class Recordset; }

namespace admin {

// A typed prefix for LIKE: "%" and "_" are characters like any other.
QString likePrefix(const QString& typed);

QTableWidget* makeGrid(QWidget* parent, const QString& name);
QString cell(QTableWidget* g, int r, int c);
// Starts a grid over again with its heading row.
void startGrid(QTableWidget* g, const QStringList& headings, const QList<int>& widths);
// Appends a row after its running number.
void addGridRow(QTableWidget* g, const QStringList& values);
// The row selected in a grid below its heading row, or -1.
int selectedRow(QTableWidget* g);

// Fills `grid` from the rows of `rs`: a heading row of column names, a running
// number in column 0, values trimmed, "0" shown empty. False when there are no rows.
bool Rs2FlexGrid(QTableWidget* grid, db::Recordset& rs);

}  // namespace admin
