#include "SheetRunPacer.h"

#include <QApplication>
#include <QWidget>

namespace labels {

SheetRunPacer::SheetRunPacer(QWidget* w) : window(w) {}

SheetRunPacer::~SheetRunPacer() { show(); }

bool SheetRunPacer::due() const { return !last.isValid() || last.elapsed() >= IntervalMs; }

void SheetRunPacer::show()
{
    // Painting first leaves nothing for the event pass to paint again.
    if (window && window->isVisible()) window->repaint();
    QApplication::processEvents();
    last.start();
}

void SheetRunPacer::rowWritten()
{
    if (due()) show();
}

void SheetRunPacer::rowPrinted()
{
    if (!due()) return;
    QApplication::processEvents();
    last.start();
}

}  // namespace labels
