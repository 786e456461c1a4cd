#pragma once
// What the login leaves behind, for a test that works as a signed-in member of the
// staff without going through the login window: by default the installation's
// staff member 1, "Admin", of the type Admin. The login name stays as it is; a test
// that needs it sets it.
#include "core/Globals.h"

#include <QString>

inline void signIn(const QString& type = "Admin", const QString& name = "Admin", const QString& staffId = "1")
{
    CurrentStaffId = staffId;
    CurrentStaffName = name;
    CurrentUserType = type;
}
