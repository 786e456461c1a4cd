#pragma once
// The rights of the files the program and its tools keep: a database, a key file,
// a result database or a spool file may be read by its owner and group, never by
// the other users of the computer (at most rw-r----- in a folder of at most
// rwxr-x---), so a group of staff accounts can still share one database folder.
#include <QString>
#include <QStringList>

namespace filemodes {

// Files and folders this process creates from now on are not open to others.
void restrictNewFiles();

// A file this process has just created or rewritten: at most rw-r-----. Returns ""
// or why its rights cannot be set.
QString keepCreated(const QString& path);

// Makes the folder and any missing parents; the folders made are at most rwxr-x---.
bool makeFolder(const QString& path);

// An existing file that others may read or write is made group-only: its owner's
// and its group's rights stay. Returns "" when others are shut out now, else a
// message that names the file and says why its rights cannot be changed.
QString tighten(const QString& path);
// The messages of tighten() for several files, one line each ("" when none).
QString tightenAll(const QStringList& paths);

}  // namespace filemodes
