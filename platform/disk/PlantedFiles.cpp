#include "PlantedFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filemodes {

Unfollowed::Unfollowed(const QString& path, int flags, mode_t mode)
    : fd(::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode)),
      error(fd < 0 ? errno : 0)
{
}

Unfollowed::~Unfollowed()
{
    if (fd >= 0) ::close(fd);
}

QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISREG(mode)) return QStringLiteral("a file");
    return QStringLiteral("no regular file");
}

namespace {

// Whether this account may take the name out of its folder: it may write the
// folder, and in a folder that keeps each member's names for their owners (the
// sticky bit) the name or the folder is its own.
bool removableHere(const QString& path, const struct stat& st)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat in {};
    if (::stat(folder.constData(), &in) != 0 || ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t me = ::geteuid();
    return !(in.st_mode & S_ISVTX) || me == 0 || st.st_uid == me || in.st_uid == me;
}

}  // namespace

QString linkTarget(const QString& path)
{
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
    if (n <= 0) return QString();
    // A member chose it: shown on one line, as it would be typed.
    QString shown = QFile::decodeName(target.left(n));
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar('?');
    return shellWord(shown);
}

QString linkRefusal(const QString& path, bool folder)
{
    const QString target = linkTarget(path);
    return QStringLiteral("The %1 %2 is a symbolic link%3. The files of a database are never opened through a "
                          "link, so nothing was written through it. Remove the link and try again: %4")
        .arg(folder ? QStringLiteral("folder") : QStringLiteral("file"), path,
             target.isEmpty() ? QString() : QStringLiteral(" to ") + target, removalMend(path));
}

QString notAFileRefusal(const QString& path, const struct stat& st)
{
    const QString remove = S_ISDIR(st.st_mode) ? QStringLiteral("rmdir ") + shellWord(QFileInfo(path).absoluteFilePath())
                                               : removalMend(path);
    return QStringLiteral("The file %1 is %2, not a file of a database: it belongs to %3, group %4. It was not "
                          "opened, and nothing was written to the database. Remove it and try again: %5")
        .arg(path, kindOf(st.st_mode), accountName(st.st_uid), groupName(st.st_gid),
             !S_ISDIR(st.st_mode) || removableHere(path, st) ? remove : QStringLiteral("sudo ") + remove);
}

