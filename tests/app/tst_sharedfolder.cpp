// A clerk of an installation for every user, printing on the database folder the
// staff group shares (the installing account 41000 and its group own it, set-group-ID,
// the databases the group's to write), when a file beside the main database is one
// the clerk may not write. The test runs as the super-user and acts as the clerk
// 41001 (a member of the group 41000, of its own primary group) from the program's
// start on, so every file the program opens is checked as the clerk's.
#include "ActingAccount.h"
#include "MainWindowRoutes.h"
#include "PipePrinter.h"
#include "PlantedNodes.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/KeyFile.h"
#include "core/Startup.h"
#include "core/frmLogin.h"
#include "core/frmSelLpt.h"
#include "platform/disk/DiskTestSeams.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

void registerAllWindows();

using namespace app_test;

namespace {

constexpr uid_t Clerk = 41001;
constexpr uid_t OtherClerk = 41002;
constexpr gid_t Staff = 41000;

bool own(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    return ::lchown(p.constData(), uid, gid) == 0 && ::chmod(p.constData(), mode) == 0;
}

QString rights(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return QString("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 4, 8, QChar('0'));
}

// The clerk's program, started and logged in as admin: the clerk acting (a member
// of the staff group), the windows' test kit, the scripted prompter, and the main
// window (null when the clerk could not act or the login failed).
struct ClerkLoggedIn {
    ActingAccount clerk{Clerk, Clerk, {Staff, Clerk}, 077};
    WindowTestKit kit;
    ScriptedPrompter prompt;
    frmMDImain* main = clerk.acts() ? app_test::startedAndLoggedIn(TestInstallation::AdminPassword) : nullptr;
};

}  // namespace

class tst_sharedfolder : public QObject {
    Q_OBJECT

