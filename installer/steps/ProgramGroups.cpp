/*
 * Reads the program groups and icons from the setup list and turns them into menu folders and
 * shortcuts. The list is read afresh on each call, so nothing is cached here. Groups are numbered
 * from 0 and icons from 1, and the first missing number ends either count. A folder or shortcut
 * that fails is put to the user, who may have it tried again.
 */
#include "ProgramGroups.h"

#include "Destination.h"
#include "EndInstall.h"
#include "Messages.h"
#include "PathMacros.h"
#include "SetupList.h"
#include "ShellLinks.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/ini/IniFile.h"
#include "platform/shell/ShellFolders.h"

#include <stdexcept>

namespace instavo {
namespace {

QString value(const QString& section, const QString& key)
{
    return ReadSetupListValue(basInstavo.SetupListPath, section, key);
}

// Stops at the first gap: with Group0, Group1 and Group3 listed, the result holds two names and
// Group3 is not seen.
QStringList groupNames(const QString& section)
{
    QStringList names;
    for (int n = 0;; ++n) {
        const QString g = value(section, "Group" + QString::number(n));
        if (g.isEmpty()) return names;
        names << g;
    }
}

}  // namespace

int CountIconGroups(const QString& section) { return int(groupNames(section).size()); }

QString ReadIconGroupName(const QString& section, int n) { return value(section, "Group" + QString::number(n)); }

// Takes True and False in any letter case, or a number where anything but zero means private: "-1"
// gives true, "0" gives false.
bool IconGroupIsPrivate(const QString& section, int n)
{
    const QString v = value(section, "PrivateGroup" + QString::number(n)).trimmed();
    if (v.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (v.compare("False", Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (!ok) throw std::runtime_error("Type mismatch");
    return number != 0;
}

bool IconGroupUnderStartMenu(const QString& section, int n)
{
    return value(section, "Parent" + QString::number(n)).compare("$(Start Menu)", Qt::CaseInsensitive) == 0;
}

int CountIcons(const QString& section)
{
    int count = 0;
    for (const QString& g : groupNames(section))
        for (int i = 1; !value(g, "Icon" + QString::number(i)).isEmpty(); ++i) ++count;
    return count;
}

void RenameIconGroup(const QString& section, int n, const QString& newName)
{
    const QString old = ReadIconGroupName(section, n);
    // A group whose section is missing or empty keeps its old name.
    if (ini::GetPrivateProfileSection(old, 2048, basInstavo.SetupListPath).entries.isEmpty()) return;
    WriteBackGroupRename(n, old, newName);
}

// An empty name passes here; CreateProgramGroup is what turns it down.
bool IsValidGroupName(const QString& name)
{
    if (name.size() >= 260 || name.contains("..")) return false;
    const QString forbidden = LoadUiText(2209);
    for (const QChar c : name)
        if (forbidden.contains(c)) return false;
    return true;
}

QString GroupListFolder()
{
    const QString registered = GetProgramsFolder();
    // The fallback asks with false, as CreateProgramGroup does for a private group, which gives
    // the user's own folder.
    return registered.isEmpty() ? shell::folders().programsFolder(false) : registered;
}

// Returns true once the folder and its menu are both written, false for an empty name or when
// Retry is chosen with returnOnRetry, which lets the caller ask for another name. Without that
// flag Retry tries the same name again.
bool CreateProgramGroup(const QString& groupName, bool returnOnRetry, bool isPrivate, bool /*underStartMenu*/)
{
    QString name = groupName;
    QuotesToApostrophes(name);
    if (name.isEmpty()) return false;
    for (;;) {
        const bool own = IsWindows9x() || isPrivate;
        // The Start menu and the Programs menu are one applications folder here.
        QString path = shell::folders().programsFolder(!own);
        if (!path.isEmpty() && !LeavesFolder(name)) {
            EnsureSlash(path);
            path += name;
            if (CreateFolderWithRetry(path, true) && WriteGroupMenu(name, own)) return true;
        }
        const int answer = ShowAndLogMessage(LoadUiText(465, {"|1", name}), MB_RETRYCANCEL | MB_ICONEXCLAMATION,
                                             basInstavo.SetupCaption, LogAsError);
        if (answer == IDCANCEL || basInstavo.SilentInstall) EndInstall(EndUserQuit);
        else if (returnOnRetry) return false;
    }
}

void CreateIconGroups(const QString& section)
{
    const QStringList groups = groupNames(section);
    for (const QString& g : groups) {
        for (int i = 1;; ++i) {
            const QString line = value(g, "Icon" + QString::number(i));
            if (line.isEmpty()) break;
            const QString title = value(g, "Title" + QString::number(i));
            // A line that is only blanks or quotes names no target: it is asked about
            // like a shortcut without a title.
            if (UnquotePath(title).isEmpty() || UnquotePath(line).isEmpty()) {
                // With both parts blank the line is passed over without a question. With only one
                // blank, Yes skips the line and goes on with the next, while No or a silent run
                // ends the installation.
                if (UnquotePath(title).isEmpty() && UnquotePath(line).isEmpty()) continue;
                const int answer = ShowAndLogWarning(LoadUiText(475, {"|1", UnquotePath(title)}),
                                                     MB_YESNO | MB_ICONEXCLAMATION, basInstavo.MessageTitle);
                if (answer == IDNO || basInstavo.SilentInstall) EndInstall(EndFailure);
                continue;
            }
            // The position counts from 1, and 0 or less means no blank. For a.exe /x it is 6:
            // left(5) gives a.exe and mid(6), which counts from 0, gives /x. Blanks inside quotes
            // do not split, so a quoted path stays whole.
            const int blank = FindOutsideQuotes(1, line, " ");
            QString target = (blank > 0 ? line.left(blank - 1) : line).trimmed();
            QString arguments = blank > 0 ? line.mid(blank).trimmed() : QString();
            target = ResolveFolderMacro(target, true);
            arguments = ExpandMacrosInText(arguments);
            // Finds the group's number again, as its flags are kept by number. The first match
            // counts, so two groups of the same name share the flags of the first.
            int k = 0;
            while (k < groups.size() && groups[k].compare(g, Qt::CaseInsensitive) != 0) ++k;
            const bool own = IsWindows9x() || IconGroupIsPrivate(section, k);
            const QString parent = IconGroupUnderStartMenu(section, k) ? "$(Start Menu)" : "$(Programs)";
            CreateShortcut(target, g, arguments, title, own, parent, true);
        }
    }
}

// One logged action spans all the tries: it is begun before the loop, then committed on success or
// aborted on Ignore, so a retry adds no second entry.
void CreateShortcut(const QString& target, const QString& group, const QString& arguments, const QString& title,
                    bool isPrivate, const QString& parent, bool log)
{
    if (log) BeginLoggedAction("ShellLink", quoted(UnquotePath(group)) + ", " + quoted(UnquotePath(title)));
    const QString t = UnquotePath(title);
    const QString path = UnquotePath(target);
    for (;;) {
        if (toolkit::fCreateShellLink(group, t, path, arguments, isPrivate ? -1 : 0, parent) != 0) {
            if (log) CommitLoggedAction();
            return;
        }
        const int answer = ShowAndLogMessage(LoadUiText(466, {"|1", t}), MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION,
                                             basInstavo.SetupCaption, LogAsError);
        if (answer == IDABORT) {
            EndInstall(EndQuitAfterError);
        } else if (answer == IDIGNORE) {
            if (log) AbortLoggedAction();
            return;
        }
    }
}

std::function<bool(const QString&)> GroupCreator(bool isPrivate, bool underStartMenu)
{
    return [isPrivate, underStartMenu](const QString& name) {
        return CreateProgramGroup(name, true, isPrivate, underStartMenu);
    };
}

}  // namespace instavo
