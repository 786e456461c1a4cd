// Installing the file lines of a setup list as a user would: cabinets made with
// gcab, a temporary destination tree, the version conflict dialog and the message
// boxes answered by script, then the files, their modes and dates, our registry
// and the install-action log checked.
#include "CabinetExtract.h"
#include "CabinetKit.h"
#include "FileInstall.h"
#include "FileVersion.h"
#include "InstallerFixture.h"
#include "VersionCopy.h"
#include "frmOverwrite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QLabel>
#include <QPushButton>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace instavo;
using namespace installer_test;

namespace {

// The date given to the list lines, month first. It holds blanks but no comma, so it stays one
// field of a line.
const char* Date = "7/15/2005 10:30:00 AM";

// Gives -1 when the date cannot be read, which no comparison with the list's date can match.
double writeDate(const QString& path)
{
    double d = -1;
    LastWriteDate(path, &d);
    return d;
}

// Fails the calls the copy makes for destination files whose name holds `match`.
struct FailingOperations : FileOperations {
    // Compared with the whole path, so it must not occur in the folder names either, or the other
    // files would fail too.
    QString match;
    // Error numbers as the system gives them; 0 lets the call through to the real operation.
    int createError = 0, writeError = 0, renameError = 0;
    // write() is given a descriptor and no name, so the descriptors of matching files are
    // remembered when they are created.
    QList<int> failingFds;
    int createNew(const QString& path, int mode, int* fd) override
    {
        // Fails before anything is created, so there is no file to clean up and no descriptor to
        // remember.
        if (path.contains(match) && createError) return createError;
        const int r = FileOperations::createNew(path, mode, fd);
        // This sees the path the copy creates first, not the final one, so a write error takes
        // effect only as long as that temporary name holds the name of the destination file.
        if (r == 0 && path.contains(match)) failingFds << *fd;
        return r;
    }
    int write(int fd, const char* data, long size, long* written) override
    {
        // Leaves a partly written file behind, which is the case in which the copy has to tidy up
        // after itself.
        if (failingFds.contains(fd) && writeError) {
            // Half of it reaches the disk before the disk is full.
            FileOperations::write(fd, data, size / 2, written);
            return writeError;
        }
        return FileOperations::write(fd, data, size, written);
    }
    int close(int fd) override
    {
        // The system gives a closed descriptor's number to the next file opened. Kept in the list,
        // it would make the writes of a file that does not match fail as well.
        failingFds.removeAll(fd);
        return FileOperations::close(fd);
    }
    int rename(const QString& from, const QString& to) override
    {
        // The temporary file is complete at this point and stays where it is, so removing it is
        // left to the copy.
        if (to.contains(match) && renameError) return renameError;
        return FileOperations::rename(from, to);
    }
};

}  // namespace

// init() builds a new fixture for each test and cleanup() frees it. The lists below record what
// the hooks set in init() have seen.
class tst_fileinstall : public QObject {
    Q_OBJECT

    InstallerFixture* fx = nullptr;
    // `dest` ends in a slash, so the tests add a file name to it directly.
    QString dest, log;
    QStringList clicks;          // buttons of the version conflict dialogs, in turn
    QList<QStringList> dialogs;  // what each dialog showed: caption, file name, version
    QStringList fonts;
    // The progress figures in the order shown, with repeats of the same figure left out.
    QList<int> figures;

    // The installer is given the path of the first cabinet and their count, so the names may
    // differ in the number alone: KELV1.CAB, then KELV2.CAB.
    QString cab(int n) const { return fx->folders.windows + "KELV" + QString::number(n) + ".CAB"; }

    void writeList(const QStringList& lines)
    {
        QByteArray text = "[Setup]\nTitle=Kelvane\n[Instavo Files]\n";
        // Entries are numbered from 1 without a gap: lines[0] becomes File1.
        for (int i = 0; i < lines.size(); ++i) text += "File" + QByteArray::number(i + 1) + '=' + lines[i].toUtf8() + '\n';
        fx->writeSetupList(text);
    }

