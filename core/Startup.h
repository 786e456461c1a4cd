#pragma once
// Start-up: the database folder from Zorvic.ini, the two connections of the run,
// the printer road, and the agreement screen that leads on to the login.
#include <QString>

inline constexpr const char* IniFileName = "Zorvic.ini";
inline constexpr const char* StartupFailureText = "Connect to database faild";

// Opens both databases and shows the agreement screen. Returns false after the
// start-up failure message, when no window was opened and the program must end.
bool Main();
void ReadServerPath();
void LoadPrinterKind();
// A connection that the engine opened for reading only (this account could not
// write its database when it was opened) is opened again once the account may
// write it, so a refusal's mend, once followed, works without a restart. Called
// before each login try and each write of the print history.
void ReopenWhereWritableAgain();
// The database password: the key file named by CONFIG/KEY_FILE of Zorvic.ini, or
// zorvic.key beside the program.
QString KeyFilePath();
