/*
 * Keeps only the latest refusal and a count; a different refusal, a row that goes on or the run's
 * end flushes them through one helper, which zeroes the count.
 */
#include "SheetRefusals.h"

namespace labels {

void SheetRefusals::refused(const QString& message) { refused(Problem{message}); }

void SheetRefusals::refused(const Problem& problem)
{
    const bool same = problem.message == held.message && problem.title == held.title && problem.icon == held.icon;
    // Refusals A, A, B show A with "2 rows" here, and B later goes out without a count.
    if (rows > 0 && !same) {
        showHeld(false);
        mixed = true;
    }
    held = problem;
    ++rows;
}

void SheetRefusals::rowGoesOn()
{
    showHeld(false);
    // Set even when nothing was held, so finish() can no longer claim that nothing was printed.
    mixed = true;
}

void SheetRefusals::finish() { showHeld(!mixed); }

void SheetRefusals::showHeld(bool wholeSheet)
{
    if (rows > 0) {
        Problem p = held;
        if (rows > 1) p.message = wholeSheet ? AllRowsRefused(held.message, rows) : RowsRefused(held.message, rows);
        if (show) show(p);
        else tell(p.message);
    }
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
