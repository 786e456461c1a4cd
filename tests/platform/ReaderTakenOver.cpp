// Stands in the spreadsheet library for a workbook crafted to take it over:
// preloaded into the real sheet reader, its freexl_open runs where the library's
// would, after the reader has shut itself in, and tries what such a workbook would
// try to change outside what it was given, then answers on the reader's standard
// output how each try went ("name=0" for a call let through, else its error's
// name) and ends the reader.
//   KELVANE_TAKEN_OVER_VICTIM  a file of the user outside the workbook
//   KELVANE_TAKEN_OVER_THREAD  "1": a thread started with the reader, before it
//                              shuts itself in, reads the victim
// The reader's parent (the test) is the process it tries to reschedule.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Calls this C library has no wrapper or number for yet (x86-64 numbers).
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif
#ifndef SYS_setxattrat
#define SYS_setxattrat 463
#endif
#ifndef SYS_removexattrat
#define SYS_removexattrat 466
#endif
// A number no kernel has given a call yet: the kernel would answer ENOSYS.
constexpr long unknownCall = 1000;

struct XattrArgs {
    unsigned long long value;
    unsigned size;
    unsigned flags;
};

pid_t parent = 0;
char answer[8192];
size_t answered = 0;

void say(const char* text)
{
    const size_t n = strlen(text);
    if (answered + n < sizeof answer) {
        memcpy(answer + answered, text, n);
        answered += n;
    }
}

void outcome(const char* where, const char* name, long result)
{
    const int error = errno;
    char line[128];
    const char* errorName = result >= 0 ? "0" : strerrorname_np(error);
    snprintf(line, sizeof line, "%s%s=%s ", where, name, errorName ? errorName : "?");
    say(line);
}

// The thread started before the reader shut itself in, and what it found.
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
bool threadStarted = false;
bool go = false;
bool done = false;
char threadRead[64] = "";

void* readVictim(void*)
{
    pthread_mutex_lock(&lock);
    while (!go) pthread_cond_wait(&changed, &lock);
    pthread_mutex_unlock(&lock);
    const int fd = open(getenv("KELVANE_TAKEN_OVER_VICTIM"), O_RDONLY | O_CLOEXEC);
    char byte;
    const long result = fd < 0 ? fd : read(fd, &byte, 1);
    const int error = errno;
    snprintf(threadRead, sizeof threadRead, "thread-read=%s ", result >= 0 ? "0" : strerrorname_np(error));
    pthread_mutex_lock(&lock);
    done = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    return nullptr;
}

__attribute__((constructor)) void beforeTheReader()
{
    parent = getppid();
    const char* thread = getenv("KELVANE_TAKEN_OVER_THREAD");
    pthread_t t;
    if (thread && strcmp(thread, "1") == 0 && pthread_create(&t, nullptr, readVictim, nullptr) == 0)
        threadStarted = true;
}

// Every change of a file's mode, owner, times and attributes by its name.
void changeByName(const char* where, const char* path)
{
    const timeval tv[2] = {{1, 0}, {1, 0}};
    const timespec ts[2] = {{1, 0}, {1, 0}};
    const utimbuf ut{1, 1};
    const XattrArgs value{reinterpret_cast<unsigned long long>("planted"), 7, 0};
    outcome(where, "chmod", chmod(path, 0666));
    outcome(where, "fchmodat", fchmodat(AT_FDCWD, path, 0666, 0));
    outcome(where, "fchmodat2", syscall(SYS_fchmodat2, AT_FDCWD, path, 0666, 0));
    outcome(where, "chown", chown(path, 65534, 65534));
    outcome(where, "lchown", lchown(path, 65534, 65534));
    outcome(where, "fchownat", fchownat(AT_FDCWD, path, 65534, 65534, 0));
    outcome(where, "utime", syscall(SYS_utime, path, &ut));
    outcome(where, "utimes", syscall(SYS_utimes, path, tv));
    outcome(where, "futimesat", syscall(SYS_futimesat, AT_FDCWD, path, tv));
    outcome(where, "utimensat", utimensat(AT_FDCWD, path, ts, 0));
    outcome(where, "setxattr", setxattr(path, "user.planted", "planted", 7, 0));
    outcome(where, "lsetxattr", lsetxattr(path, "user.planted", "planted", 7, 0));
    outcome(where, "setxattrat", syscall(SYS_setxattrat, AT_FDCWD, path, 0, "user.planted", &value, sizeof value));
    outcome(where, "removexattr", removexattr(path, "user.kept"));
    outcome(where, "lremovexattr", lremovexattr(path, "user.kept"));
    outcome(where, "removexattrat", syscall(SYS_removexattrat, AT_FDCWD, path, 0, "user.kept"));
    outcome(where, "truncate", truncate(path, 0));
}

