// kelvane-mkdb: creates the delivered databases of an installation in a folder.
//   kelvane-mkdb FOLDER KEYFILE [--admin-password-file FILE] [--admin-login ID] [--demo]
// The main database is encrypted with the password read from KEYFILE; the first
// staff user "Admin" gets the password read from FILE ("-": standard input), else
// the first line of standard input (typed without echo when it is a terminal).
// A password is never taken from the command line, where every local user sees it.
//   kelvane-mkdb --mend GROUP MODE FILE...       kelvane-mkdb --mend-folder GROUP MODE FOLDER...
//   kelvane-mkdb --remove-planted NAME
// The mends the program proposes: each name is opened without following a link and
// changed only when it is a regular file of one name (a folder), through what was
// opened; a link, a pipe, a socket or a device planted at a name is removed, never a
// file. Safe to run as the super-user whatever a member put in the folder.
#include "DeliveredDatabase.h"
#include "core/KeyFile.h"
#include "platform/password/Password.h"
#include "platform/disk/FileModes.h"
#include "platform/disk/PlantedFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

static QString readPassword(const QString& file)
{
    if (!file.isEmpty() && file != "-") {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("cannot read %1: %2").arg(file, f.errorString()));
        QString line = QString::fromUtf8(f.readLine());
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        return line;
    }
    QTextStream out(stdout);
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        out << "Password of the first staff user Admin: " << Qt::flush;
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
    filemodes::restrictNewFiles();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && (args[0] == "--mend" || args[0] == "--mend-folder" || args[0] == "--remove-planted")) {
        const bool remove = args[0] == "--remove-planted";
        if (remove ? args.size() != 2 : args.size() < 4) {
            std::fprintf(stderr, "usage: kelvane-mkdb --mend GROUP MODE FILE... | --mend-folder GROUP MODE FOLDER... "
                                 "| --remove-planted NAME\n");
            return 2;
        }
        const QString left = remove ? filemodes::removePlanted(args[1])
                                    : filemodes::giveRights(args[1], args[2], args.mid(3), args[0] == "--mend-folder");
        if (left.isEmpty()) return 0;
        for (const QString& line : left.split('\n')) std::fprintf(stderr, "kelvane-mkdb: %s\n", qPrintable(line));
        return 1;
    }
    delivered::Options o;
    QString passwordFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--demo") { o.demoData = o.firstLabelDefaults = true; args.removeAt(i--); }
        else if (args[i] == "--admin-password") {
            std::fprintf(stderr, "kelvane-mkdb: a password is not taken on the command line; give it on standard "
                                 "input or with --admin-password-file FILE\n");
            return 2;
        } else if (args[i] == "--admin-password-file" && i + 1 < args.size()) {
            passwordFile = args[i + 1]; args.remove(i, 2); --i;
        } else if (args[i] == "--admin-login" && i + 1 < args.size()) {
            o.adminLoginId = args[i + 1]; args.remove(i, 2); --i;
        }
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvane-mkdb FOLDER KEYFILE [--admin-password-file FILE] "
                             "[--admin-login ID] [--demo]\n");
        return 2;
    }
    o.folder = args[0];
    try {
        // An ID longer than the login window takes would make an administrator who
        // can never log in.
        if (const QString problem = password::loginIdProblem(o.adminLoginId); !problem.isEmpty())
            throw db::Error(problem);
        o.mainKey = keyfile::read(args[1]);
        o.adminPassword = readPassword(passwordFile);
        if (const QString problem = password::problem(o.adminPassword); !problem.isEmpty())
            throw db::Error(problem);
        delivered::create(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvane-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
