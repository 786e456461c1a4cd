#pragma once
// The reader shuts itself in before the spreadsheet library sees a byte of the
// workbook: from then on it may read that one file (and the character-set
// conversion modules the library loads), write its answer to the pipe it was
// given, and nothing else. A workbook crafted to take the library over can then
// neither open, make or change another file nor start a process nor reach the
// network with the clerk's rights.
//
// Two walls. The kernel's Landlock rules allow reading the workbook and the
// conversion modules only, and no file or folder is made, changed or removed;
// a kernel without Landlock leaves that wall out. The seccomp filter ends the
// process at once when it tries to start a process or a program, open a socket
// or trace another process, and refuses every open for writing, every file
// made, renamed, linked or removed; it is always there (the reader reads nothing
// without it).
#include <QString>

namespace sheet::sandbox {

// Shuts the process in around `workbook`. Returns "" when it is shut in, else why
// not; the reader then reads nothing.
QString enter(const QString& workbook);

}  // namespace sheet::sandbox
