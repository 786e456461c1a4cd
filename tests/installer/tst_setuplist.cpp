// The setup list readers over SETUP.LST texts written into a temporary staging folder.
#include "InstallerFixture.h"

#include "SetupList.h"
#include "platform/ini/IniFile.h"

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// Checks how the lines of SETUP.LST are turned into titles, file records, remote entries,
// protocols and dates. Most tests write a small list through the fixture, call a reader on it and
// compare the fields it filled in. Bad file and remote lines and a missing title end the
// installation with a message box, which the fixture captures together with the end code, while a
// missing numbered line makes its reader return false. The readers share basInstavo, so settings
// such as DestDir are made before the call. Dates are compared as day counts worked out by the
// helper here.
double dateValue(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    // Whole days since 30 December 1899 plus the part of the day gone by: 15 July 2005 10:30 is
    // 38548 + 37800 / 86400 = 38548.4375. The divisor must be a floating-point number, or the time
    // would be cut to 0.
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + (h * 3600 + min * 60 + s) / 86400.0;
}

}  // namespace

// The tables list good and bad lines row by row; the fixture is made inside the test body, so a
// row starts with its own list.
class tst_setuplist : public QObject {
    Q_OBJECT
private slots:
    void singleKeys()
    {
        InstallerFixture fx;
        // This must run before the list is written: a missing file reads like an empty value,
        // without an error.
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Title"), QString());  // no list at all
        const QByteArray longValue(300, 'x');
        // One list covers the awkward values: blanks around quotes, 300 characters, a zero byte in
        // the middle and nothing after the equals sign.
        fx.writeSetupList("[Setup]\r\ntitle =  \"Kelvane Labels\"  \r\nLong=" + longValue
                          + "\r\nNul=ab" + QByteArray(1, '\0') + "cd\r\nEmpty=\r\n[Bootstrap]\r\nCabs=2\r\n");
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "SETUP", "Title"), QString("Kelvane Labels"));
        // Long values are cut without notice: of 300 characters 254 remain.
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Long"), QString(254, 'x'));
        // The value ends at the zero byte, so "cd" is lost.
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Nul"), QString("ab"));
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Empty"), QString());
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "bootstrap", "CABS"), QString("2"));
        // "Cabs" exists in [Bootstrap], but a key is looked up in the named section and nowhere
        // else.
        QCOMPARE(ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Cabs"), QString());
        // Kelvane's own readers still get the raw value.
        QCOMPARE(ini::GetPrivateProfileString("Setup", "Title", "", 255, basInstavo.SetupListPath).value,
                 QString("  \"Kelvane Labels\"  "));
    }

    void titleOrTextFiveHundredSix()
    {
        InstallerFixture fx;
        // The empty array stands for no file at all; the second list has a title made of blanks,
        // which counts as missing too.
        for (const QByteArray& list : {QByteArray(), QByteArray("[Setup]\r\nTitle=  \r\n")}) {
            if (!list.isEmpty()) fx.writeSetupList(list);
            // Both rounds share one fixture, so the box of the first must go before the boxes are
            // counted again.
            fx.boxes.clear();
            QCOMPARE(fx.endsWith(ReadSetupTitle), EndFailure);
            QCOMPARE(fx.boxes.size(), 1);
            QCOMPARE(fx.boxes[0].prompt, QString("The SETUP.LST file is corrupt or could not be found."));
            QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONHAND);
            QCOMPARE(fx.boxes[0].title, QString("Setup Message"));
            // The caption is put together even though the title is empty, which leaves the leading
            // blank.
            QCOMPARE(basInstavo.SetupCaption, QString(" Setup"));
        }
        fx.writeSetupList("[Setup]\r\nTitle=Kelvane\r\n");
        // Called directly and not through endsWith, because a good title lets the routine return.
        ReadSetupTitle();
        QCOMPARE(basInstavo.SetupCaption, QString("Kelvane Setup"));
    }

    void fileLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("registerWith");
        QTest::addColumn<QString>("flags");  // S shared, Y system file, W Windows folder
        QTest::addColumn<double>("date");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("version");
        // The seven fields are source, folder, registration, sharing, date, size and version. The
        // leading @ stays in the source name and is dropped from the destination name.
        QTest::newRow("worked example")
            << "@Report.dll,$(WinSysPath),$(DLLSelfRegister),$(Shared),7/15/2005 10:30:00 AM,512,2.1.0.7"
            << "@Report.dll" << "Report.dll" << "{sys}" << "$(DLLSelfRegister)" << "SW"
            << dateValue(2005, 7, 15, 10, 30) << 512 << "2.1.0.7";
        // A comma inside quotes does not split the field, and a blank after the closing quote is
        // allowed. The comma at the end leaves an empty version, which differs from version 0.
        QTest::newRow("quoted name with comma, no version")
            << "\"@My, File.dll\" ,$(AppPath),,,7/1/2005,10,"
            << "@My, File.dll" << "My, File.dll" << "{dest}" << "" << "" << dateValue(2005, 7, 1) << 10 << "none";
        // A folder without a macro goes below the destination, with its backslashes turned round
        // and a closing slash added. The registration text keeps its blanks, 2:11:16 PM becomes
        // 14:11:16, and the missing fourth version part becomes 0.
        QTest::newRow("relative folder, afternoon time")
            << "kelvane,Help\\Docs, $(EXESELFREGISTER) ,,1/2/2006 2:11:16 PM,100,6.0.81"
            << "kelvane" << "kelvane" << "{dest}Help/Docs/" << " $(EXESELFREGISTER) " << ""
            << dateValue(2006, 1, 2, 14, 11, 16) << 100 << "6.0.81.0";
        QTest::newRow("system file")
            << "a.so,$(WinSysPathSysFile),,,12/31/99,7,1" << "a.so" << "a.so" << "{sys}" << "" << "YW"
            << dateValue(1999, 12, 31) << 7 << "1.0.0.0";
        // With a blank in front, the macro still leads to the system folder but does not mark a
        // system file. That is why $(SHARED) is accepted here, while a shared system file is an
        // invalid line. The letter case of the sharing macro does not matter.
        QTest::newRow("blank before the system-file macro")
            << "a.so, $(WinSysPathSysFile),,$(SHARED),7/1/2005,7,1" << "a.so" << "a.so" << "{sys}" << "" << "SW"
            << dateValue(2005, 7, 1) << 7 << "1.0.0.0";
        // Neither fault rejects the line: the size becomes 0, and one version part that is too big
        // sets the whole version to 0.0.0.0.
        QTest::newRow("size not a number, version too big")
            << "b,$(AppPath)\\sub,,,7/1/2005,many,40000.1" << "b" << "b" << "{dest}sub/" << "" << ""
            << dateValue(2005, 7, 1) << 0 << "0.0.0.0";
    }
    void fileLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, source);
        QFETCH(QString, dest);
        QFETCH(QString, folder);
        QFETCH(QString, registerWith);
        QFETCH(QString, flags);
        QFETCH(double, date);
        QFETCH(int, size);
        QFETCH(QString, version);
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("app/");
        fx.writeSetupList("[Instavo Files]\r\nFile1=" + line.toUtf8() + "\r\n");
        FileLineRecord r;
        r.IsShared = r.IsSystemFile = r.WindowsFolderTarget = true;  // cleared for each line
        QVERIFY(ReadFileLine("Instavo Files", 1, r));
        QCOMPARE(r.SourceName, source);
        QCOMPARE(r.DestName, dest);
        QCOMPARE(r.DestFolder, fx.expand(folder));
        QCOMPARE(r.RegisterWith, registerWith);
        QCOMPARE(r.IsShared, flags.contains('S'));
        QCOMPARE(r.IsSystemFile, flags.contains('Y'));
        QCOMPARE(r.WindowsFolderTarget, flags.contains('W'));
        // The tolerance is in days, less than a tenth of a millisecond, and only absorbs rounding
        // of the fraction.
        QVERIFY(qAbs(r.FileDate - date) < 1e-9);
        QCOMPARE(r.FileSize, size);
        // A major part of 32767 marks a line without a version; it is shown as "none" to keep it
        // apart from 0.0.0.0.
        const QString v = r.FileVersion.major() == 32767
            ? QString("none")
            : QString("%1.%2.%3.%4").arg(r.FileVersion.major()).arg(r.FileVersion.minor())
                  .arg(r.FileVersion.third()).arg(r.FileVersion.fourth());
        QCOMPARE(v, version);
        QVERIFY(fx.boxes.isEmpty());
        // The list has no File2, so the reader reports the end of the list without a message.
        QVERIFY(!ReadFileLine("Instavo Files", 2, r));
    }

    void invalidFileLines_data()
    {
        QTest::addColumn<QString>("line");
        // Six commas are needed even when the version is empty; this line has five.
        QTest::newRow("five commas") << "a,$(AppPath),,,7/1/2005,1";
        QTest::newRow("junk after the closing quote") << "\"a.dll\"x,$(AppPath),,,7/1/2005,1,";
        // Without its closing quote the name takes in the commas that follow, so the other fields
        // are not found.
        QTest::newRow("unclosed quote") << "\"a.dll,$(AppPath),,,7/1/2005,1,";
        QTest::newRow("blank source name") << "   ,$(AppPath),,,7/1/2005,1,";
        // Blanks are not skipped here, unlike the blank before the system-file macro in the valid
        // lines.
        QTest::newRow("blank before $(Shared)") << "a,$(AppPath),, $(Shared),7/1/2005,1,";
        QTest::newRow("other sharing text") << "a,$(AppPath),,yes,7/1/2005,1,";
        QTest::newRow("shared system file") << "a,$(WinSysPathSysFile),,$(Shared),7/1/2005,1,";
        QTest::newRow("empty date") << "a,$(AppPath),,,,1,";
        QTest::newRow("word for a date") << "a,$(AppPath),,,none,1,";
        // 15 cannot be a month, and day and month are not swapped to make the date fit.
        QTest::newRow("day-first date") << "a,$(AppPath),,,15/7/2005,1,";
        // The number is above 2147483647, the largest signed 32-bit value. Text that is no number
        // gives size 0 instead and passes.
        QTest::newRow("size beyond 32 bits") << "a,$(AppPath),,,7/1/2005,3000000000,";
        QTest::newRow("folder with a quote") << "a,$(AppPath)bad\"name,,,7/1/2005,1,";
        QTest::newRow("folder with a line break") << "a,$(AppPath)bad\tname,,,7/1/2005,1,";
        QTest::newRow("folder that is a file") << "a,$(WinPath)SETUP.LST,,,7/1/2005,1,";
    }
    void invalidFileLines()
    {
        QFETCH(QString, line);
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("app/");
        fx.writeSetupList("[Instavo Files]\r\nFile1=" + line.toUtf8() + "\r\n");
        FileLineRecord r;
        QCOMPARE(fx.endsWith([&] { ReadFileLine("Instavo Files", 1, r); }), EndFailure);
        QCOMPARE(fx.boxes.size(), 1);
        // The box quotes the line without its outer blanks, which matters for the row whose source
        // name is blank.
        QCOMPARE(fx.boxes[0].prompt, basInstavo.SetupListPath + "\n\nInvalid line in setup information file!\n\n"
                                         "Section: Instavo Files\n" + line.trimmed());
        QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONHAND);
        QCOMPARE(fx.boxes[0].title, QString("Kelvane Setup"));
        QVERIFY(!QFileInfo::exists(fx.path("app")));  // nothing created
    }

    void fileListsAndDataAccessFolder()
    {
        InstallerFixture fx;
        basInstavo.DestDir = fx.path("app/");
        fx.writeSetupList("[Instavo Files]\r\nFile2=a,$(AppPath),,,7/1/2005,1,\r\n"
                          "File3=dao.so,$(MSDAOPath),,,7/1/2005,1,\r\nFile4=dao.so, $(MSDAOPath),,,7/1/2005,1,\r\n");
        FileLineRecord r;
        QVERIFY(!ReadFileLine("Instavo Files", 1, r));  // a gap ends the list
        // File4 has to be read before File3. The blank before its macro keeps it from setting
        // DaoFilesListed, and that could not be seen once File3 had set the flag.
        QVERIFY(ReadFileLine("Instavo Files", 4, r));
        QVERIFY(!basInstavo.DaoFilesListed);
        QVERIFY(ReadFileLine("Instavo Files", 3, r));
        QVERIFY(basInstavo.DaoFilesListed);
    }

    void remoteLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("dcom");
        // The fields are address, protocol, level and transport; the address may be empty.
        QTest::newRow("worked example") << ",ncacn_ip_tcp,2,DCOM" << true << "" << "ncacn_ip_tcp" << 2 << true;
        QTest::newRow("nothing but a level") << ",,0" << true << "" << "" << 0 << false;
        // Quotes around the address are removed, the level is taken from the digit in "6x", and a
        // transport other than DCOM just leaves UseDcom false.
        QTest::newRow("quoted address, other transport") << "\"srv one\" ,ncacn_np,6x, tcp" << true << "srv one"
                                                         << "ncacn_np" << 6 << false;
        QTest::newRow("dcom in small letters") << "srv,ncacn_np,1, dcom " << true << "srv" << "ncacn_np" << 1 << true;
        // The level must follow its comma directly, though characters after the digit are accepted
        // above.
        QTest::newRow("blank before the level") << ",, 0" << false << "" << "" << 0 << false;
        // Levels run from 0 to 6.
        QTest::newRow("level above six") << ",,7" << false << "" << "" << 0 << false;
        QTest::newRow("address alone") << "srv" << false << "" << "" << 0 << false;
    }
    void remoteLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        InstallerFixture fx;
        fx.writeSetupList("[Instavo Files]\r\nRemote1=" + line.toUtf8() + "\r\n");
        RegistrationEntry e;
        // Invalid rows carry fill-in values in the other columns, so the test leaves before it
        // compares them.
        if (!valid) {
            QCOMPARE(fx.endsWith([&] { ReadRemoteLine("Instavo Files", 1, e); }), EndFailure);
            // value(0) yields an empty box when none was shown, so the check fails cleanly instead
            // of reading past the list.
            QVERIFY(fx.boxes.value(0).prompt.endsWith("Section: Instavo Files\n" + line));
            return;
        }
        QFETCH(QString, address);
        QFETCH(QString, protocol);
        QFETCH(int, level);
        QFETCH(bool, dcom);
        QVERIFY(ReadRemoteLine("Instavo Files", 1, e));
        QCOMPARE(e.NetworkAddress, address);
        QCOMPARE(e.NetworkProtocol, protocol);
        QCOMPARE(int(e.AuthLevel), level);
        QCOMPARE(e.UseDcom, dcom);
        QVERIFY(!ReadRemoteLine("Instavo Files", 2, e));
        QVERIFY(fx.boxes.isEmpty());
    }

    void protocolList()
    {
        InstallerFixture fx;
        const QString& list = basInstavo.SetupListPath;
        fx.writeSetupList("[Setup]\r\nProtocol2=ncacn_np,Named pipes\r\n");
        QVERIFY(ReadProtocolList(list, "Setup"));
        // Counting starts at Protocol1; without it the list is empty, which is still a success.
        QCOMPARE(ProtocolCount, 0);
        fx.writeSetupList("[Setup]\r\nProtocol1=ncacn_ip_tcp,TCP/IP\r\nProtocol2=ncacn_np, Named pipes\r\n");
        QVERIFY(ReadProtocolList(list, "Setup"));
        QCOMPARE(ProtocolCount, 2);
        QCOMPARE(ProtocolList[0].FriendlyName, QString("TCP/IP"));
        // The text after the comma is taken as it stands, including its leading blank.
        QCOMPARE(ProtocolList[1].FriendlyName, QString(" Named pipes"));
        fx.writeSetupList("[Setup]\r\nProtocol1=ncacn_ip_tcp,TCP/IP\r\nProtocol2=nocomma\r\n");
        QVERIFY(!ReadProtocolList(list, "Setup"));
        // The entry before the bad line stays in the list although the call reports failure.
        QCOMPARE(ProtocolCount, 1);
        fx.writeSetupList("[Setup]\r\nProtocol1=,TCP/IP\r\n");
        QVERIFY(!ReadProtocolList(list, "Setup"));
        // The count is 1 although this list holds no usable entry, so a caller has to go by the
        // result and not by the count.
        QCOMPARE(ProtocolCount, 1);
    }

    void usDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // -1: not a date
        QTest::newRow("month first") << "7/1/2005" << dateValue(2005, 7, 1);
        QTest::newRow("two-digit year") << "12/31/99" << dateValue(1999, 12, 31);
        QTest::newRow("morning") << "7/15/2005 10:30:00 AM" << dateValue(2005, 7, 15, 10, 30);
        // The hour 12 with AM is hour 0, so 12:05 AM is five minutes past midnight.
        QTest::newRow("midnight") << "7/15/2005 12:05 AM" << dateValue(2005, 7, 15, 0, 5);
        QTest::newRow("24-hour") << "7/15/2005 17:45" << dateValue(2005, 7, 15, 17, 45);
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("word") << "none" << -1.0;
        QTest::newRow("no such day") << "2/30/2005" << -1.0;
        // An hour above 12 contradicts the PM mark and is refused, while 17:45 without a mark is
        // fine.
        QTest::newRow("13 PM") << "7/15/2005 13:00 PM" << -1.0;
    }
    void usDates()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The valid dates in the table give positive day counts, so the sign alone tells which
        // rows must throw.
        if (value < 0) {
            QVERIFY_THROWS_EXCEPTION(TypeMismatch, ParseListDate(text));
            return;
        }
        QVERIFY(qAbs(ParseListDate(text) - value) < 1e-9);
    }

    void groupRenameWritesBack()
    {
        InstallerFixture fx;
        QByteArray many;
        // Sixty entries are enough to pass the limit: with a closing character apiece they take 9
        // * 34 + 51 * 36 = 2142 characters, more than 2048.
        for (int i = 1; i <= 60; ++i)
            many += "Note" + QByteArray::number(i) + "=$(AppPath)kelvane --label " + QByteArray::number(i) + "\r\n";
        fx.writeSetupList("[IconGroups]\r\nGroup0=Accounts\r\nPrivateGroup0=True\r\n"
                          "[Accounts]\r\nIcon1=\"$(AppPath)kelvane\" -s\r\nTitle1 = Kelvane \r\n" + many);
        WriteBackGroupRename(0, "Accounts", "Payroll");
        const QString& list = basInstavo.SetupListPath;
        QCOMPARE(ReadSetupListValue(list, "IconGroups", "Group0"), QString("Payroll"));
        QCOMPARE(ReadSetupListValue(list, "Payroll", "Title1"), QString("Kelvane"));
        // The quotes around the program path must survive the copy, because "-s" follows them as
        // an argument.
        QCOMPARE(ini::readValue(list, "Payroll", "Icon1"), QString("\"$(AppPath)kelvane\" -s"));
        QCOMPARE(ReadSetupListValue(list, "Accounts", "Title1"), QString("Kelvane"));  // the old section stays
        // Only what fits the 2048 characters is copied, and only whole entries.
        const auto copied = ini::GetPrivateProfileSection("Payroll", 4096, list);
        // The old section is read with the 2048 limit to get the expected cut. The new one is read
        // with 4096, so a copy that went too far would show.
        const auto cut = ini::GetPrivateProfileSection("Accounts", 2048, list);
        QVERIFY(cut.truncated);
        QCOMPARE(copied.entries, cut.entries);
        // Entries take one closing character apiece and the list one more at its end, hence the
        // start at 1.
        int used = 1;
        for (const QString& e : cut.entries) used += e.size() + 1;
        QVERIFY(used <= 2048);
        // Icon1 and Title1 come before the notes, so n entries must end with the number n - 2; 58
        // entries would end with "--label 56". A last entry cut short would lose its number.
        QVERIFY(cut.entries.last().endsWith(QString::number(cut.entries.size() - 2)));
    }
};

QTEST_GUILESS_MAIN(tst_setuplist)
#include "tst_setuplist.moc"
