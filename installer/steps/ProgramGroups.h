#pragma once
// The program groups of the setup list (section "IconGroups") and their shortcuts:
// counting and reading them, renaming a group, creating a group and its shortcuts.
#include <QString>
#include <functional>

namespace instavo {

int CountIconGroups(const QString& section);
QString ReadIconGroupName(const QString& section, int n);
// A missing or non-Boolean PrivateGroup<n> is an unexpected error (std::runtime_error).
bool IconGroupIsPrivate(const QString& section, int n);
bool IconGroupUnderStartMenu(const QString& section, int n);
int CountIcons(const QString& section);
void RenameIconGroup(const QString& section, int n, const QString& newName);

// Shorter than 260 characters, none of the characters of text 2209, and no ".."
// (a name that would leave the applications folder).
bool IsValidGroupName(const QString& name);
bool CreateProgramGroup(const QString& name, bool returnOnRetry, bool isPrivate, bool underStartMenu);
// What the question for a group's name is given to create the group under a name
// accepted (CreateProgramGroup, returning on Retry).
std::function<bool(const QString& name)> GroupCreator(bool isPrivate, bool underStartMenu);
void CreateIconGroups(const QString& section);
void CreateShortcut(const QString& target, const QString& group, const QString& arguments, const QString& title,
                    bool isPrivate, const QString& parent, bool log);

// The group folders of the user's menu that frmGroup lists.
QString GroupListFolder();

}  // namespace instavo
