/*
 * Writes shortcuts as desktop entries and program groups as submenus. fCreateShellLink checks the
 * names, writes the group's submenu files, then builds the entry and puts it in the group's
 * folder. The two sides meet in the group's category: the menu file includes it and the entry
 * carries it, so both must come from GroupCategory.
 */
#include "ShellLinks.h"

#include "FolderServices.h"
#include "platform/disk/FileModes.h"
#include "platform/shell/ShellFolders.h"

#include <QDir>
#include <QFileInfo>

namespace instavo {
namespace {

bool isMenuItself(const QString& group)
{
    return group.compare("$(Programs)", Qt::CaseInsensitive) == 0
        || group.compare("$(Start Menu)", Qt::CaseInsensitive) == 0;
}

// A value of the string type: the escapes of the Desktop Entry rules.
QString escaped(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    // Blanks after the "=" are ignored by readers of the format, so a leading one must be written
    // as \s to survive.
    if (out.startsWith(' ')) out = "\\s" + out.mid(1);
    return out;
}

QString xml(const QString& text) { return text.toHtmlEscaped(); }

bool writeFile(const QString& path, const QString& content)
{
    if (!filemodes::makeFolder(QFileInfo(path).absolutePath(), InstalledFolderMode)) return false;
    // Renamed into place: a link planted under the entry's name is replaced, not followed.
    return filemodes::replaceWith(path, content.toUtf8(), 0644).isEmpty();
}

}  // namespace

// Stricter than a path check: two dots are refused anywhere, so "a..b" fails too, as do blank
// names and names with a null character.
bool LeavesFolder(const QString& name)
{
    return name.trimmed().isEmpty() || name.contains('/') || name.contains("..") || name.contains(QChar(0));
}

// Only ASCII letters and digits are kept: "My Tools 2" gives "X-My-Tools-2", and an accented
// letter becomes "-".
QString GroupCategory(const QString& group)
{
    QString c = "X-";
    for (const QChar ch : group)
        c += (ch.isLetterOrNumber() && ch.unicode() < 128) || ch == '-' || ch == '_' ? ch : QChar('-');
    return c;
}

QString GroupMenuFile(const QString& group, bool isPrivate)
{
    return shell::folders().menusFolder(!isPrivate) + "instavo-" + group + ".menu";
}

QString GroupDirectoryFile(const QString& group, bool isPrivate)
{
    return shell::folders().menuDirectoriesFolder(!isPrivate) + "instavo-" + group + ".directory";
}

bool WriteGroupMenu(const QString& group, bool isPrivate)
{
    // These names mean the menu itself, which needs no submenu.
    if (isMenuItself(group)) return true;
    // The menu refers to the .directory file by bare name; the desktop looks it up in its own
    // folders for such files.
    const QString directory = QFileInfo(GroupDirectoryFile(group, isPrivate)).fileName();
    const QString menu =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" + xml(group) + "</Name>\n"
        "    <Directory>" + xml(directory) + "</Directory>\n"
        "    <Include>\n"
        "      <Category>" + xml(GroupCategory(group)) + "</Category>\n"
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    const QString entry = "[Desktop Entry]\nType=Directory\nName=" + escaped(group) + "\n";
    // The .directory file goes first, so the menu file is not written when the file it names could
    // not be.
    return writeFile(GroupDirectoryFile(group, isPrivate), entry) && writeFile(GroupMenuFile(group, isPrivate), menu);
}

QStringList SplitArguments(const QString& text)
{
    QStringList out;
    QString current;
    // `any` tells an empty quoted argument from a run of blanks: a "" b gives three arguments, the
    // second empty. Quotes may also open inside a word, so /d"My Dir" gives the single argument
    // /dMy Dir.
    bool quoted = false, any = false;
    for (const QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) out << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) out << current;
    return out;
}

// Applies two layers, quoting for the command line and then the string escapes, in that order
// because a reader undoes them in reverse. For a$b the quoting gives "a\$b" and the escapes give
// "a\\$b".
QString DesktopExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString a = argument;
    // A single % would begin a field code such as %f in an Exec key.
    a.replace('%', "%%");
    // An empty argument needs quotes, or it would vanish from the command line.
    bool quote = a.isEmpty();
    for (const QChar c : a)
        if (reserved.contains(c)) quote = true;
    if (quote) {
        QString q;
        for (const QChar c : a) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
            q += c;
        }
        a = '"' + q + '"';
    }
    return escaped(a);
}

long toolkit::fCreateShellLink(const QString& group, const QString& title, const QString& target,
                               const QString& arguments, long isPrivate, const QString& /*parent*/)
{
    // Refused before anything is written.
    if (LeavesFolder(title) || target.trimmed().isEmpty()) return 0;
    const bool own = isPrivate != 0;
    QString folder = shell::folders().programsFolder(!own);
    const bool inGroup = !isMenuItself(group);
    if (inGroup) {
        // Checked before the name becomes part of a path here and in the file names WriteGroupMenu
        // builds.
        if (LeavesFolder(group)) return 0;
        folder += group + '/';
        if (!WriteGroupMenu(group, own)) return 0;
    }
    QString exec = DesktopExecArgument(target);
    // Each argument is encoded separately, so a blank inside one does not split it when the entry
    // is run.
    for (const QString& a : SplitArguments(arguments)) exec += ' ' + DesktopExecArgument(a);
    QString entry = "[Desktop Entry]\nType=Application\nName=" + escaped(title) + "\nExec=" + exec + "\nPath="
        + escaped(QFileInfo(target).absolutePath()) + "\n";
    // The entry shows the program's own picture, laid beside it under its name.
    for (const char* picture : {".svg", ".png"})
        if (QFileInfo(target + picture).isFile()) {
            // The ending is added to the full file name, and .svg wins when both pictures exist.
            entry += "Icon=" + escaped(target + picture) + "\n";
            break;
        }
    // Without this line the group's submenu would not take up the entry.
    if (inGroup) entry += "Categories=" + GroupCategory(group) + ";\n";
    // If this write fails, the group's submenu files written above stay.
    return writeFile(folder + title + ".desktop", entry) ? 1 : 0;
}

}  // namespace instavo
