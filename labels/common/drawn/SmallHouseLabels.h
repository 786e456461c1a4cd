#pragma once
// The house labels of 4"x3" (with the house barcode), 4"x2" and 4"x1.65" on the
// printer-driver road, one layout each for the single-entry window and the batch
// window of that size. Every label of a run is the same. The 4"x3" and 4"x2" labels
// set the weight before bold, so their texts print in ordinary bold (700); the
// 4"x1.65" label sets it after, so its texts keep weight 900.
#include "LabelLayout.h"

#include <QList>
#include <QString>

namespace drawn {

const QList<FitBand>& House43ForwarderBands();
const QList<FitBand>& House42ForwarderBands();
const QList<FitBand>& House41ForwarderBands();

LabelLayout HouseLabel43();
LabelLayout HouseLabel42();
LabelLayout HouseLabel41();

// One small house run as the window held it when the run began; texts as typed.
struct SmallHouseLabelEntry {
    QString comName;  // drawn untrimmed: its length fits the name
    QString hawb, hdest, depa;
    QString htpcs, hextra;
    bool extraShown = true;
    bool totalOn = false;  // chkHTOTALP: the pieces figure is printed
};

// The values every label of a run carries (the fields of all three layouts).
LabelValues SmallHouseLabelValues(const SmallHouseLabelEntry& entry);

}  // namespace drawn
