#pragma once
// Ending the installation: the quit question, the report, the restart the data-access
// package may need, the hand-over to the removal program after a failure, and the
// exit code. Beside it the close guard of the installer's dialogs, the platform
// identifier and the data-access package.
#include "ProgramRunner.h"
#include "basInstavo.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace instavo {

// Ends the installation with `code` (3 the user quits, 4 quit after an error, 5
// failure, 6 success). Returns only when the user declines to quit after code 3 or 4;
// otherwise throws InstallEnded with the final code, which main() turns into the
// exit code (0 after success, 1 otherwise). `window` is the dialog that asked, which
// is closed.
void EndInstallation(int code, QWidget* window);

// The close guard of the installer's dialogs: unload mode 1 (the program closes the
// dialog) lets it close; any other (the user or the session closes it) asks to quit.
// Returns true when the dialog is to stay open.
bool GuardDialogClose(int unloadMode, QWidget* dialog);

// Asks the session manager for a restart; true when the request was accepted. A
// refusal is not reported.
bool RestartWindows();

// 2, the platform identifier of the systems that keep private and common menus apart.
std::uint32_t GetPlatformId();
bool IsWindowsNT();
bool IsWindows9x();

// The data-access package: listed when a file line names "@mdac_typ.exe".
bool DataAccessPackageListed();
void InstallDataAccessPackage();

// An end reached in an event handler while the flow only let events run (the copy
// dialog's Cancel) must not unwind through the event loop: it is kept, and thrown
// where the flow goes on.
void KeepEnd(const InstallEnded& e);
void ThrowKeptEnd();
// Lets pending window events run, then goes on with an end kept meanwhile.
void LetEventsRun();

// Dialog slots that may end the installation run through one of these: the end is
// kept, the dialog closed, and the end goes on once the modal show has returned (an
// end must not unwind through the dialog's event loop).
class DialogEnd {
public:
    template <typename F>
    void run(QDialog* dialog, F step)
    {
        try {
            step();
        } catch (const InstallEnded& e) {
            pending = e;
            hide(dialog);
        }
    }
    // Shows the dialog modally (ui::runModal) and goes on with a kept end.
    int showModal(QDialog* dialog);
    void rethrow();

private:
    static void hide(QDialog* dialog);
    std::optional<InstallEnded> pending;
};

}  // namespace instavo
