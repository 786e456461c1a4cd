/*
 * Holds the one Screen the steps share, built on first use.
 */
#include "Screen.h"

namespace instavo {

Screen& screen()
{
    static Screen s;
    return s;
}

}  // namespace instavo
