#pragma once
// What the installed program needs to start, made at the end of the installation:
// a random database key in a key file, the delivered databases (made by the
// installed tool that the setup list's key "MakeDatabase" of section "Setup" names)
// with the first administrator, and the program's Zorvic.ini naming both.
// Nothing is made when the setup list names no tool or the destination already
// holds a Zorvic.ini (a new version installed over one that runs keeps its data).
#include "Screen.h"

#include <QString>

namespace instavo {

inline constexpr const char* SettingsFileName = "Zorvic.ini";
inline constexpr const char* DatabaseFolderName = "data";
inline constexpr const char* KeyFileName = "zorvic.key";

// True when this installation is to make the databases.
bool StartingInstallationWanted();
// Asks the screen (the dialog frmAdmin); in silent mode the first line of standard input is the
// password and the login ID is "admin" (text 3009 and end code 5 when none is given).
FirstAdministrator AskFirstAdministrator();
// Makes the key file, the databases and Zorvic.ini; throws SetupError.
void MakeStartingInstallation(const FirstAdministrator& admin);

}  // namespace instavo
