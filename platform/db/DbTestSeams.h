#pragma once
// What tests replace in the database layer, and nothing else does.
#include <functional>

namespace db {

// For tests that put something under a file's name while the engine opens it:
// called on the opening thread before (`done` false) and after each open of a file
// of a database. Returns the watch it replaces; an empty one watches nothing.
using OpenWatch = std::function<void(const char* path, int flags, bool done)>;
OpenWatch setOpenWatch(OpenWatch watch);
// For tests that change a name at the very moment the engine looks at it: called
// before each stat, lstat or readlink the engine makes of a path (`call` says which).
using LookWatch = std::function<void(const char* path, const char* call)>;
LookWatch setLookWatch(LookWatch watch);

}  // namespace db
