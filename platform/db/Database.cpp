#define SQLITE_HAS_CODEC 1
#include "Database.h"
#include "DbTestSeams.h"

#include "platform/disk/FileModes.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/ui/Ui.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlcipher/sqlite3.h>

namespace db {
namespace {

// No file of a database is opened through a symbolic link: not the database,
// nor its journal, WAL, shared memory or any other file the engine makes beside
// it. A member of the staff group who may write into a shared database folder
// could otherwise plant a link under the name of a journal that is not there yet
// and have another member's program (or the super-user's) write, truncate or
// chown whatever the link names. Every file the engine's Unix layer opens goes
// through this open, which asks the kernel not to follow a link in the last
// part of the name: the test and the open are one step, so no link swapped in
// between the two can be followed, whatever the journal mode.
using OpenCall = int (*)(const char*, int, int);
OpenCall engineOpen = nullptr;
// Why the last file of a database refused on this thread (a link, or no regular
// file) was refused, for the message of the error the engine reports for it.
thread_local QString refusedFile;
// The database a connection on this thread is opening: its own file is held to
// what its side files are held to.
thread_local QByteArray openingDatabase;
// The last file of a database this account was refused the right to write (or to
// make) on this thread, and why: the engine then says only "disk I/O error" or
// "unable to open database file".
thread_local QByteArray refusedWrite;
thread_local int refusedWriteError = 0;
// The file of a database whose open for writing met a link, or found no file at
// all while the database was being opened (it was moved away), on this thread. The
// engine opens a file it cannot open for writing for reading instead: the file
// swapped back by then would leave a database (or a journal) open for reading
// only, and its first write would blame the file's rights, or say no more than
// "attempt to write a readonly database", when a link or the move was the cause.
thread_local QByteArray linkMet;
thread_local int linkMetError = 0;
OpenWatch openWatch;

// The database a file the engine keeps beside it belongs to (its journal, WAL,
// shared memory, or the super-journal of a commit across databases), when `path`
// names one; "" for the database itself and for the engine's temporary files.
QByteArray databaseOfSideFile(const QByteArray& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (path.endsWith(suffix)) return path.chopped(qsizetype(std::strlen(suffix)));
    const qsizetype at = path.lastIndexOf("-mj");
    if (at > 0 && path.size() - at == 11) {
        const QByteArray digits = path.mid(at + 3);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)); }))
            return path.left(at);
    }
    return QByteArray();
}

// A file the engine keeps beside a database takes the database's group and mode,
// whichever account made it and whatever that account's own group and creation
// mask: in a folder that several staff accounts share, a journal that only its
// maker could write would lock every other member out of the database. Only the
// file just opened is changed, never what a name stands for later.
void keepLikeItsDatabase(int fd, const char* path)
{
    const QByteArray database = databaseOfSideFile(QByteArray(path));
    if (database.isEmpty()) return;
    struct stat own {}, model {};
    if (::fstat(fd, &own) != 0 || !S_ISREG(own.st_mode) || ::lstat(database.constData(), &model) != 0
        || !S_ISREG(model.st_mode))
        return;
    const uid_t me = ::geteuid();
    if (own.st_uid != me && me != 0) return;  // another member's: not ours to change
    const mode_t wanted = model.st_mode & 0666;
    // A member may give a file any group of its own; the super-user gives it to the
    // database's owner as well. Should it fail (a group this member is not in), the
    // file stays as it is, and a member who then cannot write it is told so by name.
    if ((own.st_gid != model.st_gid || (me == 0 && own.st_uid != model.st_uid))
        && ::fchown(fd, me == 0 ? model.st_uid : uid_t(-1), model.st_gid) != 0) {
    }
    if ((own.st_mode & 07777) != wanted) ::fchmod(fd, wanted);
}

// A database's own file or one the engine keeps beside it.
bool ofADatabase(const char* path)
{
    return !databaseOfSideFile(QByteArray(path)).isEmpty() || (!openingDatabase.isEmpty() && openingDatabase == path);
}

// A file of a database is only ever a regular file. A named pipe planted under a
// journal's name would make the open wait for a writer that never comes (the
// engine's open for reading, after another member's pipe refused the open for
// writing), and every workstation with it; a socket or a device holds no pages.
// What stands under the name is looked at before it is opened, and what was opened,
// without waiting, after: either way such a file is refused, named, at once.
bool refusedAsNoFile(const char* path, int fd)
{
    struct stat st {};
    const bool looked = fd >= 0 ? ::fstat(fd, &st) == 0 : ::lstat(path, &st) == 0;
    if (!looked || S_ISREG(st.st_mode) || (fd < 0 && S_ISLNK(st.st_mode))) return false;
    refusedFile = filemodes::notAFileRefusal(QString::fromUtf8(path), st);
    if (fd >= 0) ::close(fd);
    errno = ENXIO;
    return true;
}

