/*
 * Builds an installation in folders of its own: the databases, a key file, and an ini file
 * pointing at the database folder. Only then is the program pointed at its folder and the shared
 * state reset, before the shared connections are opened if asked for. A test's own statements run
 * on the shared main connection when there is one.
 */
#include "TestInstallation.h"
#include "platform/ui/UiTestSeams.h"
#include "platform/password/PasswordTestSeams.h"

#include "core/Connections.h"
#include "core/CoreTestSeams.h"
#include "core/Globals.h"
#include "core/KeyFile.h"
#include "platform/password/Password.h"
#include "db/DeliveredDatabase.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFile>

TestInstallation::TestInstallation(bool openConnections, bool demoData)
{
    // A hash of the delivered rounds costs a third of a second; tests that need them
    // set them back.
    password::setRounds(TestRounds);
    QDir().mkpath(programFolder());
    QDir().mkpath(databaseFolder());
    delivered::Options o;
    o.folder = databaseFolder();
    o.mainKey = Key;
    o.adminPassword = AdminPassword;
    o.demoData = demoData;
    delivered::create(o);
    // The same key the main database was created with, so that the key file fits it.
    writeKey(Key);
    writeIni(databaseFolder());
    ui::setProgramFolder(programFolder());
    ResetSharedState();
    if (openConnections) {
        MainConnection = openMain();
        CompanyConnection = openCompany();
    }
}

TestInstallation::~TestInstallation()
{
    ResetSharedState();
    ui::setProgramFolder(QString());
}

void TestInstallation::writeIni(const QString& serverPath)
{
    QFile f(programFolder() + "Zorvic.ini");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("[CONFIG]\r\nSERVER_PATH=" + serverPath.toLocal8Bit() + "\r\n");
}

void TestInstallation::writeKey(const QByteArray& key, bool worldReadable)
{
    const QString p = programFolder() + keyfile::DefaultName;
    // Removed first, so that permissions given to an earlier key file do not carry over to the new
    // one.
    QFile::remove(p);
    keyfile::write(p, key);
    if (worldReadable)
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
}

db::ConnectionPtr TestInstallation::openMain() const
{
    return db::Connection::open(databaseFolder() + delivered::MainFile, Key);
}

db::ConnectionPtr TestInstallation::openCompany() const
{
    // The company file is opened without a key, unlike the main one.
    return db::Connection::open(databaseFolder() + delivered::CompanyFile);
}

// On the shared connection the statement joins a transaction open there; otherwise a connection is
// opened for this one call.
void TestInstallation::exec(const QString& sql, const QVariantList& params) const
{
    (MainConnection ? MainConnection : openMain())->execute(sql, params);
}

QVariant TestInstallation::scalar(const QString& sql, const QVariantList& params) const
{
    return (MainConnection ? MainConnection : openMain())->scalar(sql, params);
}
