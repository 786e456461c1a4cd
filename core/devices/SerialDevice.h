#pragma once
// The serial port "COMn": each command goes to the printer port as it is sent, in
// pieces of the port's output buffer, and the printer can be asked whether it is
// ready. The port's number is the whole number after "COM" (COM10 is port 10);
// platform/serial maps it to a device. Each job opens a port of its own
// (OpenComPort), asks it for the status (ComPrinterResponds) and closes it.
#include "PrinterDevice.h"

#include <QString>

namespace road {

const PrinterDevice& SerialDevice();

}  // namespace road

// The serial port number of an output value ("COM10" -> 10); 0 when the value is
// not "COM" followed by a number.
int SerialPortNumber(const QString& output);

namespace serial {
class PrinterPort;
}

namespace road {
// The printer port a serial job holds; nothing for a job of another device.
const serial::PrinterPort* SerialPortOf(const PrinterJob& job);
}  // namespace road
