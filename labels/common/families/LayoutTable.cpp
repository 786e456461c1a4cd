/*
 * Scans a layout's controls for an exact name; the pointer found lasts only while the layout's
 * vector is unchanged.
 */
#include "LayoutTable.h"

#include <cstring>

namespace layouttable {

const Control* Find(const Layout& layout, const char* name)
{
    for (const Control& c : layout.controls)
        if (std::strcmp(c.name, name) == 0) return &c;
    return nullptr;
}

}  // namespace layouttable
