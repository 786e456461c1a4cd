/*
 * Collects the refusals of a sheet's rows, so that rows refused alike get one message at finish
 * and not a box each.
 */
#include "SheetRefusals.h"

#include "platform/ui/Ui.h"

namespace labels {

void SheetRefusals::refused(const QString& message)
{
    if (!mixed && (rows == 0 || message == held)) {
        held = message;
        ++rows;
        return;
    }
    rowGoesOn();
    ui::MsgBox(message);
}

void SheetRefusals::rowGoesOn()
{
    // Held refusals come out first, keeping the row order; from here on each refusal shows at
    // once.
    for (; rows > 0; --rows) ui::MsgBox(held);
    mixed = true;
}

void SheetRefusals::finish()
{
    if (rows == 1) ui::MsgBox(held);
    else if (rows > 1) ui::MsgBox(AllRowsRefused(held, rows));
    rows = 0;
}

QString AllRowsRefused(const QString& message, int rows)
{
    return message + QStringLiteral("\r\n\r\nAll %1 rows of the sheet were refused for this; nothing was printed.").arg(rows);
}

}  // namespace labels
