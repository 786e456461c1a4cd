#pragma once
// The first step of the installation: the fonts of the background, the message
// title, the folders, the command line, silent mode and the settings of the setup
// list. A bad command line or setup list ends the installation with code 5.
#include "Step.h"

#include <QString>
#include <QStringList>

namespace instavo {

// Reads the installer's arguments (without the program's name): an optional "/s"
// or "-s" of its own followed by the silent log, then the source folder, the
// temporary uninstall log and the removal program, and nothing after them. Each
// argument is one path, so a path may hold "/" and blanks: the arguments come split,
// and TakeCommandLineToken's work (one token taken off a command line of one text)
// is done before the installer starts. A bad line shows text 452 (451, 453 for a
// missing log or removal program) and ends with code 5.
void ParseCommandLine(const QStringList& arguments);
// The silent switch ("/s" or "-s", in either case), which counts as the first argument only.
bool IsSilentSwitch(const QString& argument);

// True when a probe file can be made in the folder; the probe is removed again.
bool FolderIsWritable(const QString& folder);

class SetupListStep : public Step {
public:
    // `arguments` without the program's name.
    explicit SetupListStep(const QStringList& arguments);

private:
    QStringList arguments;
};

}  // namespace instavo
