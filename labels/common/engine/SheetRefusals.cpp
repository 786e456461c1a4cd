#include "SheetRefusals.h"

namespace labels {

void SheetRefusals::refused(const QString& message)
{
    if (rows > 0 && message != held) {
        showHeld(false);
        mixed = true;
    }
    held = message;
    ++rows;
}

void SheetRefusals::rowGoesOn()
{
    showHeld(false);
    mixed = true;
}

void SheetRefusals::finish() { showHeld(!mixed); }

void SheetRefusals::showHeld(bool wholeSheet)
{
    if (rows == 1) tell(held);
    else if (rows > 1) tell(wholeSheet ? AllRowsRefused(held, rows) : RowsRefused(held, rows));
    rows = 0;
}

QString AllRowsRefused(const QString& message, int rows)
{
    return message + QStringLiteral("\r\n\r\nAll %1 rows of the sheet were refused for this; nothing was printed.").arg(rows);
}

QString RowsRefused(const QString& message, int rows)
{
    return message + QStringLiteral("\r\n\r\n%1 rows of the sheet, one after another, were refused for this.").arg(rows);
}

}  // namespace labels
