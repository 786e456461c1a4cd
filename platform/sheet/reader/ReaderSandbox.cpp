#include "ReaderSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <linux/landlock.h>
#include <linux/sockios.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
// Landlock's signal scope (ABI 6): a process shut in may signal only the processes
// of its own domain, that is itself. The system's header may be older than that.
#ifndef LANDLOCK_SCOPE_SIGNAL
#define LANDLOCK_SCOPE_SIGNAL (1ULL << 1)
#endif

namespace sheet::sandbox {
namespace {

// The folder of the character-set conversion modules, which the C library loads
// beside itself when the spreadsheet library first converts a text.
QString conversionModules()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&iconv_open), &info) && info.dli_fname) {
        const QString beside = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/gconv");
        if (QFileInfo(beside).isDir()) return beside;
    }
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/gconv", "/usr/lib64/gconv", "/usr/lib/gconv"})
        if (QFileInfo(QString::fromLatin1(folder)).isDir()) return QString::fromLatin1(folder);
    return QString();
}

// A path that cannot be opened is left out: nothing there can be read then.
bool allowRead(int ruleset, const QString& path, __u64 access)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) return true;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = access;
    rule.parent_fd = fd;
    const bool added = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    ::close(fd);
    return added;
}

// The ruleset's attributes as Landlock ABI 6 has them (an older header lacks the
// last two); a kernel of an older ABI is given only the part it knows.
struct RulesetAttributes {
    __u64 handled_access_fs = 0;
    __u64 handled_access_net = 0;
    __u64 scoped = 0;
};

// A ruleset handling `fileAccess` and, where the kernel offers it, the signal scope.
int makeRuleset(long abi, __u64 fileAccess)
{
    RulesetAttributes attributes;
    attributes.handled_access_fs = fileAccess;
    size_t size = sizeof attributes.handled_access_fs;
    if (abi >= SignalScopeAbi) {
        attributes.scoped = LANDLOCK_SCOPE_SIGNAL;
        size = sizeof attributes;
    }
    return int(::syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
}

// Landlock: read the workbook and the conversion modules, nothing else; make,
// change and remove nothing; signal no other process. "" when in place or when
// the kernel has no Landlock.
QString fileWall(const QString& workbook)
{
    const int abi = landlockAbi();
    if (abi < 1) return QString();  // a kernel without it: the seccomp wall stands alone
    __u64 handled = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE
        | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
        | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG
        | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
        | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2) handled |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3) handled |= LANDLOCK_ACCESS_FS_TRUNCATE;
    const int ruleset = makeRuleset(abi, handled);
    if (ruleset < 0) return QStringLiteral("the file rules cannot be made");
    bool ok = allowRead(ruleset, workbook, LANDLOCK_ACCESS_FS_READ_FILE);
    const QString modules = conversionModules();
    if (ok && !modules.isEmpty())
        ok = allowRead(ruleset, modules, LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR);
    ok = ok && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return ok ? QString() : QStringLiteral("the file rules cannot be laid down");
}

// Signals reach the reader only: kill, tgkill and the queued forms with its own
// process id, tkill with the id of its first thread (which is the process id; any
// thread of its own is reached by tgkill, which the kernel keeps inside the
// process, and no thread can be added once the filter holds: a clone ends the
// process), and no signal through a process file descriptor, whose process the
// filter cannot see. Nor may it make another process the owner of a file's
// signals (SIGIO, SIGURG). Values are compared whole, so a number whose low half
// names another process is refused too. The reader's parent is the program.
bool addSignalRules(scmp_filter_ctx filter)
{
    const scmp_datum_t self = scmp_datum_t(::getpid());
    const auto call = [](const char* name) { return seccomp_syscall_resolve_name(name); };
    const auto known = [](int nr) { return nr != __NR_SCMP_ERROR && nr >= 0; };
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    bool ok = true;
    for (const char* name : {"kill", "tkill", "tgkill", "rt_sigqueueinfo", "rt_tgsigqueueinfo"}) {
        if (!known(call(name))) continue;
        const scmp_arg_cmp notSelf = SCMP_A0(SCMP_CMP_NE, self);
        ok = ok && seccomp_rule_add_array(filter, refuse, call(name), 1, &notSelf) == 0;
    }
    if (known(call("pidfd_send_signal"))) ok = ok && seccomp_rule_add(filter, refuse, call("pidfd_send_signal"), 0) == 0;
    // The command is an unsigned int to the kernel: only its low half counts.
    const auto command = [](unsigned arg, unsigned long value) {
        return scmp_arg_cmp{arg, SCMP_CMP_MASKED_EQ, 0xffffffffu, value};
    };
    if (known(call("fcntl"))) {
        const scmp_arg_cmp setOwner[] = {command(1, F_SETOWN), SCMP_A2(SCMP_CMP_NE, self)};
        ok = ok && seccomp_rule_add_array(filter, refuse, call("fcntl"), 2, setOwner) == 0;
        const scmp_arg_cmp setOwnerEx = command(1, F_SETOWN_EX);
        ok = ok && seccomp_rule_add_array(filter, refuse, call("fcntl"), 1, &setOwnerEx) == 0;
    }
    if (known(call("ioctl"))) {
        for (const unsigned long request : {(unsigned long)FIOSETOWN, (unsigned long)SIOCSPGRP}) {
            const scmp_arg_cmp setOwner = command(1, request);
            ok = ok && seccomp_rule_add_array(filter, refuse, call("ioctl"), 1, &setOwner) == 0;
        }
    }
    return ok;
}

