#pragma once
// What a master-only print records, read from the entry alone: the values of the
// history rows of the printer-language windows (print, reprint, the older print)
// and of the printer-driver window's drawn labels.
#include "MasterOnlyEntry.h"
#include "core/history/HistoryValues.h"

namespace master {

// The history values of a print or reprint of `entry` (`reprinted`: the reprint
// quantity), the run's last piece from its start and quantity.
history::HistoryValues HistoryOf(const Entry& entry, bool reprint, qint32 reprinted);

// The values of the drawn labels' rows of `printed` labels, USER being the
// logged-in staff member; of a print, with the totals as typed and the run's last
// piece from `firstPiece`.
history::HistoryValues DrawnHistoryOf(const Entry& entry, qint32 printed);
history::HistoryValues DrawnPrintHistoryOf(const Entry& entry, qint64 firstPiece, qint32 printed);

}  // namespace master
