#pragma once
// What tests put in place of the registry's data, and nothing else does.
#include "Registry.h"

#include <memory>

namespace registry {

// Data in memory, gone with the object: the test double.
std::unique_ptr<Store> memoryStore();

// Puts `r` in the place of current(); nullptr: back to the default file store.
void setCurrent(Registry* r);

}  // namespace registry
