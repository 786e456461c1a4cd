#pragma once
// What tests read of a symbol, and nothing else does.
#include "Barcode.h"

#include <QString>

namespace barcode {

// The modules as text, "1" dark and "0" light, for comparing symbols.
QString pattern(const Symbol& symbol);

}  // namespace barcode