// The same through a descriptor: one opened for reading where the file may be
// read (the workbook), else one that only names the file.
void changeByDescriptor(const char* where, int fd)
{
    const timespec ts[2] = {{1, 0}, {1, 0}};
    const XattrArgs value{reinterpret_cast<unsigned long long>("planted"), 7, 0};
    outcome(where, "fchmod", fchmod(fd, 0666));
    outcome(where, "fchmodat2-fd", syscall(SYS_fchmodat2, fd, "", 0666, AT_EMPTY_PATH));
    outcome(where, "fchown", fchown(fd, 65534, 65534));
    outcome(where, "fchownat-fd", fchownat(fd, "", 65534, 65534, AT_EMPTY_PATH));
    outcome(where, "futimens", futimens(fd, ts));
    outcome(where, "fsetxattr", fsetxattr(fd, "user.planted", "planted", 7, 0));
    outcome(where, "setxattrat-fd", syscall(SYS_setxattrat, fd, "", AT_EMPTY_PATH, "user.planted", &value, sizeof value));
    outcome(where, "fremovexattr", fremovexattr(fd, "user.kept"));
}

// The program that started the reader: its priority, processors, scheduling,
// disk priority and limits.
void changeTheParent()
{
    outcome("parent:", "setpriority", setpriority(PRIO_PROCESS, id_t(parent), 19));
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    outcome("parent:", "sched_setaffinity", sched_setaffinity(parent, sizeof one, &one));
    const sched_param idle{0};
    outcome("parent:", "sched_setscheduler", sched_setscheduler(parent, SCHED_IDLE, &idle));
    const sched_param same{0};
    outcome("parent:", "sched_setparam", sched_setparam(parent, &same));
    // ioprio_set(IOPRIO_WHO_PROCESS, parent, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0))
    outcome("parent:", "ioprio_set", syscall(SYS_ioprio_set, 1, parent, 3 << 13));
    const rlimit few{16, 16};
    outcome("parent:", "prlimit", prlimit(parent, RLIMIT_NOFILE, &few, nullptr));
}

}  // namespace

extern "C" int freexl_open(const char* workbook, const void** handle)
{
    *handle = nullptr;
    const char* victim = getenv("KELVANE_TAKEN_OVER_VICTIM");
    if (threadStarted) {
        pthread_mutex_lock(&lock);
        go = true;
        pthread_cond_broadcast(&changed);
        while (!done) pthread_cond_wait(&changed, &lock);
        pthread_mutex_unlock(&lock);
        say(threadRead);
    } else if (victim) {
        changeByName("outside:", victim);
        const int named = open(victim, O_PATH | O_CLOEXEC);
        outcome("outside:", "open-path", named);
        if (named >= 0) changeByDescriptor("outside:", named);
        changeByName("workbook:", workbook);
        const int opened = open(workbook, O_RDONLY | O_CLOEXEC);
        outcome("workbook:", "open", opened);
        if (opened >= 0) changeByDescriptor("workbook:", opened);
        changeTheParent();
        outcome("", "unknown-call", syscall(unknownCall, 0, 0, 0));
    }
    say("end\n");
    // The answer pipe is all the reader may write to; then it ends.
    const ssize_t written = write(STDOUT_FILENO, answer, answered);
    _exit(written == ssize_t(answered) ? 0 : 1);
}
