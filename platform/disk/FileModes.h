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

// Makes the folder and any missing parents, each with `mode` whatever the creation
// mask (by default rwxr-x---); a link standing where a folder is to be made is not
// entered.
bool makeFolder(const QString& path, unsigned mode = 0750);

// A new file put in the place of `path` by a rename, so that whatever stood under the
// name (an older file, or a link planted there to steer the write elsewhere) is
// replaced and never written through. `mode` is the new file's mode.
// createInPlaceOf() gives the new, empty file open for writing (-1 and `error` when it
// cannot be made); replaceWith() writes `bytes` first, so the name never shows half a
// file, and returns "" or why not.
int createInPlaceOf(const QString& path, unsigned mode, QString* error);
QString replaceWith(const QString& path, const QByteArray& bytes, unsigned mode);

// Appends `bytes` to the file, made with `mode` whatever the creation mask when it
// is not there yet. Returns "" or why not.
QString appendTo(const QString& path, const QByteArray& bytes, unsigned mode);

// An existing file (or folder) that others may read or write is made group-only:
// its owner's and its group's rights stay. Returns "" when others are shut out now, else a
// message that names the file and says why its rights cannot be changed.
QString tighten(const QString& path);
// The messages of tighten() for several files, one line each ("" when none).
QString tightenAll(const QStringList& paths);

}  // namespace filemodes
