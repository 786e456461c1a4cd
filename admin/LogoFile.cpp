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
    const QByteArray bytes = f.read(MaxLogoBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw LogoError("The logo file " + path + " can not be read: " + f.errorString());
    if (bytes.size() > MaxLogoBytes)
        throw LogoError(QString("The logo file %1 is larger than %2 KB!").arg(path).arg(MaxLogoBytes / 1024));
    return QString::fromLatin1(bytes);
}

QByteArray ForwarderLogoBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QString ForwarderLogoText(const QVariant& stored)
{
    const QByteArray b = stored.toByteArray();
    QString out;
    out.reserve(b.size() / 2);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        out.append(QChar(char16_t(quint8(b[i]) | (quint8(b[i + 1]) << 8))));
    return out;
}

QByteArray ForwarderNoLogo() { return QByteArray("\x20\x00", 2); }

}  // namespace admin
