#include "SheetRunPacer.h"

#include <QCoreApplication>

namespace labels {

SheetRunPacer::~SheetRunPacer() { show(); }

bool SheetRunPacer::due() const { return !last.isValid() || last.elapsed() >= IntervalMs; }

void SheetRunPacer::show()
{
    // Every box a row set has asked for its own paint: the event pass paints those
    // and leaves the rest of the window as it stands, where a paint of the whole
    // window would draw every control again.
    if (paint) paint();
    QCoreApplication::processEvents();
    last.start();
}

void SheetRunPacer::rowWritten()
{
    if (due()) show();
}

void SheetRunPacer::rowPrinted()
{
    if (due()) show();
}

}  // namespace labels
