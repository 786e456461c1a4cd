// The rights of what an installation keeps: the files that kelvane-mkdb makes for
// a demo installation, those the program writes when it starts and prints to the
// spool file, and an older installation whose files others could read. None is
// open to the other users of the computer (at most rw-r----- in rwxr-x---).
#include "FileRights.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/StaffAccount.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

void register_core();

namespace {

using filerights::modeOf;
using filerights::tooOpen;

// Writes a file of the owner's only, as a careful administrator makes a key file.
QString writePrivate(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

struct Mkdb {
    int exitCode = -1;
    QString output;
};

Mkdb runMkdb(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/db/kelvane-mkdb", args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// One "File" print of one command to temp.tmp in the program folder.
bool printToSpoolFile()
{
    TecRow tec;
    tec.output = "temp.tmp";
    OutputState out(labels::ProgramTalk());
    if (!OpenPrinterOutput(out, tec, false)) return false;
    QString text = "{PC000;0100,0100,1,1,A,00,B|}";
    const bool sent = SendPrinterData(out, text);
    ClosePrinterPort(out);
    return sent;
}

}  // namespace

class tst_filemodes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        register_core();
        // A usual login shell's mask: everything the tools keep private they must
        // make private themselves.
        ::umask(022);
    }

    void demoInstallationIsNotForOthers()
    {
        QTemporaryDir tmp;
        const QString data = tmp.filePath("share/kelvane-demo");
        const QString key = writePrivate(tmp.filePath("zorvic.key"), "demo-key\n");
        const Mkdb made = runMkdb({data, key, "--admin-login", "admin", "--demo"}, "demo\n");
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        QVERIFY(QFile::exists(data + "/zorvic2000.mdb") && QFile::exists(data + "/company.mdb"));
        QVERIFY2(tooOpen(tmp.filePath("share")).isEmpty(), qPrintable(tooOpen(tmp.filePath("share")).join('\n')));
        QVERIFY(modeOf(tmp.filePath("share")) == 0750);
        QVERIFY(modeOf(data + "/zorvic2000.mdb") == 0640);

        // The program starts on it and prints to its spool file; an old spool file
        // that others could read is shut to them before anything is written.
        const QString program = tmp.filePath("program/");
        QDir().mkpath(program);
        QFile ini(program + "Zorvic.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(("[CONFIG]\r\nSERVER_PATH=" + data + "/\r\nKEY_FILE=" + key + "\r\n").toUtf8());
        ini.close();
        QFile old(program + "temp.tmp");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier job");
        old.close();
        QFile::setPermissions(old.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ui::setProgramFolder(program);
        ResetSharedState();
        ScriptedPrompter p;
        QVERIFY(Main());
        windows::unload("frmLicense");
        QVERIFY(printToSpoolFile());
        QVERIFY(p.shown().isEmpty());
        QVERIFY2(modeOf(program + "temp.tmp") == 0640, qPrintable(QString::number(modeOf(program + "temp.tmp"), 8)));
        QVERIFY2(tooOpen(data).isEmpty(), qPrintable(tooOpen(data).join('\n')));
        MainConnection.reset();
        CompanyConnection.reset();
        ui::setProgramFolder(QString());
        ::umask(022);  // the program's start made the mask its own
    }

    // The administrator's password never comes from the command line, and one that
    // opens the account to anyone is refused; nothing is made then.
    void mkdbPasswordInput_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard input") << QStringList() << QByteArray("s3cret-pw\n") << 0 << "";
        QTest::newRow("a file") << QStringList{"--admin-password-file", "FILE"} << QByteArray() << 0 << "";
        QTest::newRow("standard input named") << QStringList{"--admin-password-file", "-"} << QByteArray("s3cret-pw\n")
                                              << 0 << "";
        QTest::newRow("on the command line") << QStringList{"--admin-password", "s3cret-pw"} << QByteArray()
                                             << 2 << "not taken on the command line";
        QTest::newRow("blank") << QStringList() << QByteArray("   \n") << 1 << "The password must not be empty!";
        QTest::newRow("nothing") << QStringList() << QByteArray() << 1 << "The password must not be empty!";
        QTest::newRow("short") << QStringList() << QByteArray("abc\n") << 1
                               << "The password must be at least 4 characters long!";
    }
    void mkdbPasswordInput()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString key = writePrivate(tmp.filePath("k.key"), "some-key\n");
        extra.replaceInStrings(QRegularExpression("^FILE$"), writePrivate(tmp.filePath("pw"), "s3cret-pw\n"));
        const QString data = tmp.filePath("data");
        const Mkdb made = runMkdb(QStringList{data, key} + extra, input);
        QVERIFY2(made.exitCode == exitCode, qPrintable(made.output));
        QVERIFY2(made.output.contains(message), qPrintable(made.output));
        QVERIFY(!made.output.contains("s3cret-pw"));
        QCOMPARE(QFile::exists(data + "/zorvic2000.mdb"), exitCode == 0);
        if (exitCode != 0) return;
        // The administrator signs in with that password.
        auto main = db::Connection::open(data + "/zorvic2000.mdb", "some-key");
        MainConnection = main;
        QVERIFY(FindStaffByLogin("admin", "s3cret-pw").has_value());
        MainConnection.reset();
    }

    // A link planted under the spool file's name: the job's bytes go into a new
    // temp.tmp of the program's, and the link's target keeps its bytes and its mode.
    void plantedSpoolLinkIsNotWrittenThrough()
    {
        TestInstallation inst;
        const QString target = inst.path("someone-elses.txt");
        writePrivate(target, "not yours");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(QFile::link(target, inst.programFolder() + "temp.tmp"));
        ScriptedPrompter p;
        QVERIFY(printToSpoolFile());
        QVERIFY(p.shown().isEmpty());
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not yours"));
        QCOMPARE(modeOf(target), mode_t(0604));
        const QFileInfo spool(inst.programFolder() + "temp.tmp");
        QVERIFY(!spool.isSymLink() && spool.isFile());
        QFile written(spool.filePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("{PC000;0100,0100,1,1,A,00,B|}"));
        QCOMPARE(modeOf(spool.filePath()), mode_t(0640));
        QCOMPARE(QDir(inst.programFolder()).entryList({"temp.tmp.*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // An installation made before: the program's start shuts its databases and
    // their folder to others and keeps the group's rights, so it goes on sharing them.
    void olderInstallationIsTightenedAtStart()
    {
        TestInstallation inst(false);
        QFile::setPermissions(inst.databaseFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                         | QFile::ExeOther);
        for (const char* f : {"zorvic2000.mdb", "company.mdb"})
            QFile::setPermissions(inst.databaseFolder() + f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                 | QFile::WriteGroup | QFile::ReadOther);
        ScriptedPrompter p;
        QVERIFY(Main());
        windows::unload("frmLicense");
        QVERIFY(p.shown().isEmpty());
        QCOMPARE(modeOf(inst.databaseFolder() + "zorvic2000.mdb"), mode_t(0660));
        QCOMPARE(modeOf(inst.databaseFolder() + "company.mdb"), mode_t(0660));
        QCOMPARE(modeOf(inst.databaseFolder()), mode_t(0750));
        QVERIFY(MainConnection->scalar("SELECT COUNT(*) FROM STAFF").toInt() >= 1);
    }
};

QTEST_MAIN(tst_filemodes)
#include "tst_filemodes.moc"
