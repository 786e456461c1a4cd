#pragma once
// Private-profile INI files as the program has always read them: section and key
// names compare without regard to case, values come back raw (no escapes, no list
// splitting), a missing file or key yields the caller's default, and a write keeps
// every other line of the file as it was.
#include <QString>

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

// Writes `key`=`value` into `section`, adding the section or the key when missing.
// Returns false when the file cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& file);

}  // namespace ini
