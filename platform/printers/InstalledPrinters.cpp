/*
 * Keeps one printer name for the whole process in a function-local static and asks Qt for the
 * default while it is empty.
 */
#include "InstalledPrinters.h"

#include <QPrinterInfo>

namespace printers {
namespace {

QString& chosen()
{
    static QString name;
    return name;
}

}  // namespace

QStringList InstalledPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QString CurrentPrinter()
{
    return chosen().isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen();
}

void SetCurrentPrinter(const QString& name) { chosen() = name; }

}  // namespace printers
