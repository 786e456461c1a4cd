// A write log of one folder, loaded into a process with LD_PRELOAD: every open,
// write, pwrite, ftruncate, fsync, fdatasync, unlink and rename that touches a file
// of the folder named by KELVANE_WRITE_LOG_DIR (or the folder itself, for the
// syncs of its entries) is appended to the file KELVANE_WRITE_LOG, with the bytes
// written. A crash state after a power cut at any moment can be built from it. The
// process marks moments in the log by calling write_log_mark(n), found with dlsym.
//
// A record: type (4 bytes), fd (4), offset (8), length (8), name length (4), the
// name relative to the folder, then `length` bytes of data for a write.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

// The wrappers stand in front of the C library's calls: under one lock they make the real call and
// append a record, so the log keeps the order in which the calls took effect. opened notes in
// kinds what a new descriptor stands for, the write, truncate and sync paths look it up there, and
// close clears it. setUp has to run before a real_ pointer is used. The caller gets the real
// result and errno, whatever the logging did. The enum's numbers go into the log, so a reader
// depends on their order.
enum { LogOpen = 1, LogCreate, LogWrite, LogTruncate, LogSync, LogDirSync, LogUnlink, LogRename, LogClose, LogMark };

// Descriptors from 4096 up have no place in kinds and pass through unlogged.
enum { MaxFds = 4096 };

// Guards the set-up, kinds and the order of records. It is not recursive: a wrapper must release
// it before calling another function that locks it.
static pthread_mutex_t guard = PTHREAD_MUTEX_INITIALIZER;
static int logFd = -2;  // -2: not set up yet, -1: no log
static char folder[4096];
static size_t folderLength;
// What each descriptor stands for: 0 nothing logged, 1 a file of the folder, 2 the folder.
static unsigned char kinds[MaxFds];

static int (*real_open)(const char*, int, ...);
static int (*real_openat)(int, const char*, int, ...);
static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
static ssize_t (*real_pwrite64)(int, const void*, size_t, off_t);
static int (*real_ftruncate)(int, off_t);
static int (*real_ftruncate64)(int, off_t);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_unlink)(const char*);
static int (*real_rename)(const char*, const char*);
static int (*real_close)(int);

