#pragma once
// The setup toolkit's logging: writes the uninstall log that the uninstaller reads.
// Every function returns 0 on success. While logging is off each returns 0 and
// writes nothing. Entries are appended and flushed one by one, so a log cut short
// by a crash still holds every entry written before. The line format is written
// down in installer/README.md; LogReader reads it back.
#include <QList>
#include <QString>

namespace instavo::toolkit {

long EnableLogging(const QString& path);
long DisableLogging();
long NewAction(const QString& key, const QString& data);
long CommitAction();
long AbortAction();
long AddActionNote(const QString& text);
long LogNote(const QString& text);
long LogError(const QString& heading, const QString& actionHeading, const QString& message);
long LogWarning(const QString& heading, const QString& actionHeading, const QString& message);
long fWithinAction();

}  // namespace instavo::toolkit
