/*
 * Turns a plain password into a text that carries its own rounds and salt, and checks a later
 * attempt by deriving again with the values read back from that text. Raising the shared round
 * count therefore affects new hashes only: older ones still verify, and needsUpgrade picks them
 * out. parse reads the format that hashWithRounds writes, so the two must change together.
 */
#include "Password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace password {
namespace {
constexpr int HashBytes = 32;
int currentRounds = DefaultRounds;

QByteArray derive(const QString& plain, const QByteArray& salt, int count)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              count, HashBytes);
}

struct Stored {
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// The parts of a stored hash; rounds 0 when it is not one of ours.
Stored parse(const QString& stored)
{
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return {};
    bool ok = false;
    const int count = parts[1].toInt(&ok);
    // A count below 1 is refused here because rounds 0 is how callers recognise a text that could
    // not be read.
    if (!ok || count < 1) return {};
    return {count, QByteArray::fromHex(parts[2].toLatin1()), QByteArray::fromHex(parts[3].toLatin1())};
}
}  // namespace

int rounds() { return currentRounds; }

int setRounds(int count)
{
    const int previous = currentRounds;
    currentRounds = count > 0 ? count : DefaultRounds;
    return previous;
}

QString hashWithRounds(const QString& plain, int count)
{
    QByteArray salt(16, '\0');
    // Four 32-bit words fill exactly the 16 salt bytes, so both sizes must change together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(count)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(plain, salt, count).toHex()));
}

QString hash(const QString& plain) { return hashWithRounds(plain, currentRounds); }

bool verify(const QString& plain, const QString& stored)
{
    const Stored s = parse(stored);
    if (s.rounds < 1) return false;
    const QByteArray got = derive(plain, s.salt, s.rounds);
    // Compare in constant time.
    if (got.size() != s.hash.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ s.hash[i]);
    return diff == 0;
}

// An unreadable text parses to rounds 0, so it also counts as due for an upgrade.
bool needsUpgrade(const QString& stored) { return parse(stored).rounds < currentRounds; }

QString problem(const QString& plain)
{
    // Trimming serves this test alone; surrounding spaces still count towards MinimumLength.
    if (plain.trimmed().isEmpty()) return QStringLiteral("The password must not be empty!");
    if (plain.size() < MinimumLength)
        return QStringLiteral("The password must be at least %1 characters long!").arg(MinimumLength);
    return QString();
}

}  // namespace password