// Call with guard held. The real functions are looked up before the environment is read, so the
// wrappers still pass calls on when there is no log.
static void setUp(void)
{
    if (logFd != -2) return;
    real_open = dlsym(RTLD_NEXT, "open");
    real_openat = dlsym(RTLD_NEXT, "openat");
    real_write = dlsym(RTLD_NEXT, "write");
    real_pwrite = dlsym(RTLD_NEXT, "pwrite");
    real_pwrite64 = dlsym(RTLD_NEXT, "pwrite64");
    real_ftruncate = dlsym(RTLD_NEXT, "ftruncate");
    real_ftruncate64 = dlsym(RTLD_NEXT, "ftruncate64");
    real_fsync = dlsym(RTLD_NEXT, "fsync");
    real_fdatasync = dlsym(RTLD_NEXT, "fdatasync");
    real_unlink = dlsym(RTLD_NEXT, "unlink");
    real_rename = dlsym(RTLD_NEXT, "rename");
    real_close = dlsym(RTLD_NEXT, "close");
    const char* dir = getenv("KELVANE_WRITE_LOG_DIR");
    const char* log = getenv("KELVANE_WRITE_LOG");
    // Set before the checks, so that an early return means "no log" and the next call does not
    // start over.
    logFd = -1;
    if (!dir || !log || strlen(dir) + 2 >= sizeof folder) return;
    strcpy(folder, dir);
    folderLength = strlen(folder);
    while (folderLength > 1 && folder[folderLength - 1] == '/') folder[--folderLength] = 0;
    // real_open, because this library's own open would wait for the guard already held here. A
    // failure leaves -1, which is again "no log".
    logFd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

// The name of `path` in the folder, "" for the folder itself, NULL when outside it.
static const char* nameIn(const char* path)
{
    // The comparison is by text alone. With the folder "/data", "/data/a.db" gives "a.db",
    // "/database" leaves "base" and gives NULL, and "/data/sub/x" gives NULL because a slash
    // remains.
    if (logFd < 0 || !path || strncmp(path, folder, folderLength) != 0) return NULL;
    const char* rest = path + folderLength;
    if (*rest == 0) return rest;
    if (*rest != '/') return NULL;
    ++rest;
    while (*rest == '/') ++rest;
    return strchr(rest, '/') ? NULL : rest;
}

static void writeAll(const void* data, size_t n)
{
    const char* p = data;
    // One write may take only part of the bytes, so the rest is offered again; an error ends the
    // loop and is not reported.
    while (n > 0) {
        const ssize_t w = real_write(logFd, p, n);
        if (w <= 0) return;
        p += w;
        n -= (size_t)w;
    }
}

static void record(uint32_t type, int fd, int64_t offset, int64_t length, const char* name, const void* data)
{
    if (logFd < 0) return;
    const uint32_t nameLength = name ? (uint32_t)strlen(name) : 0;
    const int32_t f = fd;
    // Copied field by field at offsets 0, 4, 8, 16 and 24, so no struct padding gets into the log;
    // 4 + 4 + 8 + 8 + 4 makes 28. The numbers are in the machine's own byte order.
    char head[28];
    memcpy(head, &type, 4);
    memcpy(head + 4, &f, 4);
    memcpy(head + 8, &offset, 8);
    memcpy(head + 16, &length, 8);
    memcpy(head + 24, &nameLength, 4);
    writeAll(head, sizeof head);
    if (nameLength) writeAll(name, nameLength);
    // Bytes follow only when data is given: a mark carries a time in length and has none, so a
    // reader must go by the type before skipping length bytes.
    if (data && length > 0) writeAll(data, (size_t)length);
}

// The range check comes first, so a failed descriptor of -1 reads as 0 and never indexes kinds.
static int tracked(int fd) { return fd >= 0 && fd < MaxFds ? kinds[fd] : 0; }

static int opened(const char* path, int flags, mode_t mode, int (*call)(const char*, int, mode_t))
{
    pthread_mutex_lock(&guard);
    setUp();
    const char* name = nameIn(path);
    struct stat before;
    // Asked before the call, since O_CREAT would make the file exist and a creation could no
    // longer be told from an open.
    const int existed = name && stat(path, &before) == 0;
    const int fd = call(path, flags, mode);
    // Kept at once, because the logging and the unlock below may change errno.
    const int saved = errno;
    if (name && fd >= 0 && fd < MaxFds) {
        kinds[fd] = *name ? 1 : 2;
        record(*name && !existed && (flags & O_CREAT) ? LogCreate : LogOpen, fd, 0, 0, name, NULL);
        // Emptying an existing file through O_TRUNC gets a truncate record to length 0 of its own;
        // a file just created is empty anyway.
        if (*name && existed && (flags & O_TRUNC)) record(LogTruncate, fd, 0, 0, name, NULL);
    }
    pthread_mutex_unlock(&guard);
    errno = saved;
    return fd;
}

// These two give the variadic real functions one fixed signature, so that opened can take either
// as its call.
static int callOpen(const char* path, int flags, mode_t mode) { return real_open(path, flags, mode); }
static int callOpenAt(const char* path, int flags, mode_t mode) { return real_openat(AT_FDCWD, path, flags, mode); }

static mode_t modeOf(int flags, va_list args)
{
    // The caller passes a mode only with these flags, and reading an argument that was not passed
    // is undefined. O_TMPFILE is made of several bits, one shared with O_DIRECTORY, so the whole
    // mask is compared.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(path, flags, mode, callOpen);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return opened(path, flags, mode, callOpen);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    // A path relative to another directory cannot be compared with the folder by its text, so it
    // goes straight on, unlogged. An absolute path ignores dirfd and can take the logged way.
    if (dirfd != AT_FDCWD && path[0] != '/') {
        pthread_mutex_lock(&guard);
        setUp();
        pthread_mutex_unlock(&guard);
        return real_openat(dirfd, path, flags, mode);
    }
    return opened(path, flags, mode, callOpenAt);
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
    const int kind = tracked(fd);
    // Other descriptors are written after the lock is released, so a write that blocks, to a pipe
    // for instance, does not hold up the logged ones.
    if (kind != 1) {
        pthread_mutex_unlock(&guard);
        return positioned ? call(fd, data, n, offset) : real_write(fd, data, n);
    }
    // A plain write moves the position, so it is read first: 20 bytes written at position 100 are
    // logged with offset 100 and length 20.
    const off_t at = positioned ? offset : lseek(fd, 0, SEEK_CUR);
    const ssize_t w = positioned ? call(fd, data, n, offset) : real_write(fd, data, n);
    const int saved = errno;
    // Logs the count really taken: if 5 of 8 bytes went out, only those 5 are in the record.
    if (w > 0) record(LogWrite, fd, at, w, NULL, data);
    pthread_mutex_unlock(&guard);
    errno = saved;
    return w;
}

ssize_t write(int fd, const void* data, size_t n)
{
    if (logFd == -2) {
        pthread_mutex_lock(&guard);
        setUp();
        pthread_mutex_unlock(&guard);
    }
    return written(fd, data, n, 0, 0, NULL);
}

ssize_t pwrite(int fd, const void* data, size_t n, off_t offset)
{
    // real_pwrite is read as an argument before written runs its own setUp, so on a first call it
    // would still be NULL without this.
    if (logFd == -2) {
        pthread_mutex_lock(&guard);
        setUp();
        pthread_mutex_unlock(&guard);
    }
    return written(fd, data, n, offset, 1, real_pwrite);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off_t offset)
{
    if (logFd == -2) {
        pthread_mutex_lock(&guard);
        setUp();
        pthread_mutex_unlock(&guard);
    }
    return written(fd, data, n, offset, 1, real_pwrite64 ? real_pwrite64 : real_pwrite);
}

static int truncated(int fd, off_t length, int (*call)(int, off_t))
{
    pthread_mutex_lock(&guard);
    setUp();
    const int r = call(fd, length);
    const int saved = errno;
    // The new length goes in the offset's place; the record's length stays 0, as no bytes follow.
    if (r == 0 && tracked(fd) == 1) record(LogTruncate, fd, length, 0, NULL, NULL);
    pthread_mutex_unlock(&guard);
    errno = saved;
    return r;
}

int ftruncate(int fd, off_t length)
{
    // Set up here for the same reason as in pwrite: the real pointer is passed on by value.
    pthread_mutex_lock(&guard);
    setUp();
    pthread_mutex_unlock(&guard);
    return truncated(fd, length, real_ftruncate);
}

int ftruncate64(int fd, off_t length)
{
    pthread_mutex_lock(&guard);
    setUp();
    pthread_mutex_unlock(&guard);
    return truncated(fd, length, real_ftruncate64 ? real_ftruncate64 : real_ftruncate);
}

static int synced(int fd, int (*call)(int))
{
    pthread_mutex_lock(&guard);
    setUp();
    // The sync runs under the lock, so no logged write can land after it and yet stand before its
    // record, where it would pass for durable.
    const int r = call(fd);
    const int saved = errno;
    const int kind = tracked(fd);
    if (r == 0 && kind) record(kind == 2 ? LogDirSync : LogSync, fd, 0, 0, NULL, NULL);
    pthread_mutex_unlock(&guard);
    errno = saved;
    return r;
}

int fsync(int fd)
{
    pthread_mutex_lock(&guard);
    setUp();
    pthread_mutex_unlock(&guard);
    return synced(fd, real_fsync);
}

int fdatasync(int fd)
{
    pthread_mutex_lock(&guard);
    setUp();
    pthread_mutex_unlock(&guard);
    return synced(fd, real_fdatasync);
}

int unlink(const char* path)
{
    pthread_mutex_lock(&guard);
    setUp();
    const int r = real_unlink(path);
    const int saved = errno;
    const char* name = nameIn(path);
    // No descriptor belongs to an unlink, so the record holds -1 and the name alone identifies the
    // file.
    if (r == 0 && name && *name) record(LogUnlink, -1, 0, 0, name, NULL);
    pthread_mutex_unlock(&guard);
    errno = saved;
    return r;
}

int rename(const char* from, const char* to)
{
    pthread_mutex_lock(&guard);
    setUp();
    const int r = real_rename(from, to);
    const int saved = errno;
    const char* a = nameIn(from);
    const char* b = nameIn(to);
    if (r == 0 && a && b && *a && *b) {
        // Both names in one record, a line break between them.
        char both[8192];
        const size_t la = strlen(a), lb = strlen(b);
        // Leaves room for the line break and the final zero, which record needs because it
        // measures the name with strlen: "a.tmp" to "a.db" makes 5 + 1 + 4 = 10 bytes.
        if (la + lb + 1 < sizeof both) {
            memcpy(both, a, la);
            both[la] = '\n';
            memcpy(both + la + 1, b, lb + 1);
            record(LogRename, -1, 0, 0, both, NULL);
        }
    }
    pthread_mutex_unlock(&guard);
    errno = saved;
    return r;
}

int close(int fd)
{
    pthread_mutex_lock(&guard);
    setUp();
    // Cleared before the real close, since the system may hand the same number to another file
    // right after it.
    if (tracked(fd)) {
        record(LogClose, fd, 0, 0, NULL, NULL);
        kinds[fd] = 0;
    }
    const int r = real_close(fd);
    const int saved = errno;
    pthread_mutex_unlock(&guard);
    errno = saved;
    return r;
}

void write_log_mark(int n)
{
    pthread_mutex_lock(&guard);
    setUp();
    // The moment, in nanoseconds of the monotonic clock, in the length's place.
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // n takes the offset's place. 2 seconds and 5 nanoseconds become 2000000005.
    record(LogMark, -1, n, (int64_t)now.tv_sec * 1000000000 + now.tv_nsec, NULL, NULL);
    pthread_mutex_unlock(&guard);
}
