#pragma once
// The program's windows by name: each is a single default instance, created on
// first use by the factory registered under its name, shown, hidden and unloaded
// by name. Names compare without regard to case. Asking for a window that no
// factory provides does nothing, but the request is recorded.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace windows {

using Factory = std::function<QWidget*()>;

// Registers a window factory; returns true so it can run in a static initialiser.
bool registerWindow(const QString& name, Factory factory);
bool isRegistered(const QString& name);

// The loaded instance, or nullptr.
QWidget* find(const QString& name);
// The instance, created (loaded) when not yet loaded; nullptr for unknown names.
QWidget* load(const QString& name);
// Loads and shows; returns the window or nullptr for an unknown name.
QWidget* show(const QString& name);
// Closes the instance (its closing handler runs at once) and forgets it, so the
// next load creates a fresh one. The object itself is deleted when control returns
// to the event loop, so a window may unload itself from its own button's handler.
void unload(const QString& name);
// Forgets `instance` as the loaded window `name` without destroying it, so the next
// load creates a fresh one: for a window that unloads itself from one of its own
// handlers and deletes itself later.
void release(const QString& name, QWidget* instance);
// The loaded windows that are children of the main window, in load order.
QStringList loadedChildren();
// The frame that holds a child window in the main window's MDI area, or the
// window itself when it has none; position and size a window through it.
QWidget* frameOf(QWidget* window);

// Where child windows are placed (the main window's MDI area sets this).
using Placer = std::function<void(QWidget*)>;
void setChildPlacer(Placer placer);
// Marks a window as a child of the main window: shown through the placer.
void markChild(const QString& name);

template <typename T>
T* get(const QString& name) { return qobject_cast<T*>(load(name)); }

}  // namespace windows
