/*
 * Supplies the data behind three house label windows: where each control sits and what the print
 * run needs. Each function hands out one description held in a function-local static, built on the
 * first call and kept until the program ends, because SmallHouseWindowocx stores only a reference
 * to it. The initialisers are positional, with the window's own values first, then printer tag,
 * label length, layout function and printerBeforeQty, so a field added in the middle of the struct
 * shifts the values behind it.
 */
#include "SmallHouseSizesocx.h"

#include "labels/common/drawn/SmallHouseLabels.h"

namespace {

using housewindow::Caption;

// Each place is left, top, width and height. The captions end at 120 + 2172 = 2292, just short of
// the boxes at 2400, and their tops step by 504 like those of the boxes in House43Size, so a
// caption and its box have to move together.
const QList<Caption> rightCaptions43{
    {"Label9", "FORWARDERS NAME", {120, 360, 2172, 252}},
    {"Label10", "H.A.W.B.#", {120, 864, 2172, 252}},
    {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 1368, 2172, 252}},
    {"Label13", "HOUSE DESTINATION", {120, 1872, 2172, 252}},
    {"Label7", "DEPARTURE", {120, 2376, 2172, 252}},
    {"Label8", "PRINT QTY:", {120, 2880, 2172, 252}},
};

}  // namespace

const SmallHouseSize& House43Size()
{
    // Copies rightCaptions43, so the first call has to come after this file's globals are
    // constructed.
    static const SmallHouseSize s{
        {"frmHouse43ocx", "Print House Only 4\"x3\" Label", 7140, 5190, {120, 120, 6852, 3375}, true, rightCaptions43,
         /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372}, /*hawb*/ {2400, 864, 2295, 375},
         /*htpcs*/ {2400, 1368, 735, 375}, /*plus*/ {3240, 1368, 135, 255}, /*hextra*/ {3480, 1368, 735, 375},
         /*print*/ {4320, 1368, 855, 375}, /*hdest*/ {2400, 1872, 735, 375}, /*depa*/ {2400, 2376, 735, 375},
         /*pqty*/ {2400, 2880, 735, 375}, /*cmdPrint*/ {1500, 3600, 1332, 495}, /*cmdExit*/ {4005, 3600, 1332, 495},
         16, 4, "LblHtpcsAdd", 4200, 3240, "frmHouse43", "chkHTOTALP", true, "The destinaton ", 0, false},
        "4x3", 3.0, &drawn::HouseLabel43, false};
    return s;
}

const SmallHouseSize& House42Size()
{
    // Rows are 624 apart here. In the pieces row the total box ends at 2400 + 615 = 3015, the plus
    // runs from 3120 to 3255 and the extra box from 3360 to 3975, so widening one means shifting
    // those after it.
    static const SmallHouseSize s{
        {"frmHouse42ocx", "Print House Only 4\"x2\" Label", 7140, 5820, {120, 120, 6852, 4092}, false,
         {
             {"Label9", "FORWARDERS NAME", {240, 360, 2172, 252}},
             {"Label10", "H.A.W.B.#", {1320, 984, 972, 252}},
             {"LblHtotalpcs", "HOUSE TOTAL PCS", {360, 1608, 1932, 252}},
             {"Label13", "HOUSE DESTINATION", {120, 2232, 2172, 252}},
             {"Label7", "DEPARTURE", {960, 2856, 1452, 252}},
             {"Label8", "PRINT QTY:", {1200, 3480, 1092, 252}},
         },
         /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372}, /*hawb*/ {2400, 984, 1575, 375},
         /*htpcs*/ {2400, 1608, 615, 375}, /*plus*/ {3120, 1608, 135, 255}, /*hextra*/ {3360, 1608, 615, 375},
         /*print*/ {4320, 1608, 975, 375}, /*hdest*/ {2400, 2232, 615, 375}, /*depa*/ {2400, 2856, 615, 375},
         /*pqty*/ {2400, 3480, 615, 375}, /*cmdPrint*/ {1500, 4320, 1332, 495}, /*cmdExit*/ {3915, 4320, 1332, 495},
         15, 4, "LblHtpcsAdd", 4200, 3240, "frmHouse42", "chkHTOTALP", true, "The destinaton ", 0, false},
        "4x2", 2.0, &drawn::HouseLabel42, true};
    return s;
}

const SmallHouseSize& House41Size()
{
    // The printer is looked up by the tag 4x1.65 and the history gets 1.65; the window title feeds
    // neither.
    static const SmallHouseSize s{
        {"frmHouse41ocx", "Print House Only 4\"x1\" Label", 7140, 5775, {120, 120, 6852, 4095}, false,
         {
             {"Label9", "FORWARDERS NAME", {240, 360, 2172, 252}},
             {"Label10", "H.A.W.B.#", {1320, 987, 972, 252}},
             {"LblHtoalPcs", "HOUSE TOTAL PCS", {360, 1614, 1932, 252}},
             {"Label13", "HOUSE DESTINATION", {120, 2241, 2172, 252}},
             {"Label7", "DEPARTURE", {960, 2868, 1452, 252}},
             {"Label8", "PRINT QTY:", {1200, 3495, 1092, 252}},
         },
         /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372}, /*hawb*/ {2400, 960, 1575, 375},
         /*htpcs*/ {2400, 1614, 735, 375}, /*plus*/ {3240, 1614, 135, 255}, /*hextra*/ {3450, 1614, 615, 375},
         /*print*/ {4200, 1614, 975, 375}, /*hdest*/ {2400, 2241, 735, 375}, /*depa*/ {2400, 2868, 735, 375},
         /*pqty*/ {2400, 3495, 735, 375}, /*cmdPrint*/ {1440, 4320, 1332, 495}, /*cmdExit*/ {3960, 4320, 1332, 495},
         15, 4, "LblHtpcs", 4200, 3240, "frmHouse41", "chkHTOTALP", true, "The destinaton ", 0, true},
        "4x1.65", 1.65, &drawn::HouseLabel41, false};
    return s;
}
