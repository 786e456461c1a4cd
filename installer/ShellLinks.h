#pragma once
// Program groups and shortcuts on this desktop. A program group is a folder of the
// applications folder (the user's own or the one for every user) and a submenu of the
// desktop's menu: a .menu file in the menus' applications-merged folder that takes
// every entry of the group's category, and a .directory file naming the submenu. A
// shortcut is a desktop entry (a .desktop file) in the group's folder.
#include <QString>
#include <QStringList>

namespace instavo {

// The group's category in desktop entries: "X-" and the name's letters, digits, "-"
// and "_" (any other character becomes "-").
QString GroupCategory(const QString& group);
// The submenu's files, named after the group.
QString GroupMenuFile(const QString& group, bool isPrivate);
QString GroupDirectoryFile(const QString& group, bool isPrivate);
// Writes the group's submenu; false when a file cannot be written.
bool WriteGroupMenu(const QString& group, bool isPrivate);

// The command text of the setup list split into arguments: blanks outside double
// quotes separate them, and the quotes are dropped.
QStringList SplitArguments(const QString& text);
// An argument of a desktop entry's Exec key, quoted and escaped by the Desktop Entry
// rules.
QString DesktopExecArgument(const QString& argument);

// A title or group name that would leave its folder ("/", ".."), or is empty.
bool LeavesFolder(const QString& name);

namespace toolkit {
// Creates the shortcut `title` in `group` ("$(Programs)" and "$(Start Menu)" stand for
// the applications folder itself): nonzero on success. `isPrivate` is -1 or 0.
long fCreateShellLink(const QString& group, const QString& title, const QString& target, const QString& arguments,
                      long isPrivate, const QString& parent);
}  // namespace toolkit

}  // namespace instavo
