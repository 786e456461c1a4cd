/*
 * The question part settles whether a starting installation is wanted and who administers it; the
 * step's own operation needs both answers, so it runs later.
 */
#include "DatabaseStep.h"

#include "StartingInstallation.h"
#include "UiText.h"

namespace instavo {

DatabaseStep::DatabaseStep() : Step("database")
{
    questionPart.then([this] { wanted = StartingInstallationWanted(); });
    questionPart.then([this] {
        if (wanted) admin = AskFirstAdministrator();
    });
    then([this] {
        if (!wanted) return;
        screen().showStatus(LoadUiText(3008));
        MakeStartingInstallation(admin);
    });
}

}  // namespace instavo
