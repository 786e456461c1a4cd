#pragma once
// What another account may have put under a name in a folder it may write (the
// database folder a staff group shares): a symbolic link that steers an open, a
// chmod or a write to a file elsewhere, or something that is no file at all (a
// named pipe whose open waits for a writer, a socket, a device). Such a name is
// opened without following a link and without waiting, looked at through what was
// opened, and refused with a message that names it.
#include <QString>
#include <sys/types.h>

struct stat;

namespace filemodes {

// `path` opened with `flags` and O_NOFOLLOW (a link in the last part of the name is
// not followed: the open fails with ELOOP), closed at the end of the scope. `fd` is
// -1 when it could not be opened, and `error` says why.
struct Unfollowed {
    int fd = -1;
    int error = 0;
    Unfollowed(const QString& path, int flags, mode_t mode = 0);
    ~Unfollowed();
    Unfollowed(const Unfollowed&) = delete;
    Unfollowed& operator=(const Unfollowed&) = delete;
};

// The message for a link standing where a file (or folder) of a database is to be:
// the link and what it names, and the command that removes the link.
QString linkRefusal(const QString& path, bool folder = false);
// What the link at `path` names, as a message shows it ("" when no link stands there).
QString linkTarget(const QString& path);
// The message for what stands at `path` (`st` of the name itself, not followed) when
// it is neither a link nor the regular file (or folder) expected there: what it is,
// whose it is, and the command that removes it.
QString notAFileRefusal(const QString& path, const struct stat& st);

// What the mode of a name (not followed) says it is: "a symbolic link", "a named
// pipe", "a socket", "a device", "a folder", "a file" or "no regular file".
QString kindOf(mode_t mode);

// Why this account could not read `path` (`what` names it: "settings file", "database
// key file"), after an open or a look at it was refused: the file, or the folder on
// its way that this account may not enter, with its owner, group and mode, and what
// lets this account read it (joining that group, or the group's right to read).
// "" when nothing on the way refuses this account (the file is simply not there).
QString readRefusal(const QString& what, const QString& path);

// The names of an account and of a group (their numbers where the computer has no
// name for them), looked up so that several threads may do the same.
QString accountName(uid_t uid);
QString groupName(gid_t gid);
// A path as a shell takes it, for the commands a message proposes.
QString shellWord(const QString& path);

// The commands a message proposes are safe to type as the super-user whatever a
// member planted since: rights are given by the installation's own tool, which
// opens each name without following a link, takes it only when it is the regular
// file (one name, no other) or the folder it is to be, and changes what it opened;
// a planted thing is removed by it only while it is no file and no folder.
// The tool as the command line names it: kelvane-mkdb beside the running program.
QString mendTool();
// The command that gives `paths` (regular files, or folders when `folders`) the
// group `group` and the mode `mode`, run as the super-user.
QString rightsMend(const QString& group, unsigned mode, const QStringList& paths, bool folders = false);
// The command that removes what was planted at `path` (a link, a pipe, a socket, a
// device): with sudo unless this account may take the name out of its folder.
QString removalMend(const QString& path);

// What the tool does for those commands. Each returns "" or, one line each, what it
// left as it was and why.
QString giveRights(const QString& group, const QString& mode, const QStringList& paths, bool folders);
QString removePlanted(const QString& path);

}  // namespace filemodes
