// A fault injector, loaded into a test process with LD_PRELOAD: it makes the Nth
// system call of one kind on the files a test watches fail, once or from then on,
// as a failing disk or a printer port that went away does. The test names the
// files it watches by the end of their path (a database, its journal, the spool
// file, a port's device); a descriptor is told apart by what /proc/self/fd says it
// is, so a file made under another name and renamed into place counts too.
//
// Kinds: a write (write, pwrite, pwrite64), a sync (fsync, fdatasync), a
// truncation (ftruncate), an open and a close. An armed write fault fails with
// its error without writing, or, with error 0, writes half of what it was given
// and says so (a short write). A failed close still closes, as Linux does. The
// test finds the functions below with dlsym (fault_injector.h).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum { KindWrite = 0, KindSync, KindTruncate, KindOpen, KindClose, Kinds };
enum { MaxFds = 4096, MaxWatched = 8 };

static pthread_mutex_t guard = PTHREAD_MUTEX_INITIALIZER;
static int ready;

static int (*real_open)(const char*, int, ...);
static int (*real_open64)(const char*, int, ...);
static int (*real_openat)(int, const char*, int, ...);
static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
static ssize_t (*real_pwrite64)(int, const void*, size_t, off_t);
static int (*real_ftruncate)(int, off_t);
static int (*real_ftruncate64)(int, off_t);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_close)(int);
static int (*real_rename)(const char*, const char*);

static struct {
    unsigned mark;
    char suffix[256];
} watched[MaxWatched];
static int watchedCount;

// What each descriptor is: its mark (0: none) as of the naming generation it was
// looked at in; renames start a new generation.
static unsigned marks[MaxFds];
static unsigned seenIn[MaxFds];
static unsigned generation = 1;

static long calls[Kinds][32];
static struct {
    unsigned marks, kinds;
    long nth, seen;
    int persistent;
    int error;
} armed;
static long fired;
// Syncs of watched files that do not fail return at once (a sweep of thousands of
// prints need not wait for the disk: it counts and fails the calls, nothing more).
static int syncsSkipped;

static void setUp(void)
{
    if (ready) return;
    real_open = dlsym(RTLD_NEXT, "open");
    real_open64 = dlsym(RTLD_NEXT, "open64");
    real_openat = dlsym(RTLD_NEXT, "openat");
    real_write = dlsym(RTLD_NEXT, "write");
    real_pwrite = dlsym(RTLD_NEXT, "pwrite");
    real_pwrite64 = dlsym(RTLD_NEXT, "pwrite64");
    real_ftruncate = dlsym(RTLD_NEXT, "ftruncate");
    real_ftruncate64 = dlsym(RTLD_NEXT, "ftruncate64");
    real_fsync = dlsym(RTLD_NEXT, "fsync");
    real_fdatasync = dlsym(RTLD_NEXT, "fdatasync");
    real_close = dlsym(RTLD_NEXT, "close");
    real_rename = dlsym(RTLD_NEXT, "rename");
    ready = 1;
}

static unsigned markOfPath(const char* path)
{
    const size_t n = strlen(path);
    for (int i = 0; i < watchedCount; ++i) {
        const size_t s = strlen(watched[i].suffix);
        if (s <= n && strcmp(path + n - s, watched[i].suffix) == 0) return watched[i].mark;
    }
    return 0;
}

static unsigned markOf(int fd)
{
    if (fd < 0 || fd >= MaxFds || watchedCount == 0) return 0;
    if (seenIn[fd] == generation) return marks[fd];
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    unsigned m = 0;
    if (n > 0) {
        target[n] = 0;
        m = markOfPath(target);
    }
    marks[fd] = m;
    seenIn[fd] = generation;
    return m;
}

static void forget(int fd)
{
    if (fd >= 0 && fd < MaxFds) seenIn[fd] = 0;
}

// Counts a call of `kind` on a file marked `mark`; true when it is to fail.
static int strikes(unsigned mark, int kind)
{
    if (!mark) return 0;
    for (int bit = 0; bit < 32; ++bit)
        if (mark & (1u << bit)) ++calls[kind][bit];
    if (armed.nth <= 0 || !(armed.kinds & (1u << kind)) || !(armed.marks & mark)) return 0;
    ++armed.seen;
    if (armed.seen == armed.nth || (armed.persistent && armed.seen > armed.nth)) {
        ++fired;
        return 1;
    }
    return 0;
}

void fault_watch(unsigned mark, const char* suffix)
{
    pthread_mutex_lock(&guard);
    setUp();
    if (watchedCount < MaxWatched && strlen(suffix) < sizeof watched[0].suffix) {
        watched[watchedCount].mark = mark;
        strcpy(watched[watchedCount].suffix, suffix);
        ++watchedCount;
    }
    ++generation;
    pthread_mutex_unlock(&guard);
}

void fault_unwatch_all(void)
{
    pthread_mutex_lock(&guard);
    watchedCount = 0;
    ++generation;
    pthread_mutex_unlock(&guard);
}

