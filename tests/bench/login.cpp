// The login's figures, a program of its own: a wrong password checked as the login
// checks it, against libcrypto's own PBKDF2-HMAC-SHA256 at the same rounds on the
// same machine; and a login ID that no account has against one that has, refused as
// the login window refuses them, which must take as long.
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "platform/password/Password.h"
#include "platform/password/PasswordTestSeams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <openssl/evp.h>
#include <vector>

namespace {

constexpr int Tries = 9;

double secondsOf(const std::function<void()>& once)
{
    QElapsedTimer t;
    t.start();
    once();
    return double(t.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> took)
{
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
    // A refusal as the login window meets it, the throttle's count included; each
    // try starts with the login ID and the count of all IDs free (outside the
    // time), so none is held back.
    const auto refusal = [](const char* loginId) {
        MainConnection->execute("DELETE FROM LOGINFAIL");
        MainConnection->execute("DELETE FROM LOGINBUDGET");
        return secondsOf([loginId] {
            if (CheckLogin(loginId, "a wrong guess").account) std::printf("a wrong password was let in\n");
        });
    };

    const QByteArray salt(16, 's');
    unsigned char out[32];
    // The three are taken in turn, so a machine that gets busier slows them alike.
    std::vector<double> library, checked, known, unknown;
    for (int i = 0; i < Tries; ++i) {
        library.push_back(secondsOf([&] {
            PKCS5_PBKDF2_HMAC("a wrong guess", 13, reinterpret_cast<const unsigned char*>(salt.constData()), 16,
                              password::DefaultRounds, EVP_sha256(), 32, out);
        }));
        // The password check itself.
        checked.push_back(secondsOf([] { FindStaffByLogin("admin", "a wrong guess"); }));
        known.push_back(refusal("admin"));
        unknown.push_back(refusal("nobody-here"));
    }
    const double ownFigure = median(library), checkFigure = median(checked), knownFigure = median(known),
                 unknownFigure = median(unknown);
    std::printf("kelvane login bench: medians of %d, %d rounds: libcrypto %.3f s, wrong password checked %.3f s; "
                "refused with its count: known login ID %.3f s, unknown %.3f s\n",
                Tries, password::DefaultRounds, ownFigure, checkFigure, knownFigure, unknownFigure);
    report("wrong password checked, against libcrypto's own PBKDF2", checkFigure / ownFigure, "x", 1.2);
    report("unknown login ID against a known one, the slower of the two",
           std::max(unknownFigure / knownFigure, knownFigure / unknownFigure), "x", 1.1);
    return 0;
}
