#pragma once
// Start-up: the database folder from Zorvic.ini, the two connections of the run,
// the printer road, and the agreement screen that leads on to the login.
#include "Connections.h"

#include <QString>

inline constexpr const char* StartupFailureText = "Connect to database faild";

// Opens both databases and shows the agreement screen. Returns false after the
// start-up failure message, when no window was opened and the program must end.
bool Main();
void ReadServerPath();
void LoadPrinterKind();
