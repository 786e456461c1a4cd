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
// The checks of a new print of the entry before its labels (PRINT's and a sheet
// row's): the master check, a sheet's total or extra past 9999, while the total
// prints the quantity check and the run's last piece within the total (focus
// txtPQty), otherwise a quantity from 1 to 9999, and the last piece by 9999.
std::optional<labels::EntryProblem> CheckPrint(const Entry& e);

// A row of the sheet "masteronly": the cells as the window's boxes take them
// (counts by the sheet's count rule, the print flag by its flag rule). Throws
// sheet::Error for a missing column.
Entry ReadSheetRow(const sheet::Table& t, int row);

// The most characters a count box of the window holds (total, extra, start piece,
// print quantity): a longer value is cut there, as it is when typed.
inline constexpr int CountBoxLength = 4;
// True when the destination box cuts the code (the box beeps then).
bool CodeBoxCuts(const QString& code);

// The airline name of a waybill prefix; none when AIRLINE has no row for it.
std::optional<QString> AirlineTitle(const QString& prefix);
// Said when a prefix has no airline (the title is then empty).
QString AirlineMissingMessage(const QString& prefix);

// A sheet row's entry, as ReadSheetRow read it, the way the window takes it: over
// the window's entry `now` (its switches: the title's print box, the extra box shown),
// the waybill trimmed, the airline title `title` of its prefix, the destination as
// the code box holds it, the counts and the start piece `nextStart` as their
// four-digit boxes hold them.
Entry SheetRowEntry(const Entry& row, Entry now, const QString& title, qint64 nextStart);

// The next start piece of a waybill as the Start From box holds it.
QString StartFromText(qint64 nextStart);

}  // namespace master
