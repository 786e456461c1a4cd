#include "FileModes.h"
#include "PlantedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filemodes {
namespace {

constexpr mode_t FileMost = S_IRUSR | S_IWUSR | S_IRGRP;                       // 0640

QString refusal(const QString& path, const QString& why, bool folder = false)
{
    return QStringLiteral("The %1 %2 can be read by other users of this computer, and its rights cannot be "
                          "changed (%3). Allow only its owner and group to read it.")
        .arg(folder ? QStringLiteral("folder") : QStringLiteral("file"), QDir::toNativeSeparators(path), why);
}

QString why() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A new file of its own beside `path`, with `mode`; -1 when none can be made.
int openBeside(const QString& path, unsigned mode, QByteArray* name)
{
    *name = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(name->data(), O_CLOEXEC);
    if (fd >= 0 && ::fchmod(fd, mode_t(mode)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name->constData());
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

int createInPlaceOf(const QString& path, unsigned mode, QString* error)
{
    QByteArray name;
    const int fd = openBeside(path, mode, &name);
    if (fd >= 0 && ::rename(name.constData(), QFile::encodeName(path).constData()) == 0) return fd;
    if (error) *error = QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), why());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name.constData());
    }
    return -1;
}

QString replaceWith(const QString& path, const QByteArray& bytes, unsigned mode)
{
    QByteArray name;
    const int fd = openBeside(path, mode, &name);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(name.constData(), QFile::encodeName(path).constData()) == 0;
    if (ok) return QString();
    const QString problem = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why());
    if (fd >= 0) ::unlink(name.constData());
    return problem;
}

QString appendTo(const QString& path, const QByteArray& bytes, unsigned mode)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd >= 0) ::fchmod(fd, mode_t(mode));
    else if (errno == EEXIST) fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why());
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    const QString problem = ok ? QString() : QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why());
    ::close(fd);
    return problem;
}

void restrictNewFiles() { ::umask(S_IWGRP | S_IRWXO); }

QString keepCreated(const QString& path)
{
    // Opened without following a link, so only the file made under the name has
    // its rights changed.
    const Unfollowed f(path, O_RDONLY | O_NONBLOCK);
    if (f.fd < 0) return QString::fromLocal8Bit(std::strerror(f.error));
    struct stat st{};
    QString problem;
    if (::fstat(f.fd, &st) != 0) {
        problem = why();
    } else if (const mode_t want = st.st_mode & FileMost; (st.st_mode & 07777) != want) {
        if (::fchmod(f.fd, want) != 0 && (st.st_mode & S_IRWXO)) problem = refusal(path, why());
    }
    return problem;
}

bool makeFolder(const QString& path, unsigned mode)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (p == QLatin1String("/")) break;
    }
    for (const QString& p : missing) {
        const QByteArray native = QFile::encodeName(p);
        if (::mkdir(native.constData(), mode_t(mode)) != 0) {
            // One made meanwhile by another program is taken as it is; a link
            // standing there is not entered.
            if (errno != EEXIST || QFileInfo(p).isSymLink()) return false;
            continue;
        }
        // Whatever the creation mask let through, set on the folder just made (not on
        // a link someone may have put in its place since).
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        const bool set = ::fchmod(fd, mode_t(mode)) == 0;
        ::close(fd);
        if (!set) return false;
    }
    return QFileInfo(absolute).isDir();
}

Tightened tighten(const QString& path, bool folder)
{
    const auto expected = [folder](mode_t mode) { return folder ? S_ISDIR(mode) : S_ISREG(mode); };
    const auto refused = [&](const struct stat& st) {
        return Tightened{S_ISLNK(st.st_mode) ? linkRefusal(path, folder) : notAFileRefusal(path, st), {}};
    };
    // The name itself first, so that nothing but a file (a folder) is ever opened;
    // then what was opened, which is what gets changed, whatever stands under the
    // name by then.
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (!expected(st.st_mode)) return refused(st);
    const Unfollowed f(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | (folder ? O_DIRECTORY : 0));
    if (f.fd < 0) {
        if (f.error == ENOENT) return {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !expected(st.st_mode)) return refused(st);
        if ((st.st_mode & S_IRWXO) == 0) return {};
        return {{}, refusal(path, QString::fromLocal8Bit(std::strerror(f.error)), folder)};
    }
    if (::fstat(f.fd, &st) != 0) return {{}, refusal(path, why(), folder)};
    if (!expected(st.st_mode)) return refused(st);
    if ((st.st_mode & S_IRWXO) == 0) return {};
    // Only the installation's own files are this account's to change: one that
    // another account put under the name keeps its rights.
    if (st.st_uid != ::geteuid())
        return {{}, refusal(path, QStringLiteral("it belongs to %1").arg(accountName(st.st_uid)), folder)};
    if (::fchmod(f.fd, st.st_mode & 07770) != 0) return {{}, refusal(path, why(), folder)};
    return {};
}

Tightened tightenAll(const QStringList& folders, const QStringList& files)
{
    QStringList refused, tooOpen;
    const auto note = [&](const Tightened& t) {
        if (!t.refused.isEmpty()) refused << t.refused;
        if (!t.tooOpen.isEmpty()) tooOpen << t.tooOpen;
    };
    for (const QString& p : folders) note(tighten(p, true));
    for (const QString& p : files) note(tighten(p));
    return {refused.join('\n'), tooOpen.join('\n')};
}

}  // namespace filemodes
