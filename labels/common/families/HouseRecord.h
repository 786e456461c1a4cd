#pragma once
// What a house print on the printer driver records, read from the entry alone.
#include "HouseEntry.h"
#include "core/history/HistoryValues.h"

namespace house {

// The values of a drawn house row of `labels` labels of the entry `e`: the piece
// figure `mtpcs`, the house's next piece (PQTY) and the house total the print records.
history::HistoryValues DrawnHistoryOf(const HouseEntry& e, double labelLength, qint32 mtpcs, qint32 labels,
                                      qint32 nextPiece);

}  // namespace house