    // PRINT of the first 4"x3" house label, as a clerk fills the window; the window
    // stays open.
    static QWidget* print(frmMDImain* m)
    {
        QWidget* w = openedAsTheProgramDoes(m, "frmHouse43");
        if (!w) return nullptr;
        for (const auto& [box, text] : QList<QPair<const char*, QString>>{
                 {"txtCom_name", "PACIFIC CARGO LTD"}, {"Txthawbno2", "KVR-41001"}, {"txtHtpcs", "2"},
                 {"txtHdest", "HKG"}, {"txtDepa", "FRA"}, {"txtPQty", "2"}})
            w->findChild<QLineEdit*>(box)->setText(text);
        const ui::ModalRunner runner = ui::setModalRunner([](QDialog* d) {
            if (auto* lpt = qobject_cast<frmSelLpt*>(d)) lpt->findChild<QPushButton*>("cmdOK")->click();
            return int(QDialog::Accepted);
        });
        w->findChild<QPushButton*>("cmdPrint")->click();
        ui::setModalRunner(runner);
        return w;
    }
    static void exit(QWidget* w)
    {
        w->findChild<QPushButton*>("cmdExit")->click();
        WindowTestKit::flush();
    }
    // Whether another account may reach the installation, whose top folder is
    // opened to it (a temporary folder in a private one is not).
    static bool reachableByTheClerk(const TestInstallation& inst)
    {
        return ::chmod(QFile::encodeName(inst.path("")).constData(), 0755) == 0
            && ActingAccount::reachableByEveryAccount(inst.programFolder());
    }
    static int printed() { return MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toInt(); }
    // The program ended: its windows closed, its connections let go.
    static void ended()
    {
        WindowTestKit::closeAll();
        MainConnection.reset();
        CompanyConnection.reset();
    }

private slots:
    void initTestCase()
    {
        registerAllWindows();
        // The commands the messages propose name the tool as built here.
        filemodes::setMendTool(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/db/kelvane-mkdb");
    }

    // The print is refused before anything goes out, the file is named with its
    // owner, group and mode and the commands that mend it (or, for a link, the link;
    // for a named pipe, a socket or a device, what it is, whose, and the command
    // that removes it), nothing reaches the port or the spool file and nothing is
    // recorded. The program never waits on a pipe: another member's pipe, which the
    // clerk may read but not write, left the print and every login try waiting for
    // a writer. Mended as the message says, the same print goes out and is
    // recorded, and the journal the clerk's program made is the group's to write.
    void aJournalTheClerkCannotWriteRefusesThePrint()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        struct Case {
            const char* name;
            uid_t uid;
            gid_t gid;
            mode_t mode;   // of the journal; 0: a link naming nothing stands there
            QString told;  // %1 the journal
            const char* output;
            std::optional<planted::Node> node = std::nullopt;  // stands there in place of a journal
        };
        const QString removeIt = " It was not opened, and nothing was written to the database. Remove it and try "
                                 "again: " + filemodes::mendTool() + " --remove-planted %1";
        const QString mend = " Nothing was written to the database. To let the staff group's members write it: "
                             "sudo " + filemodes::mendTool() + " --mend 41000 660 %1";
        const QList<Case> table = {
            {"another member's journal, 0600", OtherClerk, OtherClerk, 0600,
             "The file %1 cannot be written by this account: it belongs to 41002, group 41002, mode 0600." + mend, "Lpt1"},
            {"the journal an older installation left, 0640", Staff, Staff, 0640,
             "The file %1 cannot be written by this account: it belongs to 41000, group 41000, mode 0640." + mend,
             "Temp.tmp"},
            {"a journal of another member's primary group", OtherClerk, OtherClerk, 0660,
             "The file %1 cannot be written by this account: it belongs to 41002, group 41002, mode 0660." + mend, "Lpt1"},
            {"a link naming nothing", 0, 0, 0,
             "The file %1 is a symbolic link to NOWHERE. The files of a database are never opened through a link, "
             "so nothing was written through it. Remove the link and try again: " + filemodes::mendTool()
                 + " --remove-planted %1",
             "Temp.tmp"},
            {"another member's named pipe", OtherClerk, OtherClerk, 0644,
             "The file %1 is a named pipe, not a file of a database: it belongs to 41002, group 41002." + removeIt,
             "Lpt1", planted::Node::Pipe},
            {"another member's socket", OtherClerk, OtherClerk, 0644,
             "The file %1 is a socket, not a file of a database: it belongs to 41002, group 41002." + removeIt,
             "Temp.tmp", planted::Node::Socket},
            {"a device", 0, 0, 0666,
             "The file %1 is a device, not a file of a database: it belongs to root, group root." + removeIt, "Lpt1",
             planted::Node::Device},
        };
        for (const Case& c : table) {
            TestInstallation inst(false);
            if (!reachableByTheClerk(inst))
                QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
            // The folder and databases as an installation for every user leaves them;
            // the program folder (its settings and key) the clerk may read.
            const QString data = inst.databaseFolder();
            const QString journal = data + "zorvic2000.mdb-journal";
            {
                auto main = inst.openMain();
                main->execute("UPDATE tbl_Setting SET SetatPrinting = 0");
                main->execute("UPDATE TEC SET OUTPUT = ?", {c.output});
            }
            QVERIFY(own(data, Staff, Staff, 02770));
            for (QDirIterator it(data, QDir::Files); it.hasNext();) QVERIFY(own(it.next(), Staff, Staff, 0660));
            const QString port = inst.path("lp0");
            {
                QFile ini(inst.programFolder() + "Zorvic.ini");
                QVERIFY(ini.open(QIODevice::Append));
                ini.write("[DEVICES]\r\nLPT1=" + QFile::encodeName(port) + "\r\n");
            }
            const PipePrinter lp(port, 0666);  // a printer every account may write
            for (QDirIterator it(inst.programFolder(), QDir::AllEntries | QDir::NoDotAndDotDot); it.hasNext();)
                QVERIFY(own(it.next(), Clerk, Clerk, 0600));
            QVERIFY(own(inst.programFolder(), Clerk, Clerk, 0700));

            ClerkLoggedIn as;
            QVERIFY2(as.main, qPrintable(as.prompt.texts().join(" | ")));
            ScriptedPrompter& prompt = as.prompt;
            frmMDImain* m = as.main;
            const int before = printed();

            {
                const ActingAccount::SuperUser root;
                if (c.node) {
                    QVERIFY(QFile::remove(journal));
                    const QString made = planted::make(journal, *c.node, c.mode, c.uid, c.gid);
                    QVERIFY2(made.isEmpty(), qPrintable(made));
                } else if (c.mode) {
                    QVERIFY(own(journal, c.uid, c.gid, c.mode));
                } else {
                    QFile::remove(journal);
                    QVERIFY(QFile::link(inst.path("nowhere"), journal));
                }
            }
            // The print is refused before anything goes out; the window's own
            // writes as it closes are refused with the same words.
            const QString told = QString(c.told).arg(journal).replace("NOWHERE", inst.path("nowhere"));
            const bool toFile = QString(c.output) == "Temp.tmp";
            prompt.clear();
            prompt.expect(told + "\n\nThe print history cannot be written, so nothing was printed.");
            std::optional<planted::PipeWatch> watch;
            if (c.node == planted::Node::Pipe) watch.emplace(journal);
            QWidget* w = print(m);
            QVERIFY(w);
            QVERIFY2(!watch || !watch->waited(), "the print waited on the pipe");
            QVERIFY2(prompt.done(), qPrintable(c.name + QString(": ") + prompt.texts().join(" | ")));
            QCOMPARE(printed(), before);
            QVERIFY2(lp.received().isEmpty(), c.name);
            // The file output is the spool file itself: it holds nothing.
            if (toFile) QVERIFY2(QFileInfo(spool::SpoolPath()).size() == 0, c.name);
            QVERIFY2(!QFileInfo::exists(inst.path("nowhere")), c.name);
            prompt.expect(told);
            exit(w);
            QVERIFY2(prompt.done(), qPrintable(c.name + QString(": ") + prompt.texts().join(" | ")));
            if (c.node) {
                // A login try with a wrong password, which the program records.
                prompt.expect(told);
                windows::show("frmLogin");
                auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
                QVERIFY(login);
                login->cboLoginID->setEditText("admin");
                login->txtPassword->setText("not the password");
                login->cmdOK->click();
                WindowTestKit::flush();
                QVERIFY2(prompt.done(), qPrintable(c.name + QString(": ") + prompt.texts().join(" | ")));
                QVERIFY2(!watch || !watch->waited(), "the login try waited on the pipe");
                windows::unload("frmLogin");
                watch.reset();
            }

            {
                const ActingAccount::SuperUser root;
                if (c.mode) {
                    QProcess sh;
                    sh.start("/bin/sh", {"-c", told.section(": ", -1).remove("sudo ")});
                    QVERIFY(sh.waitForFinished(10000) && sh.exitCode() == 0);
                } else {
                    QVERIFY(QFile::remove(journal));
                }
            }
            prompt.clear();
            w = print(m);
            QVERIFY(w);
            QVERIFY2(prompt.shown().isEmpty(), qPrintable(c.name + QString(": ") + prompt.texts().join(" | ")));
            exit(w);
            QCOMPARE(printed(), before + 1);
            QVERIFY2(toFile ? QFileInfo(spool::SpoolPath()).size() > 0 : !lp.received().isEmpty(), c.name);
            QVERIFY2(rights(journal).endsWith(":41000 0660"), qPrintable(c.name + QString(": ") + rights(journal)));
            ended();
        }
    }

private:
    // The installation a clerk works on, as the installer run as the super-user
    // leaves it: the program folder with Zorvic.ini, the data folder (set-group-ID,
    // the group's to write) with the key and the databases, all of the installing
    // account 41000 and its group. `ini` and `key` are the modes of Zorvic.ini and
    // of the key, which Zorvic.ini names in the data folder. The program folder is
    // the super-user's, or (`clerksOwn`) the clerk's, where its spool file stands.
    static void installedForEveryUser(const TestInstallation& inst, mode_t ini, mode_t key, bool clerksOwn = false)
    {
        const QString data = inst.databaseFolder();
        QVERIFY(QFile::rename(inst.programFolder() + "zorvic.key", data + "zorvic.key"));
        {
            QFile f(inst.programFolder() + "Zorvic.ini");
            QVERIFY(f.open(QIODevice::Append));
            f.write("KEY_FILE=" + QFile::encodeName(data + "zorvic.key") + "\r\n");
        }
        QVERIFY(own(data, Staff, Staff, 02770));
        for (QDirIterator it(data, QDir::Files); it.hasNext();) QVERIFY(own(it.next(), Staff, Staff, 0660));
        QVERIFY(own(data + "zorvic.key", Staff, Staff, key));
        QVERIFY(clerksOwn ? own(inst.programFolder(), Clerk, Clerk, 0700) : own(inst.programFolder(), 0, 0, 0755));
        QVERIFY(own(inst.programFolder() + "Zorvic.ini", Staff, Staff, ini));
    }

private slots:
    // A clerk who is not in the staff group is told which file stops the start,
    // whose it is, its mode, and the group to join: Zorvic.ini when that cannot be
    // read (not the key beside the program, which Zorvic.ini would have named
    // elsewhere), the key's folder when the key lies where the clerk may not go.
    // Once in the group, the clerk's program starts.
    void aClerkOutsideTheGroupIsToldTheFileThatStopsTheStart()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        struct Case {
            const char* name;
            mode_t ini;
            QString told;  // PROGRAM the program folder, DATA the data folder
        };
        const QString join = " To read it, the account 41001 joins the group 41000: sudo usermod -aG 41000 41001 "
                             "(from that account's next login; then start the program again).";
        const QList<Case> table = {
            {"Zorvic.ini of the installer's group", 0640,
             "The settings file PROGRAM/Zorvic.ini cannot be read by the account 41001: it belongs to 41000, group "
             "41000, mode 0640." + join},
            {"the key in the group's data folder", 0644,
             "The database key file DATA/zorvic.key cannot be read by the account 41001: its folder DATA cannot be "
             "entered by it (it belongs to 41000, group 41000, mode 2770)." + join},
        };
        for (const Case& c : table) {
            TestInstallation inst(false);
            if (!reachableByTheClerk(inst))
                QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
            installedForEveryUser(inst, c.ini, 0640);
            const QString told = QString(c.told)
                                     .replace("PROGRAM/", inst.programFolder())
                                     .replace("DATA", inst.databaseFolder().chopped(1));
            {
                const ActingAccount outside(Clerk, Clerk, {Clerk}, 077);
                QVERIFY(outside.acts());
                ScriptedPrompter prompt;
                prompt.expect(told + "\n" + StartupFailureText);
                QVERIFY(!Main());
                QVERIFY2(prompt.done(), qPrintable(QString(c.name) + ": " + prompt.texts().join(" | ")));
                QVERIFY(!MainConnection);
            }
            const ActingAccount member(Clerk, Clerk, {Staff, Clerk}, 077);
            QVERIFY(member.acts());
            WindowTestKit kit;
            ScriptedPrompter prompt;
            QVERIFY2(startedAndLoggedIn(TestInstallation::AdminPassword), qPrintable(prompt.texts().join(" | ")));
            ended();
        }
    }

