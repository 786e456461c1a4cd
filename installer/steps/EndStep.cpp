/*
 * Ends as a success, throwing even if EndInstall itself returns.
 */
#include "EndStep.h"

#include "basInstavo.h"

namespace instavo {

EndStep::EndStep() : Step("end")
{
    then([] {
        EndInstall(EndSuccess);
        throw InstallEnded{EndSuccess};
    });
}

}  // namespace instavo
