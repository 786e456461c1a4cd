// The layout tables of the master-with-house windows: every control as the window
// makes it, its place in twips, caption and switches, and the keyboard order.
#include "MasterHouseFamily.h"

#include <algorithm>
#include <iterator>

namespace masterhouse {

namespace {

// These constants name the parent of a control and must spell the same text as the frame's own
// row. The row writes "Frame1" as a literal, so renaming a frame means changing both places. As
// constants, a mistyped parent stops the build, where a mistyped literal would still compile. A
// child's left and top count from its frame's corner, not the window's: OptPrint at 120, 120 in a
// Frame2 at 2460, 5430 lies at 2580, 5550 in the window. Moving a frame therefore moves everything
// in it without touching the other rows.
constexpr const char* F1 = "Frame1";
// Holds just the OptPrint and OptReprint pair, so the choice between a print and a reprint moves,
// shows and hides as one block. The 4"x3" table has no such frame and no options. The 4"x1.65"
// table has the frame but hides it, which hides both options although neither carries the Hidden
// switch itself.
constexpr const char* F2 = "Frame2";
// Used by the two queue windows alone, around the house fields, their Save, Cancel and Delete
// buttons and the grid. Its own parent differs between them: the window itself in fullGrid, Frame1
// in fullocxGrid. The same top value in the two tables therefore means a different height on the
// screen.
constexpr const char* F3 = "Frame3";

// The 4"x5" window of one house.
layouttable::Layout full()
{
    // The table reads as the designer wrote it: kinds and switches by their own names.
    using namespace layouttable;
    using K = Kind;
    // A row gives name, kind, parent (nullptr for the window itself), left, top, width, height and
    // caption, then a number and the switches. After the rows come the keyboard order and the
    // window's size. The waybill serial is split over two boxes, and txtAWBNO4 stands between
    // txtAWBNO2 and txtAWBNO3 on the screen (left 3240, 3960, 4680), so the keyboard order also
    // runs 1, 2, 4, 3. Sorting these names by number would send the cursor back and forth.
    // cmdPrint and cmdReprint start at -1332 with a width of 1332, so their right edge falls
    // exactly on 0, just out of view.
    return {false,
            {
                {"Frame1", K::Frame, nullptr, 90, 30, 6840, 5370, "", 0, DesignedFont},
                {"Label1", K::Label, F1, 1440, 240, 852, 252, "AIRLINE"},
                {"txtTitle", K::Box, F1, 2520, 240, 2655, 360, "", 0, Disabled},
                {"chkTitlep", K::Check, F1, 5400, 240, 975, 375, "Print", 0, Hidden},
                {"Label2", K::Label, F1, 1260, 645, 1035, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 2520, 600, 495, 405, "", 3},
                {"Label4", K::Label, F1, 3045, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO2", K::Box, F1, 3240, 600, 615, 375, "", 4},
                {"txtAWBNO4", K::Box, F1, 3960, 600, 495, 375, "", 3},
                {"Label5", K::Label, F1, 4515, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO3", K::Box, F1, 4680, 600, 270, 375, "", 1, Disabled},
                {"Label6", K::Label, F1, 5040, 660, 1575, 255, "(Check Digit)"},
                {"txtCheckdigit", K::Box, F1, 6240, 600, 252, 372, "", 0, Centered | Disabled | Hidden | Carrier},
                {"Label3", K::Label, F1, 840, 1095, 1455, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 2520, 1095, 615, 375, "", 3},
                {"txtAWBNO", K::Box, F1, 4980, 1095, 1575, 375, "", 0, Hidden | Carrier},
                {"LblTotalPCS", K::Label, F1, 1080, 1500, 1215, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 2520, 1515, 615, 360, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 3240, 1500, 180, 255, "+"},
                {"txtExtra", K::Box, F1, 3450, 1500, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 4170, 1500, 975, 375, "Print"},
                {"Label9", K::Label, F1, 240, 1920, 2175, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2520, 1920, 2655, 375},
                {"cmdSelect", K::Button, F1, 5400, 1920, 972, 372, "Select"},
                {"Label10", K::Label, F1, 1320, 2340, 1095, 255, "H.A.W.B.#"},
                {"Txthawbno1", K::Box, F1, 2520, 2340, 855, 375, "", 7, Disabled},
                {"Txthawbno2", K::Box, F1, 3480, 2340, 1695, 375, "", 15},
                {"Txthawbno", K::Box, F1, 5160, 2340, 1575, 375, "", 15, Hidden | Carrier},
                {"Label11", K::Label, F1, 240, 2730, 2175, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F1, 2520, 2760, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F1, 480, 3195, 1935, 255, "HOUSE TOTAL PCS"},
                {"txtHtpcs", K::Box, F1, 2520, 3180, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F1, 3240, 3180, 180, 255, "+"},
                {"Txthextra", K::Box, F1, 3480, 3180, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F1, 4200, 3180, 1995, 375, "Print"},
                {"Label13", K::Label, F1, 1080, 3585, 1335, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F1, 2520, 3600, 615, 360, "", 3},
                {"LblGross", K::Label, F1, 840, 4005, 1575, 255, "GROSS WEIGHT"},
                {"txtGross", K::Box, F1, 2520, 4005, 615, 375, "", 4, Centered},
                {"LblGrossKg", K::Label, F1, 3240, 4005, 375, 255, "Kg"},
                {"Label7", K::Label, F1, 840, 4425, 1455, 255, "START FROM:"},
                {"txtStartFrom", K::Box, F1, 2520, 4425, 615, 375},
                {"Label8", K::Label, F1, 1080, 4845, 1215, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F1, 2520, 4845, 615, 375, "", 4},
                {"chkDbLink", K::Check, F1, 3600, 4800, 2055, 375, "Database Linking", 0, Hidden},
                {"CmdNewPrint", K::Button, nullptr, 480, 5520, 1575, 495, "PRINT"},
                {"Frame2", K::Frame, nullptr, 2460, 5430, 2055, 545},
                {"OptPrint", K::Option, F2, 120, 120, 855, 315, "Print"},
                {"OptReprint", K::Option, F2, 1020, 120, 975, 375, "RePrint"},
                // A click on RETURN leaves the window, not the field: it runs no leave-field check.
                {"cmdExit", K::Button, nullptr, 4920, 5490, 1575, 495, "RETURN", 0, TabFocusOnly},
                // The print and reprint runs are the clicks of two buttons outside the view.
                {"cmdPrint", K::Button, nullptr, -1332, 6375, 1332, 495, "PRINT", 0, Hidden},
                {"cmdReprint", K::Button, nullptr, -1332, 5520, 1332, 495, "REPRINT", 0, Hidden},
            },
            {"txtTitle",    "chkTitlep",  "txtAWBNO1",    "txtAWBNO2",  "txtAWBNO4",  "txtAWBNO3",
             "txtCheckdigit", "txtAWBNO", "txtDEST",      "txtTotalPCS", "txtExtra",  "chkTotalP",
             "txtCom_name", "cmdSelect",  "Txthawbno1",   "Txthawbno2", "Txthawbno",  "txtHdest",
             "txtHtpcs",    "Txthextra",  "chkHTOTALP",   "txtDepa",    "txtGross",   "txtStartFrom",
             "txtPQty",     "chkDbLink",  "CmdNewPrint",  "OptPrint",   "OptReprint", "cmdExit"},
            7155, 7000};
}

// The 4"x5" window with its queue of houses.
layouttable::Layout fullGrid()
{
    using namespace layouttable;
    using K = Kind;
    // The leading flag is true in the two tables with a gridHAWB and false in the other four.
    // Frame1 holds the master and ends at 30 + 1800 = 1830; Frame3 holds one house and starts at
    // 1860, so making the master part taller means moving Frame3, Frame2 and the buttons below.
    // The house boxes step down by 420 (360, 780, 1200 and on to 2880), each label 60 below its
    // box's top. The keyboard order names neither the disabled and hidden boxes nor txtStartFrom
    // and the grid: it runs from txtGross straight to txtPQty, then to the buttons that act on the
    // queue.
    return {true,
            {
                {"Frame1", K::Frame, nullptr, 60, 30, 11640, 1800},
                {"Label1", K::Label, F1, 240, 300, 1215, 252, "AIRLINE:"},
                {"txtTitle", K::Box, F1, 1560, 240, 3495, 360, "", 0, Disabled},
                {"chkTitlep", K::Check, F1, 5160, 240, 975, 375, "Print", 0, Hidden},
                {"Label2", K::Label, F1, 240, 705, 1215, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 1560, 660, 495, 375, "", 3},
                {"Label4", K::Label, F1, 2085, 660, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO2", K::Box, F1, 2280, 660, 615, 375, "", 4},
                {"txtAWBNO4", K::Box, F1, 3000, 660, 495, 375, "", 3},
                {"Label5", K::Label, F1, 3555, 660, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO3", K::Box, F1, 3720, 660, 270, 375, "", 1, Disabled},
                {"Label6", K::Label, F1, 4080, 720, 1575, 255, "(Check Digit)"},
                {"txtCheckdigit", K::Box, F1, 5520, 660, 252, 372, "", 0, Disabled | Hidden},
                {"txtAWBNO", K::Box, F1, 5520, 1140, 1575, 375, "", 0, Hidden},
                {"Label3", K::Label, F1, 6240, 300, 1695, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 8040, 240, 615, 375, "", 3},
                {"LblTotalPCS", K::Label, F1, 6240, 705, 1695, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 8040, 660, 615, 375, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 8760, 660, 180, 375, "+"},
                {"txtExtra", K::Box, F1, 9000, 660, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 9720, 660, 975, 375, "Print"},
                {"Label9", K::Label, F1, 240, 1200, 2175, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2400, 1140, 3495, 375},
                {"cmdSelect", K::Button, F1, 6000, 1140, 972, 372, "Select"},
                // The gross-weight switch is not shown: the layout switch sets it.
                {"chkCrossWeight", K::Check, F1, 7200, 1140, 1215, 375, "Visible", 0, Hidden},
                {"Frame3", K::Frame, nullptr, 60, 1860, 11640, 3990, "House Info"},
                {"Label10", K::Label, F3, 150, 420, 2100, 255, "H.A.W.B.#:"},
                {"Txthawbno1", K::Box, F3, 2280, 360, 855, 375, "", 7, Disabled},
                {"Txthawbno2", K::Box, F3, 3240, 360, 1695, 375, "", 15},
                {"Txthawbno", K::Box, F3, 3240, 780, 1695, 375, "", 15, Hidden},
                {"Label11", K::Label, F3, 150, 840, 2100, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F3, 2280, 780, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F3, 150, 1260, 2100, 255, "HOUSE TOTAL PCS:"},
                {"txtHtpcs", K::Box, F3, 2280, 1200, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F3, 3000, 1200, 180, 375, "+"},
                {"Txthextra", K::Box, F3, 3240, 1200, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F3, 3960, 1200, 975, 375, "Print"},
                {"Label13", K::Label, F3, 150, 1680, 2100, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F3, 2280, 1620, 615, 375, "", 3},
                {"LblGross", K::Label, F3, 150, 2100, 2100, 255, "CROSS WEIGHT"},
                {"txtGross", K::Box, F3, 2280, 2040, 615, 375, "", 4, Centered},
                {"LblGrossKg", K::Label, F3, 3000, 2040, 375, 375, "Kg"},
                {"Label7", K::Label, F3, 150, 2520, 2100, 255, "START FROM:"},
                {"txtStartFrom", K::Box, F3, 2280, 2460, 615, 375},
                {"Label8", K::Label, F3, 150, 2940, 2100, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F3, 2280, 2880, 615, 375, "", 4},
                {"cmdAdd", K::Button, F3, 240, 3420, 1095, 435, "&Save"},
                {"cmdCancel", K::Button, F3, 1440, 3420, 1095, 435, "&Cancel"},
                {"cmdDelete", K::Button, F3, 2640, 3420, 1095, 435, "&Delete"},
                {"gridHAWB", K::Grid, F3, 5160, 300, 6375, 3555},
                {"CmdNewPrint", K::Button, nullptr, 480, 5970, 1575, 495, "PRINT"},
                {"Frame2", K::Frame, nullptr, 2460, 5910, 2175, 545},
                {"OptPrint", K::Option, F2, 120, 120, 855, 315, "Print"},
                {"OptReprint", K::Option, F2, 1020, 120, 1095, 375, "RePrint"},
                {"cmdExit", K::Button, nullptr, 4920, 5970, 1575, 495, "RETURN", 0, TabFocusOnly},
            },
            {"txtAWBNO1",  "txtAWBNO2",   "txtAWBNO4", "txtDEST",     "txtTotalPCS", "txtExtra",
             "chkTotalP",  "txtCom_name", "cmdSelect", "Txthawbno2",  "txtHdest",    "txtHtpcs",
             "Txthextra",  "chkHTOTALP",  "txtDepa",   "txtGross",    "txtPQty",     "cmdAdd",
             "cmdCancel",  "cmdDelete",   "CmdNewPrint", "OptPrint",  "OptReprint",  "cmdExit"},
            11895, 7275};
}

// The 4"x3" window.
layouttable::Layout full43()
{
    using namespace layouttable;
    using K = Kind;
    // This window has no start piece, no gross weight label and no print or reprint options, so
    // code shared with the other windows can't count on finding txtStartFrom, OptPrint or
    // OptReprint here. PRINT QTY moves up to 4005, the place the weight has in the 4"x5" window,
    // and the frame ends at 4440. Each of the eight controls marked NoFocus is also left out of
    // the keyboard order; keep the two in step when one becomes editable. chkTitlep is hidden but
    // starts ticked, so the user sees no sign that the title's print switch is on.
    return {false,
            {
                {"Frame1", K::Frame, nullptr, 90, 30, 7020, 4440, "", 0, DesignedFont},
                {"Label1", K::Label, F1, 1440, 240, 852, 252, "AIRLINE"},
                {"txtTitle", K::Box, F1, 2520, 240, 2655, 375, "", 0, Disabled | NoFocus},
                {"chkTitlep", K::Check, F1, 5400, 240, 975, 375, "Print", 0, Checked | Hidden | NoFocus},
                {"Label2", K::Label, F1, 1260, 645, 1035, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 2520, 600, 495, 375, "", 3},
                {"Label4", K::Label, F1, 3045, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO2", K::Box, F1, 3240, 600, 615, 375, "", 4},
                {"txtAWBNO4", K::Box, F1, 3960, 600, 495, 375, "", 3},
                {"Label5", K::Label, F1, 4515, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO3", K::Box, F1, 4680, 600, 270, 375, "", 1, Disabled | NoFocus},
                {"Label6", K::Label, F1, 5040, 660, 1575, 255, "(Check Digit)"},
                {"txtCheckdigit", K::Box, F1, 6240, 660, 252, 375, "", 0, Disabled | Hidden | NoFocus},
                {"Label3", K::Label, F1, 840, 1095, 1455, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 2520, 1095, 615, 375, "", 3},
                {"txtAWBNO", K::Box, F1, 4980, 1095, 1575, 375, "", 0, Hidden | NoFocus},
                {"LblTotalPCS", K::Label, F1, 1080, 1500, 1215, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 2520, 1515, 615, 375, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 3240, 1500, 180, 255, "+"},
                {"txtExtra", K::Box, F1, 3450, 1500, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 4140, 1500, 975, 375, "Print"},
                {"Label9", K::Label, F1, 240, 1920, 2175, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2520, 1920, 2655, 375},
                {"cmdSelect", K::Button, F1, 5400, 1920, 972, 372, "Select", 0, ApplicationFont},
                {"Label10", K::Label, F1, 1320, 2340, 1095, 255, "H.A.W.B.#"},
                {"Txthawbno1", K::Box, F1, 2520, 2400, 855, 375, "", 7, Disabled | NoFocus},
                {"Txthawbno2", K::Box, F1, 3480, 2400, 1695, 375, "", 15},
                {"Txthawbno", K::Box, F1, 5160, 2400, 1575, 375, "", 15, Hidden | NoFocus},
                {"Label11", K::Label, F1, 240, 2730, 2175, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F1, 2520, 2760, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F1, 480, 3195, 1935, 255, "HOUSE TOTAL PCS"},
                {"txtHtpcs", K::Box, F1, 2520, 3180, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F1, 3240, 3180, 180, 255, "+"},
                {"Txthextra", K::Box, F1, 3480, 3180, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F1, 4200, 3180, 1995, 375, "Print"},
                {"Label13", K::Label, F1, 1080, 3585, 1335, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F1, 2520, 3600, 615, 375, "", 3},
                {"Label8", K::Label, F1, 1080, 4005, 1215, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F1, 2520, 4005, 615, 375, "", 4},
                // The gross weight only carries a remembered value: never shown, typed or printed.
                {"txtGross", K::Box, F1, 5640, 4125, 615, 375, "", 4, Hidden | NoFocus},
                {"CmdNewPrint", K::Button, nullptr, 1320, 4560, 1575, 495, "PRINT"},
                {"cmdExit", K::Button, nullptr, 3360, 4560, 1575, 495, "RETURN", 0, DesignedFont | TabFocusOnly},
            },
            {"txtAWBNO1", "txtAWBNO2",   "txtAWBNO4", "txtDEST",    "txtTotalPCS", "txtExtra",
             "chkTotalP", "txtCom_name", "cmdSelect", "Txthawbno2", "txtHdest",    "txtHtpcs",
             "Txthextra", "chkHTOTALP",  "txtDepa",   "txtPQty",    "CmdNewPrint", "cmdExit"},
            7255, 5805};
}

// The 4"x1.65" windows.
layouttable::Layout full165()
{
    using namespace layouttable;
    using K = Kind;
    // The last two numbers are the whole window with its title bar, not the client area. A frame
    // of 5370 from 30 down ends at 5400, which leaves 5805 - 5400 = 405 twips, or 27 pixels at 15
    // twips each, for the bar and borders; the frame here is 5355, one pixel shorter. CmdNewPrint
    // and cmdExit belong to Frame1, so their top of 4680 is 4710 in the window. Frame2 is hidden
    // and starts at 5880, below the window's foot. chkCrossWeight ends at -3480 + 1095 = -2385,
    // left of the view, yet the keyboard order still reaches it after cmdReprint.
    return {false,
            {
                // The designed frame reaches the foot of the window's client area; one pixel
                // less keeps it whole under a title bar a little taller than the original's.
                {"Frame1", K::Frame, nullptr, 90, 30, 6840, 5355, "", 0, DesignedFont},
                {"Label1", K::Label, F1, 1440, 240, 852, 252, "AIRLINE"},
                {"txtTitle", K::Box, F1, 2520, 240, 2655, 360, "", 0, Disabled},
                {"chkTitlep", K::Check, F1, 5400, 240, 975, 375, "Print", 0, Checked | Hidden},
                {"Label2", K::Label, F1, 1260, 645, 1035, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 2520, 600, 495, 405, "", 3},
                {"Label4", K::Label, F1, 3045, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO2", K::Box, F1, 3240, 600, 615, 375, "", 4},
                {"txtAWBNO4", K::Box, F1, 3960, 600, 495, 375, "", 3},
                {"Label5", K::Label, F1, 4515, 600, 135, 375, "_", 0, Bold | Centered},
                {"txtAWBNO3", K::Box, F1, 4680, 600, 270, 375, "", 1, Disabled},
                {"Label6", K::Label, F1, 5040, 660, 1575, 255, "(Check Digit)"},
                {"txtCheckdigit", K::Box, F1, 6480, 660, 252, 372, "", 0, Centered | Disabled | Hidden},
                {"txtAWBNO", K::Box, F1, 4980, 1095, 1575, 375, "", 0, Hidden},
                {"Label3", K::Label, F1, 840, 1095, 1455, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 2520, 1095, 615, 375, "", 3},
                {"LblTotalPCS", K::Label, F1, 1080, 1500, 1215, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 2520, 1515, 615, 360, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 3240, 1500, 180, 255, "+"},
                {"txtExtra", K::Box, F1, 3450, 1500, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 4170, 1500, 975, 375, "Print"},
                {"Label9", K::Label, F1, 240, 1920, 2175, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2520, 1920, 2655, 375},
                {"cmdSelect", K::Button, F1, 5400, 1920, 972, 372, "Select"},
                {"Label10", K::Label, F1, 1320, 2400, 1095, 255, "H.A.W.B.#"},
                {"Txthawbno1", K::Box, F1, 2520, 2400, 855, 375, "", 7, Disabled},
                {"Txthawbno2", K::Box, F1, 3480, 2400, 1695, 375, "", 15},
                {"Txthawbno", K::Box, F1, 5160, 2400, 1575, 375, "", 15, Hidden},
                {"Label11", K::Label, F1, 240, 2760, 2175, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F1, 2520, 2760, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F1, 480, 3195, 1935, 255, "HOUSE TOTAL PCS"},
                {"txtHtpcs", K::Box, F1, 2520, 3180, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F1, 3240, 3180, 180, 255, "+"},
                {"Txthextra", K::Box, F1, 3480, 3180, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F1, 4200, 3180, 1995, 375, "Print"},
                {"Label13", K::Label, F1, 1080, 3585, 1335, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F1, 2520, 3600, 615, 360, "", 3},
                // The gross weight and the start piece are never shown here, whatever
                // the switches say.
                {"LblGross", K::Label, F1, 3960, 4125, 1575, 255, "CROSS WEIGHT", 0, Hidden},
                {"txtGross", K::Box, F1, 5640, 4125, 615, 375, "", 4, Centered | Hidden},
                {"LblGrossKg", K::Label, F1, 6300, 4125, 375, 255, "Kg", 0, Hidden},
                {"Label7", K::Label, F1, 3960, 4545, 1455, 255, "START FROM:", 0, Hidden},
                {"txtStartFrom", K::Box, F1, 5640, 4545, 615, 375, "", 0, Hidden},
                {"Label8", K::Label, F1, 1080, 4005, 1215, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F1, 2520, 4005, 615, 375, "", 4},
                {"chkDbLink", K::Check, F1, 3480, 3960, 2055, 375, "Database Linking", 0, Hidden},
                {"chkCrossWeight", K::Check, F1, -3480, 3840, 1095, 375, "Visible", 0, TabFocusOnly},
                {"CmdNewPrint", K::Button, F1, 1800, 4680, 1575, 495, "PRINT"},
                {"cmdExit", K::Button, F1, 3840, 4680, 1575, 495, "RETURN", 0, TabFocusOnly},
                {"Frame2", K::Frame, nullptr, 600, 5880, 2055, 545, "", 0, Hidden},
                {"OptPrint", K::Option, F2, 120, 180, 855, 315, "Print"},
                {"OptReprint", K::Option, F2, 960, 120, 855, 375, "RePrint"},
                // Two buttons outside the view, the only way to a reprint: the keyboard
                // reaches them past RETURN, and Enter or Space presses them.
                {"cmdPrint", K::Button, nullptr, -1332, 6375, 1332, 495, "PRINT", 0, TabFocusOnly | AutoDefault},
                {"cmdReprint", K::Button, nullptr, -1332, 5520, 1332, 495, "REPRINT", 0, TabFocusOnly | AutoDefault},
            },
            {"txtTitle",    "chkTitlep",     "txtAWBNO1",   "txtAWBNO2",  "txtAWBNO4",    "txtAWBNO3",
             "txtCheckdigit", "txtAWBNO",    "txtDEST",     "txtTotalPCS", "txtExtra",    "chkTotalP",
             "txtCom_name", "cmdSelect",     "Txthawbno1",  "Txthawbno2", "Txthawbno",    "txtHdest",
             "txtHtpcs",    "Txthextra",     "chkHTOTALP",  "txtDepa",    "txtGross",     "txtStartFrom",
             "txtPQty",     "chkDbLink",     "CmdNewPrint", "cmdExit",    "cmdPrint",     "cmdReprint",
             "chkCrossWeight", "OptPrint",   "OptReprint"},
            7155, 5805};
}

// The printer-driver window of one house.
layouttable::Layout fullocx()
{
    using namespace layouttable;
    using K = Kind;
    // The driver windows take the waybill serial in one box: txtAWBNO2 has the number 7 where the
    // other tables have 4 in txtAWBNO2 and 3 in txtAWBNO4. There is no txtAWBNO4 here, and no
    // Txthawbno1 or Txthawbno2: the house number is typed straight into Txthawbno, which the other
    // windows keep hidden. txtAWBNO3 is open for typing, with a disabled but visible txtCheckdigit
    // beside it. The print button is called cmdPrintNew, not CmdNewPrint, so code that looks
    // controls up by name must tell the two roads apart. RETURN has no TabFocusOnly switch, unlike
    // in the four tables above.
    return {false,
            {
                {"Frame1", K::Frame, nullptr, 90, 30, 6840, 5370, "", 0, DesignedFont},
                {"Label1", K::Label, F1, 1440, 240, 852, 252, "AIRLINE"},
                {"txtTitle", K::Box, F1, 2520, 240, 2655, 360, "", 0, Disabled},
                {"chkTitlep", K::Check, F1, 5400, 240, 975, 375, "Print", 0, Hidden},
                {"Label2", K::Label, F1, 1260, 645, 1035, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 2520, 600, 495, 375, "", 3},
                {"Label4", K::Label, F1, 3045, 600, 135, 375, "_", 0, Bold},
                {"txtAWBNO2", K::Box, F1, 3240, 600, 1095, 375, "", 7},
                {"Label5", K::Label, F1, 4365, 600, 135, 375, "_", 0, Bold},
                {"txtAWBNO3", K::Box, F1, 4560, 600, 270, 375, "", 1},
                {"Label6", K::Label, F1, 4905, 660, 1155, 255, "Check Digit"},
                {"txtCheckdigit", K::Box, F1, 6060, 600, 330, 375, "", 0, Centered | Disabled},
                {"Label3", K::Label, F1, 840, 1095, 1455, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 2520, 1095, 615, 375, "", 3},
                {"txtAWBNO", K::Box, F1, 4980, 1095, 1575, 375, "", 0, Hidden},
                {"LblTotalPCS", K::Label, F1, 1080, 1500, 1215, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 2520, 1500, 615, 375, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 3240, 1500, 180, 255, "+"},
                {"txtExtra", K::Box, F1, 3450, 1500, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 4170, 1500, 975, 375, "Print"},
                {"Label9", K::Label, F1, 240, 1920, 2175, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2520, 1920, 2655, 375},
                {"cmdSelect", K::Button, F1, 5400, 1920, 972, 372, "Select"},
                {"Label10", K::Label, F1, 1320, 2340, 1095, 255, "H.A.W.B.#"},
                {"Txthawbno", K::Box, F1, 2520, 2340, 2655, 375, "", 15},
                {"Label11", K::Label, F1, 240, 2760, 2175, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F1, 2520, 2760, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F1, 480, 3180, 1935, 255, "HOUSE TOTAL PCS"},
                {"txtHtpcs", K::Box, F1, 2520, 3180, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F1, 3240, 3180, 180, 255, "+"},
                {"Txthextra", K::Box, F1, 3450, 3180, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F1, 4170, 3180, 975, 375, "Print"},
                {"Label13", K::Label, F1, 1080, 3600, 1335, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F1, 2520, 3600, 615, 375, "", 3},
                {"LblGross", K::Label, F1, 840, 4020, 1575, 255, "CROSS WEIGHT"},
                {"txtGross", K::Box, F1, 2520, 4020, 615, 375, "", 4, Centered},
                {"LblGrossKg", K::Label, F1, 3240, 4020, 375, 255, "Kg"},
                {"Label7", K::Label, F1, 840, 4440, 1455, 255, "START FROM:"},
                {"txtStartFrom", K::Box, F1, 2520, 4440, 615, 375},
                {"Label8", K::Label, F1, 1080, 4860, 1215, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F1, 2520, 4860, 615, 375, "", 4},
                // Never seen: it only holds the gross-weight switch.
                {"chkCrossWeight", K::Check, F1, 5400, 4860, 1215, 375, "Visible", 0, Hidden},
                {"cmdPrintNew", K::Button, nullptr, 480, 5520, 1575, 495, "PRINT"},
                {"Frame2", K::Frame, nullptr, 2460, 5430, 2055, 545},
                {"OptPrint", K::Option, F2, 120, 120, 855, 315, "Print"},
                {"OptReprint", K::Option, F2, 1020, 120, 975, 315, "RePrint"},
                {"cmdExit", K::Button, nullptr, 4920, 5520, 1575, 495, "RETURN"},
            },
            {"txtTitle",   "chkTitlep", "txtAWBNO1",   "txtAWBNO2", "txtAWBNO3",   "txtCheckdigit",
             "txtDEST",    "txtAWBNO",  "txtTotalPCS", "txtExtra",  "chkTotalP",   "txtCom_name",
             "cmdSelect",  "Txthawbno", "txtHdest",    "txtHtpcs",  "Txthextra",   "chkHTOTALP",
             "txtDepa",    "txtGross",  "txtStartFrom", "txtPQty",  "cmdPrintNew", "OptPrint",
             "OptReprint", "cmdExit",   "chkCrossWeight"},
            7155, 6870};
}

// The printer-driver window with its queue of houses.
layouttable::Layout fullocxGrid()
{
    using namespace layouttable;
    using K = Kind;
    // Frame3 lies inside Frame1 here, so its children stand two frames deep: Txthawbno's top of
    // 360 becomes 30 + 1560 + 360 = 1950 in the window. Frame1 must stay tall enough for it: 1560
    // + 4020 = 5580 of its 5700. The frame is 120 narrower than in the other queue window (11520
    // against 11640), and the grid gives up the same 120 (6255 against 6375). The house boxes keep
    // the same places and the same 420 step in both windows. The waybill and house numbers follow
    // the one-house driver window, with single boxes, and the grid comes last in the keyboard
    // order, after RETURN.
    return {true,
            {
                {"Frame1", K::Frame, nullptr, 60, 30, 11640, 5700},
                {"Label1", K::Label, F1, 240, 300, 1215, 252, "AIRLINE"},
                {"txtTitle", K::Box, F1, 1560, 240, 3495, 360, "", 0, Disabled},
                {"chkTitlep", K::Check, F1, 5160, 240, 975, 375, "Print", 0, Hidden},
                {"Label3", K::Label, F1, 6240, 300, 1455, 255, "DESTINATION"},
                {"txtDEST", K::Box, F1, 7890, 240, 615, 375, "", 3},
                {"txtAWBNO", K::Box, F1, 9000, 240, 1575, 375, "", 0, Hidden},
                {"Label2", K::Label, F1, 240, 705, 1215, 255, "M.A.W.B #"},
                {"txtAWBNO1", K::Box, F1, 1560, 660, 495, 375, "", 3},
                {"Label4", K::Label, F1, 2085, 660, 135, 375, "_", 0, Bold},
                {"txtAWBNO2", K::Box, F1, 2280, 660, 1095, 375, "", 7},
                {"Label5", K::Label, F1, 3405, 660, 135, 375, "_", 0, Bold},
                {"txtAWBNO3", K::Box, F1, 3600, 660, 270, 375, "", 1},
                {"Label6", K::Label, F1, 3960, 720, 1155, 255, "Check Digit"},
                {"txtCheckdigit", K::Box, F1, 5160, 660, 330, 375, "", 0, Centered | Disabled},
                {"Label9", K::Label, F1, 240, 1140, 2055, 255, "FORWARDERS NAME"},
                {"txtCom_name", K::Box, F1, 2400, 1080, 1635, 375},
                {"cmdSelect", K::Button, F1, 4095, 1080, 852, 372, "Select"},
                {"LblTotalPCS", K::Label, F1, 5040, 1140, 1215, 255, "TOTAL PCS"},
                {"txtTotalPCS", K::Box, F1, 6300, 1080, 615, 375, "", 4},
                {"LblTotalPCSAdd", K::Label, F1, 6990, 1080, 180, 375, "+"},
                {"txtExtra", K::Box, F1, 7200, 1080, 615, 375, "", 4},
                {"chkTotalP", K::Check, F1, 7890, 1080, 975, 375, "Print"},
                // Never seen: it only holds the gross-weight switch.
                {"chkCrossWeight", K::Check, F1, 9000, 1080, 1215, 375, "Visible", 0, Hidden},
                {"Frame3", K::Frame, F1, 60, 1560, 11520, 4020, "House Info"},
                {"Label10", K::Label, F3, 150, 420, 2100, 255, "H.A.W.B.#"},
                {"Txthawbno", K::Box, F3, 2280, 360, 2655, 375, "", 15},
                {"Label11", K::Label, F3, 150, 840, 2100, 255, "HOUSE DESTINATION"},
                {"txtHdest", K::Box, F3, 2280, 780, 615, 375, "", 3},
                {"LblHtpcs", K::Label, F3, 150, 1260, 2100, 255, "HOUSE TOTAL PCS"},
                {"txtHtpcs", K::Box, F3, 2280, 1200, 615, 375, "", 4},
                {"LblHtpcsAdd", K::Label, F3, 3000, 1200, 180, 375, "+"},
                {"Txthextra", K::Box, F3, 3240, 1200, 615, 375, "", 4},
                {"chkHTOTALP", K::Check, F3, 3960, 1200, 975, 375, "Print"},
                {"Label13", K::Label, F3, 150, 1680, 2100, 255, "DEPARTURE"},
                {"txtDepa", K::Box, F3, 2280, 1620, 615, 375, "", 3},
                {"LblGross", K::Label, F3, 150, 2100, 2100, 255, "CROSS WEIGHT"},
                {"txtGross", K::Box, F3, 2280, 2040, 615, 375, "", 4, Centered},
                {"LblGrossKg", K::Label, F3, 3000, 2040, 375, 375, "Kg"},
                {"Label7", K::Label, F3, 150, 2520, 2100, 255, "START FROM:"},
                {"txtStartFrom", K::Box, F3, 2280, 2460, 615, 375},
                {"Label8", K::Label, F3, 150, 2940, 2100, 255, "PRINT QTY:"},
                {"txtPQty", K::Box, F3, 2280, 2880, 615, 375, "", 4},
                {"cmdAdd", K::Button, F3, 240, 3420, 1095, 435, "&Save"},
                {"cmdCancel", K::Button, F3, 1440, 3420, 1095, 435, "&Cancel"},
                {"cmdDelete", K::Button, F3, 2640, 3420, 1095, 435, "&Delete"},
                {"gridHAWB", K::Grid, F3, 5160, 300, 6255, 3555},
                {"cmdPrintNew", K::Button, nullptr, 480, 5880, 1575, 495, "PRINT"},
                {"Frame2", K::Frame, nullptr, 2460, 5820, 2175, 545},
                {"OptPrint", K::Option, F2, 120, 120, 855, 315, "Print"},
                {"OptReprint", K::Option, F2, 1020, 120, 1095, 375, "RePrint"},
                {"cmdExit", K::Button, nullptr, 4920, 5880, 1575, 495, "RETURN"},
            },
            {"txtTitle",   "chkTitlep",   "txtAWBNO1",   "txtAWBNO2", "txtAWBNO3",  "txtCheckdigit",
             "txtDEST",    "txtAWBNO",    "txtTotalPCS", "txtExtra",  "chkTotalP",  "txtCom_name",
             "cmdSelect",  "Txthawbno",   "txtHdest",    "txtHtpcs",  "Txthextra",  "chkHTOTALP",
             "txtDepa",    "txtGross",    "txtStartFrom", "txtPQty",  "cmdAdd",     "cmdCancel",
             "cmdDelete",  "cmdPrintNew", "OptPrint",    "OptReprint", "cmdExit",   "gridHAWB"},
            11900, 7275};
}

}  // namespace

// Hands out a reference to a table that lives until the program ends, so a caller may keep its
// address, as the layout pointer in MemberDescription does, and must not free it. Repeated calls
// for one member give the same object. The rules in the header name boxes to focus by objectName
// (txtExtra, txtHtpcs, txtCom_name, txtPQty), and all six tables hold these four names; renaming
// one in a table would leave a failed rule without its box.
const layouttable::Layout& LayoutOf(Member m)
{
    // Ties each table to its member explicitly, so the lookup doesn't depend on the array
    // following the order of the Member enum. Reordering the enum or the rows can't hand a window
    // another window's controls, as indexing by the enum's value could.
    struct MemberLayout {
        // The search key. It must be unique in the array: the search stops at the first match, so
        // a second row for the same member would never be reached.
        Member member;
        // Held by value, so the array owns the table. A pointer or reference to what full() and
        // its siblings return would need another owner, since they return temporaries.
        layouttable::Layout layout;
    };
    // Built once, on the first call, and all six tables together, whichever member is asked for.
    // C++ guarantees that a local static is initialized a single time even when threads arrive
    // together. Because this happens on first use and not at program start, another static object
    // may call LayoutOf during its own construction without depending on the order in which source
    // files are initialized. The array is const, so a window that needs a control placed or
    // switched differently at run time has to change the control it made, not the table, which
    // later windows of the same member read again.
    static const MemberLayout layouts[] = {
        {Member::Full, full()},       {Member::FullGrid, fullGrid()}, {Member::Full43, full43()},
        {Member::Full165, full165()}, {Member::Fullocx, fullocx()},   {Member::FullocxGrid, fullocxGrid()},
    };
    // A plain walk over six rows; for Member::Full43 it compares Full, then FullGrid, and stops at
    // the third. The result is used without comparing it to the end of the array, so the rule is
    // that every value of Member has a row above. Whoever adds a member to the enum must add its
    // table here in the same change, since neither the compiler nor this search reports a missing
    // one.
    return std::find_if(std::begin(layouts), std::end(layouts), [m](const MemberLayout& l) { return l.member == m; })
        ->layout;
}

}  // namespace masterhouse
