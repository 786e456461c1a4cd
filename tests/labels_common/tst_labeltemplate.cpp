// The template engine on a small catalogue that uses every kind of effect, with
// byte-exact expected command streams, and the commands the system builds itself.
#include "ScriptedPrompter.h"
#include "labels/common/engine/LabelTemplate.h"

#include <QTest>

using namespace labels;

namespace {

// One row for each length of name, shorter names first. The digit after @COMNAMEPOS picks the
// column: 0 is the command's field, 1 to 4 are numbers and 5 is the letter, which changes from A
// to B at PV06. The table is static, so the returned reference stays valid.
const NameBandTable& bands()
{
    static const NameBandTable t = {{
        {"PV01", "0100", "0200", "0050", "0050", "A"}, {"PV02", "0110", "0200", "0045", "0045", "A"},
        {"PV03", "0120", "0200", "0040", "0040", "A"}, {"PV04", "0130", "0200", "0035", "0035", "A"},
        {"PV05", "0140", "0200", "0030", "0030", "A"}, {"PV06", "0150", "0200", "0028", "0028", "B"},
        {"PV07", "0160", "0200", "0026", "0026", "B"}, {"PV08", "0170", "0200", "0024", "0024", "B"},
        {"PV09", "0180", "0200", "0022", "0022", "B"},
    }};
    return t;
}

// A family's catalogue: tests in a fixed order, longer names first.
Catalogue catalogue(bool overflowMessage = true)
{
    // Order matters here: @COMNAME is the beginning of @COMNAMEPOS, so tested first it would match
    // inside @COMNAMEPOS0 and leave "POS0" behind. Within an entry the effects run in turn, so
    // dropIf removes the command of a forwarder with a logo before its name is placed. @TITLE
    // fills in nothing and serves as a marker that keeps or drops its command. An empty overflow
    // message makes a name that is too long take the last band instead of losing the command.
    return {
        {"@DENSITY", {Effect::density()}},
        {"@COMLOGO", {Effect::replaceWith("com.logo")}},
        {"@COMNAMEPOS", {Effect::dropIf("com.hasLogo"),
                         Effect::placeName("@COMNAMEPOS", "com.name", bands(),
                                           overflowMessage ? "THE AIR NAME IS TOO LARGE" : "")}},
        {"@COMNAME", {Effect::dropIf("com.hasLogo"), Effect::fill("com.name")}},
        {"@HAWBNO", {Effect::fill("hawb")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TITLE", {Effect::fillText(""), Effect::dropUnless("title.on")}},
        {"@GROSSXR", {Effect::replaceWithText(QStringLiteral("{XR;0610,1125,0612,1240,B|}"))}},
        {"@NOAIRLINE", {Effect::stopIf("airline.missing", "THE AIRLINE IS MISSING")}},
        {"@PQTY", {Effect::issue("pqty")}},
    };
}

// A forwarder without a logo, whose name has 14 characters and so falls in band PV04. "Hkg" is in
// mixed case on purpose, to show that values are not upper-cased with the template. Tests change
// single keys on their own copy.
LabelValues values()
{
    LabelValues v;
    v.set("com.logo", "").setFlag("com.hasLogo", false).set("com.name", "Orient freight")
        .set("hawb", "KVR-12345").set("dest", "Hkg").set("pqty", "12").setFlag("title.on", true);
    return v;
}

// The blanks around the density must be cut, giving "10" in the density command. Mode, speed and
// ribbon show up side by side as C31 in the tail "0000C3100" of the issue command.
TecRow tec()
{
    TecRow t;
    t.printer = "300DPI";
    t.density = " 10 ";
    t.sensor = "0";
    t.mode = "C";
    t.speed = "3";
    t.ribbon = "1";
    return t;
}

}  // namespace

class tst_labeltemplate : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a template and the exact pieces expected from it. A piece ends at "|}", which
    // explains the rows on tails, line breaks and missing delimiters.
    void expansion_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("upper-cased") << "{c|}{rc001;abc|}" << QStringList{"{C|}", "{RC001;ABC|}"};
        // The template is upper-cased before placeholders are looked for, so @dest matches as
        // well; the value goes in afterwards and keeps its case.
        QTest::newRow("value keeps its case, every occurrence") << "{rc001;@dest/@DEST|}" << QStringList{"{RC001;Hkg/Hkg|}"};
        QTest::newRow("tail never sent") << "{C|}{RC001;X|}tail {Y" << QStringList{"{C|}", "{RC001;X|}"};
        // "{C}" lacks the "|}" ending, so it counts as an unfinished tail: nothing is sent, and
        // that is not a refusal.
        QTest::newRow("no delimiter") << "{C}" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Cutting falls right after "|}", so the line break becomes the start of the following
        // command.
        QTest::newRow("line break goes with the next") << "{C|}\r\n{RC001;@HAWBNO|}"
                                                       << QStringList{"{C|}", "\r\n{RC001;KVR-12345|}"};
        // Everything in the piece gives way to the built command, including the line break before
        // it and the ",xx" after the placeholder.
        QTest::newRow("density replaces the whole command") << "\r\n{AY;@DENSITY,xx|}" << QStringList{"{AY;10,0|}"};
        QTest::newRow("issue replaces the whole command") << "{XS;I,@PQTY,junk|}" << QStringList{"{XS;I,0012,0000C3100|}"};
        QTest::newRow("reverse box") << "{XR;@GROSSXR|}" << QStringList{"{XR;0610,1125,0612,1240,B|}"};
        // The marker leaves no text behind, so only the destination remains.
        QTest::newRow("marker on") << "{RC002;@TITLE@DEST|}" << QStringList{"{RC002;Hkg|}"};
        // The empty logo takes the place of its whole command, which then sends nothing. The
        // 14-character name picks PV04, columns 0 to 5 fill the numbered placeholders, and the
        // template's own ",00,B" stays.
        QTest::newRow("no logo: dropped, names placed")
            << "{@COMLOGO|}{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,@COMNAMEPOS5,00,B|}{RV04;@COMNAME|}"
            << QStringList{"{PV04;0130,0200,0035,0035,A,00,B|}", "{RV04;Orient freight|}"};
    }
    void expansion()
    {
        QFETCH(QString, templ);
        QFETCH(QStringList, sent);
        ScriptedPrompter prompter;
        const Expansion e = ExpandLabelTemplate("house45", templ, catalogue(), values(), tec());
        QVERIFY2(e.ok(), qPrintable(e.refusal));
        QCOMPARE(e.commands, sent);
    }

