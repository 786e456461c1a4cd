#pragma once
// The connections of the run: the main and company databases, and the report
// engine's data and local result connections. Only core, the label families and
// the administration and report windows see them; a label window reaches the
// database through the families and the history writers, and its build has no
// database include folder, so including this header there does not compile.
#include "platform/db/Database.h"

#include <QString>

inline constexpr const char* IniFileName = "Zorvic.ini";

inline db::ConnectionPtr MainConnection;
inline db::ConnectionPtr CompanyConnection;

// The report engine's connections.
inline db::ConnectionPtr ReportDataConnection;
inline db::ConnectionPtr ReportLocalConnection;

// The database password: the key file named by CONFIG/KEY_FILE of Zorvic.ini, or
// zorvic.key beside the program.
QString KeyFilePath();
// A connection that the engine opened for reading only (this account could not
// write its database when it was opened) is opened again once the account may
// write it, so a refusal's mend, once followed, works without a restart. Called
// before each login try and each write of the print history.
void ReopenWhereWritableAgain();
