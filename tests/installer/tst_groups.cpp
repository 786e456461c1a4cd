// Program groups and shortcuts: the group dialog, group folders with their submenu,
// desktop entries checked by content and by desktop-file-validate.
#include "InstallerFixture.h"
#include "LayoutFaults.h"
#include "platform/ui/UiTestSeams.h"

#include "ProgramGroups.h"
#include "SetupList.h"
#include "ShellLinks.h"
#include "frmGroup.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// A temporary XDG tree: applications, menus and desktop-directories, private and common.
struct MenuFixture : InstallerFixture {
    // DestDir must end in a slash: the tests append file names to it directly and use chopped(1)
    // to get the folder without it.
    MenuFixture()
    {
        useTemporaryMenus();
        basInstavo.SetupTitle = "Kelvane";
        basInstavo.DestDir = path("opt/Kelvane/");
    }
    QString lines(const QString& file) const { return QString::fromUtf8(read(file)); }
};

// desktop-file-validate's verdict: empty when the file is sound.
QString validate(const QString& file)
{
    QProcess p;
    p.start("/usr/bin/desktop-file-validate", {file});
    // A validator that fails to start or takes over ten seconds yields a text, so it cannot be
    // mistaken for the empty verdict.
    if (!p.waitForFinished(10000)) return "validator did not run";
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Hints and warnings pass as long as the exit code is zero and no "error:" appears in either
    // stream.
    return p.exitCode() == 0 && !out.contains("error:") ? QString() : out;
}

}  // namespace