namespace {
// The name of an account or a group from the system's own lookup, else its number.
template <typename Entry, typename Id>
QString entryName(Id id, int (*lookup)(Id, Entry*, char*, size_t, Entry**), char* Entry::*name,
                  qsizetype room)
{
    Entry entry {};
    Entry* found = nullptr;
    QByteArray buffer(room, '\0');
    return lookup(id, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found
               ? QString::fromLocal8Bit(found->*name)
               : QString::number(id);
}
}  // namespace

QString accountName(uid_t uid)
{
    return entryName<passwd>(uid, ::getpwuid_r, &passwd::pw_name, 16384);
}

QString groupName(gid_t gid)
{
    return entryName<group>(gid, ::getgrgid_r, &group::gr_name, 65536);
}

namespace {
bool inGroup(gid_t gid)
{
    if (::getegid() == gid) return true;
    const int count = ::getgroups(0, nullptr);
    QList<gid_t> groups(qMax(count, 0));
    const int got = count > 0 ? ::getgroups(count, groups.data()) : 0;
    return groups.mid(0, qMax(got, 0)).contains(gid);
}
}  // namespace

QString readRefusal(const QString& what, const QString& path)
{
    const QString me = accountName(::geteuid());
    // The file itself when this account may reach it, else the first folder on the
    // way that it may not enter: that one stops the read, whatever the file's rights.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString blocking = absolute;
    bool folder = false;
    const QStringList parts = absolute.split('/', Qt::SkipEmptyParts);
    QString on;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        on += '/' + parts[i];
        if (::faccessat(AT_FDCWD, QFile::encodeName(on).constData(), X_OK, AT_EACCESS) != 0 && errno == EACCES) {
            blocking = on;
            folder = true;
            break;
        }
    }
    // A folder on the way may be a link the installation chose (a folder higher up
    // linked to another disk): the folder it names is the one to mend. The file
    // itself is looked at as it stands under its name.
    if (folder && QFileInfo(blocking).isSymLink()) blocking = QFileInfo(blocking).canonicalFilePath();
    struct stat st {};
    if (blocking.isEmpty() || ::lstat(QFile::encodeName(blocking).constData(), &st) != 0) return QString();
    if (!folder && S_ISLNK(st.st_mode))
        return QStringLiteral("The %1 %2 is a symbolic link to %3, which the account %4 cannot read. It was not read. "
                              "Remove the link and put the installation's file in its place: %5")
            .arg(what, path, linkTarget(blocking), me, removalMend(blocking));
    if (!folder && ::faccessat(AT_FDCWD, QFile::encodeName(blocking).constData(), R_OK, AT_EACCESS) == 0)
        return QString();
    const QString group = groupName(st.st_gid);
    const mode_t groupNeeds = folder ? S_IXGRP : S_IRGRP;
    QStringList mends;
    if (!(st.st_mode & groupNeeds)) mends << rightsMend(group, (st.st_mode | groupNeeds) & 07777, {blocking}, folder);
    if (!inGroup(st.st_gid))
        mends << QStringLiteral("sudo usermod -aG %1 %2").arg(shellWord(group), shellWord(me));
    const QString mode = QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QChar('0'));
    const QString rights = QStringLiteral("belongs to %1, group %2, mode %3").arg(accountName(st.st_uid), group, mode);
    QString text = folder ? QStringLiteral("The %1 %2 cannot be read by the account %3: its folder %4 cannot be "
                                           "entered by it (it %5).")
                                .arg(what, path, me, blocking, rights)
                          : QStringLiteral("The %1 %2 cannot be read by the account %3: it %4.").arg(what, path, me, rights);
    if (inGroup(st.st_gid) || !(st.st_mode & groupNeeds))
        text += QStringLiteral(" To let the group %1 read it: %2").arg(group, mends.join(QStringLiteral(" && ")));
    else
        text += QStringLiteral(" To read it, the account %1 joins the group %2: %3 (from that account's next "
                               "login; then start the program again).")
                    .arg(me, group, mends.join(QStringLiteral(" && ")));
    return text;
}

QString shellWord(const QString& path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:@=-]+$"));
    if (plain.match(path).hasMatch()) return path;
    return '\'' + QString(path).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + '\'';
}

namespace {
QString& mendToolStore()
{
    static QString tool;
    return tool;
}

QString octal(unsigned mode) { return QString::number(mode & 07777, 8); }
}  // namespace

void setMendTool(const QString& path) { mendToolStore() = path; }

QString mendTool()
{
    const QString set = mendToolStore();
    return set.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-mkdb") : set;
}

QString rightsMend(const QString& group, unsigned mode, const QStringList& paths, bool folders)
{
    QStringList words{QStringLiteral("sudo"), shellWord(mendTool()),
                      folders ? QStringLiteral("--mend-folder") : QStringLiteral("--mend"), shellWord(group),
                      octal(mode)};
    for (const QString& p : paths) words << shellWord(QFileInfo(p).absoluteFilePath());
    return words.join(' ');
}

QString removalMend(const QString& path)
{
    struct stat st {};
    const bool mine = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && removableHere(path, st);
    return QStringLiteral("%1%2 --remove-planted %3")
        .arg(mine ? QString() : QStringLiteral("sudo "), shellWord(mendTool()),
             shellWord(QFileInfo(path).absoluteFilePath()));
}

namespace {
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// What the tool finds under a name that is not what its command is for.
QString notTheInstallations(const QString& path, const struct stat& st, bool folder)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a symbolic link to %2: left as it is. Remove the link: %3")
            .arg(path, linkTarget(path), removalMend(path));
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return QStringLiteral("%1 is %2, not the %3 it is to be: left as it is.")
            .arg(path, kindOf(st.st_mode), folder ? QStringLiteral("folder") : QStringLiteral("file"));
    // A second name of a file (a hard link made in the folder) may be any file's.
    if (!folder && st.st_nlink != 1)
        return QStringLiteral("%1 is a file with %2 names, not a file of the installation's own: left as it is.")
            .arg(path)
            .arg(qulonglong(st.st_nlink));
    return QString();
}