    // The database and its journal both 0640 (an older installation's, or changed
    // by hand): the clerk's print names the file it could not write and the one
    // beside it it could not write either, with one command that mends both; done
    // while the program runs, the same program's next print goes out. Started
    // again on such files (its database then open for reading only), the login
    // names them alike, and once the command is followed the next login in the same
    // login window goes through, and so does the print after it.
    void aDatabaseAndJournalTheClerkCannotWriteAreMendedWhileTheProgramRuns()
    {
        if (!ActingAccount::possible()) QSKIP("acting as a clerk takes the super-user");
        TestInstallation inst(false);
        if (!reachableByTheClerk(inst))
            QSKIP("the temporary folder lies in one other accounts cannot enter (set TMPDIR to one they can)");
        const QString data = inst.databaseFolder();
        const QString database = data + "zorvic2000.mdb";
        const QString journal = database + "-journal";
        {
            auto main = inst.openMain();
            main->execute("UPDATE tbl_Setting SET SetatPrinting = 0");
            main->execute("UPDATE TEC SET OUTPUT = 'Temp.tmp'");
        }
        installedForEveryUser(inst, 0644, 0640, true);
        const auto readOnlyToTheGroup = [&] {
            const ActingAccount::SuperUser root;
            QVERIFY(QFileInfo(journal).isFile());
            QVERIFY(own(database, Staff, Staff, 0640) && own(journal, Staff, Staff, 0640));
        };
        const auto followed = [](const QString& told) {
            const ActingAccount::SuperUser root;
            QProcess sh;
            sh.start("/bin/sh", {"-c", told.section(": ", -1).section('\n', 0, 0).remove("sudo ")});
            return sh.waitForFinished(10000) && sh.exitCode() == 0;
        };
        const QString mend = "To let the staff group's members write them: sudo " + filemodes::mendTool()
                             + " --mend 41000 660 %1 %2";
        const QString notWritable = "The file %1 cannot be written by this account: it belongs to 41000, group 41000, "
                                    "mode 0640. Nor can it write %2 (it belongs to 41000, group 41000, mode 0640). "
                                    "Nothing was written to the database. ";
        ClerkLoggedIn as;
        QVERIFY2(as.main, qPrintable(as.prompt.texts().join(" | ")));
        ScriptedPrompter& prompt = as.prompt;
        frmMDImain* m = as.main;
        const int before = printed();

        readOnlyToTheGroup();
        const QString printTold = notWritable.arg(journal, database) + mend.arg(journal, database);
        prompt.expect(printTold + "\n\nThe print history cannot be written, so nothing was printed.");
        QWidget* w = print(m);
        QVERIFY(w);
        QVERIFY2(prompt.done(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(printed(), before);
        QVERIFY(followed(printTold));
        prompt.clear();
        exit(w);
        w = print(m);
        QVERIFY(w);
        exit(w);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(printed(), before + 1);
        ended();

        readOnlyToTheGroup();
        QVERIFY(Main());
        windows::find("frmLicense")->findChild<QPushButton*>("cmdAccess")->click();
        auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
        QVERIFY(login);
        WindowTestKit::flush();
        const QString loginTold = notWritable.arg(database, journal) + mend.arg(database, journal);
        prompt.clear();
        prompt.expect("This login cannot be counted, because the database cannot be written:\n" + loginTold
                      + "\n\nThe password was not checked.");
        login->cboLoginID->setEditText("admin");
        login->txtPassword->setText(TestInstallation::AdminPassword);
        login->cmdOK->click();
        QVERIFY2(prompt.done() && !frmMDImain::instance(), qPrintable(prompt.texts().join(" | ")));
        QVERIFY(followed(loginTold));
        prompt.clear();
        login->cmdOK->click();
        WindowTestKit::flush();
        m = frmMDImain::instance();
        QVERIFY2(m && prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        m->resize(1280, 800);
        w = print(m);
        QVERIFY(w);
        exit(w);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(printed(), before + 2);
        ended();
    }
};

QTEST_MAIN(tst_sharedfolder)
#include "tst_sharedfolder.moc"
