/*
 * Looks up a caller window's controls and facts, taking a null window in both cases.
 */
#include "ReprintCaller.h"

#include <QWidget>

namespace reprint {

QWidget* CallerControl(QWidget* window, const QString& name)
{
    if (!window) return nullptr;
    // The exact spelling wins; the scan ignoring case runs only when it finds nothing.
    if (auto* exact = window->findChild<QWidget*>(name)) return exact;
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

CallerFacts FactsOf(QWidget* window)
{
    auto* caller = dynamic_cast<ReprintCallerWindow*>(window);
    return caller ? caller->reprintFacts() : CallerFacts{};
}

}  // namespace reprint
