/*
 * Finds controls by object name, clicks them, and lets pending deletions and events run between
 * test steps.
 */
#pragma once
// Small helpers for driving the administration windows by their control names.
#include "core/WindowRegistry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

void register_admin();

// A missing control gives a warning and null, so callers must check.
template <typename T = QWidget>
T* control(QWidget* window, const QString& name)
{
    T* c = window ? window->findChild<T*>(name) : nullptr;
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

// A failed check leaves only this function; the calling test runs on.
inline void click(QWidget* window, const QString& name)
{
    auto* b = control<QAbstractButton>(window, name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY2(b->isEnabled(), qPrintable(name + " is disabled"));
    b->click();
}

// Lets closed windows be destroyed.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Registers the windows once per test program, however often it is called.
inline void registerOnce()
{
    static bool done = false;
    if (!done) register_admin();
    done = true;
}
