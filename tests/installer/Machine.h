#pragma once
// The computer the installation tests run on: the source and build folders of the
// suite, files read whole, and other accounts for the processes a test starts.
#include "ActingAccount.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <optional>
#include <vector>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer_test {

inline QString sourceDir() { return qEnvironmentVariable("KELVANE_SOURCE_DIR"); }
inline QString binaryDir() { return qEnvironmentVariable("KELVANE_BINARY_DIR"); }

inline QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another account of this computer: run by the super-user, a test starts processes
// with its user, group and groups; it needs no entry in the password file.
struct OtherAccount {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;  // its groups besides its own

    // `process` runs as this account (when this test runs as the super-user).
    void runs(QProcess& process) const
    {
        if (::geteuid() != 0) return;
        std::vector<gid_t> all = groups;
        all.push_back(gid);
        const uid_t u = uid;
        const gid_t g = gid;
        process.setChildProcessModifier([all, u, g] {
            if (::setgroups(all.size(), all.data()) != 0 || ::setgid(g) != 0 || ::setuid(u) != 0) ::_exit(126);
        });
    }
    // Gives `path` (not following a link) to this account with `mode`.
    bool owns(const QString& path, mode_t mode) const
    {
        const QByteArray p = QFile::encodeName(path);
        if (::geteuid() == 0 && ::lchown(p.constData(), uid, gid) != 0) return false;
        return ::chmod(p.constData(), mode) == 0;
    }
};

// An environment variable of this process set for the life of the value.
struct EnvironmentValue {
    const char* name;
    std::optional<QByteArray> saved;
    EnvironmentValue(const char* n, const QByteArray& value) : name(n)
    {
        if (qEnvironmentVariableIsSet(name)) saved = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentValue() { saved ? qputenv(name, *saved) : qunsetenv(name); }
};

// The environment of a terminal without a display: the search path, the home folder
// and the locale only.
inline QProcessEnvironment TerminalEnvironment(const QString& home)
{
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    env.insert("HOME", home);
    env.insert("LANG", "C.UTF-8");
    return env;
}

// Whether an account that is neither the owner nor in the group may reach `path`. A
// clone made in a private temporary folder is not, and a test that acts as another
// account cannot start the build's programs there.
inline bool reachableByEveryAccount(const QString& path) { return ActingAccount::reachableByEveryAccount(path); }

inline int ownerOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_uid) : -1;
}

}  // namespace installer_test
