#pragma once
// A parallel port "Lpt1".."Lpt4", through the spool file: the job's commands are
// written into temp.tmp, and once the output is closed the file is handed to the
// device the port maps to (platform/spool), to a port the clerk chooses when
// tbl_Setting.SetatPrinting is on, or, for another "lpt" value, to the default
// printer. A setting that names no device at all keeps the spool file only.
#include "PrinterDevice.h"

#include <QString>

namespace road {

const PrinterDevice& ParallelDevice();

}  // namespace road

// 1 to 4 for "Lpt1".."Lpt4" in any case and with blanks around, else 0.
int LptPortNumber(const QString& name);
// Whether parallel port `number` goes to a device of this computer, rather than to
// a network printer or a CUPS queue that the DEVICES section of Zorvic.ini names.
bool LptGoesToDevice(int number);

// Messages of a hand-off that did not end with every byte taken.
// `partSent`: part of the copy had gone out (the job then names the pieces).
QString HandOffCancelledMessage(const QString& port, bool partSent = false);
QString HandOffStalledMessage(const QString& port, int seconds, bool partSent = false);
QString HandOffInterruptedMessage(const QString& port, bool partSent = false);
