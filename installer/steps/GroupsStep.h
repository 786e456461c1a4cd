#pragma once
// The program groups: their names asked before the copy (the part names(), which
// creates each group as its name is accepted), and after it their shortcuts and the
// group of the remote-automation tools.
#include "Step.h"

namespace instavo {

class GroupsStep : public Step {
public:
    GroupsStep();
    Step& names() { return namesPart; }

private:
    void AskProgramGroups();
    Step namesPart{"program group names"};
    int iconCount = 0;
};

}  // namespace instavo
