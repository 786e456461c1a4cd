#pragma once
// The order in which a catalogue tests its placeholders.
#include "labels/common/engine/LabelTemplate.h"

#include <QStringList>

inline QStringList PlaceholdersOf(const labels::Catalogue& catalogue)
{
    QStringList l;
    for (const labels::Step& s : catalogue) l << s.placeholder;
    return l;
}