// The database's name no longer stands for the file the program opened or was
// opening, and no link stands there: moved away, or replaced by another file.
QString movedRefusal(const QString& name, bool opening)
{
    return QStringLiteral("The database %1 was moved or replaced while the program %2, so nothing was %3 it. "
                          "Put the database back under its name and try again.")
        .arg(name, opening ? QStringLiteral("opened it") : QStringLiteral("had it open"),
             opening ? QStringLiteral("read from or written to") : QStringLiteral("written to"));
}

int openFile(const char* path, int flags, int mode)
{
    const bool database = ofADatabase(path);
    if (database && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT) && linkMet == path) {
        errno = linkMetError;
        return -1;
    }
    if (database && refusedAsNoFile(path, -1)) return -1;
    const int fd = engineOpen(path, flags | O_NOFOLLOW | (database ? O_NONBLOCK : 0), mode);
    if (fd >= 0) {
        if (database) {
            if (refusedAsNoFile(path, fd)) return -1;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
        if (flags & O_CREAT) {
            const int kept = errno;
            keepLikeItsDatabase(fd, path);
            errno = kept;
        }
        return fd;
    }
    if (errno != ELOOP) {
        const int error = errno;
        if ((flags & O_ACCMODE) != O_RDONLY && (error == EACCES || error == EPERM || error == EROFS)) {
            refusedWrite = path;
            refusedWriteError = error;
        }
        // The database stood under its name when it was looked at, and is gone as
        // the engine opens it: moved away, or being replaced.
        if (error == ENOENT && !openingDatabase.isEmpty() && openingDatabase == path) {
            refusedFile = movedRefusal(QString::fromUtf8(path), true);
            linkMet = path;
            linkMetError = ENOENT;
        }
        errno = error;
        return -1;
    }
    // The engine also opens the database's folder, read-only, to sync it after a
    // journal came or went; a folder named through a link is the installation's own
    // choice (the database folder of the settings), and a folder holds nothing
    // the engine could write.
    if ((flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT)) {
        const int folder = engineOpen(path, flags | O_DIRECTORY, mode);
        if (folder >= 0) return folder;
    }
    refusedFile = filemodes::linkRefusal(QString::fromUtf8(path));
    if (database) {
        linkMet = path;
        linkMetError = ELOOP;
    }
    errno = ELOOP;
    return -1;
}

int openUnfollowed(const char* path, int flags, int mode)
{
    if (!openWatch) return openFile(path, flags, mode);
    openWatch(path, flags, false);
    const int fd = openFile(path, flags, mode);
    const int error = errno;
    openWatch(path, flags, true);
    errno = error;
    return fd;
}

// The folder is synced after a journal is opened only when the journal's name may
// not have reached the disk yet. The engine syncs the folder at the first sync of
// every journal it opens, so that a journal just made cannot vanish in a power cut
// while the database is being written; a journal that stays between commits
// (TRUNCATE) has stood under its name since an earlier sync of the folder, and
// syncing the folder again at every commit makes nothing more durable. A name is
// taken as durable only when this program synced the folder while that very file
// (device, inode and birth time, so that a file made again on a freed inode is
// another) stood under it; a name made, removed or replaced since, by this program
// or another, is synced again. The engine ignores a folder it cannot open.
using DirectoryCall = int (*)(const char*, int*);
DirectoryCall engineOpenDirectory = nullptr;

struct NamedFile {
    quint64 device = 0, inode = 0;
    qint64 bornSeconds = 0;
    quint32 bornNanoseconds = 0;
    bool operator==(const NamedFile&) const = default;
};

// The file under `path` now, its own entry (not what a link names); nothing when
// there is none or the file system does not tell when a file was made.
std::optional<NamedFile> namedFile(const char* path)
{
    struct statx x {};
    if (::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &x) != 0) return std::nullopt;
    if (!(x.stx_mask & STATX_INO) || !(x.stx_mask & STATX_BTIME)) return std::nullopt;
    return NamedFile{(quint64(x.stx_dev_major) << 32) | x.stx_dev_minor, x.stx_ino, x.stx_btime.tv_sec,
                     x.stx_btime.tv_nsec};
}

std::mutex syncedNamesLock;
QHash<QByteArray, NamedFile>& syncedNames()
{
    static QHash<QByteArray, NamedFile> names;  // by the path of the file
    return names;
}

