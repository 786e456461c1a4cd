// The 4"x5" house label catalogues filled through the template engine: how each
// placeholder is filled in the two passes and by the three routines, and what
// makes a label unsendable.
#include "tests/support/CatalogueOrder.h"
#include "labels/common/families/House45Label.h"
#include "core/OutputRoad.h"

#include <QTest>

using namespace house45;

namespace {

Job baseJob()
{
    Job j;
    j.entry.comName = "ORIENT FREIGHT";
    j.entry.hawb = "XY123456";
    j.entry.hdest = "HKG";
    j.entry.depa = "TPE";
    j.entry.startFrom = "3";
    j.entry.pqty = "7";
    j.intPrintPCS = 0;
    return j;
}

Forwarder fixedForwarder(bool found, QString logo300 = {}, QString logo200 = {})
{
    return Forwarder{found, logo300, logo200};
}

QStringList compose(const QString& templ, const Job& job, Pass pass = Pass::D300, Rules rules = Rules::print(),
                    Forwarder f = fixedForwarder(true))
{
    const TecRow tec{"300DPI", "temp.tmp", "9600", false, "", "0", "C", "3", "2"};
    const labels::Expansion x = labels::ExpandLabelTemplate(TemplateColumn(pass), templ, HouseCatalogue(pass),
                                                            JobValues(job, rules, f), tec);
    if (!x.ok()) return {"PROBLEM: " + x.refusal};
    return x.commands;
}

// One command per placeholder; each result is the command's text between the braces.
const QString Pieces = "{@TXTBAR|}{@TXTUNDERBAR|}{@SERIALNUM|}{@SLASH|}{B@AUTOADDBAR|}{T@AUTOADDTXT|}"
                       "{@GROSSHTPCS|}{@GROSSPCSLXPOS|}{@SERIALPOSX|}";

}  // namespace

class tst_house45label : public QObject {
    Q_OBJECT

private slots:
    void cuttingAndCase()
    {
        Job j = baseJob();
        j.entry.hawb = "xy-12";
        // Text after the last delimiter is never sent; commands go out in capitals,
        // a placeholder in small letters is found and its value keeps its case.
        QCOMPARE(compose("{a;x|}\n{rc01;@hawbno|}C", j), QStringList({"{A;X|}", "\n{RC01;xy-12  |}"}));
        QCOMPARE(compose("no delimiter at all", j), QStringList());
    }

    void insertedValuesAreNotSearchedAgain()
    {
        Job j = baseJob();
        j.entry.comName = "Orient @HAWBNO@PQTY";
        QCOMPARE(compose("{@COMLOGO|}{@COMNAME0;@COMNAME|}{@HAWBNO|}", j),
                 QStringList({"{RC01;Orient @HAWBNO@PQTY|}", "{XY123456  |}"}));
    }

