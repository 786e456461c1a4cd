#include "frmHouse45ocxGrid.h"

namespace {

constexpr const char* GridWindowName = "frmHouse45ocxGrid";

const housewindow::HouseWindowSpec& specGrid()
{
    // Frame1: on the left the forwarder with "Select", the house total with its
    // extra box and "Print", the gross weight and Start From; on the right the house
    // waybill, its destination, the departure and the print quantity; then Save,
    // Cancel and Delete, and the queue across the frame.
    static const housewindow::HouseWindowSpec s{
        GridWindowName, "Print House Only \"4x5\" Label", 11430, 7320,
        /*frame*/ {120, 60, 11160, 5880}, /*captionsRight*/ true,
        {
            {"Label9", "FORWARDERS NAME", {120, 360, 2172, 252}},
            {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 880, 2175, 255}},
            {"Label14", "CROSS WEIGHT", {120, 1400, 2172, 252}},
            {"Label10", "H.A.W.B.#", {6240, 360, 1935, 252}},
            {"Label13", "HOUSE DESTINATION", {6240, 880, 1935, 252}},
            {"Label7", "DEPARTURE", {6240, 1400, 1935, 252}},
            {"Label8", "PRINT QTY:", {6240, 1920, 1935, 255}},
        },
        /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5160, 360, 972, 372},
        /*hawb*/ {8280, 360, 1575, 375}, /*htpcs*/ {2400, 880, 615, 375}, /*plus*/ {3240, 900, 135, 255},
        /*hextra*/ {3480, 880, 615, 375}, /*print*/ {4215, 875, 975, 375}, /*hdest*/ {8280, 880, 615, 375},
        /*depa*/ {8280, 1400, 615, 375}, /*pqty*/ {8280, 1920, 615, 375},
        /*cmdPrint*/ {780, 6120, 1332, 495}, /*cmdExit*/ {4920, 6120, 1332, 495},
        /*hawbMax*/ 15, /*pqtyMax*/ 0, "LblHtpcsAdd", 4215, 3105, "frmHouse45", "txthExtra",
        /*forwarderTyped*/ false, "The depature ",
        LabelWindow::StampMove | LabelWindow::StampRelease | LabelWindow::StampKeys, /*frameStamps*/ true,
        /*destinationLead*/ "The destination ", /*blankCodesPass*/ true};
    return s;
}

const housewindow::House45Places& placesGrid()
{
    static const housewindow::House45Places p{
        /*gross*/ {2400, 1400, 615, 375}, /*grossKg*/ {3120, 1400, 375, 255},
        /*startLabel*/ {120, 1920, 2175, 255}, /*startFrom*/ {2400, 1920, 615, 375},
        /*optPrint*/ {2340, 6240, 1095, 255}, /*optReprint*/ {3660, 6240, 1095, 255}};
    return p;
}

}  // namespace

// Frame1 below the fields: Save, Cancel and Delete, and the queue across the frame.
frmHouse45ocxGrid::frmHouse45ocxGrid(QWidget* parent)
    : House45Windowocx({.spec = specGrid(),
                        .places = placesGrid(),
                        .queue = housewindow::QueuePlaces{.cmdAdd = {240, 2520, 1095, 435},
                                                          .cmdCancel = {1440, 2520, 1095, 435},
                                                          .cmdDelete = {2640, 2520, 1095, 435},
                                                          .gridHAWB = {120, 3060, 10920, 2700}}},
                       parent)
{
    open();
}
