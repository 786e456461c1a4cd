// Stored staff password hashes: what verifies, and what is refused unchecked as no
// hash of this program's.
#include "platform/password/Password.h"
#include "platform/password/PasswordTestSeams.h"

#include <QTest>

namespace {
// Made by the earlier hashing code (Qt's PBKDF2) for "op-pass": hashes already stored
// in databases keep opening their accounts.
constexpr const char* EarlierHash =
    "pbkdf2-sha256$60000$5f3a9c0e11d24b7a8c6e0f1a2b3c4d5e$6cf36efa51fd33a37d94c0ee02966853c0abc435d7d46fd53b509415825fd37f";
constexpr const char* Salt = "5f3a9c0e11d24b7a8c6e0f1a2b3c4d5e";
constexpr const char* Hash = "6cf36efa51fd33a37d94c0ee02966853c0abc435d7d46fd53b509415825fd37f";
}  // namespace

class tst_password : public QObject {
    Q_OBJECT
private slots:
    void storedForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("opens");
        const QString tail = QStringLiteral("$%1$%2").arg(Salt, Hash);
        QTest::newRow("earlier code") << QString(EarlierHash) << true;
        // Counts this program never makes: refused at once, not hashed for minutes.
        QTest::newRow("0 rounds") << "pbkdf2-sha256$0" + tail << false;
        QTest::newRow("2,147,483,647 rounds") << "pbkdf2-sha256$2147483647" + tail << false;
        QTest::newRow("just above the most") << QStringLiteral("pbkdf2-sha256$%1").arg(password::MostRounds + 1) + tail
                                             << false;
        QTest::newRow("negative") << "pbkdf2-sha256$-5" + tail << false;
        QTest::newRow("short hash") << QStringLiteral("pbkdf2-sha256$60000$%1$%2").arg(Salt, QString(Hash).left(62))
                                    << false;
        QTest::newRow("no salt") << QStringLiteral("pbkdf2-sha256$60000$$%1").arg(Hash) << false;
        QTest::newRow("other scheme") << "pbkdf2-sha1$60000" + tail << false;
        QTest::newRow("plain text") << "op-pass" << false;
    }
    void storedForms()
    {
        QFETCH(QString, stored);
        QFETCH(bool, opens);
        QCOMPARE(password::verify("op-pass", stored), opens);
        QVERIFY(!password::verify("op-pasS", stored));
    }

    // A new hash keeps the stored form and opens with its password only, long ones too.
    void newHashes()
    {
        const int before = password::setRounds(1000);
        for (const QString& plain : {QString("abcd"), QString(10000, QChar(u'\u00e9'))}) {
            const QString stored = password::hash(plain);
            QCOMPARE(stored.section('$', 0, 1), QString("pbkdf2-sha256$1000"));
            QCOMPARE(stored.section('$', 3).size(), 64);
            QVERIFY(password::verify(plain, stored));
            QVERIFY(!password::verify(plain.chopped(1), stored));
        }
        QVERIFY(password::hash("abcd") != password::hash("abcd"));  // a salt of its own each
        password::setRounds(before);
    }
};

QTEST_MAIN(tst_password)
#include "tst_password.moc"
