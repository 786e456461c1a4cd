#include "basInstavo.h"

#include "EndInstall.h"

namespace instavo {

InstallerState basInstavo;

namespace {
EndHandler& handler()
{
    static EndHandler h;
    return h;
}
}  // namespace

void EndInstall(int code) { EndInstall(code, nullptr); }

void EndInstall(int code, QWidget* window)
{
    if (!handler()) {
        EndInstallation(code, window);
        return;
    }
    const bool declined = handler()(code);
    if (declined && (code == EndUserQuit || code == EndQuitAfterError)) return;
    throw InstallEnded{code};
}

EndHandler setEndHandler(EndHandler h)
{
    EndHandler old = handler();
    handler() = std::move(h);
    return old;
}

}  // namespace instavo
