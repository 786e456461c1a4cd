#pragma once
// The checks of the criteria rows before a filter runs, without widgets: keys the
// result has, conditions the query accepts, no field ordered twice. Each shows
// its own message and answers as the reporter's procedures do (1 passes).
#include "ClientRecordset.h"
#include "ReportFiles.h"

#include <QString>
#include <array>

class QAbstractItemModel;

namespace reports {

// The value boxes of the ten rows as they show.
using ShownValues = std::array<QString, 10>;

// Empties every row of the table.
void ClearFilterTable(FilterTable& table);
// 1 when a column of the grid's model is the field (trimmed, without regard to
// case), else 0.
int GridHasColumn(const QAbstractItemModel* grid, const QString& field);
// 1 when every given key is a column of the grid and a P_DATE key has a date shown
// in its value box; 0 after the message of the first that is not.
int CheckCriteriaKeys(const QAbstractItemModel* grid, const FilterTable& table, const ShownValues& shown);
// 1, or -1 after a message for each condition the query does not accept and each
// LIKE on a number field of the work table.
int CheckCriteriaConditions(const FilterTable& table, const ClientRecordset* work);
// 1, or 0 after the message when two rows order by the same field.
int CheckOrderDuplicates(const FilterTable& table);

}  // namespace reports
