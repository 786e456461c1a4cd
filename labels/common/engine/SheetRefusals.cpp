#include "SheetRefusals.h"

namespace labels {

void SheetRefusals::refused(const QString& message)
{
    if (!mixed && (rows == 0 || message == held)) {
        held = message;
        ++rows;
        return;
    }
    rowGoesOn();
    tell(message);
}

void SheetRefusals::rowGoesOn()
{
    for (; rows > 0; --rows) tell(held);
    mixed = true;
}

void SheetRefusals::finish()
{
    if (rows == 1) tell(held);
    else if (rows > 1) tell(AllRowsRefused(held, rows));
    rows = 0;
}

QString AllRowsRefused(const QString& message, int rows)
{
    return message + QStringLiteral("\r\n\r\nAll %1 rows of the sheet were refused for this; nothing was printed.").arg(rows);
}

}  // namespace labels
