#pragma once
// The 4"x5" house label of the printer-driver road, one layout for the single-entry
// window and the batch window: the forwarder fitted to its length (at weight 900,
// every later text in ordinary bold), "HOUSE", the house waybill, its barcode with
// the readable line, house destination and departure, the pieces line and the gross
// weight, framed by bars. The piece mark of each label is handed in by the caller:
// the piece number under "Seria/Total" and in a reprint, the house total under
// "Total+ Extra".
#include "LabelLayout.h"

#include <QList>
#include <QString>

namespace drawn {

// The forwarder's size and top by its length: up to 10 characters 34 pt at 1 mm,
// up to 15 26 pt at 2, up to 20 15 pt at 3, up to 25 13 pt at 3, longer 10 pt at 4.
const QList<FitBand>& House45ForwarderBands();

LabelLayout HouseLabel45();

// One 4"x5" house run as the window held it when the run began; texts as typed.
struct HouseLabel45Entry {
    QString comName;              // untrimmed: its length fits the name
    QString hawb, hdest, depa;
    QString gross;                // empty: no gross weight, no bar beside it
    qint64 total = 0;             // the label house total
    bool totalOn = false;         // chkHTOTALP: the pieces figure is printed
    bool totalPlusExtra = false;  // print format "Total+ Extra" (else "Seria/Total")
};

// The label house total of the boxes: with the extra box shown the sum of the boxes
// that hold text, with it hidden the total box; 0 when nothing is filled.
qint64 HouseLabelTotal(const QString& htpcs, const QString& hextra, bool extraShown);

// The values of one label per mark, in order.
QList<LabelValues> HouseLabel45Run(const HouseLabel45Entry& entry, const QList<qint64>& marks);

}  // namespace drawn
