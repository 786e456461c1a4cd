#pragma once
// What tests replace in the database layer, and nothing else does.
#include <functional>

namespace db {

// For tests that put something under a file's name while the engine opens it:
// called on the opening thread before (`done` false) and after each open of a file
// of a database. Returns the watch it replaces; an empty one watches nothing.
using OpenWatch = std::function<void(const char* path, int flags, bool done)>;
OpenWatch setOpenWatch(OpenWatch watch);

}  // namespace db
