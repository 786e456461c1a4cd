#pragma once
// The field rules the printer-driver master-with-house windows (frmFullocx and the
// batch frmFullocxGrid) share, their controls found by name: the typed three-box
// waybill, the code boxes with their look-ups (a Superior user may add a code),
// the digit boxes, the house total and extra presetting the print quantity, the
// gross weight, the forwarder's Enter, the house waybill's Enter, and the boxes
// that stamp no activity.
#include <QString>
#include <functional>

class QWidget;

namespace entry {

class MawbBoxes;

struct MasterHouseDriverHooks {
    // True while the window closes: the leave-field checks do not run.
    std::function<bool()> closing;
    // Enter or Tab in a house waybill that is not blank.
    std::function<void()> houseNumberEntered;
    // After the check of the left check digit.
    std::function<void()> afterDigit;
    // The focus left the house waybill.
    std::function<void()> houseNumberLeft;
    // The batch window: leaving a blank house destination or departure is accepted,
    // and an unknown one is named as "The destination " / "The departure ".
    bool batchHouseCodes = false;
};

void AttachMasterHouseDriverRules(QWidget* window, const QString& windowName, MawbBoxes* mawb,
                                  const MasterHouseDriverHooks& hooks);

// Where a window's Print check boxes of the master and the house total stand (left,
// in pixels) beside their extra box, or in its place when it is hidden.
struct PrintBoxPlaces {
    int totalShown = 0;
    int totalAlone = 0;
    int houseShown = 0;
    int houseAlone = 0;
};

// The layout switches of the master-with-house family ("frmFull"), read when the
// window loads: the gross weight, the master extra and the house extra shown or
// hidden; a missing row keeps the layout as it is, the check boxes keep their state.
void ApplyMasterHouseFamilySwitches(QWidget* window, const PrintBoxPlaces& places);

}  // namespace entry
