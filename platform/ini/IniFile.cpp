/*
 * Reads and writes INI files by parsing the whole file again on each call, with no cache or state
 * shared between calls. The reading calls go through sectionEntries, which gathers the raw
 * key=value lines of a section, and differ in how they trim, unquote and cut what it finds.
 * Writing works on the list of lines instead, so comments and unknown lines survive, and then
 * replaces the file as a whole.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QList>
#include <QPair>
#include <QStringList>

namespace ini {
namespace {

QStringList readLines(const QString& file, bool* exists = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists) *exists = false;
        return {};
    }
    if (exists) *exists = true;
    const QString text = QString::fromLocal8Bit(f.readAll());
    QStringList lines = text.split('\n');
    // Lines ending in LF and in CRLF read alike; without this a raw value would carry a trailing
    // CR.
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    // The line end that closes the file leaves an empty last element, which would come back as an
    // extra blank line on every write.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// "[name]" -> name, otherwise a null string.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith('[')) {
        const int end = t.indexOf(']');
        if (end > 0) return t.mid(1, end - 1).trimmed();
    }
    return QString();
}

// Splits at the first '=' only: "a = b=c" gives the key "a" and the value " b=c". Comment lines
// and lines without '=' return false and leave both outputs untouched.
bool splitKey(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';')) return false;
    const int eq = line.indexOf('=');
    if (eq < 0) return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1);
    return true;
}

// The key=value lines of `section`, in file order: key trimmed, value raw.
QList<QPair<QString, QString>> sectionEntries(const QString& file, const QString& section)
{
    QList<QPair<QString, QString>> out;
    bool inSection = false;
    for (const QString& line : readLines(file)) {
        const QString s = sectionName(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitKey(line, &k, &v)) out << qMakePair(k, v);
    }
    return out;
}

// When a key occurs twice, the first in file order wins. `value` is set only on a match, so
// callers can fall back to their default.
bool lookup(const QString& file, const QString& section, const QString& key, QString* value)
{
    for (const auto& [k, v] : sectionEntries(file, section)) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            *value = v;
            return true;
        }
    }
    return false;
}

}  // namespace

ProfileString GetPrivateProfileString(const QString& section, const QString& key,
                                      const QString& defaultValue, int bufferSize,
                                      const QString& file)
{
    QString v;
    if (!lookup(file, section, key, &v)) v = defaultValue;
    ProfileString r;
    // A size of zero or less must give 0 here, since left() with a negative count returns the
    // whole string.
    const int room = bufferSize > 0 ? bufferSize - 1 : 0;
    r.value = v.left(room);
    r.copied = r.value.size();
    return r;
}

QString readValue(const QString& file, const QString& section, const QString& key,
                  const QString& defaultValue)
{
    QString v;
    return lookup(file, section, key, &v) ? v : defaultValue;
}

ProfileString GetPrivateProfileValue(const QString& section, const QString& key,
                                     const QString& defaultValue, int bufferSize,
                                     const QString& file)
{
    QString v;
    if (!lookup(file, section, key, &v)) v = defaultValue;
    v = v.trimmed();
    // Trimming comes first so that the quotes stand at the ends, while blanks inside them survive.
    // The length test keeps a lone quote from counting as its own partner.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    const int nul = v.indexOf(QChar(0));
    if (nul >= 0) v.truncate(nul);
    ProfileString r;
    r.value = v.left(bufferSize > 0 ? bufferSize - 1 : 0);
    r.copied = r.value.size();
    return r;
}

ProfileSection GetPrivateProfileSection(const QString& section, int bufferSize,
                                        const QString& file)
{
    ProfileSection r;
    int used = 1;  // the NUL that ends the list
    for (const auto& [k, v] : sectionEntries(file, section)) {
        const QString entry = k + '=' + v.trimmed();
        // With a buffer of 10, "a=1" and "b=2" raise `used` from 1 to 5 and 9, and "c=3" would
        // need 13. Once one entry is left out, later ones are too, even if they would fit, so the
        // result is an unbroken start of the section.
        if (r.truncated || used + entry.size() + 1 > bufferSize) {
            r.truncated = true;
            continue;
        }
        used += entry.size() + 1;
        r.entries << entry;
    }
    return r;
}

bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& file)
{
    QStringList lines = readLines(file);
    int sectionLine = -1;
    // Where a new key goes: -1 while the section is not found, -2 once an existing key was
    // replaced, otherwise the index after the section's last line that is not blank. Blank lines
    // before the next header thus stay below the new key.
    int insertAt = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = sectionName(lines[i]);
        if (!s.isNull()) {
            if (inSection) break;
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) sectionLine = i, insertAt = i + 1;
            continue;
        }
        if (!inSection) continue;
        QString k, v;
        if (splitKey(lines[i], &k, &v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                // Keeps the key's spelling from the file, not the caller's.
                lines[i] = k + '=' + value;
                insertAt = -2;
                break;
            }
        }
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
    }
    if (sectionLine < 0) {
        lines << QStringLiteral("[%1]").arg(section) << key + '=' + value;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, key + '=' + value);
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves the old file intact and returns false.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(lines.join("\r\n").toLocal8Bit() + "\r\n");
    return out.commit();
}

}  // namespace ini