    void piecesAndTotal_data()
    {
        QTest::addColumn<int>("pcs");
        QTest::addColumn<bool>("format");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("sheetRow");
        // bar, under, serial, slash, bar suffix, text suffix, total, total x, serial x
        QTest::addColumn<QStringList>("expected");
        const QString bar = ",+0000000001,000,0,00", txt = ",+0000000001,Z00";
        QTest::newRow("serial style, start 3")
            << 0 << false << "" << "" << true << false << "3" << false
            << QStringList{"XY123456HKG0003", "XY123456 HKG 0003", "", "", "B" + bar, "T" + txt, "", "0256", "0130"};
        QTest::newRow("serial style, start 7 of 120 ticked")
            << 0 << false << "120" << "" << false << true << "7" << false
            << QStringList{"XY123456HKG0007", "XY123456 HKG 0007", "007", "/", "B" + bar, "T" + txt, "120  ", "0256", "0070"};
        QTest::newRow("total style, 120 ticked")
            << 1 << false << "120" << "" << false << true << "7" << false
            << QStringList{"XY123456HKG0120", "XY123456 HKG 0120", "", "", "B", "T", "120  ", "0150", "0070"};
        QTest::newRow("total style, 12 not ticked")
            << 1 << false << "12" << "" << false << false << "3" << false
            << QStringList{"XY123456HKG0012", "XY123456 HKG 0012", "", "", "B", "T", "", "0150", "0130"};
        QTest::newRow("total style, total blank and not ticked counts up")
            << 1 << false << "" << "" << true << false << "3" << false
            << QStringList{"XY123456HKG0003", "XY123456 HKG 0003", "", "", "B" + bar, "T" + txt, "", "0150", "0130"};
        QTest::newRow("total format, total 12")
            << 0 << true << "12" << "" << false << true << "3" << false
            << QStringList{"XY123456HKG12", "XY123456  HKG  12", "", "", "B" + bar, "T" + txt, "12  ", "0150", "0130"};
        // A ticked total: the label total behind a prefix judged by the total box, on
        // both paths; unticked, the sheet row fills the box's own text to four digits.
        QTest::newRow("print, total style, 8 plus 5")
            << 1 << false << "8" << "5" << true << true << "3" << false
            << QStringList{"XY123456HKG00013", "XY123456 HKG 00013", "", "", "B", "T", "13  ", "0150", "0130"};
        QTest::newRow("sheet row, total style, 8 plus 5")
            << 1 << false << "8" << "5" << true << true << "3" << true
            << QStringList{"XY123456HKG00013", "XY123456 HKG 00013", "", "", "B", "T", "13  ", "0150", "0130"};
        QTest::newRow("sheet row, total style, 8 plus 5, unticked")
            << 1 << false << "8" << "5" << true << false << "3" << true
            << QStringList{"XY123456HKG0008", "XY123456 HKG 0008", "", "", "B", "T", "", "0150", "0130"};
        // The separate serial: the print button needs the serial style, the sheet row
        // needs the total format off. A total printed after a separate serial stands
        // where the serial style puts it, clear of the serial.
        QTest::newRow("print, serial style, format on, extra shown")
            << 0 << true << "10" << "2" << true << true << "5" << false
            << QStringList{"XY123456HKG12", "XY123456  HKG  12", "05", "", "B" + bar, "T" + txt, "12  ", "0256", "0130"};
        QTest::newRow("sheet row, serial style, format on, extra shown")
            << 0 << true << "10" << "2" << true << true << "5" << true
            << QStringList{"XY123456HKG12", "XY123456  HKG  12", "", "", "B" + bar, "T" + txt, "12  ", "0150", "0130"};
    }
    void piecesAndTotal()
    {
        QFETCH(int, pcs);
        QFETCH(bool, format);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, extraShown);
        QFETCH(bool, ticked);
        QFETCH(QString, start);
        QFETCH(bool, sheetRow);
        QFETCH(QStringList, expected);
        Job j = baseJob();
        j.intPrintPCS = pcs;
        j.optPrintFormat = format;
        j.entry.htpcs = total;
        j.entry.hextra = extra;
        j.entry.hextraShown = extraShown;
        j.entry.printTotal = ticked;
        j.entry.startFrom = start;
        QStringList got = compose(Pieces, j, Pass::D300, sheetRow ? Rules::sheetRow() : Rules::print());
        for (QString& s : got) s = s.mid(1, s.size() - 3);
        QCOMPARE(got, expected);
        // The 200-dpi pass tests in another order but fills these the same way.
        got = compose(Pieces, j, Pass::D200, sheetRow ? Rules::sheetRow() : Rules::print());
        for (QString& s : got) s = s.mid(1, s.size() - 3);
        QCOMPARE(got, expected);
    }

    // The serial's own field (the one @SERIALPOSX places) and the readable line's
    // both carry @AUTOADDTXT: a serial is printed only in the serial style, where
    // both count; in the total style neither does, so every label is the same.
    void serialFieldCounts_data()
    {
        QTest::addColumn<bool>("sheetRow");
        QTest::addColumn<int>("pcs");
        QTest::addColumn<bool>("format");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("expected");  // line's field, serial's field, serial
        const QString txt = ",+0000000001,Z00";
        QTest::newRow("sheet row, total style, extra shown") << true << 1 << false << "10" << true << true
                                                             << QStringList{"L", "S0130", ""};
        QTest::newRow("sheet row, total style, extra hidden") << true << 1 << false << "10" << false << true
                                                              << QStringList{"L", "S0130", ""};
        QTest::newRow("sheet row, total style, format on") << true << 1 << true << "10" << true << true
                                                           << QStringList{"L", "S0130", ""};
        QTest::newRow("print, total style, extra shown") << false << 1 << false << "10" << true << true
                                                         << QStringList{"L", "S0130", ""};
        QTest::newRow("sheet row, serial style") << true << 0 << false << "10" << true << true
                                                 << QStringList{"L" + txt, "S0130" + txt, "05"};
        QTest::newRow("print, total style, total blank") << false << 1 << false << "" << true << false
                                                         << QStringList{"L" + txt, "S0130" + txt, ""};
    }
    void serialFieldCounts()
    {
        QFETCH(bool, sheetRow);
        QFETCH(int, pcs);
        QFETCH(bool, format);
        QFETCH(QString, total);
        QFETCH(bool, extraShown);
        QFETCH(bool, ticked);
        QFETCH(QStringList, expected);
        Job j = baseJob();
        j.intPrintPCS = pcs;
        j.optPrintFormat = format;
        j.entry.htpcs = total;
        j.entry.hextra = "2";
        j.entry.hextraShown = extraShown;
        j.entry.printTotal = ticked;
        j.entry.startFrom = "5";
        const QString t = "{L@AUTOADDTXT|}{S@SERIALPOSX@AUTOADDTXT|}{@SERIALNUM|}";
        for (const Pass pass : {Pass::D300, Pass::D200}) {
            QStringList got = compose(t, j, pass, sheetRow ? Rules::sheetRow() : Rules::print());
            for (QString& s : got) s = s.mid(1, s.size() - 3);
            QCOMPARE(got, expected);
        }
    }

    void serialPositionAndFill_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("serial");
        QTest::newRow("5") << "5" << "3" << "0170" << "3";
        QTest::newRow("9") << "9" << "3" << "0170" << "3";
        QTest::newRow("10") << "10" << "3" << "0130" << "03";
        QTest::newRow("99") << "99" << "42" << "0130" << "42";
        QTest::newRow("100") << "100" << "3" << "0070" << "003";
        QTest::newRow("999") << "999" << "3" << "0070" << "003";
        QTest::newRow("1000") << "1000" << "3" << "0030" << "0003";
        QTest::newRow("1500, start 42") << "1500" << "42" << "0030" << "0042";
    }
    void serialPositionAndFill()
    {
        QFETCH(QString, total);
        QFETCH(QString, start);
        QFETCH(QString, x);
        QFETCH(QString, serial);
        Job j = baseJob();
        j.entry.htpcs = total;
        j.entry.hextraShown = false;
        j.entry.printTotal = true;
        j.entry.startFrom = start;
        QCOMPARE(compose("{@SERIALPOSX|}{@SERIALNUM|}", j), QStringList({"{" + x + "|}", "{" + serial + "|}"}));
    }

    void reprintAt200Dpi_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("expected");  // under, bar, total, serial x
        QTest::newRow("total 7 from 12") << "7" << "12" << QStringList{"XY123456 HKG 12", "XY123456HKG12", "7", "0170"};
        QTest::newRow("total 150 from 7") << "150" << "7" << QStringList{"XY123456 HKG 0007", "XY123456HKG007", "150", "0050"};
        QTest::newRow("total 50 from 123") << "50" << "123" << QStringList{"XY123456 HKG 0123", "XY123456HKG23", "50", "0130"};
        QTest::newRow("total 20 from 12345") << "20" << "12345" << QStringList{"XY123456 HKG 2345", "XY123456HKG45", "20", "0130"};
        QTest::newRow("total 500 from 3") << "500" << "3" << QStringList{"XY123456 HKG 0003", "XY123456HKG003", "500", "0050"};
    }
    void reprintAt200Dpi()
    {
        QFETCH(QString, total);
        QFETCH(QString, from);
        QFETCH(QStringList, expected);
        Job j = baseJob();
        j.entry.htpcs = total;
        j.entry.hextraShown = false;
        j.entry.printTotal = true;
        j.entry.startFrom = from;
        const QString t = "{@TXTUNDERBAR|}{@TXTBAR|}{@GROSSHTPCS|}{@SERIALPOSX|}";
        QStringList got = compose(t, j, Pass::D200, Rules::reprintRun());
        for (QString& s : got) s = s.mid(1, s.size() - 3);
        QCOMPARE(got, expected);
        // At 300 dpi a reprint is the print's pass with the range's first piece.
        if (from.size() <= 4) {
            got = compose("{@TXTBAR|}{@GROSSHTPCS|}", j, Pass::D300, Rules::reprintRun());
            QCOMPARE(got, QStringList({"{XY123456HKG" + ("0000" + from).right(4) + "|}", "{" + total + "  |}"}));
        }
    }

    void forwarderNameBands_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("at300");
        QTest::addColumn<QString>("at200");
        QTest::newRow("7") << 7 << "PC001;0081,0170,35,25,K" << "PC019;0050,0200,25,25,K";
        QTest::newRow("8") << 8 << "PC001;0081,0170,30,30,J" << "PC019;0050,0200,20,25,K";
        QTest::newRow("22") << 22 << "PC001;0066,0170,10,20,K" << "PC019;0050,0200,10,25,J";
        QTest::newRow("30") << 30 << "PC001;0076,0170,10,20,J" << "PC019;0050,0200,10,25,Q";
    }
    void forwarderNameBands()
    {
        QFETCH(int, length);
        QFETCH(QString, at300);
        QFETCH(QString, at200);
        Job j = baseJob();
        j.entry.comName = "  " + QString(length, 'N') + " ";  // blanks around do not count
        const QString t = "{@COMLOGO|}{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,@COMNAMEPOS5|}"
                          "{@COMNAME0;@COMNAME|}";
        QCOMPARE(compose(t, j, Pass::D300),
                 QStringList({"{" + at300 + "|}", "{RC01;" + QString(length, 'N') + "|}"}));
        QCOMPARE(compose(t, j, Pass::D200),
                 QStringList({"{" + at200 + "|}", "{RC19;" + QString(length, 'N') + "|}"}));
    }

    void logoOrNameOrNothing()
    {
        Job j = baseJob();
        const QString t = "{@COMLOGO|}{@COMNAMEPOS0;@COMNAMEPOS1|}{@COMNAME0;@COMNAME|}{E|}";
        // A 300-dpi logo only: sent as stored at 300 dpi, the name at 200 dpi.
        const auto f = fixedForwarder(true, "{lg;Logo|}", "   ");
        QCOMPARE(compose(t, j, Pass::D300, Rules::print(), f), QStringList({"{lg;Logo|}", "{E|}"}));
        QCOMPARE(compose(t, j, Pass::D200, Rules::print(), f),
                 QStringList({"{PC019;0050|}", "{RC19;ORIENT FREIGHT|}", "{E|}"}));
        // No forwarder row: no logo and no name.
        j.entry.comName = "AB";
        QCOMPARE(compose(t, j, Pass::D300, Rules::print(), fixedForwarder(false)), QStringList({"{E|}"}));
    }

    void tooLongNameIsRefusedOnlyWhenItWouldPrint()
    {
        Job j = baseJob();
        j.entry.comName = QString(31, 'N');
        const QString t = "{@COMLOGO|}{@COMNAMEPOS0;@COMNAMEPOS1|}{@COMNAME0;@COMNAME|}";
        QCOMPARE(compose(t, j), QStringList({"PROBLEM: THE AIR NAME IS TOO LARGE"}));
        QCOMPARE(compose(t, j, Pass::D300, Rules::print(), fixedForwarder(true, "{LOGO|}")),
                 QStringList({"{LOGO|}"}));
    }

    void grossWeight_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("sheetRow");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("shown 12") << "12" << true << false << QStringList{"{W12 Kg|}", "{TGROSS WEIGHT|}", "{LC|}"};
        QTest::newRow("shown blank") << " " << true << false << QStringList{"{W|}", "{T|}"};
        QTest::newRow("hidden 12, print") << "12" << false << false << QStringList{"{W|}", "{T|}", "{LC|}"};
        QTest::newRow("hidden 12, sheet row") << "12" << false << true
                                              << QStringList{"{W12 Kg|}", "{TGROSS WEIGHT|}", "{LC|}"};
    }
    void grossWeight()
    {
        QFETCH(QString, gross);
        QFETCH(bool, shown);
        QFETCH(bool, sheetRow);
        QFETCH(QStringList, expected);
        Job j = baseJob();
        j.entry.gross = gross;
        j.entry.grossShown = shown;
        QCOMPARE(compose("{W@GROSSWEIGHT|}{T@TGROSSWEIGHT|}{LC@LGROSS|}", j, Pass::D300,
                         sheetRow ? Rules::sheetRow() : Rules::print()),
                 expected);
    }

    void issueCommand()
    {
        Job j = baseJob();
        QCOMPARE(compose("{anything @PQTY else|}", j), QStringList({"{XS;I,0007,0000C3200|}"}));
        j.entry.pqty = "25";
        QCOMPARE(compose("{@PQTY|}", j), QStringList({"{XS;I,0025,0000C3200|}"}));
        j.entry.pqty = "12345";  // never cut to its last four digits
        QCOMPARE(compose("{@PQTY|}", j), QStringList({"PROBLEM: The print Qty 12345 must not be more than 9999 !"}));
    }

    void unfillableLabelsAreRefused()
    {
        Job j = baseJob();
        j.entry.startFrom = "10000";
        QCOMPARE(compose("{A|}{@TXTBAR|}", j), QStringList({"PROBLEM: The piece number 10000 does not fit the 4 digits of the label !"}));
        j = baseJob();
        j.entry.htpcs = "0";
        QCOMPARE(compose("{@SERIALPOSX|}", j), QStringList({"PROBLEM: The house total 0 can not be placed on the label !"}));
        // A placeholder this label does not know is never sent.
        QCOMPARE(compose("{A|}{@MAWBNO|}", baseJob()), QStringList({"PROBLEM: " + labels::UnfilledPlaceholderMessage("house45", "@MAWBNO")}));
    }

    void passes()
    {
        QCOMPARE(TemplateColumn(Pass::D200), QString("house45200"));
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Pass::D200)).indexOf("@GROSSPCSLXPOS"), 6);
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Pass::D300)).indexOf("@GROSSPCSLXPOS"), 14);
    }
};

QTEST_GUILESS_MAIN(tst_house45label)
#include "tst_house45label.moc"
