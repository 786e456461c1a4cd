/*
 * Turns a window's entry into the history values of a drawn house row, with the name and codes
 * trimmed.
 */
#include "HouseRecord.h"

#include "core/Values.h"

namespace house {

using values::ValInt;

history::HistoryValues DrawnHistoryOf(const HouseEntry& e, double labelLength, qint32 mtpcs, qint32 labels,
                                      qint32 nextPiece)
{
    history::HistoryValues v;
    v.labelLength = labelLength;
    v.COM_NAME = e.comName.trimmed();
    v.HAWB = e.hawb.trimmed();
    v.HDEST = e.hdest.trimmed();
    v.MTPCS = mtpcs;
    v.SCRHTPCS = ValInt(e.htpcs);
    // The extra counts only when "Print" is ticked and its box is shown: an extra of "5" with
    // "Print" unticked records 0.
    v.SCRHEXTRA = e.printTotal && e.hextraShown ? ValInt(e.hextra) : 0;
    v.SN = labels;
    v.HTPCS = e.printedTotal();
    v.PQTY = nextPiece;
    return v;
}

}  // namespace house
