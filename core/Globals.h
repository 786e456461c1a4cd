#pragma once
// The program's one set of shared state that every layer sees: the database
// folder, the logged-in user, the printer road and the window a reference window
// was opened for. A job's output state and a reprint's request travel with the job
// and the dialog. The connections are in Connections.h, which only core and the
// families see. Everything lives for the whole run; quantities are 32-bit.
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

// The window a reference window was opened for.
inline QString CallerFormName;

// The report engine's formats.
inline QString DatabaseKind;
inline QString ShortDateFormat;
inline QString TimeFormat;
inline QString SqlDateTimeFormat;
