#pragma once
// A parallel port "Lpt1".."Lpt4", through the spool file: the job's commands are
// written into temp.tmp, and once the output is closed the file is handed to the
// device the port maps to (platform/spool), to a port the clerk chooses when
// tbl_Setting.SetatPrinting is on, or, for another "lpt" value, to the default
// printer. A setting that names no device at all keeps the spool file only.
#include "PrinterDevice.h"

namespace road {

const PrinterDevice& ParallelDevice();

}  // namespace road
