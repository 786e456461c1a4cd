#pragma once
// What tests replace or reset in core, and nothing else does.
#include <functional>

// Replaces what EndProgram does, so that a test can observe the call; an empty
// function restores the real ender. Gives back the ender it replaces.
using ProgramEnder = std::function<void()>;
ProgramEnder setProgramEnder(ProgramEnder ender);

// Puts every shared value, the connections of Connections.h included, back to
// its start-of-run state.
void ResetSharedState();
