#pragma once
// The reader shuts itself in before the spreadsheet library sees a byte of the
// workbook: from then on it may read that one file (and the character-set
// conversion modules the library loads), write its answer to the pipe it was
// given, and nothing else. A workbook crafted to take the library over can then
// neither open, make or change another file nor start a process nor reach the
// network with the clerk's rights.
//
// Nor can it signal, reschedule or otherwise change any process but itself (the
// reader's parent is the program, in the middle of a run), nor change any file's
// mode, owner, times or attributes, the workbook's own included.
//
// It shuts itself in only when it is alone: the file wall holds for the thread
// that lays it, so a thread started before would be outside it; none can be
// started after.
//
// Two walls. The kernel's Landlock rules allow reading the workbook and the
// conversion modules only, and no file or folder is made, changed or removed;
// where the kernel offers Landlock's signal scope (ABI 6), no signal leaves the
// reader either. A kernel without Landlock leaves that wall out. The seccomp
// filter is a list of the calls reading one workbook and writing the answer need
// (memory, reading an opened file, the answer, time, locks, signals to itself,
// the end), and refuses every other call, those the kernel adds later included;
// a call that starts a process or a program, opens a socket or traces or reaches
// into another process ends the reader at once. It is always there (the reader
// reads nothing without it).
#include <QString>

// A review build with the address sanitizer (scripts/test-sanitized), whose
// run-time needs room of its own: its shadow memory, and a pipe of its own into
// which it writes memory to learn whether it may be read.
#if defined(__SANITIZE_ADDRESS__)
#define KELVANE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_SANITIZED 1
#endif
#endif
#ifndef KELVANE_SANITIZED
#define KELVANE_SANITIZED 0
#endif

namespace sheet::sandbox {

// Shuts the process in around `workbook`. Returns "" when it is shut in, else why
// not; the reader then reads nothing.
QString enter(const QString& workbook);

// The Landlock ABI the kernel offers; 0 without Landlock.
int landlockAbi();
inline constexpr int SignalScopeAbi = 6;
// Lays Landlock's signal scope and nothing else, to show that wall holds on its
// own (the call filter refuses the same signals). "" when laid, else why not.
QString signalScopeAlone();

}  // namespace sheet::sandbox
