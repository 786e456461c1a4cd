#pragma once
// This test process acting as another account of the computer for a while: its
// effective user, group and groups are that account's (no password file entry is
// needed), so the files it opens and makes are checked and owned as that account's.
// Only a test that runs as the super-user can; `possible()` says whether this one
// does. The account's creation mask may be given as well. The super-user comes back
// at the end of the scope, and a nested scope acts as the super-user again.
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <grp.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

class ActingAccount {
public:
    static bool possible() { return ::geteuid() == 0 || ::getuid() == 0; }

    // Whether an account that is neither the owner nor in the group may reach `path`:
    // every folder above it lets others pass. A temporary folder in a private one
    // (TMPDIR, or a /tmp closed to others) does not, and another account can then
    // open nothing in it.
    static bool reachableByEveryAccount(const QString& path)
    {
        QString folder = path;
        while (folder.size() > 1) {
            folder = folder.left(folder.lastIndexOf('/'));
            if (folder.isEmpty()) break;
            struct stat st {};
            if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        }
        return true;
    }

    ActingAccount(uid_t uid, gid_t gid, std::vector<gid_t> groups, mode_t mask = 022)
        : savedUid(::geteuid()), savedGid(::getegid()), savedMask(::umask(mask))
    {
        savedGroups.resize(size_t(std::max(0, ::getgroups(0, nullptr))));
        savedGroups.resize(size_t(std::max(0, ::getgroups(int(savedGroups.size()), savedGroups.data()))));
        if (::seteuid(0) != 0) return;
        acting = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    }
    // The super-user, inside the scope of an account (to change what it may not).
    struct SuperUser {
        uid_t uid = ::geteuid();
        SuperUser() { [[maybe_unused]] const int r = ::seteuid(0); }
        ~SuperUser() { [[maybe_unused]] const int r = ::seteuid(uid); }
    };
    ~ActingAccount()
    {
        if (::seteuid(0) == 0) {
            [[maybe_unused]] const int g = ::setgroups(savedGroups.size(), savedGroups.data());
            [[maybe_unused]] const int e = ::setegid(savedGid);
            [[maybe_unused]] const int u = ::seteuid(savedUid);
        }
        ::umask(savedMask);
    }
    ActingAccount(const ActingAccount&) = delete;
    ActingAccount& operator=(const ActingAccount&) = delete;
    bool acts() const { return acting; }

private:
    uid_t savedUid;
    gid_t savedGid;
    mode_t savedMask;
    std::vector<gid_t> savedGroups;
    bool acting = false;
};
