// kelvane: the label program. Everything happens in its windows; main() only
// registers them and runs start-up.
#include "core/Startup.h"

#include <QApplication>

void registerAllWindows();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("kelvane");
    app.setQuitOnLastWindowClosed(false);
    registerAllWindows();
    if (!Main()) return 1;
    return app.exec();
}
