#pragma once
// The print-history query behind the "Query" window: RPT_PRINT refilled from the
// back-up history PRINTRECBAK for a date range, each row given its airline by the
// prefix of its master waybill, then narrowed by the ticked filters.
//
// RPT_PRINT is the user's own: a TEMP table of the main connection with the
// delivered table's columns, so two workstations never empty or mix each other's
// rows; it keeps the last query's rows while the program runs.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace reports {

struct HistoryFilter {
    QDate from, to;                  // both days included
    std::optional<QString> airline;  // "Name:": this airline name
    std::optional<std::pair<QString, QString>> codes;  // "Code:": the two ends, in either order
    std::optional<QString> user, company, masterDest, houseDest, depart;
};

// Creates the user's RPT_PRINT on `main` when it has none. Throws db::Error.
void PrepareQueryTable(db::Connection& main);

// Runs the query in one transaction: empties RPT_PRINT, copies the range, fills
// the airlines and deletes the rows outside each filter, every value bound. Before
// the first and the copying statement `state` is told "State:Updating Records" and
// "State:Filtering Records"; `afterStatement` runs after each statement. A failure
// throws db::Error and leaves the rows of the last query.
void RunHistoryQuery(db::Connection& main, const HistoryFilter& filter,
                     const std::function<void(const QString&)>& state,
                     const std::function<void()>& afterStatement);

}  // namespace reports
