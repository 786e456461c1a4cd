#pragma once
// A throw-away installation for tests: a program folder and a database folder in a
// temporary directory, the delivered databases created by the same code as the
// real tool, a key file, a Zorvic.ini, and (on request) the shared connections open.
#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>

class TestInstallation {
public:
    static constexpr const char* Key = "test-key-1";
    static constexpr const char* AdminPassword = "admin-pass";
    // The rounds of the password hashes made while a test runs.
    static constexpr int TestRounds = 1000;

    // Creates the folders and databases; openConnections also opens MainConnection
    // and CompanyConnection as start-up would and resets the shared state.
    explicit TestInstallation(bool openConnections = true, bool demoData = true);
    ~TestInstallation();

    QString programFolder() const { return dir.path() + "/program/"; }
    QString databaseFolder() const { return dir.path() + "/data/"; }
    QString path(const QString& rel) const { return dir.path() + "/" + rel; }
    void writeIni(const QString& serverPath);
    void writeKey(const QByteArray& key, bool worldReadable = false);

    db::ConnectionPtr openMain() const;
    db::ConnectionPtr openCompany() const;
    // Runs a statement on the main database (fixtures).
    void exec(const QString& sql, const QVariantList& params = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

private:
    QTemporaryDir dir;
};
