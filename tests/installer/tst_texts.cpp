// The string table, the message boxes with their log entries, silent mode and its
// log, the dialog font and the hourglass pointer.
#include "InstallerFixture.h"

#include <QLabel>
#include <QWidget>

using namespace instavo;
using installer_test::InstallerFixture;

// The dialog font, the hourglass count and basInstavo outlive a single call, so the tests that use
// them start with a fixture. Those that only look up a text or work out an answer need none.
class tst_texts : public QObject {
    Q_OBJECT
private slots:
    void everyTextLoadsWithItsPlaceholdersFilled()
    {
        const QList<int> numbers = UiTextNumbers();
        // Adding or removing a text means changing this figure too, so a text lost by accident is
        // noticed.
        QCOMPARE(numbers.size(), 164);
        for (int n : numbers) {
            // Both pairs are passed for every text; a pair whose mark does not occur in the text
            // is ignored. No text may come out empty or keep a mark.
            const QString t = LoadUiText(n, {"|1", "Payroll", "|2", "C:\\Payroll\\"});
            QVERIFY2(!t.isEmpty() && !t.contains("|1") && !t.contains("|2"), qPrintable(QString::number(n)));
        }
        QCOMPARE(LoadUiText(2012, {"|1", "Retry"}), QString("User Responded with 'Retry'"));
        QCOMPARE(LoadUiText(505, {"|1", "Payroll"}), QString("Payroll Setup"));
        QCOMPARE(LoadUiText(470, {"|1", "a.dll", "|2", "Remote3"}),
                 QString("Error: 'SETUP.LST' contains no information on how to register the remote component "
                         "'a.dll'. This information should have been found in a 'Remote3' key in SETUP.LST"));
        // Texts as they stand, blanks, backslashes and line feeds included.
        QCOMPARE(LoadUiText(401), QString("Cannot read drive "));
        QCOMPARE(LoadUiText(444), QString(" The file could not be installed."));
        // Compares the last 18 characters only, enough to show that the backslash and the closing
        // quote survive.
        QCOMPARE(LoadUiText(429).right(18), QString("example 'C:\\APPS'."));
        QCOMPARE(LoadUiText(463), QString("Microsoft Shared\\"));
        QCOMPARE(LoadUiText(2209), QString("\\/:*?\"<>|"));
        QCOMPARE(LoadUiText(1002), QString("File name:    '|1'"));
        QCOMPARE(LoadUiText(515), QString("Your system needs to be rebooted to update system settings.\n\n"
                                          "Would you like to reboot your system now?"));
        // Joined to check three short texts at once; none has a blank at either end.
        QCOMPARE(LoadUiText(2002) + LoadUiText(2003) + LoadUiText(2004), QString("ERROR:WARNING:DURING THIS ACTION:"));
    }

    void placeholderPairs()
    {
        QCOMPARE(LoadUiText(407), QString("Could not create directory: |1"));  // no pairs: as stored
        QCOMPARE(LoadUiText(1, {"|1", "x"}), QString("Setup Message"));      // nothing to replace
        // A value holding "|2" is filled by the next pair; a lone last item is ignored.
        QCOMPARE(LoadUiText(407, {"|1", "/opt/|2/", "|2", "Kelvane", "|1"}), QString("Could not create directory: /opt/Kelvane/"));
        // An unknown number throws instead of giving an empty text, so a mistyped number cannot go
        // by as a blank message.
        QVERIFY_THROWS_EXCEPTION(MissingText, LoadUiText(9999));
    }

