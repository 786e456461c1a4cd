#pragma once
// A window's controls found by object name. The controls of a window are gathered
// by name at the first search and kept while the window lives: a search by name
// through Qt walks every child again, and a window's code and its sheet runs look
// the same few boxes up many times a second. A control gone or renamed since
// gathers them anew; a name not gathered is searched for through the children.
#include <QMetaObject>
#include <QString>

class QWidget;

namespace controls {

// The first control of `window` named `name` that is a `type`, or nullptr.
QWidget* find(const QWidget* window, const QString& name, const QMetaObject& type);

template <class Control>
Control* find(const QWidget* window, const QString& name)
{
    return static_cast<Control*>(find(window, name, Control::staticMetaObject));
}

}  // namespace controls
