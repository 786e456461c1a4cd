#pragma once
// Private-profile INI files as the program has always read them: section and key
// names compare without regard to case, values come back raw (no escapes, no list
// splitting), a missing file or key yields the caller's default, and a write keeps
// every other line of the file as it was.
#include <QString>
#include <QStringList>

namespace ini {

struct ProfileString {
    QString value;   // what was copied into the caller's buffer
    int copied = 0;  // number of characters copied, as the platform call returns it
};

// Reads `key` of `section` from `file`. The value is cut to bufferSize - 1 characters,
// as a buffer of that size would hold it with its terminating zero.
ProfileString GetPrivateProfileString(const QString& section, const QString& key,
                                      const QString& defaultValue, int bufferSize,
                                      const QString& file);

// Convenience: the whole value (or the default) without a buffer limit.
QString readValue(const QString& file, const QString& section, const QString& key,
                  const QString& defaultValue = QString());

// Reads `key` of `section` as the platform's profile functions hand a value to a
// program: blanks around it dropped, then one pair of enclosing quotes (double or
// single) dropped, then cut at its first NUL and to bufferSize - 1 characters. A
// missing file or key gives the default, treated the same way.
ProfileString GetPrivateProfileValue(const QString& section, const QString& key,
                                     const QString& defaultValue, int bufferSize,
                                     const QString& file);

struct ProfileSection {
    QStringList entries;     // "key=value", key and value trimmed, in file order
    bool truncated = false;  // the section held more than the buffer could take
};

// Reads the whole of `section` into a buffer of `bufferSize` characters, each entry
// followed by a NUL and the list by a second one. Only entries that fit whole are
// returned: an entry cut by the buffer would be a wrong value, not a shorter one.
ProfileSection GetPrivateProfileSection(const QString& section, int bufferSize,
                                        const QString& file);

// Writes `key`=`value` into `section`, adding the section or the key when missing.
// Returns false when the file cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& file);

}  // namespace ini
