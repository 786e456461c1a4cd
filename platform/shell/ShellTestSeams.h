#pragma once
// What tests put in place of the desktop's folders, and nothing else does.
#include "ShellFolders.h"

namespace shell {

// Folders a test sets.
struct FakeFolders final : ShellFolders {
    QString windows, system, fonts, programFiles, programsPrivate, programsCommon, temp;
    QString menusPrivate, menusCommon, directoriesPrivate, directoriesCommon;
    QString windowsFolder() const override { return windows; }
    QString systemFolder() const override { return system; }
    QString fontsFolder() const override { return fonts; }
    QString programFilesFolder() const override { return programFiles; }
    QString programsFolder(bool common) const override { return common ? programsCommon : programsPrivate; }
    QString menusFolder(bool common) const override { return common ? menusCommon : menusPrivate; }
    QString menuDirectoriesFolder(bool common) const override
    {
        return common ? directoriesCommon : directoriesPrivate;
    }
    QString tempFolder() const override { return temp; }
};

// Puts `f` in the place of folders(); nullptr: back to the desktop's folders.
void setFolders(ShellFolders* f);

}  // namespace shell
