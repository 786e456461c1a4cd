// kelvane-mkdb: creates the delivered databases of an installation in a folder.
//   kelvane-mkdb FOLDER KEYFILE [--admin-password PASSWORD] [--admin-login ID] [--demo]
// The main database is encrypted with the password read from KEYFILE; the first
// staff user "Admin" gets the password given, or the one typed when asked.
#include "DeliveredDatabase.h"
#include "core/KeyFile.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

static QString askPassword()
{
    QTextStream out(stdout);
    out << "Password of the first staff user Admin: " << Qt::flush;
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        out << "\n";
    }
    return line;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    delivered::Options o;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--demo") { o.demoData = o.firstLabelDefaults = true; args.removeAt(i--); }
        else if (args[i] == "--admin-password" && i + 1 < args.size()) {
            o.adminPassword = args[i + 1]; args.remove(i, 2); --i;
        } else if (args[i] == "--admin-login" && i + 1 < args.size()) {
            o.adminLoginId = args[i + 1]; args.remove(i, 2); --i;
        }
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvane-mkdb FOLDER KEYFILE [--admin-password PASSWORD] "
                             "[--admin-login ID] [--demo]\n");
        return 2;
    }
    o.folder = args[0];
    try {
        o.mainKey = keyfile::read(args[1]);
        if (o.adminPassword.isEmpty()) o.adminPassword = askPassword();
        delivered::create(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvane-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
