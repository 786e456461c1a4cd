#pragma once
// The main toolbar's pictures, drawn at run time so they look the same on every
// desktop: one simple pictogram per button key, in three states.
#include <QPixmap>
#include <QString>

enum class PictureState { Normal, Disabled, Selected };

// A 32x32 picture of the toolbar key ("print", "report", "pset", "slgn",
// "database", "maintain", "exit") in the given state.
QPixmap ToolbarPicture(const QString& key, PictureState state, int size = 32);
