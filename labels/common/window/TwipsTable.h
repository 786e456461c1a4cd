#pragma once
// Builds a window's controls from its layout table (labels/common/families/
// LayoutTable.h): each control made in the table's order through the window
// base's twips placing, named, captioned and switched as its row says, then the
// keyboard order set.
#include "labels/common/families/LayoutTable.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace labelwindow {

// The controls a layout table made, by object name.
class BuiltLayout {
public:
    template <class W>
    W* get(const char* name) const
    {
        return qobject_cast<W*>(made.value(QLatin1String(name)));
    }
    void add(QWidget* w) { made.insert(w->objectName(), w); }

private:
    QHash<QString, QWidget*> made;
};

BuiltLayout BuildLayout(QWidget* window, const layouttable::Layout& layout);

}  // namespace labelwindow
