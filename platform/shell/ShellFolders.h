#pragma once
// The folders the installer puts things into, as this desktop names them. Every
// folder ends with "/". An installation for every user (run by the super-user) uses
// the machine-wide places, any other one the user's own.
#include <QString>

namespace shell {

class ShellFolders {
public:
    virtual ~ShellFolders() = default;
    // The staging folder the bootstrap leaves the setup list and the cabinets in.
    virtual QString windowsFolder() const = 0;
    // Shared libraries.
    virtual QString systemFolder() const = 0;
    virtual QString fontsFolder() const = 0;
    // Where programs are installed when nothing else is said.
    virtual QString programFilesFolder() const = 0;
    // The desktop's application menu (the XDG applications folder), private or common
    // (shared by all users).
    virtual QString programsFolder(bool common) const = 0;
    // Where the desktop's menu takes the submenus programs add (the menus'
    // applications-merged folder) and the submenus' descriptions (desktop-directories).
    virtual QString menusFolder(bool common) const = 0;
    virtual QString menuDirectoriesFolder(bool common) const = 0;
    virtual QString tempFolder() const = 0;
};

// The folders of this machine for the user running the installer.
class DesktopFolders final : public ShellFolders {
public:
    // `root` is put before the machine-wide folders (a test's temporary root).
    explicit DesktopFolders(bool machineWide, const QString& root = QString());
    QString windowsFolder() const override;
    QString systemFolder() const override;
    QString fontsFolder() const override;
    QString programFilesFolder() const override;
    QString programsFolder(bool common) const override;
    QString menusFolder(bool common) const override;
    QString menuDirectoriesFolder(bool common) const override;
    QString tempFolder() const override;
private:
    bool machine;
    QString root;
};

ShellFolders& folders();

}  // namespace shell
