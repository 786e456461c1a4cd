#pragma once
// Brings a main label database made by an older version up to this one. Each step
// is applied once, in order, when the program opens the database; all pending steps
// run in one transaction that keeps every row, and the database's user_version
// records the last step applied. A database is never recreated to change it.
#include "platform/db/Database.h"

// The version this program writes; a new database is created at it.
int MainSchemaVersion();
// Applies the steps the database lacks. Throws db::Error (nothing changed then).
void UpgradeMainDatabase(db::Connection& main);
