/*
 * Keeps the window factories and the loaded windows in one registry under lower-case names. show
 * goes through load, which returns the living instance or runs the factory, records the result and
 * hands a window marked as a child to the placer. unload and release both drop the record, but
 * only unload closes the window. Instances are held by guarded pointers, so a window destroyed
 * elsewhere simply counts as not loaded.
 */
#include "WindowRegistry.h"
#include "CoreTestSeams.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace windows {
namespace {

struct Registry {
    QHash<QString, Factory> factories;
    QHash<QString, QString> registeredAs;  // key -> name as registered
    QHash<QString, QPointer<QWidget>> instances;
    // A key can outlast its window here, so the listing functions look each one up and skip those
    // that are gone.
    QStringList order;  // keys of loaded instances, oldest first
    QSet<QString> children;
    QStringList asked;
    Placer placer;
};

Registry& reg()
{
    // Built on first use, so registrations from static initialisers work whatever order those run
    // in.
    static Registry r;
    return r;
}

QString key(const QString& name) { return name.toLower(); }

QMdiSubWindow* mdiFrame(QWidget* w)
{
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

}  // namespace

bool registerWindow(const QString& name, Factory factory)
{
    // A later registration replaces an earlier one whose name differs only in case, both factory
    // and spelling.
    reg().factories.insert(key(name), std::move(factory));
    reg().registeredAs.insert(key(name), name);
    return true;
}

QStringList registeredNames()
{
    QStringList out = reg().registeredAs.values();
    out.sort(Qt::CaseInsensitive);
    return out;
}

bool isRegistered(const QString& name) { return reg().factories.contains(key(name)); }

QWidget* find(const QString& name)
{
    auto it = reg().instances.find(key(name));
    return it == reg().instances.end() ? nullptr : it->data();
}

QWidget* load(const QString& name)
{
    // Recorded before the lookup, so requests for loaded and unknown windows are listed too.
    reg().asked << name;
    if (QWidget* w = find(name)) return w;
    auto f = reg().factories.find(key(name));
    if (f == reg().factories.end()) return nullptr;
    QWidget* w = (*f)();
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    reg().instances.insert(key(name), w);
    // The key may remain from an instance that was released or destroyed; removing it first keeps
    // one entry and puts the new window last.
    reg().order.removeAll(key(name));
    reg().order << key(name);
    // Placing happens only here, so the mark and the placer must be set before the window is first
    // loaded.
    if (reg().children.contains(key(name)) && reg().placer) reg().placer(w);
    return w;
}

QWidget* show(const QString& name)
{
    QWidget* w = load(name);
    if (!w) return nullptr;
    if (QMdiSubWindow* frame = mdiFrame(w)) {
        w->show();
        frame->show();
        frame->raise();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
        // A window that put the focus into one of its boxes on activation keeps it
        // there: taking it away would run that box's leave-field check.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !w->isAncestorOf(focused)) w->setFocus();
        return w;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void hide(const QString& name)
{
    if (QWidget* w = find(name)) frameOf(w)->hide();
}

void unload(const QString& name)
{
    auto it = reg().instances.find(key(name));
    if (it == reg().instances.end()) return;
    QPointer<QWidget> w = *it;
    // Forgotten before close() runs the closing handler, so a load of the same name from that
    // handler creates a new window instead of finding this one.
    reg().instances.erase(it);
    reg().order.removeAll(key(name));
    if (!w) return;
    // The frame is looked up before close(), and the guarded pointer covers a frame that is
    // deleted while closing.
    QPointer<QWidget> doomed = frameOf(w);
    w->close();
    if (doomed) {
        doomed->hide();
        doomed->deleteLater();
    }
}

void release(const QString& name, QWidget* instance)
{
    // The pointer is compared so that a late call from an old window leaves a newer instance under
    // the same name in place.
    auto it = reg().instances.find(key(name));
    if (it != reg().instances.end() && (it->data() == instance || it->isNull()))
        reg().instances.erase(it);
}

QStringList loadedNames()
{
    QStringList out;
    for (const QString& k : reg().order)
        if (QWidget* w = find(k)) out << w->objectName();
    return out;
}

QStringList loadedChildren()
{
    QStringList out;
    for (const QString& k : reg().order)
        if (reg().children.contains(k))
            if (QWidget* w = find(k)) out << w->objectName();
    return out;
}

bool isChild(const QString& name) { return reg().children.contains(key(name)); }

QWidget* frameOf(QWidget* window)
{
    if (QMdiSubWindow* frame = mdiFrame(window)) return frame;
    return window;
}

const QStringList& requests() { return reg().asked; }
void clearRequests() { reg().asked.clear(); }

void setChildPlacer(Placer placer) { reg().placer = std::move(placer); }
void markChild(const QString& name) { reg().children.insert(key(name)); }

}  // namespace windows