// Forgets the counts and disarms.
void fault_reset(void)
{
    pthread_mutex_lock(&guard);
    memset(calls, 0, sizeof calls);
    memset(&armed, 0, sizeof armed);
    fired = 0;
    pthread_mutex_unlock(&guard);
}

// The `nth` call of the kinds `kinds` (bit 1 << kind; counted from now) on a file
// of `marks` fails with `error` (0: a short write), and with `persistent` every
// one after it as well.
void fault_arm(unsigned marks_, unsigned kinds, long nth, int persistent, int error)
{
    pthread_mutex_lock(&guard);
    armed.marks = marks_;
    armed.kinds = kinds;
    armed.nth = nth;
    armed.seen = 0;
    armed.persistent = persistent;
    armed.error = error;
    fired = 0;
    pthread_mutex_unlock(&guard);
}

void fault_disarm(void)
{
    pthread_mutex_lock(&guard);
    armed.nth = 0;
    pthread_mutex_unlock(&guard);
}

// Calls of `kind` on files marked with bit `bit` since the last reset.
long fault_calls(int bit, int kind)
{
    pthread_mutex_lock(&guard);
    const long n = kind >= 0 && kind < Kinds && bit >= 0 && bit < 32 ? calls[kind][bit] : 0;
    pthread_mutex_unlock(&guard);
    return n;
}

// Calls made to fail since the last arming.
long fault_fired(void)
{
    pthread_mutex_lock(&guard);
    const long n = fired;
    pthread_mutex_unlock(&guard);
    return n;
}

static int opened(int fd)
{
    pthread_mutex_lock(&guard);
    forget(fd);
    pthread_mutex_unlock(&guard);
    return fd;
}

// Counts an open of `path` (an absolute one; others are not watched).
static int openRefused(const char* path)
{
    pthread_mutex_lock(&guard);
    setUp();
    const int refuse = path[0] == '/' && strikes(markOfPath(path), KindOpen);
    const int error = armed.error ? armed.error : EIO;
    pthread_mutex_unlock(&guard);
    if (refuse) errno = error;
    return refuse;
}

static mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openRefused(path)) return -1;
    return opened(real_open(path, flags, mode));
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openRefused(path)) return -1;
    return opened((real_open64 ? real_open64 : real_open)(path, flags, mode));
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (openRefused(path)) return -1;
    return opened(real_openat(dirfd, path, flags, mode));
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openat(dirfd, path, flags, mode);
}

static ssize_t written(int fd, const void* data, size_t n, off_t offset, int positioned,
                       ssize_t (*call)(int, const void*, size_t, off_t))
{
    pthread_mutex_lock(&guard);
    setUp();
    const int fail = strikes(markOf(fd), KindWrite);
    const int error = armed.error;
    pthread_mutex_unlock(&guard);
    if (fail && (error || n < 2)) {
        errno = error ? error : ENOSPC;
        return -1;
    }
    if (fail) n /= 2;
    return positioned ? call(fd, data, n, offset) : real_write(fd, data, n);
}

ssize_t write(int fd, const void* data, size_t n) { return written(fd, data, n, 0, 0, NULL); }

ssize_t pwrite(int fd, const void* data, size_t n, off_t offset)
{
    return written(fd, data, n, offset, 1, real_pwrite);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off_t offset)
{
    return written(fd, data, n, offset, 1, real_pwrite64 ? real_pwrite64 : real_pwrite);
}

static int failing(int fd, int kind)
{
    pthread_mutex_lock(&guard);
    setUp();
    const int fail = strikes(markOf(fd), kind);
    const int error = armed.error ? armed.error : EIO;
    pthread_mutex_unlock(&guard);
    if (fail) errno = error;
    return fail;
}

int ftruncate(int fd, off_t length)
{
    if (failing(fd, KindTruncate)) return -1;
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    if (failing(fd, KindTruncate)) return -1;
    return (real_ftruncate64 ? real_ftruncate64 : real_ftruncate)(fd, length);
}

void fault_skip_syncs(int on)
{
    pthread_mutex_lock(&guard);
    syncsSkipped = on;
    pthread_mutex_unlock(&guard);
}

static int skipped(int fd)
{
    pthread_mutex_lock(&guard);
    const int skip = syncsSkipped && markOf(fd);
    pthread_mutex_unlock(&guard);
    return skip;
}

int fsync(int fd)
{
    if (failing(fd, KindSync)) return -1;
    return skipped(fd) ? 0 : real_fsync(fd);
}

int fdatasync(int fd)
{
    if (failing(fd, KindSync)) return -1;
    return skipped(fd) ? 0 : real_fdatasync(fd);
}

int close(int fd)
{
    const int fail = failing(fd, KindClose);
    pthread_mutex_lock(&guard);
    forget(fd);
    pthread_mutex_unlock(&guard);
    const int r = real_close(fd);
    if (fail && r == 0) {
        errno = EIO;
        return -1;
    }
    return r;
}

int rename(const char* from, const char* to)
{
    pthread_mutex_lock(&guard);
    setUp();
    ++generation;
    pthread_mutex_unlock(&guard);
    return real_rename(from, to);
}