// seccomp: no process, program, socket or trace, nor another process's open
// files (the process ends at once); no file opened for writing, made, renamed,
// linked or removed, and no signal but to itself (refused).
QString callWall()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter) return QStringLiteral("the call filter cannot be made");
    bool ok = true;
    const auto rule = [&](uint32_t action, int call) {
        // A call this machine's kind of processor does not have needs no rule.
        if (call != __NR_SCMP_ERROR && call >= 0) ok = ok && seccomp_rule_add(filter, action, call, 0) == 0;
    };
    for (const char* name : {"fork", "vfork", "clone", "clone3", "execve", "execveat", "socket", "socketpair",
                             "connect", "bind", "listen", "accept", "accept4", "ptrace", "process_vm_readv",
                             "process_vm_writev", "pidfd_getfd", "io_uring_setup", "io_uring_enter", "io_uring_register",
                             "unshare", "setns", "mount", "pivot_root", "chroot"})
        rule(SCMP_ACT_KILL_PROCESS, seccomp_syscall_resolve_name(name));
    for (const char* name : {"creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat",
                             "renameat2", "link", "linkat", "symlink", "symlinkat", "mknod", "mknodat", "truncate",
                             "chmod", "fchmodat", "chown", "lchown", "fchownat", "utimes", "utimensat",
                             "setxattr", "lsetxattr", "removexattr", "lremovexattr", "name_to_handle_at",
                             "open_by_handle_at"})
        rule(SCMP_ACT_ERRNO(EACCES), seccomp_syscall_resolve_name(name));
    // An open whose argument is a structure cannot be looked into: the library falls
    // back on the plain open, whose flags can.
    rule(SCMP_ACT_ERRNO(ENOSYS), seccomp_syscall_resolve_name("openat2"));
    for (const auto& [name, flagsArgument] : {std::pair{"open", 1u}, std::pair{"openat", 2u}}) {
        const int call = seccomp_syscall_resolve_name(name);
        if (call == __NR_SCMP_ERROR || call < 0) continue;
        for (const scmp_datum_t bit : {scmp_datum_t(O_WRONLY), scmp_datum_t(O_RDWR), scmp_datum_t(O_CREAT),
                                       scmp_datum_t(O_TRUNC)}) {
            const scmp_arg_cmp flags{flagsArgument, SCMP_CMP_MASKED_EQ, bit, bit};
            ok = ok && seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(EACCES), call, 1, &flags) == 0;
        }
    }
    ok = ok && addSignalRules(filter);
    // Every thread of the process, not only this one, gets the filter.
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok ? QString() : QStringLiteral("the call filter cannot be laid down");
}

}  // namespace

int landlockAbi()
{
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : int(abi);
}

QString signalScopeAlone()
{
    const int abi = landlockAbi();
    if (abi < SignalScopeAbi) return QStringLiteral("the kernel has no signal scope");
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return QStringLiteral("its rights cannot be fixed");
    const int ruleset = makeRuleset(abi, 0);
    if (ruleset < 0) return QStringLiteral("the signal scope cannot be made");
    const bool ok = ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return ok ? QString() : QStringLiteral("the signal scope cannot be laid down");
}

QString enter(const QString& workbook)
{
    // Neither wall can be lifted, nor any right gained by a program started later.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return QStringLiteral("its rights cannot be fixed");
    if (const QString problem = fileWall(workbook); !problem.isEmpty()) return problem;
    return callWall();
}

}  // namespace sheet::sandbox
