#pragma once
// Whether a file being installed is newer, the same or older than the one already
// at its destination. Files here carry no version resource: a file's version is the
// one our registry recorded when an installation put it there, or the "Version="
// line of a dependency file or a remote component's file; without one the date the
// setup list gives decides.
#include "SetupList.h"

#include <QDateTime>
#include <QString>

namespace instavo {

// Comparison results.
inline constexpr int FileIsOlder = 0;
inline constexpr int FileIsSame = 1;
inline constexpr int FileIsNewer = 2;

int CompareWithExistingFile(const FileLineRecord& line, const QString& sourcePath, const QString& destFolder,
                            const QString& destName, QString* versionText);
int CompareFileVersions(const FixedFileVersion& a, const FixedFileVersion& b);
bool GetFileVersion(const QString& path, FixedFileVersion& v, bool remote);
bool ReadDepFileVersion(const QString& path, FixedFileVersion& v);
bool ReadRemoteFileVersion(const QString& path, FixedFileVersion& v);
// No file here has a version resource, so none has a description.
QString GetFileDescription(const QString& path);
// "Major.Minor.Build.Revision".
QString VersionText(const FixedFileVersion& v);

// The version an installation gave the file at `path`, kept in our registry under
// "SOFTWARE\Instavo\File Versions" of HKEY_LOCAL_MACHINE, by the file's long path.
// A version with major 32767 (none known) removes nothing and records nothing.
void RecordFileVersion(const QString& path, const FixedFileVersion& v);
bool RecordedFileVersion(const QString& path, FixedFileVersion& v);

// Date values: days since 30 December 1899, local time.
double DateValueOf(const QDateTime& t);
// The moment a date value names, as a file time.
QDateTime DateToFileTime(double date);
// The last-write time of a file as a date value; false when it cannot be read.
bool LastWriteDate(const QString& path, double* date);

}  // namespace instavo
