#include "PlantedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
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

QString linkRefusal(const QString& path, bool folder)
{
    return QStringLiteral("The %1 %2 is a symbolic link. The files of a database are never opened through a "
                          "link, so nothing was written through it. Remove the link and try again.")
        .arg(folder ? QStringLiteral("folder") : QStringLiteral("file"), path);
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

QString notAFileRefusal(const QString& path, const struct stat& st)
{
    const QString word = shellWord(QFileInfo(path).absoluteFilePath());
    const QString remove = (S_ISDIR(st.st_mode) ? QStringLiteral("rmdir ") : QStringLiteral("rm ")) + word;
    return QStringLiteral("The file %1 is %2, not a file of a database: it belongs to %3, group %4. It was not "
                          "opened, and nothing was written to the database. Remove it and try again: %5")
        .arg(path, kindOf(st.st_mode), accountName(st.st_uid), groupName(st.st_gid),
             removableHere(path, st) ? remove : QStringLiteral("sudo ") + remove);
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
    struct stat st {};
    if (::stat(QFile::encodeName(blocking).constData(), &st) != 0) return QString();
    if (!folder && ::faccessat(AT_FDCWD, QFile::encodeName(blocking).constData(), R_OK, AT_EACCESS) == 0)
        return QString();
    const QString group = groupName(st.st_gid);
    const mode_t groupNeeds = folder ? S_IXGRP : S_IRGRP;
    QStringList mends;
    if (!(st.st_mode & groupNeeds))
        mends << QStringLiteral("sudo chmod g+%1 %2").arg(folder ? "x" : "r", shellWord(blocking));
    if (!inGroup(st.st_gid)) mends << QStringLiteral("sudo usermod -aG %1 %2").arg(group, shellWord(me));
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

}  // namespace filemodes
