// Start-up against a real encrypted database folder.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/KeyFile.h"
#include "platform/db/Database.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "core/frmLicense.h"
#include "platform/disk/Secrets.h"
#include "platform/ui/Ui.h"
#include "core/CoreTestSeams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

void register_core();

class tst_startup : public QObject {
    Q_OBJECT

    // Runs Main; returns the start-up message or "" when it went on to the agreement screen.
    QString runMain(ScriptedPrompter& p, const QString& expected = QString())
    {
        if (!expected.isEmpty()) p.expect(StartupFailureText);
        const bool ok = Main();
        if (ok) {
            windows::unload("frmLicense");
            return QString();
        }
        return p.shown().isEmpty() ? QStringLiteral("<no message>") : p.shown().last().text;
    }

private slots:
    void initTestCase() { register_core(); }

    void rightKeyOpensBothDatabases()
    {
        TestInstallation inst(false);
        ScriptedPrompter p;
        QVERIFY(Main());
        QVERIFY(MainConnection && CompanyConnection);
        QCOMPARE(DatabaseFolder, inst.databaseFolder());
        QVERIFY(windows::find("frmLicense")->isVisible());
        windows::unload("frmLicense");
    }

    // Start-up leaves no core dump behind that could hold the database key, reads
    // the key's first line only, whatever ends it, and wipes what it read.
    void startHoldsTheKeyOnlyWhileItOpens()
    {
        TestInstallation inst(false);
        inst.writeKey(QByteArray(TestInstallation::Key) + "\r\nnot part of the key\n");
        ScriptedPrompter p;
        QVERIFY(Main());
        QVERIFY(MainConnection);
        windows::unload("frmLicense");
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(core.rlim_cur, rlim_t(0));
        QCOMPARE(core.rlim_max, rlim_t(0));
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        // A wipe overwrites the bytes where they are, for every copy that shares
        // them, what a shortening left beyond the end included.
        QByteArray key("secret-of-the-key\n");
        key.chop(1);
        const QByteArray sharing = key;
        const qsizetype allocated = key.capacity();
        secrets::wipe(key);
        QVERIFY(key.isEmpty());
        QCOMPARE(QByteArray(sharing.constData(), allocated), QByteArray(allocated, '\0'));
    }

    void failuresGiveTheStartupMessageAndChangeNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no ini") << "no ini";
        QTest::newRow("folder without separator") << "no separator";
        QTest::newRow("wrong key") << "wrong key";
        QTest::newRow("no company database") << "no company";
        QTest::newRow("key readable by others") << "open key";
        QTest::newRow("key writable by its group") << "group-writable key";
        QTest::newRow("key writable by others") << "world-writable key";
        QTest::newRow("no key file") << "no key";
        QTest::newRow("key file is a link to a right key") << "linked key";
        QTest::newRow("key file is a named pipe") << "piped key";
    }
    void failuresGiveTheStartupMessageAndChangeNothing()
    {
        QFETCH(QString, fault);
        TestInstallation inst(false);
        if (fault == "no ini") QFile::remove(inst.programFolder() + "Zorvic.ini");
        if (fault == "no separator") inst.writeIni(inst.databaseFolder().chopped(1));
        if (fault == "wrong key") inst.writeKey("not-the-key");
        if (fault == "no company") QFile::remove(inst.databaseFolder() + "company.mdb");
        if (fault == "open key") inst.writeKey(TestInstallation::Key, true);
        if (fault == "no key") QFile::remove(inst.programFolder() + "zorvic.key");
        // A member of the staff group may put a link or a pipe in the key's place: the
        // start neither follows the one nor waits on the other.
        QTemporaryDir elsewhere;
        const QByteArray keyName = QFile::encodeName(inst.programFolder() + "zorvic.key");
        if (fault == "linked key") {
            const QString target = elsewhere.filePath("zorvic.key");
            QFile::rename(inst.programFolder() + "zorvic.key", target);
            QVERIFY(::symlink(QFile::encodeName(target).constData(), keyName.constData()) == 0);
        }
        if (fault == "piped key") {
            QFile::remove(inst.programFolder() + "zorvic.key");
            QVERIFY(::mkfifo(keyName.constData(), 0600) == 0);
        }
        if (fault.endsWith("writable key"))
            QFile::setPermissions(inst.programFolder() + "zorvic.key",
                                  QFile::ReadOwner | QFile::WriteOwner |
                                      (fault.startsWith("group") ? QFile::WriteGroup : QFile::WriteOther));
        const QStringList before = QDir(inst.databaseFolder()).entryList(QDir::Files);
        const QStringList beforeParent = QDir(inst.path("")).entryList(QDir::Files);
        // The program started from a folder open to everyone (as /tmp is): with no
        // database folder of its own it changes no folder's rights.
        QTemporaryDir working;
        QVERIFY(::chmod(QFile::encodeName(working.path()).constData(), 01777) == 0);
        const QString startedIn = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(startedIn); });

        ScriptedPrompter p;
        const QString msg = runMain(p, StartupFailureText);
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(working.path()).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(01777));
        QVERIFY2(msg.endsWith(StartupFailureText), qPrintable(msg));
        // The cause and the program's text stand on lines of their own.
        QVERIFY2(msg == StartupFailureText || msg.endsWith(QString("\n") + StartupFailureText), qPrintable(msg));
        if (fault.endsWith("writable key")) QVERIFY2(msg.contains("can be written by other users"), qPrintable(msg));
        if (fault == "linked key") QVERIFY2(msg.contains("zorvic.key is a symbolic link"), qPrintable(msg));
        if (fault == "piped key") QVERIFY2(msg.contains("zorvic.key is a named pipe"), qPrintable(msg));
        QCOMPARE(p.shown().size(), 1);
        QVERIFY(!MainConnection && !CompanyConnection);
        QVERIFY(!windows::find("frmLicense"));
        QVERIFY(!msg.contains(TestInstallation::Key));
        QCOMPARE(QDir(inst.databaseFolder()).entryList(QDir::Files), before);
        QCOMPARE(QDir(inst.path("")).entryList(QDir::Files), beforeParent);
    }

    // A member of the staff group may put anything in the key's place: a sparse
    // file of a gigabyte or of 64, a folder, a link. Each is refused at once,
    // named with whose it is, before anything is read or allocated for it: the
    // start costs no more processor time or memory than a refused start does.
    void anythingInTheKeysPlaceIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<qint64>("size");  // of a sparse file
        QTest::addColumn<QString>("said");  // after "The database key file KEY is "
        QTest::newRow("a sparse file of 1 GB") << "file" << (qint64(1) << 30) << "1073741824 bytes long";
        QTest::newRow("a sparse file of 64 GB") << "file" << (qint64(64) << 30) << "68719476736 bytes long";
        QTest::newRow("a file of 4 KB and a byte") << "file" << qint64(4097) << "4097 bytes long";
        QTest::newRow("a folder") << "folder" << qint64(0) << "a folder, not a key file";
        QTest::newRow("a link to the key") << "link" << qint64(0) << "a symbolic link to ELSEWHERE. It was not read.";
    }
    void anythingInTheKeysPlaceIsRefusedAtOnce()
    {
        QFETCH(QString, planted);
        QFETCH(qint64, size);
        QFETCH(QString, said);
        TestInstallation inst(false);
        const QString key = inst.programFolder() + "zorvic.key";
        const QByteArray name = QFile::encodeName(key);
        if (planted == "file") {
            QFile f(key);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(TestInstallation::Key) + "\n");
            f.close();
            QVERIFY(::truncate(name.constData(), size) == 0);
        } else if (planted == "folder") {
            QVERIFY(QFile::remove(key));
            QVERIFY(QDir().mkdir(key));
        } else {
            QVERIFY(QFile::rename(key, inst.path("elsewhere.key")));
            QVERIFY(QFile::link(inst.path("elsewhere.key"), key));
        }
        const auto processorNs = [] {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
        };
        const auto peakKiB = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            return qint64(u.ru_maxrss);
        };
        const qint64 peak = peakKiB();
        const qint64 started = processorNs();
        ScriptedPrompter p;
        const QString msg = runMain(p, StartupFailureText);
        const qint64 spentNs = processorNs() - started;
        QVERIFY2(spentNs < 1000000000, qPrintable(QString("%1 ms of processor time").arg(spentNs / 1000000)));
        QVERIFY2(peakKiB() - peak < 64 * 1024, qPrintable(QString("%1 KiB more memory").arg(peakKiB() - peak)));
        const QString me = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        const QString group = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
        said.replace("ELSEWHERE", inst.path("elsewhere.key"));
        QVERIFY2(msg.startsWith(QString("The database key file %1 is %2").arg(key, said)), qPrintable(msg));
        // A link is told by what it names; its own owner says nothing.
        if (planted != "link")
            QVERIFY2(msg.contains(QString("it belongs to %1, group %2. It was not read.").arg(me, group)), qPrintable(msg));
        QVERIFY2(msg.endsWith(QString("\n") + StartupFailureText), qPrintable(msg));
        QVERIFY(!MainConnection && !CompanyConnection);
    }

    // The look at the key's name and at what was opened comes first, and a member
    // may swap the file at the very moment after it: the open that follows no link
    // and the read's own bound (a key file and a byte) still refuse what was put
    // there. The swap is made by the key reader's watch right after each look.
    void aKeySwappedRightAfterItsLookIsStillRefused_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("said");  // after "The database key file KEY is "
        QTest::newRow("swapped for a link to another key after its name was looked at")
            << int(keyfile::ReadStep::NameLookedAt) << "a symbolic link to OTHER. It was not read.";
        QTest::newRow("grown past the bound after what was opened was looked at")
            << int(keyfile::ReadStep::OpenedLookedAt) << "longer than a key file can be (4096 bytes)";
    }
    void aKeySwappedRightAfterItsLookIsStillRefused()
    {
        QFETCH(int, step);
        QFETCH(QString, said);
        QTemporaryDir folder;
        const QString key = folder.filePath("zorvic.key");
        const QString other = folder.filePath("other.key");
        keyfile::write(key, "the installation's key");
        keyfile::write(other, "a member's key");
        const QByteArray name = QFile::encodeName(key);
        int swaps = 0;
        const keyfile::ReadWatch previous = keyfile::setReadWatch([&](keyfile::ReadStep at) {
            if (int(at) != step || swaps++) return;
            if (at == keyfile::ReadStep::NameLookedAt) {
                QVERIFY(::rename(name.constData(), QFile::encodeName(key + ".away").constData()) == 0);
                QVERIFY(::symlink(QFile::encodeName(other).constData(), name.constData()) == 0);
            } else {
                QVERIFY(::truncate(name.constData(), qint64(1) << 30) == 0);  // a sparse gigabyte
            }
        });
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        const qint64 peakKiB = use.ru_maxrss;
        const auto unwatch = qScopeGuard([&] { keyfile::setReadWatch(previous); });
        QString refused;
        try {
            const secrets::Wiped got(keyfile::read(key));
            refused = "read: " + QString::fromUtf8(got.get());
        } catch (const db::Error& e) {
            refused = e.description();
        }
        QCOMPARE(swaps, 1);
        getrusage(RUSAGE_SELF, &use);
        QVERIFY2(use.ru_maxrss - peakKiB < 64 * 1024, qPrintable(QString("%1 KiB more memory").arg(use.ru_maxrss - peakKiB)));
        said.replace("OTHER", other);
        QVERIFY2(refused.startsWith(QString("The database key file %1 is %2").arg(key, said)), qPrintable(refused));
    }

    void iniValueIsTrimmed()
    {
        TestInstallation inst(false);
        inst.writeIni("   " + inst.databaseFolder() + "   ");
        ReadServerPath();
        QCOMPARE(DatabaseFolder, inst.databaseFolder());
    }

    void printerKindFollowsSettings()
    {
        TestInstallation inst(true, false);
        inst.exec("DELETE FROM tbl_Setting");
        LoadPrinterKind();
        QVERIFY(UseTecPrinter);  // no tbl_Setting row
        inst.exec("INSERT INTO tbl_Setting (TecPrinter) VALUES (0)");
        LoadPrinterKind();
        QVERIFY(!UseTecPrinter);
        inst.exec("UPDATE tbl_Setting SET TecPrinter = 1");
        LoadPrinterKind();
        QVERIFY(UseTecPrinter);
    }

    void agreementScreenTimerHoldAndNext()
    {
        TestInstallation inst(true);
        // After three seconds the screen hides itself and asks for the login.
        windows::clearRequests();
        auto* lic = windows::get<frmLicense>("frmLicense");
        lic->show();
        QCOMPARE(lic->Timer1->interval(), 3000);
        QVERIFY(lic->Timer1->isActive());
        QVERIFY(QMetaObject::invokeMethod(lic->Timer1, "timeout", Qt::DirectConnection));
        QVERIFY(!lic->isVisible());
        QVERIFY(windows::requests().contains("frmLogin"));
        QVERIFY(windows::find("frmLicense"));  // stays loaded
        windows::unload("frmLicense");

        // Hold stops the timer; only Next goes on.
        windows::clearRequests();
        lic = windows::get<frmLicense>("frmLicense");
        lic->show();
        lic->findChild<QPushButton*>("cmdCancel")->click();
        QVERIFY(!lic->Timer1->isActive());
        QVERIFY(lic->isVisible());
        QVERIFY(!windows::requests().contains("frmLogin"));
        QCOMPARE(lic->findChild<QPushButton*>("cmdAccess")->text(), QString("Next"));
        lic->findChild<QPushButton*>("cmdAccess")->click();
        QVERIFY(!lic->isVisible());
        QVERIFY(windows::requests().contains("frmLogin"));
        windows::unload("frmLicense");
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
