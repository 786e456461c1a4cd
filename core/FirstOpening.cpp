/*
 * Defers a window's opening work to the event loop; run() sets its flag before working, so events
 * handled during the work cannot start it again.
 */
#include "FirstOpening.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstOpening::FirstOpening(QWidget* window, std::function<void()> w) : QObject(window), work(std::move(w))
{
    window->installEventFilter(this);
}

void FirstOpening::run()
{
    if (done) return;
    done = true;
    work();
}

bool FirstOpening::eventFilter(QObject* o, QEvent* e)
{
    if (!done && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show))
        QTimer::singleShot(0, this, &FirstOpening::run);
    return QObject::eventFilter(o, e);
}
