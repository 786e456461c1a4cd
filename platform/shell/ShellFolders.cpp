#include "ShellFolders.h"
#include "ShellTestSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

namespace shell {
namespace {

QString slash(QString f) { return f.endsWith('/') ? f : f + '/'; }
QString home() { return QDir::homePath(); }
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
ShellFolders* installed = nullptr;

}  // namespace

DesktopFolders::DesktopFolders(bool machineWide, const QString& root) : machine(machineWide), root(root) {}

QString DesktopFolders::windowsFolder() const
{
    // The bootstrap starts the installer from the staging folder it prepared.
    const QString env = qEnvironmentVariable("INSTAVO_STAGING");
    if (!env.isEmpty()) return slash(env);
    return slash(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}
QString DesktopFolders::systemFolder() const
{
    return machine ? root + QStringLiteral("/usr/local/lib/") : slash(home() + "/.local/lib");
}
QString DesktopFolders::fontsFolder() const
{
    return machine ? root + QStringLiteral("/usr/local/share/fonts/") : slash(dataHome() + "/fonts");
}
QString DesktopFolders::programFilesFolder() const
{
    return machine ? root + QStringLiteral("/opt/") : slash(home() + "/.local/opt");
}
// The menu shared by all users exists for an installation for every user only: a user
// installs for that user alone, into a program folder of their own that other users
// may not reach, so their menu is the one place for the entry.
QString DesktopFolders::programsFolder(bool common) const
{
    return common && machine ? root + QStringLiteral("/usr/local/share/applications/")
                             : slash(dataHome() + "/applications");
}
QString DesktopFolders::menusFolder(bool common) const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return common && machine ? root + QStringLiteral("/etc/xdg/menus/applications-merged/")
                             : slash(config + "/menus/applications-merged");
}
QString DesktopFolders::menuDirectoriesFolder(bool common) const
{
    return common && machine ? root + QStringLiteral("/usr/local/share/desktop-directories/")
                             : slash(dataHome() + "/desktop-directories");
}
QString DesktopFolders::tempFolder() const { return slash(QDir::tempPath()); }

ShellFolders& folders()
{
    if (installed) return *installed;
    static DesktopFolders desktop(geteuid() == 0);
    return desktop;
}

void setFolders(ShellFolders* f) { installed = f; }

}  // namespace shell
