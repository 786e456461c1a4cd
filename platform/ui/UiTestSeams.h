#pragma once
// What tests replace in the user interface's seams, and nothing else does.
#include "Ui.h"

#include <functional>

namespace ui {

// Replaces the file chooser behind chooseOpenFile; an empty function restores the
// file dialog. Gives back the chooser it replaces.
using FileChooser = std::function<QString(const FileRequest&)>;  // "" = cancelled
FileChooser setFileChooser(FileChooser c);

}  // namespace ui
