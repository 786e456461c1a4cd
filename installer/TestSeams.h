#pragma once
// What tests put in place of the installer's outside world and reset between
// cases, and what they read of its state. Each setter gives back what it replaces;
// an empty function (or nullptr) restores the desktop's own behaviour. Nothing of
// the installer calls these.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace instavo {

class FileOperations;

// EndInstall without its end: the handler sees each end code and returns true when
// the user declines to quit (asked only for codes 3 and 4).
using EndHandler = std::function<bool(int code)>;
EndHandler setEndHandler(EndHandler h);

// The modal message box: prompt, style, title -> the button pressed.
using MessageBoxFunction = std::function<int(const QString& prompt, int style, const QString& title)>;
MessageBoxFunction setMessageBox(MessageBoxFunction f);

// The user's locale as a locale identifier (nullopt: the desktop's).
void setUserLocaleId(std::optional<std::uint32_t> lcid);
// The font probe: name in, the face the font system reports out.
using FontProbe = std::function<bool(QString& name)>;
FontProbe setFontProbe(FontProbe p);
// Empties the cache of the dialog font chosen.
void forgetDialogFont();

// The session manager's restart: true when the request was accepted.
using RestartRequest = std::function<bool()>;
RestartRequest setRestartRequest(RestartRequest r);

// Takes a member out of the cabinets (cabinet, member, destination, cabinet count,
// source folder) for the data-access package.
using CabinetExtractor = std::function<void(const QString&, const QString&, const QString&, int, const QString&)>;
CabinetExtractor setCabinetExtractor(CabinetExtractor e);

// Merges a registry script into our registry.
using RegistryScriptMerger = std::function<void(const QString& path)>;
RegistryScriptMerger setRegistryScriptMerger(RegistryScriptMerger m);

// Makes a copied font known to the font system (fontconfig's cache for its folder).
using FontRegistrar = std::function<void(const QString& fontPath)>;
FontRegistrar setFontRegistrar(FontRegistrar registrar);

// The file operations of the version copy.
void setFileOperations(FileOperations* ops);

// The dialog that shows the drives short of space: DialogResult (1: install anyway).
using DiskSpaceDialog = std::function<int()>;
DiskSpaceDialog setDiskSpaceDialog(DiskSpaceDialog d);

// Forgets every open action of the install-action log and switches logging off.
namespace toolkit {
void resetLogging();
}

// The file installation's state as at the start of a run.
void ResetFileInstallation();

// ---- what tests read ---------------------------------------------------------------
// The outstanding hourglass requests (BusyPointerCount) and the pointer kind the
// screen shows now.
int BusyPointerCount();
int ScreenPointer();
// Every number the string table holds, in ascending order.
QList<int> UiTextNumbers();

namespace toolkit {

// How many times a cabinet was opened (its header read) in this process.
int CabinetsOpened();

// One entry of the log, as read back.
struct LogEntry {
    enum Kind { Action, Commit, Abort, ActionNote, Note, Heading } kind;
    QString key;      // Action, Commit, Abort: the action key; Heading: the heading
    QString data;     // Action, Commit, Abort: the data text
    QString text;     // notes and headed messages, lines joined with LF
    QString during;   // Heading: "key data" of the action open at the time, if any
};

// Reads a log file; `headings` are the headings the entries were written with.
QList<LogEntry> ReadLog(const QString& path, const QStringList& headings,
                        const QString& actionHeading);

}  // namespace toolkit

}  // namespace instavo
