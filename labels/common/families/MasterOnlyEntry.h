#pragma once
// The entry of the master-only family (frmMaster, frmMaster165) without a widget:
// the values a job reads, the checks before a print returning the problem, and the
// reader that turns a row of the sheet "masteronly" into an entry.
#include "Family.h"

#include <QString>
#include <optional>

namespace sheet { class Table; }

namespace master {

// The entry of the window as the label reads it.
struct Entry {
    QString mawb;  // whole waybill, untrimmed
    QString title;
    bool titleOn = false;
    QString comName;
    QString dest;
    QString total;
    QString extra;
    bool extraShown = true;
    bool totalOn = false;
    QString startFrom;  // first piece of the run (the reprint's first piece)
    QString qty;        // labels of the run
};

// The waybill, destination and airline check (CH_MASTER).
std::optional<labels::EntryProblem> CheckMaster(const Entry& e);
// The quantity check while the master total prints (CH_MQTY).
std::optional<labels::EntryProblem> CheckQuantity(const Entry& e);

// A row of the sheet "masteronly": the cells as the window's boxes take them
// (counts by the sheet's count rule, the print flag by its flag rule). Throws
// sheet::Error for a missing column.
Entry ReadSheetRow(const sheet::Table& t, int row);

}  // namespace master
