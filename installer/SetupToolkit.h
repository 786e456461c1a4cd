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

// One entry of the log, as read back.
struct LogEntry {
    enum Kind { Action, Commit, Abort, ActionNote, Note, Heading } kind;
    QString key;      // Action, Commit, Abort: the action key; Heading: the heading
    QString data;     // Action, Commit, Abort: the data text
    QString text;     // notes and headed messages, lines joined with LF
    QString during;   // Heading: "key data" of the action open at the time, if any
};

// Reads a log file; `headings` are the headings the entries were written with.
QList<LogEntry> ReadLog(const QString& path, const QStringList& headings,
                        const QString& actionHeading);

}  // namespace instavo::toolkit
