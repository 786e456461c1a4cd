/*
 * Turns the folder macros of the setup list into real paths and supplies the small path and
 * version-text helpers used along the way. ResolveFolderMacro is the centre: it matches the macro
 * at the start of a path, takes the folder from the basInstavo globals or from a getter here, and
 * joins the rest of the path to it. ExpandMacrosInText cuts a command text at blanks outside
 * quotes and sends each piece through it. The destination, Windows, system and fonts folders come
 * from basInstavo, so they must be set before macros are resolved.
 */
#include "PathMacros.h"

#include "RegistryRoutines.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/shell/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace instavo {

// Trailing blanks go first, so "C:\App  " ends as "C:\App/". Either slash counts as present; an
// empty path becomes "/", which is why withSlash tests for empty before calling this.
void EnsureSlash(QString& path)
{
    while (path.endsWith(' ')) path.chop(1);
    if (!path.endsWith('/') && !path.endsWith('\\')) path += '/';
}

// Takes off one slash at most: "a//" becomes "a/".
void RemoveTrailingSlash(QString& path)
{
    if (path.endsWith('/') || path.endsWith('\\')) path.chop(1);
}

namespace {

// A value of the plain text type under `root`\`key`, or empty.
QString registryText(registry::HKEY root, const QString& key, const QString& name)
{
    registry::HKEY k = 0;
    QString text;
    if (!OpenRegistryKey(root, key, &k)) return QString();
    if (!ReadRegistryText(k, name, &text)) text.clear();
    CloseRegistryKey(k);
    return text;
}

// Empty means "not found" and must stay empty: ResolveFolderMacro tests GetCommonFilesFolder for
// it to choose its fallback folder.
QString withSlash(QString folder)
{
    if (folder.isEmpty()) return folder;
    EnsureSlash(folder);
    return folder;
}

// The decimal number a text begins with (blanks skipped), or 0.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

void FixedFileVersion::set(int ma, int mi, int th, int fo)
{
    // Each part is cut to 16 bits before packing, so a negative minor cannot spill into the major
    // half. Version 4.72 gives 0x00040048, and minor() reads 0x48 back as 72.
    words[2] = (std::uint32_t(std::uint16_t(ma)) << 16) | std::uint16_t(mi);
    words[3] = (std::uint32_t(std::uint16_t(th)) << 16) | std::uint16_t(fo);
}

QString GetWindowsFolder() { return shell::folders().windowsFolder(); }
QString GetSystemFolder() { return shell::folders().systemFolder(); }
QString GetFontsFolder() { return withSlash(shell::folders().fontsFolder()); }
QString GetCurrentVersionKey() { return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"); }
QString GetShellFoldersKey() { return GetCurrentVersionKey() + "\\Explorer\\Shell Folders"; }

QString GetCommonFilesFolder()
{
    return withSlash(registryText(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey(), "CommonFilesDir"));
}

QString GetProgramsFolder()
{
    return withSlash(registryText(registry::HKEY_CURRENT_USER, GetShellFoldersKey(), "Programs"));
}

// "$(ProgramFiles)": the registered folder, else the desktop's folder for programs.
QString GetProgramFilesFolder()
{
    const QString dir = registryText(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey(), "ProgramFilesDir");
    // The folder comes back without an added slash; ResolveFolderMacro adds it.
    return dir.isEmpty() ? shell::folders().programFilesFolder() : dir;
}

// Reading the data-access folder changes nothing: the folder is worked out while the
// disk space is still being computed, long before the user has agreed to install.
QString GetDaoFolder()
{
    const QString path = registryText(registry::HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Microsoft\\Shared Tools\\DAO350", "Path");
    // The registered value names a file, so only the part before its last slash is kept.
    if (!path.isEmpty()) {
        QString folder, name;
        SplitPath(path, &folder, &name);
        return withSlash(folder);
    }
    return GetCommonFilesFolder() + LoadUiText(463) + "DAO\\";
}

// With `anchor`, a path that has no known macro, no drive letter and no leading slash is put under
// the destination folder; without it, such text comes back as it is. For example
// "$(AppPath)\bin\a.dll" with DestDir "/opt/x" and `anchor` set gives "/opt/x/bin/a.dll".
QString ResolveFolderMacro(const QString& text, bool anchor, bool* flag)
{
    QString t = text.trimmed();
    const bool wasQuoted = t.startsWith('"');
    if (wasQuoted) t = UnquotePath(t);
    int length = 0;
    QString folder;
    if (t.startsWith("$(")) {
        // Without a closing parenthesis indexOf gives -1, so length is 0 and the text is handled
        // as having no macro.
        length = int(t.indexOf(')')) + 1;
        const QString head = t.left(length).toUpper();
        struct Macro { const char* name; bool windows; };
        // The order matters: the switch below selects the folder by the position in this table.
        static const Macro macros[] = {
            {"$(APPPATH)", false}, {"$(WINPATH)", true}, {"$(FONT)", false}, {"$(WINSYSPATH)", true},
            {"$(WINSYSPATHSYSFILE)", true}, {"$(PROGRAMFILES)", false}, {"$(COMMONFILES)", false},
            {"$(COMMONFILESSYS)", false}, {"$(MSDAOPATH)", false},
        };
        int found = -1;
        for (int i = 0; length > 0 && i < int(std::size(macros)); ++i)
            if (head == QLatin1String(macros[i].name)) { found = i; break; }
        switch (found) {
        // While no destination is known, "?" stands in its place.
        case 0: folder = basInstavo.DestDir.isEmpty() ? QStringLiteral("?") : basInstavo.DestDir; break;
        case 1: folder = basInstavo.WindowsFolder; break;
        case 2: folder = basInstavo.FontsFolder; break;
        case 3:
        case 4: folder = basInstavo.SystemFolder; break;
        case 5: folder = GetProgramFilesFolder(); break;
        case 6: folder = GetCommonFilesFolder(); if (folder.isEmpty()) folder = basInstavo.WindowsFolder; break;
        case 7: folder = GetCommonFilesFolder();
            folder = folder.isEmpty() ? basInstavo.SystemFolder : folder + "System\\"; break;
        case 8: folder = GetDaoFolder(); break;
        // An unknown macro is kept as literal text, as if the path had none.
        default: length = 0; break;
        }
        // The flag is only ever raised here, so the caller must clear it beforehand.
        if (found >= 0 && macros[found].windows && flag) *flag = true;
    }
    if (length > 0) EnsureSlash(folder);
    bool placed = length > 0;
    if (anchor) {
        // The folder already ends in a slash, so the backslash after the macro is skipped to avoid
        // a double one.
        if (length > 0 && t.mid(length, 1) == "\\") ++length;
        else if (length == 0 && t.mid(1, 1) != ":" && !t.startsWith('\\') && !t.startsWith('/')) {
            // DestDir is joined as it stands, without EnsureSlash, so it must already end in a
            // slash here.
            folder = basInstavo.DestDir;
            placed = true;
        }
    }
    QString result = folder + t.mid(length);
    // Absolute paths without a macro keep their backslashes.
    if (placed) result.replace('\\', '/');
    return wasQuoted ? QuotePath(result, true, false) : result;
}

QString ExpandMacrosInText(const QString& text)
{
    if (UnquotePath(text).trimmed().isEmpty()) return text;
    int start = 1;
    QString out;
    do {
        // Zero (no blank left) and -1 (quotes too involved to split) both make the rest of the
        // text the last piece.
        int p = FindOutsideQuotes(start, text, " ");
        if (p < 1) p = int(text.size()) + 1;
        // Anchoring is off, so that plain arguments such as "/s" or "setup" are not turned into
        // paths under the destination.
        out += ResolveFolderMacro(text.mid(start - 1, p - start), false) + ' ';
        start = p + 1;
    } while (start <= text.size());
    return out.trimmed();
}

// Looks past one quoted stretch. In `"a b" c` the blank at 3 lies between the quotes at 1 and 5,
// so the search resumes at 6 and returns 6. The result is 0 when nothing is found, and -1 when
// another quote opens before the second hit.
int FindOutsideQuotes(int start, const QString& text, const QString& sought)
{
    if (start < 1) start = 1;
    const auto pos = [&](const QString& what, int from) {  // 1-based, 0 when none
        return from > text.size() ? 0 : int(text.indexOf(what, from - 1)) + 1;
    };
    const int q1 = pos("\"", start);
    const int hit = pos(sought, start);
    if (q1 == 0 || q1 >= hit) return hit;
    const int q2 = pos("\"", q1 + 1);
    if (q2 == 0 || q2 <= hit) return hit;
    const int hit2 = pos(sought, q2 + 1);
    if (hit2 == 0) return 0;
    const int q3 = pos("\"", q2 + 1);
    if (q3 > 0 && q3 < hit2) return -1;
    return hit2;
}

// The folder loses its final slash but keeps a colon: "a/b.txt" gives "a" and "b.txt", "C:x" gives
// "C:" and "x". A bare name is given the current directory.
void SplitPath(const QString& path, QString* folder, QString* name)
{
    int p = int(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'))) + 1;
    const int colon = int(path.lastIndexOf(':')) + 1;
    const bool atColon = colon > p;
    if (atColon) p = colon;
    if (p == 0) {
        *folder = QDir::currentPath();
        *name = path;
        return;
    }
    *name = path.mid(p);
    *folder = atColon ? path.left(p) : path.left(p - 1);
}

// Missing parts count as 0, so "4.72.3110" becomes 4.72.3110.0.
void ParseVersionText(const QString& text, FixedFileVersion& version)
{
    const QStringList parts = text.split('.');
    double v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i) v[i] = leadingNumber(parts[i]);
    int n[4];
    for (int i = 0; i < 4; ++i) {
        const double r = std::nearbyint(v[i]);
        // One part outside the signed 16-bit range voids the whole version: "6.0.88000" becomes
        // 0.0.0.0.
        if (r < -32768 || r > 32767) {
            version.set(0, 0, 0, 0);
            return;
        }
        n[i] = int(r);
    }
    version.set(n[0], n[1], n[2], n[3]);
}

QString QuotePath(const QString& text, bool forced, bool trimFirst)
{
    const QString t = trimFirst ? text.trimmed() : text;
    if (forced || !(t.startsWith('"') && t.endsWith('"'))) return '"' + t + '"';
    return t;
}

QString UnquotePath(const QString& text)
{
    const QString t = text.trimmed();
    // The size test keeps a lone quote from being taken for both the opening and the closing one.
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) return t.mid(1, t.size() - 2);
    return t;
}

bool PathLengthOk(const QString& path) { return path.size() < 260; }

void QuotesToApostrophes(QString& text) { text.replace('"', '\''); }

QString QuoteIfNeeded(const QString& text)
{
    return text.contains(' ') || text.contains(',') ? '"' + text + '"' : text;
}

QString GetLongPath(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist is returned exactly as given.
    if (path.isEmpty() || !info.exists()) return path;
    return QDir::cleanPath(info.absoluteFilePath());
}

QString GetFileExtension(const QString& path)
{
    const int dot = int(path.lastIndexOf('.'));
    if (dot < 0) return QString();
    const QString rest = path.mid(dot + 1);
    // A dot in a folder name is no extension: "a.b/c" gives an empty text.
    if (rest.contains('\\') || rest.contains('/')) return QString();
    return rest;
}

QString GetFileNamePart(const QString& path)
{
    QString folder, name;
    SplitPath(path, &folder, &name);
    return name;
}

QString CutAtNul(const QString& text)
{
    const int nul = int(text.indexOf(QChar(0)));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace instavo