    // A forwarder with a logo: the logo goes as stored (case, blanks), and the
    // commands that print the name as text send nothing.
    void logoReplacesTheName()
    {
        LabelValues v = values();
        // Lower-case letters, outer blanks, the line break and an "@DEST" inside the logo must all
        // come through untouched, which shows that stored text is neither upper-cased, trimmed nor
        // searched.
        v.set("com.logo", "  {SG;0100,0200,0010,0010,0,ab@DEST|}\r\n").setFlag("com.hasLogo", true);
        // The two name commands are dropped by com.hasLogo. The last command has no such rule and
        // is still sent.
        const Expansion e = ExpandLabelTemplate(
            "house45", "{@COMLOGO|}{PV@COMNAMEPOS0;@COMNAMEPOS1|}{RV01;@COMNAME|}{RC01;@title@dest|}", catalogue(), v, tec());
        QVERIFY2(e.ok(), qPrintable(e.refusal));
        QCOMPARE(e.commands, (QStringList{"  {SG;0100,0200,0010,0010,0,ab@DEST|}\r\n", "{RC01;Hkg|}"}));
    }

    // A filled value is never searched again: a typed "@DEST" stays as typed.
    void filledValuesAreNotScanned()
    {
        LabelValues v = values();
        // The catalogue tests @HAWBNO before @DEST, so a second search over filled text would turn
        // this value into "Hkg-1".
        v.set("hawb", "@DEST-1");
        const Expansion e = ExpandLabelTemplate("house45", "{RC001;@HAWBNO @DEST|}", catalogue(), v, tec());
        QVERIFY2(e.ok(), qPrintable(e.refusal));
        QCOMPARE(e.commands, QStringList{"{RC001;@DEST-1 Hkg|}"});
    }

