#include "Password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace password {
namespace {
constexpr int Rounds = 60000;
constexpr int HashBytes = 32;

QByteArray derive(const QString& plain, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              rounds, HashBytes);
}
}  // namespace

QString hash(const QString& plain)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(Rounds)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(plain, salt, Rounds).toHex()));
}

bool verify(const QString& plain, const QString& stored)
{
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds < 1) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromHex(parts[3].toLatin1());
    const QByteArray got = derive(plain, salt, rounds);
    // Compare in constant time.
    if (got.size() != want.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ want[i]);
    return diff == 0;
}

}  // namespace password
