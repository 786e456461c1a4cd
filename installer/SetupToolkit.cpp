/*
 * Writes the log as tagged lines and parses such lines back into entries. The state in `logState`
 * is shared: whether logging is on, the file's path and a stack of open actions. NewAction pushes
 * an action, CommitAction and AbortAction close the innermost one, and notes and errors go in
 * between. All text passes through `append`, whose tab rule for further lines is what ReadLog
 * relies on to join them again.
 */
#include "SetupToolkit.h"

#include "TestSeams.h"
#include "platform/disk/FileModes.h"

#include <QFile>
#include <QStringList>

namespace instavo::toolkit {
namespace {

// The install-action log names the files installed; every user may read it.
constexpr unsigned LogFileMode = 0644;

constexpr long Failed = 1;

struct Open { QString key, data; };

// Turning logging off clears only `on`; open actions and the path remain until resetLogging.
struct LogState {
    bool on = false;
    QString path;
    QList<Open> actions;  // innermost last
} logState;

// Appends the entry's lines: the first behind its tag, the rest each behind a tab.
bool append(const QString& tag, const QString& text)
{
    // The text "a", newline, "b" under NOTE: becomes "NOTE: a" and a second line of tab and "b".
    // The tab keeps a further line from being read as a tag, and keeps an empty one from being
    // skipped by ReadLog.
    QStringList lines = QString(text).remove('\r').split('\n');
    QString out = tag + (lines.first().isEmpty() ? QString() : ' ' + lines.first()) + '\n';
    for (int i = 1; i < lines.size(); ++i) out += '\t' + lines[i] + '\n';
    return filemodes::appendTo(logState.path, out.toUtf8(), LogFileMode).isEmpty();
}

QString described(const Open& a) { return a.key + ' ' + a.data; }

// Writes the message under its heading, then, inside an action, a second line naming the innermost
// one. ReadLog expects that line directly after the heading's entry.
long headed(const QString& heading, const QString& actionHeading, const QString& message)
{
    if (!logState.on) return 0;
    if (!append(heading, message)) return Failed;
    if (!logState.actions.isEmpty() && !append(actionHeading, described(logState.actions.last())))
        return Failed;
    return 0;
}

long ending(const char* tag)
{
    if (!logState.on) return 0;
    if (logState.actions.isEmpty()) return Failed;
    // Taken off the stack before writing, so the action counts as closed even when the write
    // fails.
    const Open a = logState.actions.takeLast();
    return append(tag, described(a)) ? 0 : Failed;
}

}  // namespace

long EnableLogging(const QString& path)
{
    // Appending nothing tests that the file can be written. On failure the earlier logging state
    // stays as it was.
    if (path.isEmpty() || !filemodes::appendTo(path, {}, LogFileMode).isEmpty()) return Failed;
    logState.on = true;
    logState.path = path;
    return 0;
}

long DisableLogging()
{
    logState.on = false;
    return 0;
}

long NewAction(const QString& key, const QString& data)
{
    if (!logState.on) return 0;
    // A key is one word and a data text one line: anything else would break the
    // log for the uninstaller.
    if (key.isEmpty() || key.contains(' ') || key.contains('\n') || key.contains('\r')
        || data.contains('\n') || data.contains('\r'))
        return Failed;
    // The action is opened only once its line is written, so a failed write leaves nothing to
    // commit or abort.
    if (!append("ACTION:", key + ' ' + data)) return Failed;
    logState.actions << Open{key, data};
    return 0;
}

long CommitAction() { return ending("COMMIT:"); }
long AbortAction() { return ending("ABORT:"); }

long AddActionNote(const QString& text)
{
    if (!logState.on) return 0;
    if (logState.actions.isEmpty()) return Failed;
    return append("ACTION NOTE:", text) ? 0 : Failed;
}

long LogNote(const QString& text)
{
    if (!logState.on) return 0;
    return append("NOTE:", text) ? 0 : Failed;
}

long LogError(const QString& heading, const QString& actionHeading, const QString& message)
{
    return headed(heading, actionHeading, message);
}

// Written just like an error; only the heading passed in tells the two apart in the log.
long LogWarning(const QString& heading, const QString& actionHeading, const QString& message)
{
    return headed(heading, actionHeading, message);
}

long fWithinAction() { return logState.actions.isEmpty() ? 0 : 1; }

void resetLogging() { logState = LogState{}; }

// An unreadable file gives an empty list, just as an empty log does.
QList<LogEntry> ReadLog(const QString& path, const QStringList& headings, const QString& actionHeading)
{
    QList<LogEntry> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // Drops the tag and the one blank that `append` puts behind it: "NOTE: a" gives "a", a bare
    // "NOTE:" gives empty text.
    const auto after = [](const QString& line, const QString& tag) {
        return line.mid(tag.size()).mid(line.size() > tag.size() ? 1 : 0);
    };
    // The first blank ends the key, which is why NewAction refuses keys with blanks; the data may
    // contain them.
    const auto keyAndData = [](LogEntry& e, const QString& rest) {
        const int blank = rest.indexOf(' ');
        e.key = rest.left(blank);
        e.data = blank < 0 ? QString() : rest.mid(blank + 1);
    };
    for (const QString& line : lines) {
        if (line.startsWith('\t') && !out.isEmpty()) {
            out.last().text += '\n' + line.mid(1);
            continue;
        }
        LogEntry e{LogEntry::Note, {}, {}, {}, {}};
        if (line.startsWith("ACTION NOTE:")) {
            e.kind = LogEntry::ActionNote;
            e.text = after(line, "ACTION NOTE:");
        } else if (line.startsWith("ACTION:")) {
            e.kind = LogEntry::Action;
            keyAndData(e, after(line, "ACTION:"));
        } else if (line.startsWith("COMMIT:")) {
            e.kind = LogEntry::Commit;
            keyAndData(e, after(line, "COMMIT:"));
        } else if (line.startsWith("ABORT:")) {
            e.kind = LogEntry::Abort;
            keyAndData(e, after(line, "ABORT:"));
        } else if (line.startsWith("NOTE:")) {
            e.text = after(line, "NOTE:");
        } else if (line.startsWith(actionHeading) && !out.isEmpty()
                   && out.last().kind == LogEntry::Heading) {
            // Not an entry of its own: it tells during which action the preceding error or warning
            // arose.
            out.last().during = after(line, actionHeading);
            continue;
        } else {
            e.kind = LogEntry::Heading;
            // When several headings fit the line, the last of them in the list wins.
            for (const QString& h : headings)
                if (line.startsWith(h)) e.key = h;
            e.text = after(line, e.key);
        }
        out << e;
    }
    return out;
}

}  // namespace instavo::toolkit
