#pragma once
// The printers installed on this machine (CUPS queues, as Qt lists them) and the
// program's current printer, which the printer-driver road draws on.
#include <QString>
#include <QStringList>

namespace printers {

// Queue names in the order the system lists them.
QStringList InstalledPrinterNames();

// The program's printer: the one set last, or the system's default printer while
// none has been set ("" when there is none).
QString CurrentPrinter();
// An empty name goes back to the system's default printer.
void SetCurrentPrinter(const QString& name);

}  // namespace printers
