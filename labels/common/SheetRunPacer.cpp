#include "SheetRunPacer.h"

#include <QApplication>
#include <QWidget>

namespace labels {

SheetRunPacer::SheetRunPacer(QWidget* w) : window(w) {}

SheetRunPacer::~SheetRunPacer() { show(); }

bool SheetRunPacer::due() const { return !last.isValid() || last.elapsed() >= IntervalMs; }

void SheetRunPacer::show()
{
    QApplication::processEvents();
    if (window && window->isVisible()) window->repaint();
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