int openDirectoryToSync(const char* path, int* fd)
{
    const std::optional<NamedFile> now = namedFile(path);
    {
        const std::lock_guard<std::mutex> hold(syncedNamesLock);
        const auto it = syncedNames().constFind(QByteArray(path));
        if (now && it != syncedNames().constEnd() && *it == *now) return SQLITE_CANTOPEN;
    }
    const int rc = engineOpenDirectory(path, fd);
    // The engine syncs the folder now; a name that was gone is not remembered.
    const std::lock_guard<std::mutex> hold(syncedNamesLock);
    if (rc == SQLITE_OK && now) syncedNames().insert(QByteArray(path), *now);
    else syncedNames().remove(QByteArray(path));
    return rc;
}

// What the engine looks at by name, watched for tests (DbTestSeams.h).
using StatCall = int (*)(const char*, struct stat*);
using ReadlinkCall = ssize_t (*)(const char*, char*, size_t);
StatCall engineStat = nullptr, engineLstat = nullptr;
ReadlinkCall engineReadlink = nullptr;
LookWatch lookWatch;
int statWatched(const char* path, struct stat* st)
{
    if (lookWatch) lookWatch(path, "stat");
    return engineStat(path, st);
}
int lstatWatched(const char* path, struct stat* st)
{
    if (lookWatch) lookWatch(path, "lstat");
    return engineLstat(path, st);
}
ssize_t readlinkWatched(const char* path, char* buffer, size_t size)
{
    if (lookWatch) lookWatch(path, "readlink");
    return engineReadlink(path, buffer, size);
}

template <typename Call>
void watchLooks(sqlite3_vfs* vfs, const char* name, Call& engine, Call watched)
{
    engine = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    if (engine) vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(watched));
}

// Once, before the first database is opened.
void refuseLinks()
{
    static const bool installed = [] {
        // The engine maps the files of a large sort into memory while it merges
        // them, so a sort would take as much memory as the rows it sorts; read
        // through its buffers it takes a few pages. No database file is mapped
        // either way (the connections keep the engine's default of none). This
        // holds only when set before the engine starts, as here.
        sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64(0), sqlite3_int64(0));
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
        engineOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (!engineOpen ||
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openUnfollowed)) != SQLITE_OK)
            return false;
        // Without it every commit syncs the folder as well: slower, never less durable.
        engineOpenDirectory = reinterpret_cast<DirectoryCall>(vfs->xGetSystemCall(vfs, "openDirectory"));
        if (engineOpenDirectory)
            vfs->xSetSystemCall(vfs, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(&openDirectoryToSync));
        watchLooks<StatCall>(vfs, "stat", engineStat, &statWatched);
        watchLooks<StatCall>(vfs, "lstat", engineLstat, &lstatWatched);
        watchLooks<ReadlinkCall>(vfs, "readlink", engineReadlink, &readlinkWatched);
        return true;
    }();
    if (!installed) throw Error(QStringLiteral("The database engine cannot be kept from following links."));
}

using filemodes::accountName;
using filemodes::groupName;

QString modeText(mode_t mode) { return QStringLiteral("%1").arg(mode & 07777, 4, 8, QChar('0')); }

