#pragma once
// The registration of the installed components, and the link keys of the
// data-access components when the list installs them.
#include "Step.h"

namespace instavo {

class RegistrationStep : public Step {
public:
    RegistrationStep();
};

}  // namespace instavo
