#pragma once
// The serial port "COMn": each command goes to the printer port as it is sent, in
// pieces of the port's output buffer, and the printer can be asked whether it is
// ready. The port's number is the whole number after "COM" (COM10 is port 10);
// platform/serial maps it to a device.
#include "PrinterDevice.h"

namespace road {

const PrinterDevice& SerialDevice();

}  // namespace road