// Why this account may not write `path` (a database or a file beside one), named
// with its owner, group and mode, and the commands that give it the group and the
// mode its database's other files have. A file that is not there yet could not be
// made in its folder: the folder is named then.
QString writeRefusal(const QByteArray& path, int error)
{
    const QString file = QString::fromUtf8(path);
    if (error == EROFS)
        return QStringLiteral("The file %1 lies on a file system that is mounted read-only, so nothing was written "
                              "to the database.")
            .arg(file);
    const QByteArray database = databaseOfSideFile(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    struct stat st {}, in {};
    // The files of a database are to be like their folder: its group's members
    // write them when the folder lets them (a shared folder, group-writable, or one
    // whose database is the group's to write), else their owner does. A file beside a database is to be like the database then,
    // and so is the database itself when this account cannot write it either: the
    // one command mends both, or the next try would stop at the other.
    const bool folderKnown = ::stat(folder.constData(), &in) == 0;
    struct stat databaseNow {};
    const bool shared = (folderKnown && (in.st_mode & S_IWGRP))
                        || (!database.isEmpty() && ::stat(database.constData(), &databaseNow) == 0
                            && (databaseNow.st_mode & S_IWGRP));
    const QString group = folderKnown ? groupName(in.st_gid) : QString();
    if (::lstat(path.constData(), &st) != 0) {
        if (!folderKnown) return QString();
        const QString where = QString::fromUtf8(folder);
        return QStringLiteral("The file %1 cannot be made by this account: its folder %2 belongs to %3, group %4, mode "
                              "%5. Nothing was written to the database. To let the staff group's members make it: %6")
            .arg(file, where, accountName(in.st_uid), groupName(in.st_gid), modeText(in.st_mode),
                 filemodes::rightsMend(group, shared ? 02770 : 0750, {where}, true));
    }
    // What stands under the name now is told, a link as a link: its owner and mode
    // are not the file's, and no mend of rights is followed through it.
    if (S_ISLNK(st.st_mode)) return filemodes::linkRefusal(file);
    if (!S_ISREG(st.st_mode)) return filemodes::notAFileRefusal(file, st);
    const mode_t wanted = shared ? 0660 : 0640;
    QStringList files{file};
    QString also;
    const QByteArray base = database.isEmpty() ? path : database;
    for (const QByteArray& other : {base, base + "-journal"}) {
        struct stat model {};
        if (other == path || ::lstat(other.constData(), &model) != 0 || !S_ISREG(model.st_mode)
            || ::faccessat(AT_FDCWD, other.constData(), W_OK, AT_EACCESS) == 0)
            continue;
        files << QString::fromUtf8(other);
        also += QStringLiteral(" Nor can it write %1 (it belongs to %2, group %3, mode %4).")
                    .arg(QString::fromUtf8(other), accountName(model.st_uid), groupName(model.st_gid),
                         modeText(model.st_mode));
    }
    return QStringLiteral("The file %1 cannot be written by this account: it belongs to %2, group %3, mode %4.%5 "
                          "Nothing was written to the database. To let the staff group's members write %6: %7")
        .arg(file, accountName(st.st_uid), groupName(st.st_gid), modeText(st.st_mode), also,
             files.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"),
             filemodes::rightsMend(group.isEmpty() ? groupName(st.st_gid) : group, wanted, files));
}

// Why a read-only connection's handle could not be opened again (Connection::reopen),
// by the handle, until the connection is asked again whether it may be.
std::mutex reopensLock;
QHash<const sqlite3*, QString>& refusedReopens()
{
    static QHash<const sqlite3*, QString> refused;
    return refused;
}
QString refusedReopen(const sqlite3* h)
{
    const std::lock_guard<std::mutex> hold(reopensLock);
    return refusedReopens().value(h);
}
void rememberRefusedReopen(const sqlite3* h, const QString& why)
{
    const std::lock_guard<std::mutex> hold(reopensLock);
    if (why.isEmpty()) refusedReopens().remove(h);
    else refusedReopens().insert(h, why);
}

void forgetRefusals()
{
    linkMet.clear();
    linkMetError = 0;
    refusedFile.clear();
    refusedWrite.clear();
    refusedWriteError = 0;
}

// Each connection's page cache, in KiB (the engine takes it as a negative cache_size).
constexpr int CacheKiB = 32768;

QString lastError(sqlite3* h)
{
    QString e = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
    const int code = h ? sqlite3_errcode(h) & 0xff : SQLITE_NOMEM;
    const bool fileFault = code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_READONLY;
    if (!refusedFile.isEmpty() && fileFault) {
        e = refusedFile;
    } else if (fileFault && !refusedWrite.isEmpty()) {
        if (const QString why = writeRefusal(refusedWrite, refusedWriteError); !why.isEmpty()) e = why;
    } else if (h && sqlite3_extended_errcode(h) == SQLITE_READONLY_DBMOVED) {
        // The name no longer stands for the file the connection has open: told by
        // what stands there now, a link as a link.
        if (const char* name = sqlite3_db_filename(h, "main"); name && *name) {
            struct stat st {};
            e = ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode) ? filemodes::linkRefusal(QString::fromUtf8(name))
                                                                : movedRefusal(QString::fromUtf8(name), false);
        }
    } else if (const int sys = h ? sqlite3_system_errno(h) : 0;
               (code == SQLITE_CANTOPEN || code == SQLITE_IOERR)
               && (sys == ENOENT || (sys == EINVAL && code == SQLITE_CANTOPEN && !openingDatabase.isEmpty()))) {
        // A name the engine looked up as it opened or wrote was gone: the database's
        // own as it resolved it (a link there a moment ago and gone, or a file again,
        // as it read the link) or opened it, or as it looked at the database's mode
        // for a journal it makes. The database was moved away or replaced then.
        const char* name = sqlite3_db_filename(h, "main");
        e = movedRefusal(name && *name ? QString::fromUtf8(name) : QString::fromUtf8(openingDatabase),
                         !openingDatabase.isEmpty());
    } else if (code == SQLITE_READONLY && sqlite3_db_readonly(h, "main") == 1) {
        // The database itself was opened read-only: this account could not write it
        // then. Opened again since it seemed writable, and refused: the refusal's
        // own words. Else what stands under the name now.
        if (const QString refused = refusedReopen(h); !refused.isEmpty()) {
            e = refused;
        } else if (const char* name = sqlite3_db_filename(h, "main"); name && *name) {
            struct stat st {};
            if (::lstat(name, &st) != 0 && errno == ENOENT) {
                e = movedRefusal(QString::fromUtf8(name), false);
            } else {
                const int error = ::access(name, W_OK) == 0 ? EACCES : errno;
                if (const QString why = writeRefusal(QByteArray(name), error); !why.isEmpty()) e = why;
            }
        }
    }
    forgetRefusals();
    return e;
}

