#include "FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace filemodes {
namespace {

constexpr mode_t FileMost = S_IRUSR | S_IWUSR | S_IRGRP;                       // 0640
constexpr mode_t FolderMost = S_IRWXU | S_IRGRP | S_IXGRP;                     // 0750

QString refusal(const QString& path, const QString& why)
{
    return QStringLiteral("The file %1 can be read by other users of this computer, and its rights cannot be "
                          "changed (%2). Allow only its owner and group to read it.")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

void restrictNewFiles() { ::umask(S_IWGRP | S_IRWXO); }

QString keepCreated(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st{};
    if (::stat(native.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    const mode_t want = st.st_mode & FileMost;
    if ((st.st_mode & 07777) == want) return QString();
    if (::chmod(native.constData(), want) != 0 && (st.st_mode & S_IRWXO))
        return refusal(path, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

bool makeFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (p == QLatin1String("/")) break;
    }
    for (const QString& p : missing) {
        const QByteArray native = QFile::encodeName(p);
        if (::mkdir(native.constData(), FolderMost) != 0 && errno != EEXIST) return false;
        ::chmod(native.constData(), FolderMost);  // whatever the creation mask let through
    }
    return QFileInfo(absolute).isDir();
}

QString tighten(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st{};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return QString();
    if ((st.st_mode & S_IRWXO) == 0) return QString();
    if (::chmod(native.constData(), st.st_mode & 07770) != 0)
        return refusal(path, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

QString tightenAll(const QStringList& paths)
{
    QStringList problems;
    for (const QString& p : paths)
        if (const QString problem = tighten(p); !problem.isEmpty()) problems << problem;
    return problems.join('\n');
}

}  // namespace filemodes
