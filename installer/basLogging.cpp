/*
 * Passes the installer's log calls on to the setup toolkit and turns a failing result into a
 * question to the user or the end of the run. The wrappers that write to the log hand the
 * toolkit's result to CheckLogResult, with a kind that says whether the user may go on without the
 * entry. Message boxes that are also logged use the same wrappers, so a failure can arise while an
 * earlier one is still being reported; a flag shared within the file catches that case.
 */
#include "basLogging.h"

#include "Messages.h"
#include "SetupToolkit.h"
#include "UiText.h"
#include "basInstavo.h"

namespace instavo {
namespace {

bool LogFailureReporting = false;

// Clears the reporting flag on every way out, an ending installation included.
struct Reporting {
    Reporting() { LogFailureReporting = true; }
    ~Reporting() { LogFailureReporting = false; }
};

}  // namespace

QString quoted(const QString& item) { return '"' + item + '"'; }

void CheckLogResult(long result, LogResultKind kind)
{
    if (result == 0) return;
    if (LogFailureReporting) {
        // A second failure while the first is being reported: stop logging and end.
        toolkit::DisableLogging();
        ShowAndLogMessage(LoadUiText(507), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
        EndInstall(EndFailure);
        return;
    }
    Reporting reporting;
    // A lost note may be passed over with OK. A silent run ends whatever the answer, because
    // nobody was there to give it.
    if (kind == LogResultKind::Note) {
        const int answer = AskUser(LoadUiText(507), MB_OKCANCEL | MB_ICONEXCLAMATION, basInstavo.SetupCaption);
        if (answer != IDOK || basInstavo.SilentInstall) EndInstall(EndQuitAfterError);
    } else {
        AskUser(LoadUiText(507), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption);
        EndInstall(EndQuitAfterError);
    }
}

void EnableInstallLog(const QString& path) { CheckLogResult(toolkit::EnableLogging(path), LogResultKind::Other); }
void DisableInstallLog() { CheckLogResult(toolkit::DisableLogging(), LogResultKind::Other); }
void BeginLoggedAction(const QString& key, const QString& data)
{
    CheckLogResult(toolkit::NewAction(key, data), LogResultKind::Other);
}
void CommitLoggedAction() { CheckLogResult(toolkit::CommitAction(), LogResultKind::Other); }
void AbortLoggedAction() { CheckLogResult(toolkit::AbortAction(), LogResultKind::Other); }
void AddLoggedActionNote(const QString& note) { CheckLogResult(toolkit::AddActionNote(note), LogResultKind::Note); }
void LogActionNote(const QString& note) { CheckLogResult(toolkit::LogNote(note), LogResultKind::Note); }
void LogActionError(const QString& message)
{
    CheckLogResult(toolkit::LogError(LoadUiText(2002), LoadUiText(2004), message), LogResultKind::Other);
}
void LogActionWarning(const QString& message)
{
    CheckLogResult(toolkit::LogWarning(LoadUiText(2003), LoadUiText(2004), message), LogResultKind::Other);
}
bool WithinLoggedAction() { return toolkit::fWithinAction() != 0; }

int ShowAndLogMessage(const QString& text, int style, const QString& title, int kind)
{
    const int answer = AskUser(text, style, title);
    try {
        // Answers 1 to 7 have their button names in texts 2100 to 2106: IDOK (1) gives 2100,
        // IDRETRY (4) gives 2103. Another answer falls back to 2107.
        const QString name = LoadUiText(answer >= 1 && answer <= 7 ? 2100 + answer - 1 : 2107);
        const QString message = text + LF + '(' + LoadUiText(2012, {"|1", name}) + ')';
        if (kind == LogAsWarning) LogActionWarning(message);
        else LogActionError(message);
    } catch (const std::exception&) {
        // The answer counts even when it could not be logged.
    }
    return answer;
}

int ShowAndLogWarning(const QString& text, int style, const QString& title)
{
    return ShowAndLogMessage(text, style, title, LogAsWarning);
}

}  // namespace instavo
