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

// The start's tightening of an installation's folder and databases: an existing file
// (a folder) of this account's that others may read or write is made group-only, its
// owner's and its group's rights kept. Each name is opened without following a link
// and without waiting, and only what was opened is changed, so a member who may
// write into the folder cannot steer the change to another file by a link planted
// under the name, nor stop the start with a named pipe.
struct Tightened {
    // A link, or something other than the regular file (folder) expected, stands at a
    // name: the messages of PlantedFiles.h, one line each. Nothing of it was changed.
    QString refused;
    // What others may still read, and why its rights cannot be changed: one line each.
    QString tooOpen;
};
Tightened tighten(const QString& path, bool folder = false);
Tightened tightenAll(const QStringList& folders, const QStringList& files);

}  // namespace filemodes
