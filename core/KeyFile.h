#pragma once
// The main database's password is a setting of the installation: a key file that
// only its owner (and group) may read. Its first line is the password.
#include <QByteArray>
#include <QString>

namespace keyfile {
// Name of the key file beside the program when Zorvic.ini names none.
inline constexpr const char* DefaultName = "zorvic.key";
// The longest key file read: a key is a few bytes.
inline constexpr int MostBytes = 4096;
// Reads the key; throws db::Error with a clear description when the file is
// missing, unreadable for this account, empty, readable by other users, longer
// than MostBytes, or no regular file (a link, a folder, a pipe), naming it and
// whose it is. The caller wipes the key once it is used (secrets::Wiped).
QByteArray read(const QString& path);
}
