// Instavo, the installer of Kelvane. This version reads its command line and the
// setup list and stops before it changes anything on the computer.
#include "basInstavo.h"
#include "frmInstavo.h"

#include <QApplication>
#include <cstdio>

using namespace instavo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        frmInstavo window;
        window.ReadStartUp(QApplication::arguments().mid(1));
        std::fprintf(stderr, "%s: this version installs nothing yet.\n", qPrintable(basInstavo.SetupCaption));
        return 1;
    } catch (const InstallEnded& end) {
        return end.exitCode();
    }
}
