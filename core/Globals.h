#pragma once
// The program's one set of shared state that every layer sees: the database
// folder, the logged-in user, the printer road, the output state of the current
// print job and the caller names. The connections
// are in Connections.h, which only core and the families see. Everything lives
// for the whole run; quantities are 32-bit.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>

inline QString DatabaseFolder;

inline QString CurrentStaffId;
inline QString CurrentStaffName;
inline QString CurrentUserType;
inline QString CurrentLoginId;

inline bool UseTecPrinter = false;
inline QDateTime LastActivityTime;

// Output state of the current printer-language job.
inline QString OutputKind;
inline std::unique_ptr<QFile> OutputFile;
inline QString SelectedLptPort;
inline QString RememberedLptPort;
inline bool LptSelectCancelled = false;

// The window a reference window was opened for.
inline QString CallerFormName;

// The report engine's formats.
inline QString DatabaseKind;
inline QString ShortDateFormat;
inline QString TimeFormat;
inline QString SqlDateTimeFormat;

// Puts every shared value, the connections of Connections.h included, back to
// its start-of-run state (start-up and tests).
void ResetSharedState();
