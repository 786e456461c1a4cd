#include "frmHouseSmallocxGrid.h"

#include "core/WindowRegistry.h"
#include "labels/common/window/SmallHouseSizesocx.h"

namespace {

using housewindow::HouseWindowSpec;

// The batch window of a size prints as the single-entry window of that size does.
SmallHouseSize batchOf(const SmallHouseSize& single, const HouseWindowSpec& window)
{
    SmallHouseSize s = single;
    s.window = window;
    return s;
}

}  // namespace

const SmallHouseGridSize& House43ocxgrid()
{
    // Field captions right-aligned, ending just before their boxes.
    static const SmallHouseGridSize s{
        batchOf(House43Size(),
                {"frmHouse43ocxgrid", "Print House Only 4\"x3\" Label", 11430, 7320, {120, 120, 10575, 5775}, true,
                 {
                     {"Label9", "FORWARDERS NAME", {120, 420, 2160, 255}},
                     {"Label10", "H.A.W.B.#", {6300, 450, 1380, 255}},
                     {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 945, 2160, 255}},
                     {"Label13", "HOUSE DESTINATION", {5400, 975, 2280, 255}},
                     {"Label7", "DEPARTURE", {120, 1470, 2160, 255}},
                     {"Label8", "PRINT QTY:", {5400, 1500, 2280, 255}},
                 },
                 /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372},
                 /*hawb*/ {7800, 390, 2415, 375}, /*htpcs*/ {2400, 885, 735, 375}, /*plus*/ {3240, 885, 195, 375},
                 /*hextra*/ {3480, 885, 735, 375}, /*print*/ {4320, 885, 855, 375}, /*hdest*/ {7800, 915, 735, 375},
                 /*depa*/ {2400, 1410, 735, 375}, /*pqty*/ {7800, 1440, 735, 375},
                 /*cmdPrint*/ {3480, 6120, 1332, 495}, /*cmdExit*/ {6000, 6120, 1332, 495}, 16, 4, "LblHtpcsAdd",
                 4200, 3240, "frmHouse43", "chkHTOTALP", true, "The departure ", 0, false, "The destination ", true}),
        {/*cmdAdd*/ {3480, 2160, 1215, 375}, /*cmdCancel*/ {4920, 2160, 1215, 375},
         /*cmdDelete*/ {6360, 2160, 1215, 375}, /*gridHAWB*/ {120, 2760, 10335, 2895}},
        /*LblStatus*/ {1680, 4320, 5295, 375},
        false,
        housequeue::House43ocxgridRules()};
    return s;
}

const SmallHouseGridSize& House42ocxGrid()
{
    static const SmallHouseGridSize s{
        batchOf(House42Size(),
                {"frmHouse42ocxGrid", "Print House Only 4\"x2\" Label", 11430, 7320, {120, 120, 10935, 5655}, false,
                 {
                     {"Label9", "FORWARDERS NAME", {240, 360, 2115, 255}},
                     // Designed at 6600, which puts the caption's end under its box.
                     {"Label10", "H.A.W.B.#", {6420, 390, 1035, 255}},
                     {"LblHtotalpcs", "HOUSE TOTAL PCS", {360, 885, 1995, 255}},
                     {"Label13", "HOUSE DESTINATION", {5400, 915, 2235, 255}},
                     {"Label7", "DEPARTURE", {960, 1410, 1395, 255}},
                     {"Label8", "PRINT QTY:", {6480, 1440, 1155, 255}},
                 },
                 /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372},
                 /*hawb*/ {7560, 390, 1575, 375}, /*htpcs*/ {2400, 885, 615, 375}, /*plus*/ {3120, 885, 195, 375},
                 /*hextra*/ {3360, 885, 615, 375}, /*print*/ {4320, 885, 975, 375}, /*hdest*/ {7560, 915, 615, 375},
                 /*depa*/ {2400, 1440, 615, 375}, /*pqty*/ {7560, 1440, 615, 375},
                 /*cmdPrint*/ {3240, 5880, 1332, 495}, /*cmdExit*/ {5520, 5880, 1332, 495}, 15, 4, "LblHtpcsAdd",
                 4200, 3240, "frmHouse42", "chkHTOTALP", true, "The departure ", 0, false, "The destination ", true}),
        {/*cmdAdd*/ {3600, 1920, 1215, 375}, /*cmdCancel*/ {5040, 1920, 1215, 375},
         /*cmdDelete*/ {6480, 1920, 1215, 375}, /*gridHAWB*/ {120, 2520, 10695, 2895}},
        /*LblStatus*/ {795, 4920, 5295, 495},
        false,
        housequeue::House42ocxGridRules()};
    return s;
}

const SmallHouseGridSize& House41ocxGrid()
{
    static const SmallHouseGridSize s{
        batchOf(House41Size(),
                {"FrmHouse41ocxGrid", "4x1.65", 11430, 7320, {0, 0, 10815, 5895}, false,
                 {
                     {"Label9", "FORWARDERS NAME", {240, 360, 2115, 255}},
                     // The designed places put the right-hand captions under their
                     // boxes; they end just left of them instead, so they are read whole.
                     {"Label10", "H.A.W.B.#", {6480, 390, 1035, 255}},
                     {"LblHtoalPcs", "HOUSE TOTAL PCS", {360, 900, 1995, 255}},
                     {"Label13", "HOUSE DESTINATION", {5280, 915, 2235, 255}},
                     {"Label7", "DEPARTURE", {960, 1425, 1395, 255}},
                     {"Label8", "PRINT QTY:", {6240, 1440, 1275, 255}},
                 },
                 /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372},
                 /*hawb*/ {7560, 360, 1575, 375}, /*htpcs*/ {2400, 900, 735, 375}, /*plus*/ {3240, 900, 195, 375},
                 /*hextra*/ {3450, 900, 615, 375}, /*print*/ {4200, 900, 975, 375}, /*hdest*/ {7560, 915, 735, 375},
                 /*depa*/ {2400, 1425, 735, 375}, /*pqty*/ {7560, 1440, 735, 375},
                 /*cmdPrint*/ {3360, 6000, 1332, 495}, /*cmdExit*/ {5400, 6000, 1332, 495}, 15, 4, "LblHtpcs", 4200,
                 3240, "frmHouse41", "chkHTOTALP", true, "The destinaton ", 0, true, "The destinaton ", true}),
        {/*cmdAdd*/ {3600, 1920, 1215, 375}, /*cmdCancel*/ {5040, 1920, 1215, 375},
         /*cmdDelete*/ {6480, 1920, 1215, 375}, /*gridHAWB*/ {120, 2400, 10575, 3375}},
        /*LblStatus*/ {0, 0, 0, 0},
        true,
        housequeue::House41ocxGridRules()};
    return s;
}

void register_labels_frmHouseSmallocxGrid()
{
    for (const SmallHouseGridSize* s : {&House43ocxgrid(), &House42ocxGrid(), &House41ocxGrid()}) {
        const QString name = QString::fromLatin1(s->size.window.name);
        windows::registerWindow(name, [s] { return new SmallHouseGridWindowocx(*s); });
        windows::markChild(name);
    }
}
