#pragma once
// What a print tells and asks while it runs, in one interface below the windows:
// the problems it has to tell at once, the questions of the output road, the
// choice of a parallel port, the wait of a parallel hand-off, the progress line
// and a start that moved. The output road, the print history's reservation, the
// label job, the sheet and batch runs and the families' print procedures speak
// only through it (or return their problems); none of them shows a window or
// writes into a window's box. The label window implements it once
// (labelwindow::WindowTalk); a run with no clerk uses SilentTalk, and tests a
// recording one.
#include "core/Problem.h"
#include "platform/ui/Ui.h"

#include <QString>
#include <optional>

namespace labels {

class PrintTalk {
public:
    virtual ~PrintTalk() = default;
    // Tells `problems` now, in order, while the print goes on (a notice of
    // composing, a refusal a run goes on after).
    virtual void tell(const Problems& problems) = 0;
    // Asks a question of the output road (a serial printer that is not ready) and
    // gives the answer.
    virtual ui::Answer ask(const Problem& question, ui::Buttons buttons) = 0;
    // The parallel port the spool file is handed to, chosen by the clerk
    // ("Lpt1".."Lpt4"); nothing when the choice was cancelled.
    virtual std::optional<QString> choosePort() = 0;
    // A parallel hand-off still waits for the device to take the spool file:
    // `taken` of `size` bytes went to `port` so far. Told over and over while it
    // waits (from a short moment after the copy began); true once the clerk
    // cancelled the copy.
    virtual bool handOffWaits(const QString& port, qint64 taken, qint64 size) = 0;
    // The hand-off told of by handOffWaits no longer waits (the copy ended, was
    // cancelled or stopped).
    virtual void handOffEnded() = 0;
    // The progress line of the main window (empty: cleared).
    virtual void progress(const QString& line) = 0;
    // The next start of the printing window moved to `next` (another workstation
    // took pieces, a run in doubt was recorded): its start box shows it.
    virtual void startMoved(qint64 next) = 0;
    // The label window the print runs from, by name, as the print journal names
    // it; empty for a print that no window runs. A talk that passes a print on to
    // another talk gives that one's.
    virtual QString windowName() const { return {}; }
};

// A talk with no clerk: tells nothing, declines every question and every port
// choice, lets a hand-off wait unseen, shows no progress.
class SilentTalk : public PrintTalk {
public:
    void tell(const Problems&) override {}
    ui::Answer ask(const Problem&, ui::Buttons buttons) override
    {
        return buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel ? ui::Answer::No
                                                                                      : ui::Answer::Cancel;
    }
    std::optional<QString> choosePort() override { return std::nullopt; }
    bool handOffWaits(const QString&, qint64, qint64) override { return false; }
    void handOffEnded() override {}
    void progress(const QString&) override {}
    void startMoved(qint64) override {}
};

}  // namespace labels
