#pragma once
// What tests and the benchmark change in the serial layer, and nothing else does.
#include "SerialPort.h"

namespace serial {

// The line model every printer port made from now on starts with (an empty one:
// the device's own count).
void SetLineModelForTests(PrinterPort::LineModel model);

}  // namespace serial
