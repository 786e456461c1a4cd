// Instavo, the installer of Kelvane: the background window's load runs the whole
// installation, and its end gives the exit code (0 after success, 1 otherwise).
#include "basInstavo.h"
#include "frmInstavo.h"

#include <QApplication>

using namespace instavo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    try {
        frmInstavo window;
        window.Form_Load(QApplication::arguments().mid(1));
    } catch (const InstallEnded& end) {
        return end.exitCode();
    }
    return 1;
}
