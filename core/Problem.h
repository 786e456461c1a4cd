#pragma once
// What refused an entry, ended a job or must be told while a run goes on, as a
// value. The engine and the families return it and show nothing; the window shows
// it (labelwindow::Show): a box with its title and icon, then the focus in the box
// it names.
#include "platform/ui/Ui.h"

#include <QList>
#include <QString>

namespace labels {

struct Problem {
    QString message = {};  // may be empty: refused without a word
    QString focus = {};    // objectName of the box to put the focus in; empty: it stays
    QString title = {};    // empty: the program's default title
    ui::Icon icon = ui::Icon::None;
};

// Problems in the order they came, shown in that order.
using Problems = QList<Problem>;

}  // namespace labels
