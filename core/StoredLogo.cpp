/*
 * Converts logo text to and from its stored forms, choosing the decoding by the type of the column
 * value.
 */
#include "StoredLogo.h"

QString StoredLogoText(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid()) return QString();
    if (stored.typeId() != QMetaType::QByteArray) return stored.toString();
    const QByteArray b = stored.toByteArray();
    QString out;
    out.reserve(b.size() / 2);
    // The low byte comes first, so 0x41 0x00 gives "A"; quint8 keeps bytes from 0x80 up from
    // sign-extending into the character.
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        out.append(QChar(char16_t(quint8(b[i]) | (quint8(b[i + 1]) << 8))));
    return out;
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

QByteArray ForwarderNoLogo() { return QByteArray("\x20\x00", 2); }
