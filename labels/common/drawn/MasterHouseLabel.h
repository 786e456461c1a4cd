#pragma once
// The 4"x5" master-with-house label of the printer-driver road, one layout for the
// single-entry window and the batch window: the airline title and the forwarder
// fitted to their lengths (both at weight 900, every other text in ordinary bold),
// the master barcode of the piece with its readable line, the master waybill,
// destination and pieces, the house barcode with its line, the house waybill,
// departure, house destination, gross weight and house pieces, framed by bars. Every
// text and barcode stands 1 mm right of its base place (LabelShiftX); bars do not.
#include "LabelLayout.h"

#include <QList>
#include <QString>

namespace drawn {

const QList<FitBand>& MasterHouseTitleBands();
const QList<FitBand>& ForwarderBands();

LabelLayout MasterHouseLabel45();

// One master-with-house run as the window held it when the run began; texts as typed.
struct MasterHouseLabelEntry {
    QString mawb;
    QString title;
    bool titleOn = false;      // switch ("frmFull", "chkTitlep"); no row: off
    QString dest;
    QString total, extra;
    bool extraShown = true;
    bool totalOn = false;      // chkTotalP
    QString comName;
    QString hawb, hdest, depa;
    QString htpcs, hextra;
    bool hextraShown = true;
    bool htotalOn = false;     // chkHTOTALP
    QString gross;
    bool grossOn = false;      // switch ("frmFull", "chkCrossWeight"); no row: off
};

// The house pieces the house barcode and its line carry: with the extra box shown
// the sum of the filled boxes, with it hidden the total; 0 when nothing is filled.
qint64 HouseTotalValue(const MasterHouseLabelEntry& entry);

// The values of `count` labels numbered from `first`.
QList<LabelValues> MasterHouseLabelRun(const MasterHouseLabelEntry& entry, qint64 first, qint64 count);

}  // namespace drawn
