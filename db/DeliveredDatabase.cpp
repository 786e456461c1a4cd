/*
 * Builds the main and company database files from SQL and label templates held as Qt resources.
 * create() checks its options, reserves both file names on disk, then fills each database in its
 * own transaction. The main file is finished before the company file is begun, and a failure in
 * either removes both. Errors leave as exceptions, with no partly built pair kept.
 */
#include "DeliveredDatabase.h"

#include "platform/password/Password.h"
#include "core/SchemaUpgrade.h"
#include "platform/disk/FileModes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace delivered {
namespace {

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("missing delivered file %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Files are joined in name order, which is therefore the order their statements run in; names
// compare as text, so "10.sql" comes before "2.sql". The added newline keeps the last line of one
// file from running into the first line of the next.
QString joinFolder(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QString sql;
    for (const QString& n : names) sql += readResource(folder + '/' + n) + '\n';
    return sql;
}

const QStringList& templateColumns()
{
    static const QStringList cols = {
        "master", "master200", "master165", "master165200", "masterhouse", "masterhouse200",
        "MH165", "MH165200", "TL_MASTERHOUSE", "TL_masterhouse200", "MH43", "MH43200",
        "house41", "house42", "house43", "house45", "house41200", "house42200", "house43200",
        "house45200"};
    return cols;
}

}  // namespace

QString mainSchema() { return joinFolder(QStringLiteral(":/db/main")); }
QString companySchema() { return joinFolder(QStringLiteral(":/db/company")); }

QString deliveredTemplate(const QString& column)
{
    const QString path = QStringLiteral(":/db/templates/%1.tec").arg(column);
    // A template that is not delivered is a normal case and gives an empty string; one that exists
    // but cannot be opened throws from readResource().
    if (!QFileInfo::exists(path)) return QString();
    QString t = readResource(path);
    // Template files keep one command per line for reading; the stored template
    // is the commands joined without line breaks.
    t.remove('\r');
    // Nothing is put in place of the break: lines "AB" and "CD" become "ABCD".
    t.remove('\n');
    return t;
}

void loadTemplates(db::Connection& main)
{
    // The UPDATE changes rows and never adds one, so the schema script has to have inserted the
    // row first. A column without a template keeps what the schema gave it.
    for (const QString& col : templateColumns()) {
        const QString t = deliveredTemplate(col);
        if (t.isEmpty()) continue;
        // Column names come from the fixed list above, never from input.
        main.execute(QStringLiteral("UPDATE TBLLBLFORMAT SET %1 = ?").arg(col), {t});
    }
}

void create(const Options& o)
{
    if (o.mainKey.isEmpty()) throw db::Error(QStringLiteral("The database password must not be empty."));
    // Trimming serves this test only: a password of blanks is refused, but an accepted one is
    // hashed later with its outer spaces intact.
    if (o.adminPassword.trimmed().isEmpty())
        throw db::Error(QStringLiteral("The administrator password must not be empty."));
    QDir dir(o.folder);
    if (!dir.exists() && !filemodes::makeFolder(o.folder))
        throw db::Error(QStringLiteral("Cannot create the folder %1").arg(o.folder));
    const QString mainPath = dir.filePath(MainFile);
    const QString companyPath = dir.filePath(CompanyFile);
    // Each file is made new here, for its owner and group: the exclusive creation
    // fails on anything that stands under the name, a link too (one that names
    // nothing yet included), so nothing another user put there is written through
    // or taken for a database, and only the files made here are removed again.
    QStringList made;
    // Captures the list by reference, so it sees the names added after this point. A folder made
    // above is left in place.
    const auto removeMade = [&made] {
        for (const QString& p : made) QFile::remove(p);
    };
    for (const QString& p : {mainPath, companyPath}) {
        const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0640);
        if (fd < 0) {
            // The reason is read from errno first, because removing files can change it.
            const QString why = errno == EEXIST
                ? QStringLiteral("something stands under that name already (a file, a folder or a link)")
                : QString::fromLocal8Bit(std::strerror(errno));
            removeMade();
            throw db::Error(QStringLiteral("Cannot create %1: %2; nothing was changed there.").arg(p, why));
        }
        ::fchmod(fd, 0640);
        ::close(fd);
        // Listed only once its creation succeeded, so clean-up cannot delete a file that was there
        // before.
        made << p;
    }

    try {
        auto main = db::Connection::open(mainPath, o.mainKey, db::Connection::Mode::Create);
        db::Transaction t(*main);
        main->executeScript(mainSchema());
        loadTemplates(*main);
        // Runs after the schema and templates are in, inside the same transaction, so the upgrade
        // is committed or dropped together with them.
        UpgradeMainDatabase(*main);
        main->execute(QStringLiteral("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE) "
                                     "VALUES (?, ?, ?, ?, 'Admin')"),
                      {QStringLiteral("1"), o.adminName, o.adminLoginId, password::hash(o.adminPassword)});
        if (o.demoData) main->executeScript(readResource(QStringLiteral(":/db/demo/main.sql")));
        // The first-label script is run only on top of the demo data; asking for it alone has no
        // effect.
        if (o.demoData && o.firstLabelDefaults)
            main->executeScript(readResource(QStringLiteral(":/db/demo/first-label.sql")));
        // From here a failure in the company part can no longer roll the main database back;
        // deleting the files in the handler undoes it instead.
        t.commit();

        auto company = db::Connection::open(companyPath, {}, db::Connection::Mode::Create);
        db::Transaction tc(*company);
        company->executeScript(companySchema());
        if (o.demoData) company->executeScript(readResource(QStringLiteral(":/db/demo/company.sql")));
        tc.commit();
    } catch (...) {
        removeMade();
        throw;
    }
}

}  // namespace delivered
