/*
 * Reads a printer-logo file into text, one character per byte, and refuses with LogoError whatever
 * is missing, unreadable or too large.
 */
#include "LogoFile.h"

#include <QFile>
#include <QFileInfo>

namespace admin {

QString ReadLogoFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) throw LogoError("The logo file " + path + " does not exist!");
    if (info.size() > MaxLogoBytes)
        throw LogoError(QString("The logo file %1 is larger than %2 KB!").arg(path).arg(MaxLogoBytes / 1024));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw LogoError("The logo file " + path + " can not be read: " + f.errorString());
    // Asking for one byte over the limit, 1048577 instead of 1048576, reveals a file that grew
    // after its size was checked.
    const QByteArray bytes = f.read(MaxLogoBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw LogoError("The logo file " + path + " can not be read: " + f.errorString());
    if (bytes.size() > MaxLogoBytes)
        throw LogoError(QString("The logo file %1 is larger than %2 KB!").arg(path).arg(MaxLogoBytes / 1024));
    return QString::fromLatin1(bytes);
}

}  // namespace admin