class tst_groups : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, including those that never call
        // the validator.
        if (!QFile::exists("/usr/bin/desktop-file-validate")) QSKIP("desktop-file-utils is not installed");
    }

    // The modal runner plays the user inside GroupName. It only gathers what it sees; the checks
    // follow afterwards, because a failing QCOMPARE does a plain return, which a lambda returning
    // int cannot hold.
    void dialogRefusesABadNameThenCreatesTheGroup()
    {
        MenuFixture f;
        const QString log = f.startLog();
        QDir().mkpath(f.folders.programsPrivate + "kelvane");  // existing, in another case
        QDir().mkpath(f.folders.programsPrivate + "Accessories");
        // A file among the group folders, to show that the list offers folders only.
        f.write(f.folders.programsPrivate + "loose.desktop", "");
        frmGroup dialog;
        QStringList listed, afterBad, faults;
        const auto old = ui::setModalRunner([&](QDialog* d) {
            installer_test::SaveScreenshot(d);
            faults = layout::Faults(d);
            auto* list = d->findChild<QListWidget*>("lstGroups");
            auto* text = d->findChild<QLineEdit*>("txtGroup");
            auto* go = d->findChild<QPushButton*>("cmdContinue");
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            // The text field goes last into listed. The proposed "Kelvane" is expected there as
            // "kelvane", the spelling of the folder that already exists.
            listed << text->text();
            text->setText("  ");
            // Blank text must disable the button. Leaving early keeps afterBad empty, so the
            // comparison with "open" fails below.
            if (go->isEnabled()) return 0;
            // The colon makes the name invalid but not blank, so the button works and the refusal
            // comes from the click, as a message box with the dialog still open.
            text->setText("Kelvane: Labels");
            go->click();
            afterBad << (d->isVisible() || !d->isHidden() ? "open" : "closed");
            text->setText("Kelvane Labels");
            go->click();
            return 0;
        });
        dialog.show();
        // The third argument of GroupName and the first of GroupCreator agree in each call: true
        // here, with the folder expected under programsPrivate; false in the silent test, with
        // programsCommon.
        const QString name = dialog.GroupName(nullptr, "Kelvane", true, false, GroupCreator(true, false));
        // Restored before any check, since a failing check leaves the function at once and the
        // runner holds references to locals that would then be gone.
        ui::setModalRunner(old);
        // Its note whole, its captions with mnemonics, nothing over another.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QCOMPARE(listed, QStringList({"Accessories", "kelvane", "kelvane"}));
        QCOMPARE(afterBad, QStringList({"open"}));
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].prompt, QString("A program group name must be less than 260 characters long and cannot "
                                            "contain any of the following characters: \\/:*?\"<>|"));
        QCOMPARE(f.boxes[0].style, MB_OK | MB_ICONQUESTION);
        QCOMPARE(name, QString("Kelvane Labels"));
        QCOMPARE(dialog.windowTitle(), QString("Kelvane - Choose Program Group"));

        const QString folder = f.folders.programsPrivate + "Kelvane Labels";
        QVERIFY(QFileInfo(folder).isDir());
        const auto entries = f.logEntries(log);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[1].kind, toolkit::LogEntry::Commit);
        QCOMPARE(entries[1].data, '"' + folder + '"');
        // The submenu: a .menu file taking the group's category and its .directory.
        const QString menu = f.lines(GroupMenuFile("Kelvane Labels", true));
        QVERIFY(menu.contains("<Name>Kelvane Labels</Name>"));
        // The blank becomes a hyphen in the category. Shortcuts of the group must carry the same
        // X-Kelvane-Labels in their Categories line, or the submenu would not pick them up.
        QVERIFY(menu.contains("<Category>X-Kelvane-Labels</Category>"));
        QVERIFY(menu.contains("<Directory>instavo-Kelvane Labels.directory</Directory>"));
        const QString directory = GroupDirectoryFile("Kelvane Labels", true);
        QCOMPARE(f.lines(directory), QString("[Desktop Entry]\nType=Directory\nName=Kelvane Labels\n"));
        QCOMPARE(validate(directory), QString());
    }

    void groupNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Kelvane" << true;
        QTest::newRow("blank and dot") << "Kelvane 2.0" << true;
        QTest::newRow("slash") << "Kel/vane" << false;
        QTest::newRow("colon") << "Kel:vane" << false;
        QTest::newRow("bar") << "Kel|vane" << false;
        // Dots are allowed inside a name, as in "Kelvane 2.0", but ".." as a folder name would
        // mean the parent folder.
        QTest::newRow("dots") << ".." << false;
        // The limit counts characters: 259 is the longest valid name, in line with the "less than
        // 260" of the dialog's message.
        QTest::newRow("259") << QString(259, 'k') << true;
        QTest::newRow("260") << QString(260, 'k') << false;
    }
    void groupNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(IsValidGroupName(name), valid);
    }

    // No modal runner is installed here: silent mode takes the proposed name without asking, and
    // the 140 characters come back uncut.
    void silentTakesTheProposedName()
    {
        MenuFixture f;
        basInstavo.SilentInstall = true;
        frmGroup dialog;
        const QString longName(140, 'g');
        QCOMPARE(dialog.GroupName(nullptr, longName, false, false, GroupCreator(false, false)), longName);
        QVERIFY(QFileInfo(f.folders.programsCommon + longName).isDir());
        QVERIFY(QFile::exists(GroupMenuFile(longName, false)));
        // With nobody to correct the name, an invalid proposal ends the installation instead of
        // reopening the dialog.
        QCOMPARE(f.endsWith([&] { dialog.GroupName(nullptr, "a:b", true, false, GroupCreator(true, false)); }), EndFailure);
    }

    void shortcutsOfTheSetupList()
    {
        MenuFixture f;
        const QString log = f.startLog();
        // Groups count from 0 and icons from 1, and each group's icons stand in a section bearing
        // its name. The private flag is given once as True and once as -1. Group1 is the programs
        // folder itself, so its shortcut belongs to no subfolder.
        f.writeSetupList("[IconGroups]\nGroup0=Kelvane Labels\nPrivateGroup0=True\nParent0=$(Programs)\n"
                         "Group1=$(Programs)\nPrivateGroup1=-1\n"
                         "[Kelvane Labels]\n"
                         "Icon1=\"$(AppPath)\\kelvane\" --company \"$(AppPath)\\Acme 50%\" -v\nTitle1=Kelvane\n"
                         "Icon2=\"$(AppPath)\\admin tool\" --admin\nTitle2=\"Kelvane Admin\"\n"
                         "Icon3=kelvane-help\nTitle3=\n"
                         "Icon4=\nTitle4=Never read\n"
                         "[$(Programs)]\nIcon1=$(AppPath)\\kelvane\nTitle1=Kelvane (all)\n");
        QCOMPARE(CountIconGroups("IconGroups"), 2);
        // Three in the first group plus one in the second. Icon3 counts despite its blank title,
        // while the blank Icon4 ends the group, so its title is never reached.
        QCOMPARE(CountIcons("IconGroups"), 4);
        // The program's picture lies beside it; the admin tool has none.
        QDir().mkpath(basInstavo.DestDir);
        f.write(basInstavo.DestDir + "kelvane.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        f.answers = {IDYES};  // the shortcut without a title is left out
        CreateIconGroups("IconGroups");
        QCOMPARE(f.boxes.size(), 1);
        // The gap before the full stop is the blank title of Icon3, which the message inserts as
        // it stands.
        QCOMPARE(f.boxes[0].prompt, QString("No icon was specified in SETUP.LST for . Do you want to continue without "
                                            "creating this icon? Click Yes to continue. Click No to Exit Setup."));
        QCOMPARE(f.boxes[0].style, MB_YESNO | MB_ICONEXCLAMATION);
        QCOMPARE(f.boxes[0].title, QString("Setup Message"));

        const QString app = f.folders.programsPrivate;
        const QString dest = basInstavo.DestDir;
        const QString first = app + "Kelvane Labels/Kelvane.desktop";
        // Only the argument with a blank is quoted, and its percent sign is doubled because a
        // single one starts a field code in Exec. The double slash before Acme comes from the
        // folder's own slash plus the converted backslash; the program path has just one.
        QCOMPARE(f.lines(first), "[Desktop Entry]\nType=Application\nName=Kelvane\nExec=" + dest
                                     + "kelvane --company \"" + dest + "/Acme 50%%\" -v\nPath=" + dest.chopped(1)
                                     + "\nIcon=" + dest + "kelvane.svg\nCategories=X-Kelvane-Labels;\n");
        const QString second = app + "Kelvane Labels/Kelvane Admin.desktop";
        // Here the program path itself holds a blank and is quoted, whereas Path stays bare. The
        // quotes around Title2 are gone from Name, and without a picture there is no Icon line.
        QCOMPARE(f.lines(second), "[Desktop Entry]\nType=Application\nName=Kelvane Admin\nExec=\"" + dest
                                      + "admin tool\" --admin\nPath=" + dest.chopped(1) + "\nCategories=X-Kelvane-Labels;\n");
        const QString top = app + "Kelvane (all).desktop";
        QVERIFY(f.lines(top).contains("Exec=" + dest + "kelvane\n"));
        // A shortcut directly in the programs folder has no group submenu to be matched by, hence
        // no category.
        QVERIFY(!f.lines(top).contains("Categories"));
        for (const QString& file : {first, second, top}) QCOMPARE(validate(file), QString());

        QStringList actions;
        for (const auto& e : f.logEntries(log))
            if (e.kind == toolkit::LogEntry::Commit) actions << e.data;
        // One commit per shortcut created, so the untitled Icon3 leaves none. The group is logged
        // as the setup list writes it, with $(Programs) unexpanded.
        QCOMPARE(actions, QStringList({"\"Kelvane Labels\", \"Kelvane\"", "\"Kelvane Labels\", \"Kelvane Admin\"",
                                       "\"$(Programs)\", \"Kelvane (all)\""}));

        // No to the missing title ends the installation.
        f.answers = {IDNO};
        QCOMPARE(f.endsWith([] { CreateIconGroups("IconGroups"); }), EndFailure);
    }

    // Taken as a path, the title would climb two levels above the programs folder.
    void titleThatLeavesItsFolder()
    {
        MenuFixture f;
        const QString log = f.startLog();
        // Retry repeats the attempt, which fails again and brings the second box; Ignore then lets
        // the call return, so the checks below can run.
        f.answers = {IDRETRY, IDIGNORE};
        CreateShortcut("/opt/Kelvane/kelvane", "Kelvane", QString(), "../../evil", true, "$(Programs)", true);
        QCOMPARE(f.boxes.size(), 2);
        QCOMPARE(f.boxes[0].prompt, QString("An error occurred trying to create a program icon for '../../evil'"));
        QCOMPARE(f.boxes[0].style, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION);
        // The failed action is closed with an Abort entry, where a successful shortcut would leave
        // a Commit.
        QCOMPARE(f.logEntries(log).last().kind, toolkit::LogEntry::Abort);
        QVERIFY(QDir(f.path("home")).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFile::exists(f.path("evil.desktop")));
        // In silent mode a failed shortcut ends the installation.
        basInstavo.SilentInstall = true;
        // Even a slash leading downwards is refused in a title. The end code differs from the
        // EndFailure given when the user answers No to a missing title.
        QCOMPARE(f.endsWith([] { CreateShortcut("/opt/k", "Kelvane", QString(), "a/b", true, "$(Programs)", true); }),
                 EndQuitAfterError);
    }

    // Escaping happens twice: once for the quoted argument and once more for the string value in
    // the desktop file. A dollar sign thus ends up behind two backslashes, and one backslash
    // becomes four. A percent sign is doubled but needs no quotes.
    void execQuoting_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/k" << "/opt/k";
        QTest::newRow("blank") << "/opt/a b" << "\"/opt/a b\"";
        QTest::newRow("dollar") << "$HOME" << "\"\\\\$HOME\"";
        QTest::newRow("backslash") << "a\\b" << "\"a\\\\\\\\b\"";
        QTest::newRow("percent") << "50%" << "50%%";
        // Without the quotes an empty argument would vanish from the command line.
        QTest::newRow("empty") << "" << "\"\"";
    }
    void execQuoting()
    {
        QFETCH(QString, argument);
        QFETCH(QString, exec);
        QCOMPARE(DesktopExecArgument(argument), exec);
        // Splitting works the other way: quotes are dropped, their blank is kept, and two blanks
        // in a row separate without producing an empty argument.
        QCOMPARE(SplitArguments("a \"b c\"  d"), QStringList({"a", "b c", "d"}));
    }

    void renameGroup()
    {
        MenuFixture f;
        f.writeSetupList("[IconGroups]\nGroup0=Kelvane\nGroup1=Empty\n[Kelvane]\nIcon1=k\nTitle1=K\n[Empty]\n");
        // Group 1 has a section but no icons, and its name is expected to stay "Empty".
        RenameIconGroup("IconGroups", 1, "Other");
        QCOMPARE(ReadIconGroupName("IconGroups", 1), QString("Empty"));
        RenameIconGroup("IconGroups", 0, "Labels");
        QCOMPARE(ReadIconGroupName("IconGroups", 0), QString("Labels"));
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Labels", "Title1"), QString("K"));
        // Renaming copies the icons into the new section and leaves the old one in place, so
        // Title1 can be read under both names.
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Kelvane", "Title1"), QString("K"));
        // A group's private flag that is no Boolean is an unexpected error.
        f.writeSetupList("[IconGroups]\nGroup0=K\nPrivateGroup0=maybe\n");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, IconGroupIsPrivate("IconGroups", 0));
    }
};

QTEST_MAIN(tst_groups)
#include "tst_groups.moc"
