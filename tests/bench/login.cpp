// The login's figures, a program of its own: a wrong password checked as the login
// window checks it, against libcrypto's own PBKDF2-HMAC-SHA256 at the same rounds
// on the same machine; and a login ID that no account has against one that has,
// which must take as long to refuse.
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "platform/password/Password.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>
#include <vector>

namespace {

constexpr int Tries = 7;

template <typename F>
double medianSeconds(F once)
{
    std::vector<double> took;
    for (int i = 0; i < Tries; ++i) {
        QElapsedTimer t;
        t.start();
        once();
        took.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    std::sort(took.begin(), took.end());
    return took[took.size() / 2];
}

void report(const char* what, double value, const char* unit, double goal)
{
    std::printf("%-58s %10.3f %-3s goal %-7g ratio %.3f %s\n", what, value, unit, goal, value / goal,
                value <= goal ? "ok" : "OVER");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestInstallation inst;
    password::setRounds(password::DefaultRounds);
    MainConnection->execute("UPDATE STAFF SET PASSWORD = ? WHERE LOGIN_ID = 'admin'",
                            {password::hash(TestInstallation::AdminPassword)});
    // Each try starts with the login ID free, so the throttle holds none back.
    const auto check = [](const char* loginId) {
        MainConnection->execute("DELETE FROM LOGINFAIL");
        if (CheckLogin(loginId, "a wrong guess").account) std::printf("a wrong password was let in\n");
    };

    const QByteArray salt(16, 's');
    unsigned char out[32];
    const double library = medianSeconds([&] {
        PKCS5_PBKDF2_HMAC("a wrong guess", 13, reinterpret_cast<const unsigned char*>(salt.constData()), 16,
                          password::DefaultRounds, EVP_sha256(), 32, out);
    });
    const double known = medianSeconds([&] { check("admin"); });
    const double unknown = medianSeconds([&] { check("nobody-here"); });
    std::printf("kelvane login bench: medians of %d, %d rounds: libcrypto %.3f s, wrong password %.3f s, "
                "unknown login ID %.3f s\n",
                Tries, password::DefaultRounds, library, known, unknown);
    report("wrong password checked, against libcrypto's own PBKDF2", known / library, "x", 1.2);
    report("unknown login ID against a known one, the slower of the two", std::max(unknown / known, known / unknown),
           "x", 1.1);
    return 0;
}
