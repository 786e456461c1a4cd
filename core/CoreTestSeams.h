#pragma once
// What tests replace or reset in core, and nothing else does.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Replaces what EndProgram does, so that a test can observe the call; an empty
// function restores the real ender. Gives back the ender it replaces.
using ProgramEnder = std::function<void()>;
ProgramEnder setProgramEnder(ProgramEnder ender);

// Puts every shared value, the connections of Connections.h included, back to
// its start-of-run state.
void ResetSharedState();

namespace labels {
class PrintTalk;
// The program's own boxes, for a print that was given no talk: problems and
// questions as message boxes, the port choice in frmSelLpt, a hand-off's wait in
// the printing window, the progress line in the main window's status bar. It
// knows no label window, so a moved start is not shown; a label window gives its
// prints its own talk (labelwindow::WindowTalk).
PrintTalk& ProgramTalk();
// The text the status line shows now, as the program's talks last wrote it.
QString StatusLine();
}  // namespace labels

namespace keyfile {
// Writes a key file readable by its owner only.
void write(const QString& path, const QByteArray& key);
// For tests that put something in the key's place at the very moment after a look
// at it: called by read() once the name passed its look (before the open), and once
// what was opened passed its look (before the read). Returns the watch it replaces.
enum class ReadStep { NameLookedAt, OpenedLookedAt };
using ReadWatch = std::function<void(ReadStep)>;
ReadWatch setReadWatch(ReadWatch watch);
}

namespace loginthrottle {
// The name under which this program's clock is kept ("" for the computer's own
// identity), so that one computer can play several workstations.
void setWorkstation(const QString& name);
}

namespace windows {
// Every name asked for (load/show), in order, with unknown ones included.
const QStringList& requests();
void clearRequests();
// Every registered name, as registered, sorted without regard to case.
QStringList registeredNames();
// Every loaded window's name.
QStringList loadedNames();
// True when the loaded window is a child of the main window.
bool isChild(const QString& name);
// Hides the loaded window (its frame in the main window's MDI area).
void hide(const QString& name);
}

namespace runprogress {
// The text the status line shows now.
QString StatusText();
}
