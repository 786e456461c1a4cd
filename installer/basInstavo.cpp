#include "basInstavo.h"

namespace instavo {

InstallerState basInstavo;

namespace {
EndHandler& handler()
{
    static EndHandler h;
    return h;
}
}  // namespace

void EndInstall(int code)
{
    const bool declined = handler() ? handler()(code) : false;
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
