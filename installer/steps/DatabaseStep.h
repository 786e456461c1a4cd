#pragma once
// The making of what the installed program needs to start (the key file, the
// databases with the first administrator, Zorvic.ini), so that the program started
// from its menu entry comes to its login. Its part question() asks for the first
// administrator before anything is made; nothing is asked or made when the setup
// list names no tool or the destination already holds a Zorvic.ini.
#include "Screen.h"
#include "Step.h"

namespace instavo {

class DatabaseStep : public Step {
public:
    DatabaseStep();
    Step& question() { return questionPart; }

private:
    Step questionPart{"first administrator"};
    bool wanted = false;
    FirstAdministrator admin;
};

}  // namespace instavo
