#pragma once
// What a label window asks of the print history before it prints, read from the
// main database here so the window never holds the connection: whether and how a
// waybill was printed, the labels of a printed pair and where the next run starts.
// Waybill and house numbers are compared trimmed; errors (db::Error) reach the caller.
#include "core/history/DriverHistory.h"

#include <QString>
#include <optional>

namespace printed {

// The waybill has a PRINTREC row without a house (printed as master only).
bool AsMasterOnly(const QString& mawb);
// The waybill has a PRINTRECBAK row (printed as master with house).
bool WithHouse(const QString& mawb);
// The waybill counts as printed for a new print of it: it has a history row, or
// pieces another workstation reserved and may be printing.
bool CountsAsPrinted(const QString& mawb);
// SN of the pair's first PRINTREC row; nothing when the pair has no row.
std::optional<qint64> PairLabels(const QString& mawb, const QString& hawb);
// SN of the waybill's first PRINTREC row; nothing when it has no row.
std::optional<qint64> WaybillLabels(const QString& mawb);
// The highest piece printed for the waybill (and house, when one is given) plus one.
qint64 NextStartPiece(const QString& mawb, const QString& hawb = QString());
// Where a new print of a pair starts and what the pair printed before, asked in one
// statement (a sheet run asks it once a row): NextStartPiece(mawb) and PairLabels.
struct PairStart {
    qint64 nextStart = 1;
    std::optional<qint64> pairLabels;
};
PairStart PairStartOf(const QString& mawb, const QString& hawb);
// The labels newly printed for a pair, reprints not counted; nothing without a row.
std::optional<qint64> PairNewLabels(const QString& mawb, const QString& hawb);
// The waybill's master-only row, and the row a master-only reprint counts on.
history::MasterRow MasterOnlyRow(const QString& mawb);
history::MasterRow ReprintRow(const QString& mawb);

}  // namespace printed
