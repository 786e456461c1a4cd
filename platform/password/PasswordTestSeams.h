#pragma once
// What tests change in the password hashing, and nothing else does.
#include <functional>

namespace password {

// Sets a small count of rounds so that a hash does not cost half a second;
// returns the previous count. 0 or less restores DefaultRounds.
int setRounds(int count);

// Slow hashes worked out so far in this process (made, checked, or spent on a
// login ID that no account has): a check that must not happen shows here.
long long hashesWorkedOut();
// Called on the hashing thread as each slow hash begins, so a test can do what
// must go through while a hash is worked out. Returns the watch it replaces.
std::function<void()> setHashWatch(std::function<void()> watch);

}  // namespace password
