/*
 * Queues a window's one-time work on its activation or show events; several calls may be queued,
 * but the done flag lets only the first do the work.
 */
#include "FirstActivation.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstActivation::FirstActivation(QWidget* window, std::function<void()> w) : QObject(window), work(std::move(w))
{
    window->installEventFilter(this);
}

void FirstActivation::run()
{
    if (done) return;
    done = true;
    work();
}

bool FirstActivation::eventFilter(QObject* o, QEvent* e)
{
    if (!done && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show))
        QTimer::singleShot(0, this, &FirstActivation::run);
    return QObject::eventFilter(o, e);
}
