#pragma once
// The installer's one door to the install-action log: every change it makes to the
// computer is an action (begun with a key and a quoted data text, then committed or
// aborted), and its errors, warnings and notes go to the same log. Every result of
// the setup toolkit is checked in CheckLogResult.
#include <QString>

namespace instavo {

enum class LogResultKind { Note, Other };

void EnableInstallLog(const QString& path);
void DisableInstallLog();
void BeginLoggedAction(const QString& key, const QString& data);
void CommitLoggedAction();
void AbortLoggedAction();
void AddLoggedActionNote(const QString& note);
void LogActionNote(const QString& note);
void LogActionError(const QString& message);
void LogActionWarning(const QString& message);
bool WithinLoggedAction();
void CheckLogResult(long result, LogResultKind kind);

// A message box (AskUser) whose text and answer go to the log as an error or a
// warning; the answer counts even when it could not be logged.
inline constexpr int LogAsError = 1;
inline constexpr int LogAsWarning = 2;
int ShowAndLogMessage(const QString& text, int style, const QString& title, int kind);
int ShowAndLogWarning(const QString& text, int style, const QString& title);

// `"text"`: one item of an action's data text.
QString quoted(const QString& item);

}  // namespace instavo
