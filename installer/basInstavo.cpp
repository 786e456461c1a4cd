/*
 * Holds the installer-wide state and ends a run. EndInstall asks the handler if one is set,
 * otherwise runs the installation end, and with neither throws InstallEnded.
 */
#include "basInstavo.h"
#include "TestSeams.h"

namespace instavo {

InstallerState basInstavo;

namespace {
EndHandler& handler()
{
    static EndHandler h;
    return h;
}
InstallationEnd& installationEnd()
{
    static InstallationEnd e;
    return e;
}
}  // namespace

void EndInstall(int code) { EndInstall(code, nullptr); }

void EndInstall(int code, QWidget* window)
{
    if (!handler()) {
        if (!installationEnd()) throw InstallEnded{code};
        installationEnd()(code, window);
        return;
    }
    const bool declined = handler()(code);
    // Declining counts only for these two codes; for others the handler's answer is ignored and
    // the run ends.
    if (declined && (code == EndUserQuit || code == EndQuitAfterError)) return;
    throw InstallEnded{code};
}

void setInstallationEnd(InstallationEnd end) { installationEnd() = std::move(end); }

EndHandler setEndHandler(EndHandler h)
{
    EndHandler old = handler();
    handler() = std::move(h);
    return old;
}

}  // namespace instavo
