#include "ReaderSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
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

// Landlock: read the workbook and the conversion modules, nothing else; make,
// change and remove nothing. "" when in place or when the kernel has no Landlock.
QString fileWall(const QString& workbook)
{
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return QString();  // a kernel without it: the seccomp wall stands alone
    __u64 handled = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE
        | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
        | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG
        | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
        | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2) handled |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3) handled |= LANDLOCK_ACCESS_FS_TRUNCATE;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handled;
    const int ruleset = int(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0) return QStringLiteral("the file rules cannot be made");
    bool ok = allowRead(ruleset, workbook, LANDLOCK_ACCESS_FS_READ_FILE);
    const QString modules = conversionModules();
    if (ok && !modules.isEmpty())
        ok = allowRead(ruleset, modules, LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR);
    ok = ok && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return ok ? QString() : QStringLiteral("the file rules cannot be laid down");
}

// seccomp: no process, program, socket or trace (the process ends at once), and
// no file opened for writing, made, renamed, linked or removed (refused).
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
                             "process_vm_writev", "io_uring_setup", "io_uring_enter", "io_uring_register",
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
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok ? QString() : QStringLiteral("the call filter cannot be laid down");
}

}  // namespace

QString enter(const QString& workbook)
{
    // Neither wall can be lifted, nor any right gained by a program started later.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return QStringLiteral("its rights cannot be fixed");
    if (const QString problem = fileWall(workbook); !problem.isEmpty()) return problem;
    return callWall();
}

}  // namespace sheet::sandbox
