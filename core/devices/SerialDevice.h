#pragma once
// The serial port "COMn": each command goes to the printer port as it is sent, in
// pieces of the port's output buffer, and the printer can be asked whether it is
// ready. The port's number is the whole number after "COM" (COM10 is port 10);
// platform/serial maps it to a device.
#include "PrinterDevice.h"

#include <QString>

namespace road {

const PrinterDevice& SerialDevice();

}  // namespace road

// The serial port number of an output value ("COM10" -> 10); 0 when the value is
// not "COM" followed by a number.
int SerialPortNumber(const QString& output);

// Opens the program's printer port with a port number and "9600,N,8,1" settings.
// False after the failure's description was told.
bool OpenComPort(int portNumber, const QString& settings, labels::PrintTalk& talk);

// Sends the status question "{WS|}" and a carriage return and waits a bounded time
// for the answer, which it takes out of the buffer; true when that answer has 13
// characters or more. A failure tells its description and counts as no answer.
bool ComPrinterResponds(labels::PrintTalk& talk);
