#pragma once
// The file alone ("Temp.tmp"): the job's commands stay in the spool file temp.tmp,
// which is the result; nothing is handed on.
#include "PrinterDevice.h"

namespace road {

const PrinterDevice& FileDevice();

}  // namespace road
