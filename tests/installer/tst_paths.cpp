// Folder macros resolved against temporary folders, and the path-text helpers.
#include "InstallerFixture.h"

#include "PathMacros.h"

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// Stores a text value in the fixture's registry, creating the key when needed. A QCOMPARE that
// fails in here leaves only this helper, not the test that called it, so that test runs on and may
// report a second failure.
void setText(InstallerFixture& fx, const QString& key, const QString& name, const QString& value)
{
    registry::HKEY k = 0;
    QCOMPARE(fx.reg.createKey(registry::HKEY_LOCAL_MACHINE, key, &k), registry::ERROR_SUCCESS);
    QCOMPARE(fx.reg.setValue(k, name, registry::textValue(value)), registry::ERROR_SUCCESS);
}

}  // namespace

class tst_paths : public QObject {
    Q_OBJECT
private slots:
    // `anchor` says whether a relative text is put below the destination folder, and `windows` is
    // the value expected in the flag that ResolveFolderMacro sets. Names in braces stand for
    // folders of the fixture, filled in by fx.expand when the row runs.
    void macros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("windows");
        QTest::newRow("small letters") << "$(apppath)help" << true << "{dest}help" << false;
        // An anchored call drops the separator after the macro, because the folder already ends
        // with a slash. The free call in the next row keeps it and only turns it into a slash.
        QTest::newRow("backslash after the macro, anchored") << "$(AppPath)\\help" << true << "{dest}help" << false;
        QTest::newRow("backslash after the macro, free") << "$(AppPath)\\help" << false << "{dest}/help" << false;
        QTest::newRow("relative, anchored") << "Help\\Docs" << true << "{dest}Help/Docs" << false;
        QTest::newRow("relative, free") << "Help\\Docs" << false << "Help\\Docs" << false;
        // An unknown name is no error: the text counts as an ordinary relative path, so it is
        // anchored and its backslash turned. A macro without its closing bracket is treated alike.
        QTest::newRow("no macro of the table") << "$(Other)\\x" << true << "{dest}$(Other)/x" << false;
        QTest::newRow("no closing bracket") << "$(AppPath" << true << "{dest}$(AppPath" << false;
        // A drive letter, a leading backslash or a leading slash means the text has its own
        // starting point. Such a text comes back unchanged even when anchored, backslashes
        // included.
        QTest::newRow("drive-relative stays") << "C:Help" << true << "C:Help" << false;
        QTest::newRow("rooted stays") << "\\Help" << true << "\\Help" << false;
        QTest::newRow("absolute stays") << "/srv/kelvane" << true << "/srv/kelvane" << false;
        // The blanks around the quotes are dropped, but the quotes stay around the resolved path.
        QTest::newRow("quoted") << " \"$(ProgramFiles)\\My App\" " << true << "\"{pf}My App\"" << false;
        QTest::newRow("windows folder") << "$(WinPath)" << false << "{win}" << true;
        QTest::newRow("system file") << "$(WINSYSPATHSYSFILE)lib\\a.so" << true << "{sys}lib/a.so" << true;
        QTest::newRow("system") << "$(WinSysPath)" << true << "{sys}" << true;
        QTest::newRow("fonts") << "$(Font)" << true << "{fonts}" << false;
        // These two rows run without a CommonFilesDir value in the registry, so the Windows and
        // system folders step in. The flag stays false all the same: it depends on the macro that
        // was written, not on the folder that came out.
        QTest::newRow("common files fall back") << "$(CommonFiles)" << true << "{win}" << false;
        QTest::newRow("common system files fall back") << "$(CommonFilesSys)x" << true << "{sys}x" << false;
    }
    void macros()
    {
        QFETCH(QString, text);
        QFETCH(bool, anchor);
        QFETCH(QString, result);
        QFETCH(bool, windows);
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("Payroll/");
        // Starts as false, so a true at the end can only have come from the call.
        bool flag = false;
        QCOMPARE(ResolveFolderMacro(text, anchor, &flag), fx.expand(result));
        QCOMPARE(flag, windows);
    }

    void macrosFromTheRegistry()
    {
        InstallerFixture fx;
        QCOMPARE(ResolveFolderMacro("$(AppPath)", true), QString("?/"));  // no destination yet
        // Without a ProgramFilesDir value the fixture's own folder is used. Once setText has
        // stored one below, the same macro follows the registry, so nothing may be remembered
        // between the calls.
        QCOMPARE(ResolveFolderMacro("$(ProgramFiles)Kelvane", true), fx.folders.programFiles + "Kelvane");
        const QString cv = GetCurrentVersionKey();
        // Stored without a closing slash, as is the next value. The resolver has to add it, and
        // must not double it when a backslash follows the macro: "$(ProgramFiles)\Kelvane" gives
        // /srv/programs/Kelvane.
        setText(fx, cv, "ProgramFilesDir", "/srv/programs");
        setText(fx, cv, "CommonFilesDir", fx.path("common"));
        QCOMPARE(ResolveFolderMacro("$(ProgramFiles)\\Kelvane", true), QString("/srv/programs/Kelvane"));
        QCOMPARE(ResolveFolderMacro("$(CommonFiles)", true), fx.path("common/"));
        // The system variant is the System folder below the registered common folder; only when
        // that value is absent does it fall back, as the table above shows.
        QCOMPARE(ResolveFolderMacro("$(CommonFilesSys)", true), fx.path("common/System/"));
        // The Programs folder is read per user, from HKEY_CURRENT_USER, while setText writes to
        // HKEY_LOCAL_MACHINE. That is why the key is made by hand here.
        registry::HKEY k = 0;
        QCOMPARE(fx.reg.createKey(registry::HKEY_CURRENT_USER, GetShellFoldersKey(), &k), registry::ERROR_SUCCESS);
        QCOMPARE(fx.reg.setValue(k, "Programs", registry::numberValue(3)), registry::ERROR_SUCCESS);
        QCOMPARE(GetProgramsFolder(), QString());  // only text counts
        QCOMPARE(fx.reg.setValue(k, "Programs", registry::textValue("/home/u/menu")), registry::ERROR_SUCCESS);
        QCOMPARE(GetProgramsFolder(), QString("/home/u/menu/"));
    }

    void dataAccessFolderWritesNothing()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        setText(fx, GetCurrentVersionKey(), "CommonFilesDir", fx.path("common"));
        // The answer is the same on a second call, and the checks below show that neither call
        // left a DAO350 key or a log entry behind. Resolving a macro is a pure lookup.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(ResolveFolderMacro("$(MSDAOPath)", true), fx.path("common/Microsoft Shared/DAO/"));
        registry::HKEY k = 0;
        QCOMPARE(fx.reg.openKey(registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\DAO350", &k),
                 registry::ERROR_FILE_NOT_FOUND);
        QVERIFY(fx.logEntries(log).isEmpty());
        // A registered data-access library names the folder.
        setText(fx, "SOFTWARE\\Microsoft\\Shared Tools\\DAO350", "Path", "/usr/lib/dao/DAO350.DLL");
        // The registered value names the library file, and just its folder is taken:
        // /usr/lib/dao/DAO350.DLL gives /usr/lib/dao/. It wins over the folder derived from
        // CommonFilesDir.
        QCOMPARE(ResolveFolderMacro("$(MSDAOPath)", true), QString("/usr/lib/dao/"));
        QVERIFY(fx.boxes.isEmpty());
    }

    void macrosInCommandLines()
    {
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("Payroll/");
        // Macros are replaced wherever they stand, inside quotes too. The quotes and the arguments
        // around them must survive, or a path with a blank such as "My File.dll" would fall apart
        // into two arguments.
        QCOMPARE(ExpandMacrosInText("$(WinSysPath)a.exe /s \"$(AppPath)My File.dll\""),
                 fx.folders.system + "a.exe /s \"" + basInstavo.DestDir + "My File.dll\"");
        QCOMPARE(ExpandMacrosInText("$(AppPath)kelvane -s"), basInstavo.DestDir + "kelvane -s");
        // Text without macros comes back exactly as it was: runs of blanks are not merged, and an
        // empty quoted argument is not lost.
        QCOMPARE(ExpandMacrosInText("a  b"), QString("a  b"));
        QCOMPARE(ExpandMacrosInText(" \"\" "), QString(" \"\" "));
    }

    // Positions count from 1, so 0 is free to mean "not found" and -1 to mean that the quoting
    // could not be followed.
    void findOutsideQuotes_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::newRow("plain") << 1 << "a,b" << 2;
        QTest::newRow("start 0 counts as 1") << 0 << "a,b" << 2;
        QTest::newRow("none") << 1 << "abc" << 0;
        // In "x,y",z the comma at position 3 is hidden by the quotes, and the search goes on
        // behind the closing quote at 5 to find the one at 6.
        QTest::newRow("comma inside quotes") << 1 << "\"x,y\",z" << 6;
        QTest::newRow("second quoted stretch first") << 1 << "\"x,y\"\"q\",z" << -1;
        // A quote that is never closed hides nothing, so the comma at position 3 counts.
        QTest::newRow("no closing quote") << 1 << "\"a,b" << 3;
        QTest::newRow("only a quoted comma") << 1 << "\"a,b\"" << 0;
        // The result is counted from the beginning of the text, not from the start position: the
        // comma at 2 is passed over and 4 is returned.
        QTest::newRow("from a later start") << 3 << "a,b,c" << 4;
    }
    void findOutsideQuotes()
    {
        QFETCH(int, start);
        QFETCH(QString, text);
        QFETCH(int, result);
        QCOMPARE(FindOutsideQuotes(start, text, ","), result);
    }

    void versions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        QTest::newRow("three parts") << "6.0.81" << "6.0.81.0";
        QTest::newRow("one part") << "2" << "2.0.0.0";
        QTest::newRow("five parts") << "1.2.3.4.5" << "1.2.3.4";
        // 40000 is above 32767, the largest signed 16-bit number. One such part voids the whole
        // version, so the valid 1 behind it becomes 0 as well.
        QTest::newRow("beyond 16 bits") << "40000.1" << "0.0.0.0";
        QTest::newRow("letters after digits") << " 7x.2" << "7.2.0.0";
        // A part without leading digits counts as 0 but keeps its place, so the 3 is still the
        // second part.
        QTest::newRow("not a number") << "beta.3" << "0.3.0.0";
    }
    void versions()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        FixedFileVersion v;
        v.words[0] = 0xFEEF04BD;
        v.set(9, 9, 9, 9);
        ParseVersionText(text, v);
        QCOMPARE(QString("%1.%2.%3.%4").arg(v.major()).arg(v.minor()).arg(v.third()).arg(v.fourth()), version);
        QCOMPARE(v.words[0], 0xFEEF04BDu);  // the other words stay
    }

    void pathTexts()
    {
        QString folder, name;
        SplitPath("C:\\Apps\\a.dll", &folder, &name);
        QCOMPARE(folder + '|' + name, QString("C:\\Apps|a.dll"));
        // With no backslash to split at, the drive's colon is the border and stays with the
        // folder.
        SplitPath("C:a.dll", &folder, &name);
        QCOMPARE(folder + '|' + name, QString("C:|a.dll"));
        SplitPath("/opt/Kelvane/kelvane", &folder, &name);
        QCOMPARE(folder + '|' + name, QString("/opt/Kelvane|kelvane"));
        // A bare name belongs to the current folder, so the folder part is filled in instead of
        // left empty.
        SplitPath("kelvane", &folder, &name);
        QCOMPARE(folder + '|' + name, QDir::currentPath() + "|kelvane");

        // The last argument asks for trimming before quoting. The middle one forces quotes round a
        // text that already has them: with false "a" stays as it is, with true it gets a second
        // pair.
        QCOMPARE(QuotePath(" a b ", false, true), QString("\"a b\""));
        QCOMPARE(QuotePath("\"a\"", false, false), QString("\"a\""));
        QCOMPARE(QuotePath("\"a\"", true, false), QString("\"\"a\"\""));
        // Blanks outside the quotes go, blanks inside are part of the path and stay. A lone quote
        // is no pair and is left alone.
        QCOMPARE(UnquotePath(" \" a \" "), QString(" a "));
        QCOMPARE(UnquotePath("\""), QString("\""));
        QCOMPARE(UnquotePath("\"\""), QString());
        // 259 characters is the longest path accepted; 260 is already too long.
        QVERIFY(PathLengthOk(QString(259, 'a')));
        QVERIFY(!PathLengthOk(QString(260, 'a')));
        QString group = "My \"Labels\"";
        QuotesToApostrophes(group);
        QCOMPARE(group, QString("My 'Labels'"));
    }
};

QTEST_GUILESS_MAIN(tst_paths)
#include "tst_paths.moc"
