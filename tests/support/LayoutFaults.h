#pragma once
// What a user sees wrong in a window's layout, as lists of findings (empty: none):
// controls lying over one another, captions that show a stray "&", and captions
// cut by the size of their control.
#include <QStringList>

class QWidget;

namespace layout {
// Controls a user works with (buttons, check and option boxes, text boxes, lists,
// grids) that lie over one another, in whichever containers they stand. Only what
// is shown counts, and frames that touch by a pixel or two do not.
QStringList Overlaps(QWidget* window);
// Captions showing a "&" as a character: a label marks a mnemonic only for the
// control it names (its buddy), and without one the "&" is drawn as it is.
QStringList LiteralAmpersands(QWidget* window);
// Captions of labels and buttons that need more room than their control has.
QStringList CutCaptions(QWidget* window);
// All three.
QStringList Faults(QWidget* window);
}  // namespace layout
