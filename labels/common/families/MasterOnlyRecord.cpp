/*
 * Builds the history values of a master-only run from the window's entry, as three variants.
 * HistoryOf fills the full set from the typed quantity, while the Drawn pair starts from a smaller
 * set counted by labels printed, which DrawnPrintHistoryOf extends with totals and last piece.
 */
#include "MasterOnlyRecord.h"

#include "core/Globals.h"
#include "core/Values.h"

namespace master {

using values::ValInt;

history::HistoryValues HistoryOf(const Entry& e, bool reprint, qint32 reprinted)
{
    const qint32 qty = ValInt(e.qty);
    history::HistoryValues r;
    r.MAWB = e.mawb.trimmed();
    r.MDEST = e.dest.trimmed();
    r.MTPCS = qty;
    r.COM_NAME = e.comName.trimmed();
    r.typedComName = e.comName;
    // Multiplied in 64 bits so that a large quantity cannot overflow before the clamp.
    r.Label = values::Clamp32(qint64(qty) * 5);
    r.SN = qty;
    r.Printed = reprint;
    r.reprint_qty = reprinted;
    r.SCRMTPCS = ValInt(e.total);
    r.SCRMEXTRA = e.extraShown ? ValInt(e.extra) : 0;
    // The last piece of this run; the counter never goes below it nor back.
    r.lastPiece = values::Clamp32(qint64(ValInt(e.startFrom)) + qty - 1);
    return r;
}

history::HistoryValues DrawnHistoryOf(const Entry& e, qint32 printed)
{
    history::HistoryValues v;
    v.MAWB = e.mawb.trimmed();
    v.MDEST = e.dest.trimmed();
    v.USER = CurrentStaffName;
    v.SN = printed;
    return v;
}

history::HistoryValues DrawnPrintHistoryOf(const Entry& e, qint64 firstPiece, qint32 printed)
{
    history::HistoryValues v = DrawnHistoryOf(e, printed);
    v.SCRMTPCS = ValInt(e.total);
    v.SCRMEXTRA = e.extraShown ? ValInt(e.extra) : 0;
    // Counts the first piece itself: 5 labels from piece 11 end at 15.
    v.lastPiece = values::Clamp32(firstPiece + printed - 1);
    return v;
}

}  // namespace master
