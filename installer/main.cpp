// Instavo, the installer of Kelvane: the runner takes the installation's steps in
// order over the background window, and its end gives the exit code (0 after
// success, 1 otherwise).
#include "InstallationRunner.h"
#include "SetupListStep.h"
#include "basInstavo.h"
#include "frmInstavo.h"

#include <QApplication>

using namespace instavo;

int main(int argc, char** argv)
{
    // A silent installation shows no question, so it needs no screen: run from a
    // terminal without a display (over SSH, as the super-user), it draws its windows
    // off the screen and ends by itself. With a display, or a platform chosen by the
    // caller, it runs as ever.
    if (argc > 1 && IsSilentSwitch(QString::fromLocal8Bit(argv[1])) && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    try {
        frmInstavo window;
        InstallationRunner().run(QApplication::arguments().mid(1));
    } catch (const InstallEnded& end) {
        return end.exitCode();
    }
    return 1;
}
