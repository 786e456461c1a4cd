#pragma once
// The end of an installation that went through: its report and exit code 0 (or the
// restart the data-access package may need), through the installation's end.
#include "Step.h"

namespace instavo {

class EndStep : public Step {
public:
    EndStep();
};

}  // namespace instavo