    // The whole command goes, with the destination that could have been filled in it, while the
    // command before it is still sent.
    void markerOffDropsTheCommand()
    {
        LabelValues v = values();
        v.setFlag("title.on", false);
        const Expansion e = ExpandLabelTemplate("house45", "{C|}{RC002;@TITLE@DEST|}", catalogue(), v, tec());
        QCOMPARE(e.commands, QStringList{"{C|}"});
    }

    // A block's placeholders are tested only on a command that carries its marker;
    // a choice takes the effects of its flag, and a value filled in a choice or a
    // block is checked like any other.
    void choicesAndBlocks_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QStringList>("sent");
        // The blank flag picks 0050 for @POS. In the second command @LINE is kept and empties
        // itself, and @DEST is filled because the line flag is set.
        QTest::newRow("set") << true << true << "{PC020;@POS@MARK|}{RC020;@DEST@LINE@MARK|}"
                             << QStringList{"{PC020;0050|}", "{RC020;Hkg|}"};
        QTest::newRow("unset") << false << true << "{PC020;@POS@MARK|}" << QStringList{"{PC020;0060|}"};
        // With line off, @DEST has no effect to fill it, but @LINE drops the command, so no
        // unfilled placeholder is reported.
        QTest::newRow("dropped in the block") << false << false << "{C|}{RC020;@DEST@LINE@MARK|}"
                                              << QStringList{"{C|}"};
        // The box effect replaces the whole command, so the marker beside it vanishes too.
        QTest::newRow("box by the flag") << true << true << "{@BOX@MARK|}" << QStringList{QStringLiteral("{XR;0630,1125,0632,1240,B|}")};
        QTest::newRow("box, flag unset") << false << true << "{@BOX@MARK|}" << QStringList{QStringLiteral("{XR;0605,1125,0607,1240,B|}")};
    }
    void choicesAndBlocks()
    {
        QFETCH(bool, blank);
        QFETCH(bool, line);
        QFETCH(QString, templ);
        QFETCH(QStringList, sent);
        // @POS, @LINE and @BOX exist only inside the block of @MARK, while @DEST stands outside it
        // and has effects only for a set flag.
        const Catalogue c{
            {"@MARK", {Effect::fillText(""),
                       Effect::block({{"@POS", {Effect::when("blank", {Effect::fillText("0050")}, {Effect::fillText("0060")})}},
                                      {"@LINE", {Effect::dropUnless("line"), Effect::fillText("")}},
                                      {"@BOX", {Effect::when("blank", {Effect::replaceWithText(QStringLiteral("{XR;0630,1125,0632,1240,B|}"))},
                                                             {Effect::replaceWithText(QStringLiteral("{XR;0605,1125,0607,1240,B|}"))})}}})}},
            {"@DEST", {Effect::when("line", {Effect::fill("dest")})}},
        };
        LabelValues v = values();
        v.setFlag("blank", blank).setFlag("line", line);
        const Expansion e = ExpandLabelTemplate("masterhouse", templ, c, v, tec());
        QVERIFY2(e.ok(), qPrintable(e.refusal));
        QCOMPARE(e.commands, sent);

        // Without its marker the block's placeholder stays unfilled: refused.
        QCOMPARE(ExpandLabelTemplate("masterhouse", "{PC020;@POS|}", c, v, tec()).refusal,
                 UnfilledPlaceholderMessage("masterhouse", "@POS"));
        // The template does not use @DEST, and in one row the flag that would fill it is off, yet
        // the value is still refused: the check covers what the catalogue could fill, not just
        // what this template does.
        v.set("dest", "HKG|}");
        QCOMPARE(ExpandLabelTemplate("masterhouse", "{C|}", c, v, tec()).refusal, CommandCharacterMessage("HKG|}"));
    }

    // Names at each band boundary; above 30 the message and the command dropped,
    // or the last band where the routine takes it without a message.
    void nameBands_data()
    {
        // Rows sit on both sides of a limit: 7 and 8, 10 and 11, 28 and 29, 30 and 31.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("overflowMessage");
        QTest::addColumn<QString>("field");  // "" = the command is dropped
        QTest::newRow("1") << 1 << true << "PV01";
        QTest::newRow("7") << 7 << true << "PV01";
        QTest::newRow("8") << 8 << true << "PV02";
        QTest::newRow("10") << 10 << true << "PV02";
        QTest::newRow("11") << 11 << true << "PV03";
        QTest::newRow("28") << 28 << true << "PV08";
        QTest::newRow("29") << 29 << true << "PV09";
        QTest::newRow("30") << 30 << true << "PV09";
        // The same length of 31 appears twice, and only the overflow message decides between a
        // dropped command and the last band.
        QTest::newRow("31, message") << 31 << true << "";
        QTest::newRow("31, last band") << 31 << false << "PV09";
    }
    void nameBands()
    {
        QFETCH(int, length);
        QFETCH(bool, overflowMessage);
        QFETCH(QString, field);
        LabelValues v = values();
        // The blanks must not count towards the length: a name of 7 is 10 characters with them and
        // would land in PV02 instead of PV01.
        v.set("com.name", "  " + QString(length, 'N') + " ");
        ScriptedPrompter prompter;
        // Only columns 0 and 5 are placed, enough to tell which row was taken and that both come
        // from the same one.
        const Expansion e = ExpandLabelTemplate("house45", "{C|}{@COMNAMEPOS0;@COMNAMEPOS5|}",
                                                catalogue(overflowMessage), v, tec());
        QVERIFY2(e.ok(), qPrintable(e.refusal));
        // The template tells the overflow and shows nothing itself.
        QCOMPARE(e.notices, field.isEmpty() ? QStringList{"THE AIR NAME IS TOO LARGE"} : QStringList{});
        QVERIFY(prompter.shown().isEmpty());
        // The row index is the last digit of the field less one, so PV09 gives 8. With no field
        // the 0 is only a filler.
        const int band = field.isEmpty() ? 0 : field.right(1).toInt() - 1;
        const QStringList want = field.isEmpty()
                                     ? QStringList{"{C|}"}
                                     : QStringList{"{C|}", "{" + field + ";" + bands()[band][5] + "|}"};
        QCOMPARE(e.commands, want);
        // Above 30 the index is 9, one past the last row, whether or not there is a message. It
        // must not be used on the table as it stands.
        QCOMPARE(NameBandIndex(QString(length, 'N')), length > 30 ? 9 : band);
    }

    // What would send a broken label is refused before anything is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Unchecked, this value would close the text command and start an issue command asking for
        // 9999 labels.
        QTest::newRow("value with |}") << "{RC01;@DEST|}" << "dest" << "HKG|}{XS;I,9999" << CommandCharacterMessage("HKG|}{XS;I,9999");
        // The waybill value is refused although the template never prints it.
        QTest::newRow("value with a control character") << "{C|}" << "hawb" << "KVR\r1" << CommandCharacterMessage("KVR\r1");
        // The empty key leaves the standard values alone, so the template is the only cause.
        QTest::newRow("placeholder the family lacks") << "{C|}{RC01;@FOO|}" << "" << "" << UnfilledPlaceholderMessage("house45", "@FOO");
        // A name of blanks counts as empty. It has no band to place it in, and sending the command
        // would leave raw placeholders on the label.
        QTest::newRow("empty name leaves placeholders") << "{PV@COMNAMEPOS0;|}" << "com.name" << "  " << EmptyNameMessage("@COMNAMEPOS");
        // Five digits do not fit the four-digit quantity; the next row covers the lower end, where
        // 0 is refused too.
        QTest::newRow("quantity above 9999") << "{XS;I,@PQTY|}" << "pqty" << "12345" << QuantityMessage("12345");
        QTest::newRow("quantity 0") << "{XS;I,@PQTY|}" << "pqty" << "0" << QuantityMessage("0");
        QTest::newRow("stop rule") << "{C|}{RC01;@NOAIRLINE|}" << "airline.missing" << "1" << "THE AIRLINE IS MISSING";
    }
    void refusals()
    {
        QFETCH(QString, templ);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        LabelValues v = values();
        // The stop rule reads a flag, so this key is switched on with setFlag and the row's "1" is
        // not used.
        if (key == "airline.missing") v.setFlag(key, true);
        else if (!key.isEmpty()) v.set(key, value);
        const Expansion e = ExpandLabelTemplate("house45", templ, catalogue(), v, tec());
        QCOMPARE(e.refusal, message);
        // A refusal hands back no commands at all, not even the good "{C|}" that stands before the
        // faulty one, so half a label cannot be sent.
        QVERIFY(e.commands.isEmpty());
    }

    // A printer setting that is empty, or blank once trimmed, is refused by name where a command
    // needs it.
    void emptySettingsAreRefused()
    {
        TecRow t = tec();
        t.density = "  ";
        QCOMPARE(ExpandLabelTemplate("m", "{AY;@DENSITY|}", catalogue(), values(), t).refusal,
                 EmptySettingMessage("Density"));
        // Starts from full settings again, so that the ribbon is the only empty one and the
        // density cannot be what is refused.
        t = tec();
        t.ribbon.clear();
        QCOMPARE(ExpandLabelTemplate("m", "{XS;I,@PQTY|}", catalogue(), values(), t).refusal,
                 EmptySettingMessage("Ribbon"));
    }

    // The commands built without a template. A quantity is trimmed and padded to four digits, so "
    // 7 " becomes 0007. Those that do not fit, are empty or are not numbers give no command
    // instead of a cut one.
    void builtCommands()
    {
        TecRow t = tec();
        QCOMPARE(BuildDensityCommand(t), QString("{AY;10,0|}"));
        QCOMPARE(BuildIssueCommand("12", t), std::optional<QString>("{XS;I,0012,0000C3100|}"));
        QCOMPARE(BuildIssueCommand(" 7 ", t), std::optional<QString>("{XS;I,0007,0000C3100|}"));
        QCOMPARE(BuildIssueCommand("9999", t), std::optional<QString>("{XS;I,9999,0000C3100|}"));
        QVERIFY(!BuildIssueCommand("12345", t));
        QVERIFY(!BuildIssueCommand("", t));
        QVERIFY(!BuildIssueCommand("1a", t));
        QCOMPARE(SpacedWaybill("12345678905"), QString("123 4567 8905"));
        // The piece number is padded to four digits after a single 0, so waybill 12345678905 and
        // piece 7 give 12345678905, 0 and 0007 run together. The readable line shows the same
        // digits with blanks between the groups.
        QCOMPARE(PieceBarcodeData("12345678905", "7"), std::optional<QString>("1234567890500007"));
        QCOMPARE(ReadablePieceLine("12345678905", "7"), std::optional<QString>("123 4567 8905 0 0007"));
        // Piece 10000 needs a fifth digit, which would make the barcode longer, so there is no
        // result.
        QVERIFY(!PieceBarcodeData("12345678905", "10000"));
    }

    // A logo may be stored as nothing, as text or as raw bytes. The byte sample is given its
    // length of 15 because it holds zero bytes, at which a plain C string would end after the
    // first character.
    void storedLogos()
    {
        QCOMPARE(StoredLogoText(QVariant()), QString());
        // A variant that has the string type but holds a null gives empty text, like one with no
        // type.
        QCOMPARE(StoredLogoText(QVariant(QMetaType(QMetaType::QString))), QString());
        QCOMPARE(StoredLogoText(QString("{SG;AIR|}")), QString("{SG;AIR|}"));
        // Two bytes a character, low byte first; an odd last byte is no character.
        QCOMPARE(StoredLogoText(QByteArray("{\0S\0G\0;\0\xe9\0|\0}\0x", 15)), QString("{SG;\u00e9|}"));
    }
};

QTEST_MAIN(tst_labeltemplate)
#include "tst_labeltemplate.moc"
