#pragma once
// The time of the last user action, the idle time-out it feeds, the marker of a
// running print, reprint, import or batch run (the time-out waits for it), and the
// one way the program ends itself.

// Stamps the time of the last user activity (from the clock seam).
void MarkActivity();
// True when the idle minutes of tblQuitSystemTime have passed since the last
// activity: more whole-minute boundaries of the clock lie between the last stamp
// and now than the configured minutes. The setting is read afresh on every call;
// 0, a non-positive value, no row or an unreadable table mean never.
bool IdleTimeExpired();

// Held by a print, reprint, import or batch run for its whole length; it ends any
// open read transaction first (see db::ReadScope).
class RunGuard {
public:
    // A run the clerk starts (PRINT, a reprint, an import, a batch run): the status
    // line of the run before goes at once, so one refused before it sends anything
    // (an entry check, a missing setting) never stands under another run's count.
    RunGuard();
    // The engines' own guard, inside the run that started them: what they tell goes
    // through the talk they were given, and the status line is left to it.
    enum Within { WithinRun };
    explicit RunGuard(Within);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};
bool RunInProgress();

// One tick of the main window's idle check. Ends the program when the idle time
// has passed, but never while a run is in progress: an expiry seen during a run is
// kept and ends the program at the first tick after the run is over.
class IdleWatch {
public:
    void tick();
    bool quitPending() const { return pending; }
private:
    bool pending = false;
};

// Ends the program at once: the event loops return, no window's closing handler
// runs.
void EndProgram();
