#pragma once
// A label window's controls as its designer laid them out: one row per control,
// in the order the window makes them, with its place in twips (15 to a pixel),
// caption and switches, and the keyboard order of the window. Plain data: the
// window layer builds the widgets from it, so a family's layout can be read,
// compared and tested without a window.
#include <vector>

namespace layouttable {

enum class Kind {
    Frame,   // a group box other controls stand in
    Label,
    Box,     // a text box
    Check,
    Button,
    Option,  // a radio button
    Grid,    // a table view
};

// What a control does beyond its place and caption.
enum Switch : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    Checked = 1u << 2,
    Bold = 1u << 3,             // its font made bold
    Centered = 1u << 4,         // its text centred
    // A hidden box that only carries a value between handlers: it lays no text out.
    Carrier = 1u << 5,
    TabFocusOnly = 1u << 6,     // a click does not take the focus (RETURN leaves no field)
    NoFocus = 1u << 7,
    AutoDefault = 1u << 8,      // Enter presses it while it has the focus
    DesignedFont = 1u << 9,     // the designed font set on the control itself
    ApplicationFont = 1u << 10, // the program's own font, not its frame's
};

struct Control {
    const char* name;        // its object name: tests and remembered values find it by it
    Kind kind;
    const char* parent;      // the frame it stands in (made earlier); nullptr: the window
    int left, top, width, height;
    const char* caption = "";
    int maxLength = 0;       // a box's largest length; 0: none
    unsigned switches = 0;
};

struct Layout {
    // The designed font ("MS Sans Serif", 9.75 pt) set on the whole window.
    bool windowFont = false;
    std::vector<Control> controls;   // in the order they are made
    std::vector<const char*> tabOrder;  // Tab and Enter follow it
    int width = 0, height = 0;          // the window's shown size
};

// The designed font of the label windows.
inline constexpr const char* DesignedFontFamily = "MS Sans Serif";
inline constexpr double DesignedFontPoints = 9.75;

// The row of a control; nullptr when the layout has none of that name.
const Control* Find(const Layout& layout, const char* name);

}  // namespace layouttable
