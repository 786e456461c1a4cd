#include "ReprintCaller.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace reprint {

QWidget* CallerControl(QWidget* window, const QString& name)
{
    if (!window) return nullptr;
    if (auto* exact = window->findChild<QWidget*>(name)) return exact;
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QString CallerText(QWidget* window, const QString& name)
{
    QWidget* w = CallerControl(window, name);
    return w ? w->property("text").toString() : QString();
}

void SetCallerText(QWidget* window, const QString& name, const QString& text)
{
    if (QWidget* w = CallerControl(window, name)) w->setProperty("text", text);
}

bool CallerTicked(QWidget* window, const QString& name)
{
    auto* b = qobject_cast<QAbstractButton*>(CallerControl(window, name));
    return b && b->isChecked();
}

bool CallerShown(QWidget* window, const QString& name)
{
    QWidget* w = CallerControl(window, name);
    return w && w->isVisibleTo(window);
}

}  // namespace reprint
