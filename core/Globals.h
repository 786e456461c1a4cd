#pragma once
// The program's one set of shared state that every layer sees: the database
// folder, the logged-in user, the printer road, the output state of the current
// print job, the reprint hand-off values and the caller names. The connections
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

// Reprint hand-off.
inline QString ReprintCallerName;
inline int ReprintFrom = 1;
inline int ReprintQty = 1;
inline int ReprintTo = 1;
inline int ReprintCopies = 1;
inline QString CallerFormName;

// The report engine's formats.
inline QString DatabaseKind;
inline QString ShortDateFormat;
inline QString TimeFormat;
inline QString SqlDateTimeFormat;

// Puts every shared value, the connections of Connections.h included, back to
// its start-of-run state (start-up and tests).
void ResetSharedState();
