/*
 * Shows the status and registers the components, then adds the Access link only if DaoFilesListed,
 * cleared by SetupListStep, was set since.
 */
#include "RegistrationStep.h"

#include "ComponentRegistration.h"
#include "Screen.h"
#include "UiText.h"
#include "basInstavo.h"

namespace instavo {

RegistrationStep::RegistrationStep() : Step("registration")
{
    then([] {
        screen().showStatus(LoadUiText(503));
        RegisterComponents();
    });
    then([] {
        if (basInstavo.DaoFilesListed) RegisterAccessOleLink();
    });
}

}  // namespace instavo