// The file under `path` now, opened without following a link and without opening
// what it is (a device's open may act): only a file or a folder is opened for real,
// through what was found, so nothing put under the name since is reached.
int openInstallations(const QString& path, bool folder, struct stat* st, QString* refused)
{
    const int found = ::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (found < 0 || ::fstat(found, st) != 0) {
        *refused = QStringLiteral("%1 cannot be looked at: %2").arg(path, systemError());
        if (found >= 0) ::close(found);
        return -1;
    }
    *refused = notTheInstallations(path, *st, folder);
    int fd = -1;
    if (refused->isEmpty()) {
        const QByteArray same = "/proc/self/fd/" + QByteArray::number(found);
        fd = ::open(same.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_dev != st->st_dev || opened.st_ino != st->st_ino) {
            *refused = QStringLiteral("%1 cannot be opened: %2").arg(path, systemError());
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }
    ::close(found);
    return fd;
}
}  // namespace

QString giveRights(const QString& group, const QString& mode, const QStringList& paths, bool folders)
{
    bool number = false;
    const unsigned wanted = mode.toUInt(&number, 8);
    gid_t gid = 0;
    {
        struct group entry {};
        struct group* found = nullptr;
        QByteArray buffer(65536, '\0');
        const QByteArray name = group.toLocal8Bit();
        bool numeric = false;
        const uint asNumber = group.toUInt(&numeric);
        if (::getgrnam_r(name.constData(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found)
            gid = found->gr_gid;
        else if (numeric)
            gid = gid_t(asNumber);
        else
            return QStringLiteral("There is no group %1: nothing was changed.").arg(group);
    }
    if (!number || wanted > 07777) return QStringLiteral("%1 is no mode: nothing was changed.").arg(mode);
    QStringList left;
    for (const QString& path : paths) {
        struct stat st {};
        QString refused;
        const int fd = openInstallations(path, folders, &st, &refused);
        if (fd < 0) {
            left << refused;
            continue;
        }
        // Never more for others than the file gives them now, nor a right that runs
        // as its owner or its group.
        const unsigned now = st.st_mode & 07777;
        const unsigned added = wanted & ~now;
        if ((added & 07) || (added & (S_ISUID | S_ISVTX)) || (!folders && (added & S_ISGID))) {
            left << QStringLiteral("%1: the mode %2 would give rights the file is not to have (it has %3): left as it "
                                   "is.")
                        .arg(path, octal(wanted), octal(now));
        } else if ((st.st_gid != gid && ::fchown(fd, uid_t(-1), gid) != 0) || ::fchmod(fd, mode_t(wanted)) != 0) {
            left << QStringLiteral("%1: %2").arg(path, systemError());
        }
        ::close(fd);
    }
    return left.join('\n');
}

QString removePlanted(const QString& path)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return QStringLiteral("%1 cannot be looked at: %2").arg(path, systemError());
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is %2: left as it is.").arg(path, kindOf(st.st_mode));
    // Moved aside first and looked at there: what is taken away is what was found
    // planted, even when a file was put back under the name meanwhile.
    const QByteArray aside = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.kelvane-removing-"
                             + QByteArray::number(::getpid());
    if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE) != 0)
        return QStringLiteral("%1 cannot be removed: %2").arg(path, systemError());
    if (::lstat(aside.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        if (::unlink(aside.constData()) == 0) return QString();
        return QStringLiteral("%1 cannot be removed: %2").arg(path, systemError());
    }
    if (::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return QStringLiteral("%1 is a file or a folder again: left as it is.").arg(path);
    return QStringLiteral("%1 was a file or a folder again, and now stands as %2, as something else stands under "
                          "its name.")
        .arg(path, QFile::decodeName(aside));
}

}  // namespace filemodes
