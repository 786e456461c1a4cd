#pragma once
// The time of the last user action, the idle time-out it feeds, and the marker of
// a running print, reprint, import or batch run (the time-out waits for it).

// Stamps the time of the last user activity (from the clock seam).
void MarkActivity();
// True when the idle minutes of tblQuitSystemTime have passed since the last
// activity (read afresh on every call).
bool IdleTimeExpired();

// Held by a print, reprint, import or batch run for its whole length.
class RunGuard {
public:
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};
bool RunInProgress();