void bindAll(sqlite3* h, sqlite3_stmt* s, const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(s);
    if (expected != params.size())
        throw Error(QStringLiteral("statement expects %1 parameters, %2 given")
                        .arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        const int n = i + 1;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(s, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(s, n, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
            case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
            case QMetaType::Long: case QMetaType::ULong:
                rc = sqlite3_bind_int64(s, n, v.toLongLong());
                break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(s, n, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(s, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
                rc = sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
                rc = sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(s, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) throw Error(lastError(h));
    }
}

}  // namespace

StatementCache::~StatementCache()
{
    for (const auto& e : idle) sqlite3_finalize(e.second);
}

sqlite3_stmt* StatementCache::take(const QByteArray& sql)
{
    for (qsizetype i = idle.size() - 1; i >= 0; --i) {
        if (idle[i].first == sql) {
            sqlite3_stmt* s = idle[i].second;
            idle.removeAt(i);
            return s;
        }
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        throw Error(lastError(raw));
    }
    ++prepared;
    return s;
}

void StatementCache::give(const QByteArray& sql, sqlite3_stmt* s)
{
    if (!s) return;
    // Reset ends the statement's read of the file; its own error was reported by step.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    idle.append({sql, s});
    while (idle.size() > limit) {
        sqlite3_finalize(idle.front().second);
        idle.removeFirst();
    }
}

Connection::Connection(sqlite3* h, const QString& p)
    : raw(h), filePath(p), cache(std::make_shared<StatementCache>(h))
{
}

sqlite3_stmt* Connection::prepare(const QByteArray& sql, const QVariantList& params)
{
    forgetRefusals();  // a refusal is told with the error of the statement it stopped
    sqlite3_stmt* s = cache->take(sql);
    try {
        bindAll(raw, s, params);
    } catch (...) {
        cache->give(sql, s);
        throw;
    }
    return s;
}

namespace {
void keepCommitsThroughPowerCuts(Connection& c)
{
    // The engine's own default ends a commit by removing the journal, and nothing
    // syncs the folder after that: a power cut soon after brings the journal back
    // and the next opening rolls the commit back. A journal cut to nothing ends it
    // instead, synced before the commit returns; the file itself stays, so no
    // journal is made or removed in a folder that other workstations share. WAL
    // would need memory shared between the writers, which computers sharing a
    // folder do not have.
    c.execute(QStringLiteral("PRAGMA main.journal_mode = TRUNCATE"));
    c.execute(QStringLiteral("PRAGMA main.synchronous = FULL"));
}
}  // namespace

std::shared_ptr<Connection> Connection::open(const QString& path, const QByteArray& key,
                                             Mode mode, int busyTimeoutMs)
{
    refuseLinks();
    sqlite3* h = nullptr;
    // A connection is used by one thread at a time (a worker that borrows one hands
    // it back before another touches it), so the engine's own lock around every call
    // on it buys nothing: unlocked, reading a long queue or a report's rows (a lock
    // and an unlock for every value read) is a tenth faster.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray p = QFileInfo(path).absoluteFilePath().toUtf8();
    // The engine takes a database named by a link for the file the link names: it
    // would write into that file (another database included) and make its journals
    // beside it, and it would wait on a named pipe. The name itself is looked at
    // first, and a link or anything but a regular file standing there is refused.
    struct stat named {};
    const bool existed = ::lstat(p.constData(), &named) == 0;
    if (existed && S_ISLNK(named.st_mode)) throw Error(filemodes::linkRefusal(path));
    if (existed && !S_ISREG(named.st_mode)) throw Error(filemodes::notAFileRefusal(path, named));
    if (mode == Mode::OpenExisting && !existed)
        throw Error(QStringLiteral("Could not find file '%1'.").arg(path));
    // A database to be made is made here, new, under its own name.
    if (!existed) {
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
        if (fd < 0) {
            if (QFileInfo(path).isSymLink()) throw Error(filemodes::linkRefusal(path));
            throw Error(QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        ::close(fd);
    }
    forgetRefusals();
    openingDatabase = p;
    const int opened = sqlite3_open_v2(p.constData(), &h, flags, nullptr);
    if (opened != SQLITE_OK) {
        const QString e = lastError(h);
        openingDatabase.clear();
        sqlite3_close(h);
        throw Error(e);
    }
    openingDatabase.clear();
    // A link put under the name since it was looked at: the engine then names the
    // file it opened after the link's target. Nothing was read or written yet.
    if (const char* name = sqlite3_db_filename(h, "main"); !name || p != name) {
        sqlite3_close(h);
        throw Error(filemodes::linkRefusal(path));
    }
    // A database this account may only read opens for reading; its first write
    // says why (lastError), not this open.
    forgetRefusals();
    // A new database is for its owner and group only; its journals take its rights.
    if (!existed) {
        if (const QString e = filemodes::keepCreated(path); !e.isEmpty()) {
            sqlite3_close(h);
            throw Error(e);
        }
    }
    if (!key.isEmpty() && sqlite3_key(h, key.constData(), int(key.size())) != SQLITE_OK) {
        const QString e = lastError(h);
        sqlite3_close(h);
        throw Error(e);
    }
    sqlite3_busy_timeout(h, busyTimeoutMs);
    std::shared_ptr<Connection> c(new Connection(h, path));
    c->busyMs = busyTimeoutMs;
    // The key is only proven by reading: a wrong key or a foreign file fails here.
    c->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    c->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    keepCommitsThroughPowerCuts(*c);
    // A page cache that holds what a job reads of a year's history (the upper
    // levels of the history's indexes and the rows of the waybill at hand): with
    // the library's 2 MB, every job reads them anew from the file, and each page
    // read from the encrypted file is decrypted and checked again.
    c->execute(QStringLiteral("PRAGMA cache_size = -%1").arg(CacheKiB));
    return c;
}

OpenWatch setOpenWatch(OpenWatch watch)
{
    std::swap(openWatch, watch);
    return watch;
}

LookWatch setLookWatch(LookWatch watch)
{
    std::swap(lookWatch, watch);
    return watch;
}

bool Connection::readOnlyButWritableNow() const
{
    rememberRefusedReopen(raw, QString());
    if (sqlite3_db_readonly(raw, "main") != 1 || reading || !sqlite3_get_autocommit(raw)) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(raw, nullptr); s; s = sqlite3_next_stmt(raw, s))
        if (sqlite3_stmt_busy(s)) return false;
    // Tables of this connection's own (a query's temporary results) would not
    // outlive the handle.
    sqlite3_stmt* own = nullptr;
    bool none = false;
    if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_temp_master", -1, &own, nullptr) == SQLITE_OK
        && sqlite3_step(own) == SQLITE_ROW)
        none = sqlite3_column_int(own, 0) == 0;
    sqlite3_finalize(own);
    if (!none) return false;
    // Something other than a file under the name (a link a member put there) is for
    // the open to refuse, by name: the next write tells why.
    const QByteArray name = QFile::encodeName(QFileInfo(filePath).absoluteFilePath());
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return true;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}

void Connection::reopen(const QByteArray& key)
{
    std::shared_ptr<Connection> fresh;
    try {
        fresh = open(filePath, key, Mode::OpenExisting, busyMs);
    } catch (const Error& e) {
        // The write that needed the new handle says this, not the old handle's rights.
        rememberRefusedReopen(raw, e.description());
        throw;
    }
    // The old handle goes with `fresh`; statements still cached on it go with it.
    std::swap(raw, fresh->raw);
    std::swap(cache, fresh->cache);
}

void Connection::reopenRefused(const QString& why) { rememberRefusedReopen(raw, why); }

Connection::~Connection()
{
    rememberRefusedReopen(raw, QString());
    cache.reset();
    sqlite3_close_v2(raw);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = prepare(text, params);
    endReadScopeFor(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {}
    // The description is read before the reset that gives the statement back.
    const QString e = rc == SQLITE_DONE ? QString() : lastError(raw);
    const int changed = sqlite3_changes(raw);
    if (rc == SQLITE_DONE && recording) note(text, s, params);
    cache->give(text, s);
    if (rc != SQLITE_DONE) throw Error(e);
    return changed;
}

namespace {
// Savepoints decide which of the changes inside them last, so they are recorded
// with the changes (the engine counts them among the statements that read only).
bool isSavepointStatement(const QByteArray& sql)
{
    const QByteArray t = sql.trimmed().left(11).toUpper();
    return t.startsWith("SAVEPOINT") || t.startsWith("RELEASE") || t.startsWith("ROLLBACK TO");
}
}  // namespace

void Connection::note(const QByteArray& sql, sqlite3_stmt* s, const QVariantList& params)
{
    if (!sqlite3_stmt_readonly(s) || isSavepointStatement(sql)) recording->statements.append({sql, params});
}

qint64 Connection::dataVersion() { return scalar(QStringLiteral("PRAGMA data_version")).toLongLong(); }

void Connection::apply(const Changes& changes)
{
    if (!changes.complete) throw Error(QStringLiteral("The changes cannot be made again."));
    for (const auto& [sql, params] : changes.statements) {
        sqlite3_stmt* s = prepare(sql, params);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {}
        const QString e = rc == SQLITE_DONE ? QString() : lastError(raw);
        if (rc == SQLITE_DONE && recording) note(sql, s, params);
        cache->give(sql, s);
        if (rc != SQLITE_DONE) throw Error(e);
    }
}

ChangeRecorder::ChangeRecorder(Connection& c) : conn(c), outer(c.recording) { conn.recording = &recorded; }
ChangeRecorder::~ChangeRecorder() { conn.recording = outer; }

TrialTransaction::TrialTransaction(Connection& c) : conn(c)
{
    if (conn.inTransaction()) throw Error(QStringLiteral("A trial cannot run inside a transaction."));
    journalMode = text(conn.scalar(QStringLiteral("PRAGMA main.journal_mode")));
    cacheSpill = conn.scalar(QStringLiteral("PRAGMA cache_spill"));
    try {
        conn.execute(QStringLiteral("PRAGMA main.journal_mode = MEMORY"));
        conn.execute(QStringLiteral("PRAGMA cache_spill = OFF"));
        conn.begin();
    } catch (...) {
        restore();
        throw;
    }
}

TrialTransaction::~TrialTransaction()
{
    try {
        conn.rollback();
    } catch (...) {
    }
    restore();
}

void TrialTransaction::restore()
{
    try {
        // Names from the engine's own answer, never from outside.
        if (!journalMode.isEmpty()) conn.execute(QStringLiteral("PRAGMA main.journal_mode = ") + journalMode);
        conn.execute(cacheSpill.toLongLong() != 0 ? QStringLiteral("PRAGMA cache_spill = ON")
                                                  : QStringLiteral("PRAGMA cache_spill = OFF"));
    } catch (...) {
    }
}

void Connection::executeScript(const QString& sql)
{
    if (recording) recording->complete = false;
    char* err = nullptr;
    if (sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString e = err ? QString::fromUtf8(err) : lastError(raw);
        sqlite3_free(err);
        throw Error(e);
    }
}

Recordset Connection::query(const QString& sql, const QVariantList& params)
{
    QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = prepare(text, params);
    endReadScopeFor(s);
    if (recording && !sqlite3_stmt_readonly(s)) recording->complete = false;
    return Recordset(s, std::move(text), this, cache);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    Recordset rs = query(sql, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(raw); }

void Connection::begin()
{
    if (reading) reading->release();
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}
void Connection::commit() { execute(QStringLiteral("COMMIT")); }
void Connection::rollback()
{
    if (inTransaction()) execute(QStringLiteral("ROLLBACK"));
}
bool Connection::inTransaction() const { return !reading && sqlite3_get_autocommit(raw) == 0; }

void Connection::endReadScopeFor(sqlite3_stmt* s)
{
    // A write inside the scope would wait for its end to be committed, and would
    // take the write lock for the rest of it.
    if (reading && !sqlite3_stmt_readonly(s)) reading->release();
}

namespace {
ReadScope* innermostRead = nullptr;
}  // namespace

ReadScope::ReadScope(Connection& c)
{
    // Once for the program: no read scope lasts into a wait for the user.
    static const bool hooked = (ui::onWaiting(&ReadScope::releaseAll), true);
    (void)hooked;
    if (c.reading || !sqlite3_get_autocommit(c.raw)) return;
    // Deferred: the shared lock comes with the first read, no write lock at all.
    try {
        c.execute(QStringLiteral("BEGIN DEFERRED"));
    } catch (const Error&) {
        return;  // the reads go on one by one, as without a scope
    }
    conn = &c;
    c.reading = this;
    outer = innermostRead;
    innermostRead = this;
}

ReadScope::~ReadScope() { release(); }

void ReadScope::release()
{
    if (!conn) return;
    // Only reads ran inside: ending it changes nothing in the file. Should the end
    // fail (a statement still reading), the lock goes with that statement's reset.
    Connection& c = *conn;
    c.reading = nullptr;
    if (!sqlite3_get_autocommit(c.raw)) {
        try {
            c.execute(QStringLiteral("COMMIT"));
        } catch (const Error&) {
            sqlite3_exec(c.raw, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    conn = nullptr;
    for (ReadScope** p = &innermostRead; *p; p = &(*p)->outer) {
        if (*p == this) {
            *p = outer;
            break;
        }
    }
    outer = nullptr;
}

void ReadScope::releaseAll()
{
    while (innermostRead) innermostRead->release();
}

Transaction::Transaction(Connection& c) : conn(c) { conn.begin(); }
Transaction::~Transaction()
{
    if (!done) {
        try { conn.rollback(); } catch (...) {}
    }
}
void Transaction::commit()
{
    conn.commit();
    done = true;
}

Recordset::Recordset(sqlite3_stmt* s, QByteArray text, Connection* c, std::weak_ptr<StatementCache> k)
    : stmt(s), sql(std::move(text)), conn(c), cache(std::move(k))
{
    try {
        step();
    } catch (...) {
        release();
        throw;
    }
}
Recordset::Recordset(Recordset&& o) noexcept
    : stmt(o.stmt), sql(std::move(o.sql)), conn(o.conn), cache(std::move(o.cache)), atEnd(o.atEnd)
{
    o.stmt = nullptr;
}
Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    if (this != &o) {
        release();
        stmt = o.stmt; sql = std::move(o.sql); conn = o.conn; cache = std::move(o.cache); atEnd = o.atEnd;
        o.stmt = nullptr;
    }
    return *this;
}
Recordset::~Recordset() { release(); }

void Recordset::release()
{
    if (!stmt) return;
    if (auto c = cache.lock()) c->give(sql, stmt);
    else sqlite3_finalize(stmt);
    stmt = nullptr;
}

void Recordset::step()
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) { atEnd = false; return; }
    atEnd = true;
    if (rc != SQLITE_DONE) throw Error(lastError(conn->handle()));
}

void Recordset::moveNext()
{
    if (atEnd) throw Error(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    step();
}

int Recordset::fieldCount() const { return sqlite3_column_count(stmt); }
QString Recordset::fieldName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt, i)); }
QString Recordset::declaredType(int i) const
{
    return QString::fromUtf8(sqlite3_column_decltype(stmt, i));
}
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(int i) const
{
    if (atEnd) throw Error(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

QString Recordset::text(int i, const QString& same) const
{
    if (atEnd || sqlite3_column_type(stmt, i) != SQLITE_TEXT) return db::text(value(i));
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const int n = sqlite3_column_bytes(stmt, i);
    // Plain characters are the same in UTF-8 and Latin-1, so they compare without a copy.
    if (same.size() == n && std::all_of(t, t + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
        same == QLatin1StringView(t, n))
        return same;
    return QString::fromUtf8(t, n);
}

QVariant Recordset::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
    return value(i);
}

QList<QVariantList> Recordset::readAll()
{
    QList<QVariantList> out;
    while (!atEnd) {
        QVariantList row;
        for (int i = 0; i < fieldCount(); ++i) row << value(i);
        out << row;
        step();
    }
    return out;
}

QueryModel::QueryModel(ConnectionPtr c, QString sql, QVariantList params, QObject* parent)
    : QAbstractTableModel(parent), conn(std::move(c)), text(std::move(sql)), args(std::move(params))
{
    refresh();
}

QueryModel::QueryModel(ConnectionPtr c, QString sql, QVariantList params, QString countSql, QObject* parent)
    : QAbstractTableModel(parent), conn(std::move(c)), text(std::move(sql)), countText(std::move(countSql)),
      args(std::move(params))
{
    refresh();
}

void QueryModel::refresh()
{
    beginResetModel();
    pages.clear();
    names.clear();
    count = 0;
    read = 0;
    auto reset = qScopeGuard([this] { endResetModel(); });
    if (text.isEmpty()) return;
    const QString all = QStringLiteral("SELECT * FROM (%1)").arg(text);
    {
        Recordset shape = conn->query(all + QStringLiteral(" LIMIT 0"), args);
        for (int i = 0; i < shape.fieldCount(); ++i) names << shape.fieldName(i);
    }
    count = conn->scalar(countText.isEmpty() ? QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(text) : countText, args)
                .toLongLong();
    // The first page now, so what shows first is what the query found now.
    if (count > 0 && !row(0)) throw Error(QStringLiteral("The rows of the grid could not be read."));
}

const QVariantList* QueryModel::row(int position) const
{
    if (position < 0 || position >= count) return nullptr;
    const int first = position / PageRows * PageRows;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].first != first) continue;
        if (i != pages.size() - 1) pages.move(i, pages.size() - 1);
        const QList<QVariantList>& rows = pages.last().second;
        return position - first < rows.size() ? &rows.at(position - first) : nullptr;
    }
    QList<QVariantList> rows;
    try {
        rows = conn->query(QStringLiteral("SELECT * FROM (%1) LIMIT ? OFFSET ?").arg(text),
                           args + QVariantList{PageRows, first})
                   .readAll();
    } catch (const Error&) {
        // A page that cannot be read now (a file locked past the wait) shows empty
        // and is read again when it is shown again.
        return nullptr;
    }
    read += rows.size();
    if (pages.size() >= PagesKept) pages.removeFirst();
    pages.append({first, rows});
    return position - first < pages.last().second.size() ? &pages.last().second.at(position - first) : nullptr;
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariantList* r = row(index.row());
    return r ? r->value(index.column()) : QVariant();
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal && section < names.size()) return names.at(section);
    return section + 1;
}

QVariant QueryModel::value(int row, const QString& column) const
{
    const QVariantList* r = this->row(row);
    if (!r) return {};
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0) return r->value(i);
    return {};
}

QString text(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace db
