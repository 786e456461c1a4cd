#pragma once
// The files: this run's own folder for what is taken out of the cabinets, the
// data-access package when the list names it, and the copy of section "Instavo
// Files" with its progress window.
#include "Step.h"

namespace instavo {

class FilesStep : public Step {
public:
    FilesStep();
};

}  // namespace instavo
