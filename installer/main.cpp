// Instavo, the installer of Kelvane. This version reads the setup list from the
// staging folder and stops before it changes anything on the computer.
#include "Messages.h"
#include "PathMacros.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"

#include <QApplication>
#include <cstdio>

using namespace instavo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        basInstavo.MessageTitle = LoadUiText(1);
        basInstavo.WindowsFolder = GetWindowsFolder();
        basInstavo.SystemFolder = GetSystemFolder();
        basInstavo.FontsFolder = GetFontsFolder();
        basInstavo.SetupListPath = basInstavo.WindowsFolder + "SETUP.LST";
        ReadSetupTitle();
        std::fprintf(stderr, "%s: this version installs nothing yet.\n", qPrintable(basInstavo.SetupCaption));
        return 1;
    } catch (const InstallEnded& end) {
        return end.exitCode();
    } catch (const MissingText&) {
        ShowAndLogMessage("An error occurred while initializing string resources used by Setup.",
                          MB_OK | MB_ICONHAND, QString(), LogAsError);
        return 1;
    }
}
