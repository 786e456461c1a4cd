/*
 * Ranks a file about to be installed against the one at its destination, by version when both have
 * one and by date otherwise. CompareWithExistingFile drives the rest: GetFileVersion finds a
 * version in the registry record or in a text line, CompareFileVersions ranks the two, and
 * LastWriteDate supplies the date for the fallback. RecordFileVersion writes what
 * RecordedFileVersion reads in later runs, so both must build the key and the value name alike. A
 * major number of 32767 marks a version as unknown.
 */
#include "FileVersion.h"

#include "RegistryRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

namespace instavo {
namespace {

const QString RecordedVersionsKey = QStringLiteral("SOFTWARE\\Instavo\\File Versions");

// The first "VERSION=" line (any letter case) of a text file.
bool readVersionLine(const QString& path, FixedFileVersion& v)
{
    // Marks the version as unknown before anything can fail, so a file that cannot be opened or
    // has no such line leaves that mark in v.
    v.set(32767, v.minor(), v.third(), v.fourth());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The eight characters must open the line; one with a leading space is not matched. The
        // first match ends the search, whatever text follows it.
        if (line.left(8).toUpper() == "VERSION=") {
            ParseVersionText(line.mid(8), v);
            return true;
        }
    }
    return false;
}

}  // namespace

int CompareFileVersions(const FixedFileVersion& a, const FixedFileVersion& b)
{
    const int pa[] = {a.major(), a.minor(), a.third(), a.fourth()};
    const int pb[] = {b.major(), b.minor(), b.third(), b.fourth()};
    for (int i = 0; i < 4; ++i)
        if (pa[i] != pb[i]) return pa[i] > pb[i] ? FileIsNewer : FileIsOlder;
    return FileIsSame;
}

QString VersionText(const FixedFileVersion& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.major()).arg(v.minor()).arg(v.third()).arg(v.fourth());
}

bool ReadDepFileVersion(const QString& path, FixedFileVersion& v) { return readVersionLine(path, v); }

bool ReadRemoteFileVersion(const QString& path, FixedFileVersion& v)
{
    if (!readVersionLine(path, v)) return false;
    v.set(v.major(), v.minor(), 0, v.third());
    return true;
}

bool RecordedFileVersion(const QString& path, FixedFileVersion& v)
{
    registry::Registry& reg = registry::current();
    HKEY key = 0;
    if (reg.openKey(registry::HKEY_LOCAL_MACHINE, RecordedVersionsKey, &key) != registry::ERROR_SUCCESS)
        return false;
    registry::Value value;
    // A value of another type than text counts as no record, and v is then left as it was.
    const bool found = reg.queryValue(key, GetLongPath(path), &value) == registry::ERROR_SUCCESS
                       && value.type == registry::ValueType::Text;
    reg.closeKey(key);
    if (!found) return false;
    const int nul = value.data.indexOf('\0');
    ParseVersionText(QString::fromUtf8(nul < 0 ? value.data : value.data.left(nul)), v);
    return true;
}

void RecordFileVersion(const QString& path, const FixedFileVersion& v)
{
    if (v.major() == 32767) return;
    // Bookkeeping of our own: a failure costs only the date decision next time.
    registry::Registry& reg = registry::current();
    HKEY key = 0;
    if (reg.createKey(registry::HKEY_LOCAL_MACHINE, RecordedVersionsKey, &key) != registry::ERROR_SUCCESS) return;
    reg.setValue(key, GetLongPath(path), registry::textValue(VersionText(v)));
    reg.closeKey(key);
}

bool GetFileVersion(const QString& path, FixedFileVersion& v, bool remote)
{
    // A remote file is judged by its version line alone. For the others the record goes first, so
    // a dependency file that has one is not opened.
    if (remote) return ReadRemoteFileVersion(path, v);
    // A record outlives a file someone removed: it counts only while the file is there.
    if (QFileInfo(path).isFile() && RecordedFileVersion(path, v)) return true;
    if (GetFileExtension(path).toUpper() == "DEP") return ReadDepFileVersion(path, v);
    return false;
}

QString GetFileDescription(const QString&) { return QString(); }

// The whole part counts days and the fraction is the time of day: 06:00 on 1 January 1900 gives 2
// + 21600 / 86400 = 2.25.
double DateValueOf(const QDateTime& t)
{
    const QDateTime local = t.toLocalTime();
    const QTime time = local.time();
    // Whole seconds as the setup list's dates are made, so that a file stamped with
    // a list date reads back as the same value.
    return double(QDate(1899, 12, 30).daysTo(local.date()))
           + (time.hour() * 3600 + time.minute() * 60 + time.second()) / 86400.0 + time.msec() / 86400000.0;
}

QDateTime DateToFileTime(double date)
{
    // Rounding down keeps the time part from going negative before the base date: -1.25 splits
    // into day -2 and 0.75, which is 18:00 on 28 December 1899, and DateValueOf turns that back
    // into -1.25.
    const qint64 days = qint64(std::floor(date));
    const qint64 ms = qint64(std::llround((date - double(days)) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(0, 0)).addMSecs(ms);
}

bool LastWriteDate(const QString& path, double* date)
{
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const QDateTime t = info.lastModified();
    if (!t.isValid()) return false;
    *date = DateValueOf(t);
    return true;
}

int CompareWithExistingFile(const FileLineRecord& line, const QString& sourcePath, const QString& destFolder,
                            const QString& destName, QString* versionText)
{
    // Filled only when versions decide, and then with the version of the file in place; it stays
    // empty when the dates decide.
    versionText->clear();
    FixedFileVersion src = line.FileVersion, dst;
    bool versions = true;
    if (src.major() == 32767 && !GetFileVersion(sourcePath, src, false)) versions = false;
    const bool remote = line.RegisterWith.toUpper() == "$(REMOTE)";
    // One unknown version is enough to send the whole comparison to the dates.
    if (versions && !GetFileVersion(destFolder + destName, dst, remote)) versions = false;
    if (versions) {
        *versionText = VersionText(dst);
        return CompareFileVersions(src, dst);
    }
    double existing = 0;
    // With no readable date at the destination, which includes no file there, the file to be
    // installed counts as newer.
    if (!LastWriteDate(destFolder + destName, &existing)) return FileIsNewer;
    if (line.FileDate > existing) return FileIsNewer;
    return line.FileDate == existing ? FileIsSame : FileIsOlder;
}

}  // namespace instavo
