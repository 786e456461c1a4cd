#pragma once
// The problem type of the engine and the families lives in core, below them, so
// that the output road and the print history return the same values.
#include "core/Problem.h"
