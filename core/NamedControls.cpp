/*
 * Answers searches by name from an index kept for each window, in one map keyed by the window's
 * address. The first search builds the index; a stale entry rebuilds it, and that search is
 * answered by walking the children.
 */
#include "NamedControls.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace controls {

namespace {

using Index = QHash<QString, QList<QPointer<QWidget>>>;

// The weak pointers turn null when a control is deleted, which is how find() notices a stale
// entry.
std::shared_ptr<Index> gather(const QWidget* window)
{
    auto index = std::make_shared<Index>();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (!name.isEmpty()) (*index)[name].append(child);
    }
    return index;
}

QHash<const QWidget*, std::shared_ptr<Index>>& indexes()
{
    static QHash<const QWidget*, std::shared_ptr<Index>> all;
    return all;
}

std::shared_ptr<Index> indexOf(const QWidget* window)
{
    if (auto it = indexes().constFind(window); it != indexes().cend()) return *it;
    // The entry must go with its window, or a new window at the same address would get the old
    // one's controls.
    QObject::connect(window, &QObject::destroyed, [window] { indexes().remove(window); });
    return *indexes().insert(window, gather(window));
}

QWidget* search(const QWidget* window, const QString& name, const QMetaObject& type)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (type.cast(w)) return w;
    return nullptr;
}

}  // namespace

QWidget* find(const QWidget* window, const QString& name, const QMetaObject& type)
{
    if (!window) return nullptr;
    // Holding the shared pointer keeps this index alive while the loop below replaces it in the
    // map.
    const std::shared_ptr<Index> index = indexOf(window);
    const auto it = index->constFind(name);
    if (it == index->cend()) return search(window, name, type);
    QWidget* found = nullptr;
    // The loop goes on after a match, so one stale namesake is enough to rebuild the index.
    for (const QPointer<QWidget>& w : *it) {
        if (!w || w->objectName() != name) {
            indexes()[window] = gather(window);
            return search(window, name, type);
        }
        if (!found && type.cast(w.data())) found = w.data();
    }
    return found;
}

}  // namespace controls
