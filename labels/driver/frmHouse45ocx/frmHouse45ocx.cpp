/*
 * Describes the single-entry 4"x5" house window as two constant tables, one for the house panel
 * and one for the 4"x5" controls, and passes both to the shared base class. The window adds no
 * behaviour of its own beyond opening itself. Registration by name covers this window and its
 * batch form together.
 */
#include "frmHouse45ocx.h"
#include "frmHouse45ocxGrid.h"

namespace {

constexpr const char* WindowName = "frmHouse45ocx";

const housewindow::HouseWindowSpec& spec45()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The captions jump from 2960 to 3960 because places45() puts the Start From row
    // between them, at 3480.
    static const housewindow::HouseWindowSpec s{
        WindowName, "Print House Only \"4x5\" Label", 7140, 6135,
        /*frame*/ {120, 120, 6852, 4515}, /*captionsRight*/ true,
        {
            {"Label9", "FORWARDERS NAME", {120, 360, 2172, 252}},
            {"Label10", "H.A.W.B.#", {120, 880, 2172, 252}},
            {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 1380, 2175, 255}},
            {"Label13", "HOUSE DESTINATION", {120, 1920, 2172, 252}},
            {"Label14", "CROSS WEIGHT", {120, 2440, 2172, 252}},
            {"Label7", "DEPARTURE", {120, 2960, 2172, 252}},
            {"Label8", "PRINT QTY:", {120, 3960, 2175, 255}},
        },
        /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372},
        /*hawb*/ {2400, 880, 1575, 375}, /*htpcs*/ {2400, 1380, 615, 375}, /*plus*/ {3240, 1400, 135, 255},
        /*hextra*/ {3480, 1400, 615, 375}, /*print*/ {4215, 1395, 975, 375}, /*hdest*/ {2400, 1920, 615, 375},
        /*depa*/ {2400, 2960, 615, 375}, /*pqty*/ {2400, 3960, 615, 375},
        /*cmdPrint*/ {780, 4740, 1332, 495}, /*cmdExit*/ {4920, 4800, 1332, 495},
        /*hawbMax*/ 15, /*pqtyMax*/ 0, "LblHtpcsAdd", 4215, 3105, "frmHouse45", "txthExtra",
        /*forwarderTyped*/ false, "The depature ",
        LabelWindow::StampMove | LabelWindow::StampRelease | LabelWindow::StampKeys, /*frameStamps*/ true};
    return s;
}

const housewindow::House45Places& places45()
{
    // The frame ends at 120 + 4515 = 4635, so the options at 4860 stand below it, between the
    // PRINT button (ending at 780 + 1332 = 2112) and the exit button (starting at 4920).
    static const housewindow::House45Places p{
        /*gross*/ {2400, 2440, 615, 375}, /*grossKg*/ {3120, 2440, 375, 255},
        /*startLabel*/ {120, 3480, 2175, 255}, /*startFrom*/ {2400, 3480, 615, 375},
        /*optPrint*/ {2340, 4860, 1095, 255}, /*optReprint*/ {3660, 4860, 1095, 255}};
    return p;
}

}  // namespace

frmHouse45ocx::frmHouse45ocx(QWidget* parent) : House45Windowocx({.spec = spec45(), .places = places45()}, parent)
{
    open();
}

void register_labels_frmHouse45ocx()
{
    labelwindow::RegisterChildWindow<frmHouse45ocx>(WindowName);
    // Its batch form, which the house size picker opens while batch printing is on.
    labelwindow::RegisterChildWindow<frmHouse45ocxGrid>("frmHouse45ocxGrid");
}