    // Qt runs silentAnswers once for each row here, pairing the two by the _data ending. A style
    // is a sum of buttons, icon and default button: 292 is 4 (yes/no) + 32 (question) + 256
    // (second default), so the answer is No. A default beyond the last button falls on the last
    // one: 513 is 1 (OK/Cancel) + 512 (third), which gives Cancel.
    void silentAnswers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("0") << 0 << int(IDOK);
        QTest::newRow("16 critical OK") << 16 << int(IDOK);
        QTest::newRow("292 yes/no, second default") << 292 << int(IDNO);
        QTest::newRow("36 yes/no") << 36 << int(IDYES);
        QTest::newRow("53 retry/cancel") << 53 << int(IDRETRY);
        QTest::newRow("309 retry/cancel, second default") << 309 << int(IDCANCEL);
        QTest::newRow("306 abort/retry/ignore, second default") << 306 << int(IDRETRY);
        QTest::newRow("514 abort/retry/ignore, third default") << 514 << int(IDIGNORE);
        QTest::newRow("2 abort/retry/ignore") << 2 << int(IDABORT);
        QTest::newRow("1 OK/cancel") << 1 << int(IDOK);
        QTest::newRow("513 OK/cancel, third default") << 513 << int(IDCANCEL);
        QTest::newRow("771 yes/no/cancel, 768 counts as second") << 771 << int(IDNO);
        QTest::newRow("547 yes/no/cancel, third default") << 547 << int(IDCANCEL);
    }
    void silentAnswers()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(SilentAnswer(style), answer);
    }

    void silentModeAnswersIntoItsLog()
    {
        InstallerFixture fx;
        // Two logs are in play: this is the installation log with its typed entries, while the
        // silent log receives the plain messages in place of boxes.
        const QString log = fx.startLog();
        basInstavo.SilentInstall = basInstavo.SilentLogEnabled = true;
        basInstavo.SilentLogPath = fx.path("silent.log");
        // The file already has its heading, so the later comparison also shows that messages are
        // appended and nothing is overwritten.
        fx.write(basInstavo.SilentLogPath, "Kelvane Setup\r\n\r\n");
        QCOMPARE(AskUser("Question?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "t"), int(IDNO));
        QCOMPARE(ShowAndLogMessage(LoadUiText(407, {"|1", "/opt/K/"}), 306, "t", LogAsError), int(IDRETRY));
        QCOMPARE(ShowAndLogWarning("Two\nlines", MB_OK, "t"), int(IDOK));
        QVERIFY(fx.boxes.isEmpty());
        QCOMPARE(fx.read(basInstavo.SilentLogPath),
                 QByteArray("Kelvane Setup\r\n\r\nQuestion?\r\nCould not create directory: /opt/K/\r\nTwo\nlines\r\n"));
        const auto e = fx.logEntries(log);
        // Three messages but two entries: AskUser writes to the silent log only, and the two
        // ShowAndLog calls write to both.
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[0].key, QString("ERROR:"));
        // The entry adds the answer on a line of its own. Style 306 has Retry as its second button
        // and default, and in silent mode that is the answer logged and returned.
        QCOMPARE(e[0].text, QString("Could not create directory: /opt/K/\n(User Responded with 'Retry')"));
        QCOMPARE(e[1].key, QString("WARNING:"));
        QCOMPARE(e[1].text, QString("Two\nlines\n(User Responded with 'OK')"));

        // Without a usable log the messages vanish and the defaults still answer.
        basInstavo.SilentLogPath = fx.path("no/such/folder/silent.log");
        QCOMPARE(AskUser("Gone", MB_RETRYCANCEL, "t"), int(IDRETRY));
        basInstavo.SilentLogPath.clear();
        QCOMPARE(AskUser("Gone", MB_OKCANCEL | MB_DEFBUTTON2, "t"), int(IDCANCEL));
        // Failing to open the silent log must not create the missing folders on its path.
        QVERIFY(!QFileInfo::exists(fx.path("no")));
    }

    // The kind picks the heading: 2 gives WARNING:, while 1 and also 3 give ERROR:. An answer that
    // belongs to no known button, such as 99, is still returned to the caller and is logged as
    // (Unknown).
    void shownMessagesLogTheAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("name");
        QTest::newRow("error, Cancel") << 1 << int(IDCANCEL) << "ERROR:" << "Cancel";
        QTest::newRow("warning, Ignore") << 2 << int(IDIGNORE) << "WARNING:" << "Ignore";
        QTest::newRow("kind 3 is an error") << 3 << int(IDYES) << "ERROR:" << "Yes";
        QTest::newRow("unknown answer") << 1 << 99 << "ERROR:" << "(Unknown)";
    }
    void shownMessagesLogTheAnswer()
    {
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(QString, heading);
        QFETCH(QString, name);
        InstallerFixture fx;
        const QString log = fx.startLog();
        fx.answers = {answer};
        QCOMPARE(ShowAndLogMessage("Something failed", MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, "Kelvane Setup", kind),
                 answer);
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].style, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION);
        QCOMPARE(fx.boxes[0].title, QString("Kelvane Setup"));
        const auto e = fx.logEntries(log);
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].key, heading);
        QCOMPARE(e[0].text, "Something failed\n(User Responded with '" + name + "')");
    }

    // The font is chosen from the locale once and then kept, so the order of the calls matters: a
    // new locale has no effect until forgetDialogFont is called. A choice that found no face is
    // not kept.
    void dialogFontFromTheLocale()
    {
        InstallerFixture fx;
        // A locale id holds the language in its low ten bits and the sub-language above them, so
        // this one is 3 * 1024 + 18 = 3090.
        setUserLocaleId((3 << 10) | 18);  // Korean, sub-language 3: no face
        DialogFont f = GetDialogFont();
        QCOMPARE(f.face, QString());
        QCOMPARE(f.size, 9);
        QCOMPARE(f.charset, 129);
        setUserLocaleId(0x0411);  // the choice is made again: Japanese
        f = GetDialogFont();
        QCOMPARE(f.face, QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"));
        QCOMPARE(f.charset, 128);
        setUserLocaleId(0x0404);  // cached now
        // The locale now asks for Chinese, but the Japanese face found before is still given.
        QCOMPARE(GetDialogFont().face, f.face);

        QWidget w;
        auto* label = new QLabel("x", &w);
        // The window starts out bold to show that ApplyDialogFont replaces the whole font and not
        // just face and size; the label inside it must get the new font too.
        QFont bold;
        bold.setBold(true);
        w.setFont(bold);
        ApplyDialogFont(&w);
        QCOMPARE(label->font().family(), f.face);
        QCOMPARE(label->font().pointSize(), 9);
        QVERIFY(!w.font().bold());

        forgetDialogFont();
        QCOMPARE(GetDialogFont().face, QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"));
        forgetDialogFont();
        setUserLocaleId(0x0804);
        QCOMPARE(GetDialogFont().charset, 134);
        forgetDialogFont();
        setUserLocaleId((3 << 10) | 4);  // Chinese, another sub-language: nothing chosen
        // Size 0 tells the caller that no font was chosen at all, unlike the Korean case above,
        // which has a size and a charset but no face.
        QCOMPARE(GetDialogFont().size, 0);

        // Other languages: Tahoma when installed, else Arial, else what the system gives.
        forgetDialogFont();
        setUserLocaleId(0x0409);
        QStringList tried;
        // The probe says whether the font asked for is installed. It takes the name by reference
        // and may put another in its place.
        setFontProbe([&](QString& name) { tried << name; return name == "Tahoma"; });
        QCOMPARE(GetDialogFont().face, QString("Tahoma"));
        QCOMPARE(GetDialogFont().size, 8);
        forgetDialogFont();
        tried.clear();
        // No font is found and each try is answered with DejaVu Sans. The names still arrive as
        // Tahoma, Arial and System, so a substituted name is not carried into the next try; the
        // one from the last try becomes the face.
        setFontProbe([&](QString& name) { tried << name; name = "DejaVu Sans"; return false; });
        QCOMPARE(GetDialogFont().face, QString("DejaVu Sans"));
        QCOMPARE(tried, QStringList({"Tahoma", "Arial", "System"}));
    }

    // Each request for the hourglass adds one and each return to the default takes one away, never
    // below 0. The arrow comes back only at 0, so nested work cannot end the outer work's
    // hourglass: two requests and one return leave the count at 1.
    void hourglassIsCounted()
    {
        InstallerFixture fx;
        SetMousePointer(PointerDefault);  // at 0 it stays 0
        QCOMPARE(BusyPointerCount(), 0);
        QCOMPARE(ScreenPointer(), PointerDefault);
        SetMousePointer(PointerHourglass);
        SetMousePointer(PointerHourglass);
        SetMousePointer(PointerDefault);
        QCOMPARE(ScreenPointer(), PointerHourglass);
        // A message box shows the arrow and gives the hourglass back afterwards.
        int during = -1;
        setMessageBox([&](const QString&, int, const QString&) { during = ScreenPointer(); return int(IDOK); });
        AskUser("x", MB_OK, "t");
        QCOMPARE(during, PointerDefault);
        QCOMPARE(ScreenPointer(), PointerHourglass);
        QCOMPARE(BusyPointerCount(), 1);
        // Pointer 1 is shown although the count stays at 1. The single return that follows brings
        // the count to 0 and the default pointer back.
        SetMousePointer(1);  // another pointer leaves the count alone
        QCOMPARE(ScreenPointer(), 1);
        QCOMPARE(BusyPointerCount(), 1);
        SetMousePointer(PointerDefault);
        QCOMPARE(ScreenPointer(), PointerDefault);
        QCOMPARE(BusyPointerCount(), 0);
    }
};

QTEST_MAIN(tst_texts)
#include "tst_texts.moc"
