#pragma once
// The families' entries as the printer-driver labels draw them: the master, the
// master-with-house and the house entry mapped onto the drawn label's entry, with
// the family's title and gross-weight switches read once for the run (no row: off).
#include "HouseEntry.h"
#include "MasterHouseEntry.h"
#include "MasterOnlyEntry.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/drawn/SmallHouseLabels.h"

namespace master {

// The drawn master label of the entry; the title switch of "frmMaster".
drawn::MasterLabelEntry DrawnLabelOf(const Entry& e);

}  // namespace master

namespace masterhouse {

// The drawn master-with-house label of the entry; the title and gross-weight
// switches of "frmFull".
drawn::MasterHouseLabelEntry DrawnLabelOf(const Entry& e);

}  // namespace masterhouse

namespace house {

// The drawn 4"x5" house label of the entry; `totalPlusExtra`: the total printed as
// "Total+ Extra".
drawn::HouseLabel45Entry DrawnLabel45Of(const HouseEntry& e, bool totalPlusExtra);
// The drawn small house label of the entry.
drawn::SmallHouseLabelEntry DrawnSmallLabelOf(const HouseEntry& e);

}  // namespace house
