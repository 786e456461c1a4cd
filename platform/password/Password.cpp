#include "Password.h"
#include "PasswordTestSeams.h"

#include <QRandomGenerator>
#include <QStringList>
#include <atomic>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace password {
namespace {
constexpr int HashBytes = 32;
int currentRounds = DefaultRounds;
std::atomic<long long> derived{0};
std::function<void()> hashWatch;

// PBKDF2-HMAC-SHA256 by libcrypto: the clerk's check costs what a guesser's costs
// with the same library, so the rounds buy their full worth.
QByteArray derive(const QString& plain, const QByteArray& salt, int count)
{
    ++derived;
    if (hashWatch) hashWatch();
    const QByteArray utf8 = plain.toUtf8();
    QByteArray out(HashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), count, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return QByteArray();
    return out;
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
    // A count this program never makes is no hash of ours; one far above ours would
    // hold the login for minutes.
    if (!ok || count < 1 || count > MostRounds) return {};
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || hash.size() != HashBytes) return {};
    return {count, salt, hash};
}
}  // namespace

long long hashesWorkedOut() { return derived; }

std::function<void()> setHashWatch(std::function<void()> watch)
{
    std::swap(hashWatch, watch);
    return watch;
}

int setRounds(int count)
{
    const int previous = currentRounds;
    currentRounds = count > 0 ? count : DefaultRounds;
    return previous;
}

QString hashWithRounds(const QString& plain, int count)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(count)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(plain, salt, count).toHex()));
}

QString hash(const QString& plain) { return hashWithRounds(plain, currentRounds); }

bool verify(const QString& plain, const QString& stored)
{
    const Stored s = parse(stored);
    if (s.rounds < 1) {
        // A refusal costs one derivation whatever the row holds.
        verifyNothing(plain);
        return false;
    }
    const QByteArray got = derive(plain, s.salt, s.rounds);
    return got.size() == s.hash.size() && CRYPTO_memcmp(got.constData(), s.hash.constData(), size_t(got.size())) == 0;
}

void verifyNothing(const QString& plain)
{
    static const QByteArray salt(16, 'k');
    derive(plain, salt, currentRounds);
}

bool needsUpgrade(const QString& stored) { return parse(stored).rounds < currentRounds; }

QString problem(const QString& plain)
{
    if (plain.trimmed().isEmpty()) return QStringLiteral("The password must not be empty!");
    if (plain.size() < MinimumLength)
        return QStringLiteral("The password must be at least %1 characters long!").arg(MinimumLength);
    return QString();
}

bool loginIdTooLong(const QString& loginId) { return loginId.size() > LoginIdLength; }

QString loginIdProblem(const QString& loginId)
{
    if (loginIdTooLong(loginId))
        return QStringLiteral("The Login ID must be at most %1 characters long!").arg(LoginIdLength);
    return QString();
}

}  // namespace password