    // The log as lines "TAG key data" / "NOTE text", without the headed messages' tab lines.
    QStringList logLines() const
    {
        QStringList out;
        for (const auto& e : fx->logEntries(log)) {
            switch (e.kind) {
            case toolkit::LogEntry::Action: out << "ACTION " + e.key + ' ' + e.data; break;
            case toolkit::LogEntry::Commit: out << "COMMIT " + e.key + ' ' + e.data; break;
            case toolkit::LogEntry::Abort: out << "ABORT " + e.key + ' ' + e.data; break;
            case toolkit::LogEntry::ActionNote: out << "ACTION NOTE " + e.text; break;
            case toolkit::LogEntry::Note: out << "NOTE " + e.text; break;
            // A heading's text can run over several lines; section() takes the first.
            case toolkit::LogEntry::Heading: out << e.key + ' ' + e.text.section('\n', 0, 0); break;
            }
        }
        return out;
    }
    QString q(const QString& path) const { return '"' + path + '"'; }

    // Reads how many installations use a shared file. The value's name is the file's full path. -1
    // means that no count was ever written, which is not the same as a count of 0.
    std::int32_t sharedCount(const QString& path) const
    {
        registry::Value v;
        HKEY key = 0;
        if (fx->reg.openKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey() + "\\SharedDLLs", &key) != 0) return -1;
        if (fx->reg.queryValue(key, path, &v) != 0) return -1;
        // The count is stored as four little-endian bytes and decoded as such, whatever the byte
        // order of the machine.
        return qFromLittleEndian<std::int32_t>(v.data.constData());
    }

    // The copy's temporary files start with a dot and stand beside the destination. Without
    // QDir::Hidden they would not be listed and the check would pass for nothing.
    QStringList leftovers(const QString& folder) const
    {
        return QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden);
    }

