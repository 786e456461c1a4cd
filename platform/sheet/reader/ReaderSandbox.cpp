#include "ReaderSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <initializer_list>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// The calls a shut-in reader may make, by name; every other call, those the
// kernel adds later included, is refused (EPERM) or, for the few below that
// start, trace or reach what the reader must never reach, ends it.
class CallList {
public:
    explicit CallList(scmp_filter_ctx filter) : filter(filter) {}

    // A call this machine's kind of processor does not have needs no rule.
    void add(uint32_t action, const char* name, std::initializer_list<scmp_arg_cmp> arguments = {})
    {
        const int call = seccomp_syscall_resolve_name(name);
        if (call == __NR_SCMP_ERROR || call < 0) return;
        ok = ok && seccomp_rule_add_array(filter, action, call, unsigned(arguments.size()), arguments.begin()) == 0;
    }
    void allow(std::initializer_list<const char*> names)
    {
        for (const char* name : names) add(SCMP_ACT_ALLOW, name);
    }
    bool ok = true;

private:
    scmp_filter_ctx filter;
};

// seccomp: an allow list. Calls that start a process or a program, trace or reach
// into another process, open a socket, or change what the process sees of the
// system end the reader at once (the program tells the clerk the file may have
// been made to harm the computer); every call not allowed below is refused.
QString callWall()
{
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    scmp_filter_ctx filter = seccomp_init(refuse);
    if (!filter) return QStringLiteral("the call filter cannot be made");
    CallList calls(filter);
    for (const char* name : {"fork", "vfork", "clone", "clone3", "execve", "execveat", "socket", "socketpair",
                             "connect", "bind", "listen", "accept", "accept4", "ptrace", "process_vm_readv",
                             "process_vm_writev", "process_madvise", "process_mrelease", "pidfd_getfd", "kcmp",
                             "io_uring_setup", "io_uring_enter", "io_uring_register", "unshare", "setns", "mount",
                             "pivot_root", "chroot"})
        calls.add(SCMP_ACT_KILL_PROCESS, name);

    // Memory: the library and the table it builds allocate; the conversion modules
    // are mapped with their code when the library first converts a text.
    calls.allow({"brk", "mmap", "munmap", "mremap", "mprotect", "madvise"});

    // Reading: the workbook and the conversion modules, the only files the file
    // wall lets it read, by a read-only open (the open's flags hold no writing,
    // making or truncating), and what the C library and the toolkit ask of an
    // opened file or a name (its size and kind, whether it may be read).
    const scmp_datum_t writing = O_ACCMODE | O_CREAT | O_TRUNC | O_APPEND;
    calls.add(SCMP_ACT_ALLOW, "openat", {SCMP_A2(SCMP_CMP_MASKED_EQ, writing, 0)});
    calls.add(SCMP_ACT_ALLOW, "open", {SCMP_A1(SCMP_CMP_MASKED_EQ, writing, 0)});
    // An open whose flags are a structure cannot be looked into: the library falls
    // back on the plain open, whose flags can.
    calls.add(SCMP_ACT_ERRNO(ENOSYS), "openat2");
    calls.allow({"read", "pread64", "readv", "lseek", "close", "fstat", "newfstatat", "statx", "access",
                 "faccessat", "faccessat2"});

    // The answer: standard output is the pipe the program reads; standard error is
    // a sink (the program points it at nothing; a sanitizer writes its report there).
    if (KELVANE_SANITIZED) {
        // The sanitizer's pipe: a file of this process only.
        calls.allow({"write", "writev", "pipe2"});
    } else {
        for (const scmp_datum_t fd : {scmp_datum_t(STDOUT_FILENO), scmp_datum_t(STDERR_FILENO)}) {
            calls.add(SCMP_ACT_ALLOW, "write", {SCMP_A0(SCMP_CMP_EQ, fd)});
            calls.add(SCMP_ACT_ALLOW, "writev", {SCMP_A0(SCMP_CMP_EQ, fd)});
        }
    }

    // Time, and the locks of the C library and the toolkit (a lock word in the
    // reader's own memory; it shares none with another process).
    calls.allow({"clock_gettime", "clock_getres", "gettimeofday", "time", "futex", "sched_yield"});

    // Signals: its own handlers and masks, and a signal to itself only (abort and
    // raise, a crash's report). kill, tgkill and the queued forms with its own
    // process id, tkill with the id of its only thread (the process id): a number
    // whose low half names another process is refused too, as values are compared
    // whole. No signal through a process file descriptor, nor a file whose signals
    // another process owns: neither call is on the list.
    calls.allow({"rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "sigaltstack", "getpid", "gettid"});
    const scmp_datum_t self = scmp_datum_t(::getpid());
    for (const char* name : {"kill", "tkill", "tgkill", "rt_sigqueueinfo", "rt_tgsigqueueinfo"})
        calls.add(SCMP_ACT_ALLOW, name, {SCMP_A0(SCMP_CMP_EQ, self)});

    // The end.
    calls.allow({"exit", "exit_group"});

    bool ok = calls.ok;
    // Every thread of the process, not only this one, gets the filter (there is
    // only one: enter refuses any other).
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok ? QString() : QStringLiteral("the call filter cannot be laid down");
}

// The threads of this process, from the kernel's list of them; 0 when that list
// cannot be read.
int threadCount()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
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
    // The file wall holds for the thread that lays it: a thread started before
    // would read whatever the user may. No thread can be started after the call
    // filter holds.
    const int threads = threadCount();
    if (threads == 0) return QStringLiteral("it cannot tell which threads run in it");
    if (threads > 1) return QStringLiteral("%1 threads run in it, where it must be alone").arg(threads);
    // Neither wall can be lifted, nor any right gained by a program started later.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return QStringLiteral("its rights cannot be fixed");
    if (const QString problem = fileWall(workbook); !problem.isEmpty()) return problem;
    return callWall();
}

}  // namespace sheet::sandbox