private slots:
    void init()
    {
        fx = new InstallerFixture;
        dest = fx->path("opt/Kelvane/");
        // Made beforehand, so the log shows no CreateDir for it; folders below it, such as bin,
        // are the installer's to create.
        QDir().mkpath(dest);
        basInstavo.DestDir = dest;
        basInstavo.CabinetPath = cab(1);
        basInstavo.CabinetCount = 2;
        basInstavo.CurrentDiskNumber = 1;
        QVERIFY(MakeInstallTempFolder("KelvTmp"));
        // The file installation keeps its state in globals such as RegistrationList, and checks
        // like that list's size of 3 count on a fresh start.
        ResetFileInstallation();
        clicks.clear();
        dialogs.clear();
        fonts.clear();
        figures.clear();
        setFontRegistrar([this](const QString& p) { fonts << p; });
        setCopyStatusView([this](const CopyDialogStatus& s) {
            // Updates that carry no figure have a negative one and are passed over.
            if (s.figure >= 0 && (figures.isEmpty() || figures.last() != s.figure)) figures << s.figure;
        });
        // Plays the user for the version conflict dialog: it notes the texts first and then
        // presses the next queued button. With none queued it uses the close box, so a dialog the
        // test did not expect still ends and shows up in the count.
        ui::setModalRunner([this](QDialog* d) {
            dialogs << QStringList{d->windowTitle(), d->findChild<QLabel*>("lblFileName")->text(),
                                   d->findChild<QLabel*>("lblVersion")->text()};
            if (clicks.isEmpty()) d->close();
            else d->findChild<QPushButton*>(clicks.takeFirst())->click();
            return d->result();
        });
        log = fx->startLog();
    }
    void cleanup()
    {
        ui::setModalRunner({});
        setFontRegistrar({});
        setCopyStatusView({});
        // A test's FailingOperations is a local variable and is gone by now, so the pointer to it
        // must not stay set. The other hooks refer to this object and are taken away before the
        // fixture is deleted.
        setFileOperations(nullptr);
        delete fx;
    }

    void fiveLinesOverNewerSameAndOlderFiles()
    {
        QVERIFY(makeCabinet(cab(1), {{"app.bin", elfProgram()}, {"same.txt", "new same"},
                                     {"old1.txt", "new old1"}, {"old2.txt", "new old2"}}));
        // The last file lies in the second cabinet, so the section has to move on to it. The list
        // calls it RUN.SH: the member is found without regard to case, and the file gets the
        // list's spelling.
        QVERIFY(makeCabinet(cab(2), {{"run.sh", "#!/bin/sh\nexec kelvane\n"}}));
        const double listDate = ParseListDate(Date);
        fx->write(dest + "app.bin", "old app");
        // Older than the list's date of 2005, so this one is replaced without a question.
        setWriteTime(dest + "app.bin", ParseListDate("1/1/2000"));
        fx->write(dest + "same.txt", "kept same");
        // The same date as in the list counts as up to date. The contents differ on purpose, to
        // show that the file is not touched.
        setWriteTime(dest + "same.txt", listDate);
        fx->write(dest + "old1.txt", "kept old1");
        // Newer than the list's date, so the installer has to ask. Neither side has a version, and
        // the dialog shows an empty one.
        setWriteTime(dest + "old1.txt", ParseListDate("1/1/2010"));
        fx->write(dest + "old2.txt", "kept old2");
        FixedFileVersion two;
        two.set(2, 0, 0, 0);
        RecordFileVersion(dest + "old2.txt", two);
        writeList({QString("@app.bin,$(AppPath),,,%1,64,").arg(Date), QString("same.txt,$(AppPath),,,%1,8,").arg(Date),
                   QString("old1.txt,$(AppPath),,,%1,8,").arg(Date), QString("old2.txt,$(AppPath),,,%1,8,1.0").arg(Date),
                   QString("RUN.SH,$(AppPath)bin,,$(Shared),%1,30,").arg(Date)});
        ComputeRequiredSpace("Instavo Files");
        // The dialog asks whether to keep the computer's file. No therefore replaces old1.txt, and
        // Yes keeps old2.txt.
        clicks = {"cmdNo", "cmdYes"};

        // The counter runs on for the whole process, so the difference is taken.
        int opened = toolkit::CabinetsOpened();
        InstallFileSection("Instavo Files");
        // Each cabinet is opened once for the section, not once a file.
        QCOMPARE(toolkit::CabinetsOpened() - opened, 2);

        QVERIFY(fx->boxes.isEmpty());
        QCOMPARE(fx->read(dest + "app.bin"), elfProgram());
        // The list lines give no mode. The installer has to make the program and the script
        // runnable itself, while old1.txt below gets 0644.
        QCOMPARE(modeOf(dest + "app.bin"), 0755);
        QCOMPARE(fx->read(dest + "same.txt"), QByteArray("kept same"));
        QCOMPARE(fx->read(dest + "old1.txt"), QByteArray("new old1"));
        QCOMPARE(fx->read(dest + "old2.txt"), QByteArray("kept old2"));
        QCOMPARE(fx->read(dest + "bin/RUN.SH"), QByteArray("#!/bin/sh\nexec kelvane\n"));
        QCOMPARE(modeOf(dest + "bin/RUN.SH"), 0755);
        QCOMPARE(modeOf(dest + "old1.txt"), 0644);
        // Copied files carry the list's date, so the next run finds them the same.
        QCOMPARE(writeDate(dest + "app.bin"), listDate);
        QCOMPARE(writeDate(dest + "old1.txt"), listDate);
        QCOMPARE(writeDate(dest + "bin/RUN.SH"), listDate);

        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs[0], (QStringList{"Version Conflict", "File name:    '" + dest + "old1.txt'", "Your version:  ''"}));
        QCOMPARE(dialogs[1], (QStringList{"Version Conflict", "File name:    '" + dest + "old2.txt'",
                                          "Your version:  '2.0.0.0'"}));
        QCOMPARE(sharedCount(dest + "bin/RUN.SH"), 1);
        // app.bin is not marked as shared, so no count is kept for it.
        QCOMPARE(sharedCount(dest + "app.bin"), -1);
        const QString copied = "ACTION NOTE " + LoadUiText(2001), upToDate = "ACTION NOTE " + LoadUiText(2000);
        // A kept file is still logged as a committed action, with the "up to date" note in place
        // of "copied". The folder's own action is opened and closed before that of the file which
        // needs it, so actions do not nest.
        QCOMPARE(logLines(), (QStringList{
            "ACTION PrivateFile " + q(dest + "app.bin"), copied, "COMMIT PrivateFile " + q(dest + "app.bin"),
            "ACTION PrivateFile " + q(dest + "same.txt"), upToDate, "COMMIT PrivateFile " + q(dest + "same.txt"),
            "ACTION PrivateFile " + q(dest + "old1.txt"), copied, "COMMIT PrivateFile " + q(dest + "old1.txt"),
            "ACTION PrivateFile " + q(dest + "old2.txt"), upToDate, "COMMIT PrivateFile " + q(dest + "old2.txt"),
            "ACTION CreateDir " + q(dest + "bin"), "COMMIT CreateDir " + q(dest + "bin"),
            "ACTION SharedFile " + q(dest + "bin/RUN.SH"), copied, "COMMIT SharedFile " + q(dest + "bin/RUN.SH")}));
        QVERIFY(!WithinLoggedAction());
        // The extracted copies are gone, and the bar went up line by line.
        QCOMPARE(QDir(basInstavo.InstallTempFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The bar goes by lines, not by size: one of five lines is 20. By size the first line
        // alone would give 64 of 118, or 54. The last line reaches 100 but is held at 99, because
        // the installation is not finished.
        QCOMPARE(figures, (QList<int>{20, 40, 60, 80, 99}));
        QVERIFY(leftovers(dest).isEmpty());

        // The same list once more, silently: every file is now the same but old2.txt,
        // which is older; with no one to ask, the computer's file is kept.
        basInstavo.SilentInstall = true;
        // Forgets the first run's state, as if the installer had been started anew.
        ResetFileInstallation();
        opened = toolkit::CabinetsOpened();
        InstallFileSection("Instavo Files");
        QCOMPARE(toolkit::CabinetsOpened() - opened, 2);
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(fx->read(dest + "old2.txt"), QByteArray("kept old2"));
        QCOMPARE(logLines().filter(LoadUiText(2001)).size(), 3);
        // The log goes on from the first run: two notes from there and five from this one. The
        // three "copied" notes above stay as they were.
        QCOMPARE(logLines().filter(LoadUiText(2000)).size(), 2 + 5);
        // Installing again counts again, even though the file itself was not copied this time.
        QCOMPARE(sharedCount(dest + "bin/RUN.SH"), 2);
    }

    void noToAllCopiesEveryLaterOlderFile()
    {
        QVERIFY(makeCabinet(cab(1), {{"a.txt", "new a"}, {"b.txt", "new b"}}));
        for (const char* n : {"a.txt", "b.txt"}) {
            fx->write(dest + n, "kept");
            // Both files are newer than the list's date of 2005, so each would raise the dialog by
            // itself.
            setWriteTime(dest + n, ParseListDate("1/1/2020"));
        }
        writeList({QString("a.txt,$(AppPath),,,%1,5,").arg(Date), QString("b.txt,$(AppPath),,,%1,5,").arg(Date)});
        // One click for two files. If the second file asked as well, its dialog would be closed
        // without a button and b.txt would be kept, which the last check would show.
        clicks = {"cmdNoAll"};
        InstallFileSection("Instavo Files");
        QCOMPARE(dialogs.size(), 1);
        // The answer is kept in the global CopyChoices, where the later lines of the section find
        // it.
        QVERIFY(CopyChoices.OverwriteOlderFiles);
        QCOMPARE(fx->read(dest + "a.txt"), QByteArray("new a"));
        QCOMPARE(fx->read(dest + "b.txt"), QByteArray("new b"));
    }

    void theDialogsCloseBoxKeeps()
    {
        frmOverwrite d;
        d.setFileName("/opt/k.dll");
        d.setVersion("1.2.3.4");
        QCOMPARE(d.findChild<QLabel*>("lblTopInfo")->text(), LoadUiText(1001));
        QCOMPARE(d.findChild<QLabel*>("lblVersion")->text(), QString("Your version:  '1.2.3.4'"));
        QCOMPARE(d.findChild<QPushButton*>("cmdNoAll")->text(), QString("No to &All"));
        QVERIFY(d.findChild<QPushButton*>("cmdYes")->isDefault());
        QCOMPARE(d.size(), QSize(344, 266));
        ui::runModal(&d);  // the runner closes it by its close box
        // The close box leaves 0; it must not look like any button's answer to the caller.
        QCOMPARE(int(d.ReturnVal()), 0);
    }

    void sharedFilesAreCounted()
    {
        QVERIFY(makeCabinet(cab(1), {{"new.so", "n"}, {"was.so", "w"}, {"five.so", "f"}, {"own.so", "o"}}));
        // Written just now, so newer than the list's date. With no click queued the dialog is
        // closed and the files are kept, and they must be counted all the same.
        fx->write(dest + "was.so", "w");
        fx->write(dest + "five.so", "f");
        HKEY key = 0;
        QVERIFY(fx->reg.createKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey() + "\\SharedDLLs", &key) == 0);
        // A count that other programs have left; it has to go up by one and not start again.
        QVERIFY(fx->reg.setValue(key, dest + "five.so", registry::numberValue(5)) == 0);
        writeList({QString("new.so,$(AppPath),,$(Shared),%1,1,").arg(Date),
                   QString("was.so,$(AppPath),,$(SHARED),%1,1,").arg(Date),
                   QString("five.so,$(AppPath),,$(Shared),%1,1,").arg(Date), QString("own.so,$(AppPath),,,%1,1,").arg(Date)});
        InstallFileSection("Instavo Files");
        QCOMPARE(sharedCount(dest + "new.so"), 1);
        // The file was there but had no count, so its unknown owner is counted as well: 1 for it
        // and 1 for this installation. new.so was not there and starts at 1. The capitals in
        // $(SHARED) make no difference.
        QCOMPARE(sharedCount(dest + "was.so"), 2);
        QCOMPARE(sharedCount(dest + "five.so"), 6);
        QCOMPARE(sharedCount(dest + "own.so"), -1);
    }

    void registryScriptsAreMergedNotCopied()
    {
        // Covers the older format: escaped backslashes and quotes in a text, a number in
        // hexadecimal, bytes that go on over a line end, a comment, and a key to be deleted.
        const QByteArray v4 = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvane]\r\n"
                              "\"Path\"=\"C:\\\\Kelvane \\\"main\\\"\"\r\n\"Copies\"=dword:0000001f\r\n"
                              "\"Raw\"=hex:01,02,\\\r\n  ff\r\n; a comment\r\n[-HKEY_CURRENT_USER\\Software\\Old]\r\n";
        const QString v5Text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kelvane\\Window]\r\n"
                               "@=\"Zürich\"\r\n\"Left\"=hex(4):10,00,00,00\r\n";
        QByteArray v5 = "\xFF\xFE";
        // The newer format is UTF-16 behind the mark FF FE. utf16() gives units in the machine's
        // own byte order, so the test assumes a little-endian machine; each unit is two bytes,
        // hence size() * 2.
        v5.append(reinterpret_cast<const char*>(v5Text.utf16()), v5Text.size() * 2);
        fx->write(fx->path("scripts/extra.reg"), v5);
        QVERIFY(makeCabinet(cab(1), {{"kelv.reg", v4}, {"lib.so", "library"}, {"bad.reg", "REGEDIT4\n\"x\"=\"y\"\n"},
                                     {"after.txt", "after"}}));
        HKEY old = 0;
        // The key to be deleted gets a subkey first, because the deletion has to take the whole
        // branch.
        QVERIFY(fx->reg.createKey(registry::HKEY_CURRENT_USER, "Software\\Old\\Deeper", &old) == 0);
        // The third field names the script. In the first and third line it is the file itself,
        // taken from the cabinet; the second line names a script that lies on the disk already.
        writeList({QString("kelv.reg,$(AppPath),kelv.reg,,%1,100,").arg(Date),
                   QString("lib.so,$(AppPath),%1,,%2,7,").arg(fx->path("scripts/extra.reg"), Date),
                   QString("bad.reg,$(AppPath),bad.reg,,%1,7,").arg(Date),
                   QString("after.txt,$(AppPath),,,%1,5,").arg(Date)});

        InstallFileSection("Instavo Files");

        QString text;
        std::int32_t number = 0;
        HKEY k = 0;
        QVERIFY(OpenRegistryKey(registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Kelvane", &k));
        // Written as "Path" and asked for as "path": value names are found without regard to case.
        QVERIFY(ReadRegistryText(k, "path", &text));
        QCOMPARE(text, QString("C:\\Kelvane \"main\""));
        QVERIFY(ReadRegistryNumber(k, "Copies", &number));
        // dword:0000001f is hexadecimal, 16 + 15 = 31.
        QCOMPARE(number, 31);
        registry::Value raw;
        QCOMPARE(fx->reg.queryValue(k, "Raw", &raw), 0L);
        // The third byte comes from the continued line, so the backslash at the line end was
        // understood.
        QCOMPARE(raw.data, QByteArray("\x01\x02\xff"));
        QVERIFY(OpenRegistryKey(registry::HKEY_CURRENT_USER, "Software\\Kelvane\\Window", &k));
        // The empty name is the key's default value, written as @ in the script. The ü shows that
        // the text was read as UTF-16.
        QVERIFY(ReadRegistryText(k, "", &text));
        QCOMPARE(text, QString("Zürich"));
        QVERIFY(ReadRegistryNumber(k, "Left", &number));
        // The four bytes 10 00 00 00 are little-endian with the lowest first, so the number is
        // hexadecimal 10, which is 16.
        QCOMPARE(number, 16);
        QVERIFY(!OpenRegistryKey(registry::HKEY_CURRENT_USER, "Software\\Old", &k));

        // Neither the scripts nor the file that names one are copied; the file's
        // action is closed, and the script that does not parse is noted.
        QVERIFY(!QFile::exists(dest + "kelv.reg") && !QFile::exists(dest + "lib.so"));
        QCOMPARE(fx->read(dest + "after.txt"), QByteArray("after"));
        const QStringList lines = logLines();
        // The first log line is already that of lib.so: kelv.reg is its own script and opens no
        // action. For lib.so the action was open when the script was seen, so it is aborted and
        // nothing is left pending.
        QCOMPARE(lines.mid(0, 2), (QStringList{"ACTION PrivateFile " + q(dest + "lib.so"),
                                               "ABORT PrivateFile " + q(dest + "lib.so")}));
        QCOMPARE(lines.value(2), "NOTE " + LoadUiText(2214, {"|1", basInstavo.InstallTempFolder + "bad.reg", "|2",
                                                             "line 2: a value outside a key"}));
        QCOMPARE(lines.value(3), "ACTION PrivateFile " + q(dest + "after.txt"));
        QVERIFY(!WithinLoggedAction());
        // The script that failed is in the list too; the list holds what was named, not what
        // succeeded.
        QCOMPARE(RegistrationList.size(), 3);
        QCOMPARE(RegistrationList[0].FilePath, dest + "kelv.reg");
        // A bare script name is resolved to the extracted copy in the temporary folder; the full
        // path in the next entry is used as it stands.
        QCOMPARE(RegistrationList[0].RegisterWith, basInstavo.InstallTempFolder + "kelv.reg");
        QCOMPARE(RegistrationList[1].RegisterWith, fx->path("scripts/extra.reg"));
    }

    void fontsAreMadeKnownWithoutAnAction()
    {
        QVERIFY(makeCabinet(cab(1), {{"Kelv.TTF", "font"}}));
        writeList({QString("Kelv.TTF,$(Font),,,%1,4,").arg(Date)});
        InstallFileSection("Instavo Files");
        QCOMPARE(fx->read(fx->folders.fonts + "Kelv.TTF"), QByteArray("font"));
        // The registrar gets the full path of the installed font, so it has to be called after the
        // file is in place.
        QCOMPARE(fonts, QStringList{fx->folders.fonts + "Kelv.TTF"});
        QCOMPARE(logLines(), QStringList());
    }

    void aMemberInNoCabinet()
    {
        QVERIFY(makeCabinet(cab(1), {{"a.txt", "a"}}));
        writeList({QString("@absent.dll,$(AppPath),,,%1,4,").arg(Date)});
        // The message names the member with its "@", as the list has it, under the source folder
        // where the disk is expected.
        const QString text = LoadUiText(2211, {"|1", basInstavo.SourcePath + "@absent.dll"});
        // Asked for the disk; Cancel quits.
        QCOMPARE(fx->endsWith([] { InstallFileSection("Instavo Files"); }), EndUserQuit);
        QCOMPARE(fx->boxes.size(), 1);
        QCOMPARE(fx->boxes[0].prompt, text);
        QCOMPARE(fx->boxes[0].style, MB_OKCANCEL | MB_ICONEXCLAMATION);
        // Silent: no disk to ask for, the installation fails.
        fx->boxes.clear();
        basInstavo.SilentInstall = true;
        QCOMPARE(fx->endsWith([] { InstallFileSection("Instavo Files"); }), EndFailure);
        QVERIFY(fx->boxes.isEmpty());
        // logLines() joins the heading's key and the first line of its text, so the same text that
        // was shown in the box is expected here after "ERROR:".
        QCOMPARE(logLines().last(), "ERROR: " + text);
    }

    void aDestinationNameOutsideItsFolderIsRefused()
    {
        // Names that would lead out of the folder or into another: a slash, the parent folder, the
        // parent folder once the "@" is taken off, and a backslash, which counts as a separator
        // too.
        for (const char* name : {"\"@sub/x.so\"", "..", "@..", "\"a\\b.so\""}) {
            writeList({QString("%1,$(AppPath),,,%2,4,").arg(name, Date)});
            fx->boxes.clear();
            QCOMPARE(fx->endsWith([] { InstallFileSection("Instavo Files"); }), EndFailure);
            QCOMPARE(fx->boxes.size(), 1);
            QVERIFY(fx->boxes[0].prompt.contains(LoadUiText(427)));
        }
        // Looks one level above the destination, where ".." would have led. Nothing but the folder
        // made in init() may be there.
        QCOMPARE(QDir(fx->path("opt")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Kelvane"});
    }

    void copyErrors_data()
    {
        QTest::addColumn<int>("createError");
        QTest::addColumn<int>("writeError");
        QTest::addColumn<int>("renameError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // The style tells the two kinds of box apart in the test below: 306 is the one that offers
        // a choice, 48 the one that just reports.
        QTest::newRow("disk full") << 0 << ENOSPC << 0 << "Out of space on destination drive /" << 306;
        // A refused write and a read-only file system reach the user as the same text.
        QTest::newRow("write refused") << EACCES << 0 << 0 << LoadUiText(432) << 306;
        QTest::newRow("read-only file system") << EROFS << 0 << 0 << LoadUiText(432) << 306;
        QTest::newRow("rename fails") << 0 << 0 << EXDEV << "Cannot rename temporary file. The file could not be installed."
                                      << 48;
    }
    void copyErrors()
    {
        QFETCH(int, createError);
        QFETCH(int, writeError);
        QFETCH(int, renameError);
        QFETCH(QString, message);
        QFETCH(int, style);
        FailingOperations ops;
        // Matches app.bin and app2.bin but not other.txt, which has to be installed normally after
        // the two failures.
        ops.match = "app";
        ops.createError = createError;
        ops.writeError = writeError;
        ops.renameError = renameError;
        // The installer keeps the pointer, so `ops` must live until the installation below is
        // done; cleanup() takes it back.
        setFileOperations(&ops);
        QVERIFY(makeCabinet(cab(1), {{"app.bin", QByteArray(200000, 'n')}, {"app2.bin", "n2"}, {"other.txt", "o"}}));
        fx->write(dest + "app.bin", "old app");
        // Older than the list's date, so app.bin is copied without a version question and goes
        // straight to the failing call.
        setWriteTime(dest + "app.bin", ParseListDate("1/1/2000"));
        writeList({QString("app.bin,$(AppPath),,,%1,9,").arg(Date), QString("app2.bin,$(AppPath),,,%1,9,").arg(Date),
                   QString("other.txt,$(AppPath),,,%1,1,").arg(Date)});
        const bool asked = style == 306;
        // Retry fails again; the first Ignore asks once more (Yes); the next gives up at once.
        fx->answers = asked ? QList<int>{IDRETRY, IDIGNORE, IDYES, IDIGNORE} : QList<int>{IDOK, IDOK};

        // In the asking rows the boxes come as follows: app.bin fails and Retry is chosen, it
        // fails again and Ignore is chosen, the confirmation gets a Yes, then app2.bin fails and
        // its Ignore is taken without another confirmation.
        InstallFileSection("Instavo Files");

        // An answer left over would mean that a box was missing.
        QVERIFY(fx->answers.isEmpty());
        const QString first = dest + "app.bin\n\n" + message;
        if (asked) {
            QCOMPARE(fx->boxes.size(), 4);
            QCOMPARE(fx->boxes[0].prompt, first);
            QCOMPARE(fx->boxes[0].style, 306);
            QCOMPARE(fx->boxes[0].title, QString("Kelvane Setup"));
            QCOMPARE(fx->boxes[2].prompt, first + "\n\n" + LoadUiText(446));
            QCOMPARE(fx->boxes[2].style, 292);
            QCOMPARE(fx->boxes[3].prompt, dest + "app2.bin\n\n" + message);
        } else {
            // A failed rename offers no choice: one box with OK for each of the two files, and
            // then the next line.
            QCOMPARE(fx->boxes.size(), 2);
            QCOMPARE(fx->boxes[0].prompt, message);
            QCOMPARE(fx->boxes[0].style, style);
        }
        // No half-written file anywhere: the old file stands, the new one is not there.
        QCOMPARE(fx->read(dest + "app.bin"), QByteArray("old app"));
        QVERIFY(!QFile::exists(dest + "app2.bin"));
        QCOMPARE(fx->read(dest + "other.txt"), QByteArray("o"));
        QVERIFY(leftovers(dest).isEmpty());
        const QStringList lines = logLines();
        // A file given up by the user is aborted in the log, so the removal program will not take
        // it for an installed one.
        QVERIFY(lines.contains("ABORT PrivateFile " + q(dest + "app.bin")));
        QVERIFY(lines.contains("ABORT PrivateFile " + q(dest + "app2.bin")));
        QVERIFY(lines.contains("COMMIT PrivateFile " + q(dest + "other.txt")));
        QVERIFY(!WithinLoggedAction());
    }

    void abortEndsAndSilentModeCannotAsk()
    {
        FailingOperations ops;
        ops.match = "app";
        ops.writeError = ENOSPC;
        setFileOperations(&ops);
        QVERIFY(makeCabinet(cab(1), {{"app.bin", "new"}}));
        writeList({QString("app.bin,$(AppPath),,,%1,9,").arg(Date)});
        fx->answers = {IDABORT};
        QCOMPARE(fx->endsWith([] { InstallFileSection("Instavo Files"); }), EndQuitAfterError);
        QCOMPARE(fx->boxes.size(), 1);
        QVERIFY(!QFile::exists(dest + "app.bin"));
        // The temporary file has to be removed before the end is raised, since nothing runs after
        // it.
        QVERIFY(leftovers(dest).isEmpty());

        fx->boxes.clear();
        basInstavo.SilentInstall = true;
        // With nobody to choose, the silent run ends as if Abort had been pressed, and does not
        // leave the file out quietly.
        QCOMPARE(fx->endsWith([] { InstallFileSection("Instavo Files"); }), EndQuitAfterError);
        QVERIFY(fx->boxes.isEmpty());
        QVERIFY(leftovers(dest).isEmpty());
    }

    void aFileInUseIsNotReplaced()
    {
        QVERIFY(makeCabinet(cab(1), {{"app.bin", "new"}}));
        fx->write(dest + "app.bin", "running");
        setWriteTime(dest + "app.bin", ParseListDate("1/1/2000"));
        writeList({QString("app.bin,$(AppPath),,,%1,9,").arg(Date)});
        const int fd = ::open(QFile::encodeName(dest + "app.bin").constData(), O_RDONLY);
        // A lock from flock() belongs to the opened file and not to the process, so it also stops
        // the installer, which runs in this same process. It holds until the descriptor is closed
        // after the installation.
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        // Ignore for the file in use, then Yes to the confirmation that the first Ignore brings.
        fx->answers = {IDIGNORE, IDYES};
        InstallFileSection("Instavo Files");
        ::close(fd);
        QCOMPARE(fx->boxes.value(0).prompt, dest + "app.bin\n\n" + LoadUiText(433));
        QCOMPARE(fx->read(dest + "app.bin"), QByteArray("running"));
    }

    void pathHelpers()
    {
        QCOMPARE(GetFileExtension("C:\\Payroll\\pay.exe"), QString("exe"));
        // A dot in a folder's name does not begin an extension; the search must stop at the last
        // separator, be it a backslash or, as in the next line, a slash.
        QCOMPARE(GetFileExtension("C:\\Payroll2.0\\README"), QString());
        QCOMPARE(GetFileExtension("/opt/k.d/x"), QString());
        QCOMPARE(GetFileNamePart("/opt/Kelvane/k.so"), QString("k.so"));
        QCOMPARE(CutAtNul(QString("ab") + QChar(0) + "cd"), QString("ab"));
        // The "." part and the closing slash are removed for a path that exists. One that does not
        // exist comes back unchanged, as the next line shows.
        QCOMPARE(GetLongPath(fx->path("opt/./Kelvane/")), fx->path("opt/Kelvane"));
        QCOMPARE(GetLongPath("/no/such/place"), QString("/no/such/place"));
        // 0.004 would be 0 percent, but work that has begun shows at least 1. At the other end, 1
        // gives 99 until the second argument says that all is done.
        QCOMPARE(ProgressFigure(0.004f, false), 1);
        QCOMPARE(ProgressFigure(1, false), 99);
        QCOMPARE(ProgressFigure(1, true), 100);
    }
};

QTEST_MAIN(tst_fileinstall)
#include "tst_fileinstall.moc"
