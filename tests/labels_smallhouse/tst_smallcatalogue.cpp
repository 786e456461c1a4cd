// The small house catalogues without a window: the forwarder name's place by the
// length of the name, at each bound of every band and one past the last, per size
// and resolution; the total's placement rules; and the 4"x2" sheet row's own order.
#include "tests/support/CatalogueOrder.h"
#include "ScriptedPrompter.h"
#include "core/OutputRoad.h"
#include "labels/common/families/SmallHouse.h"

#include <QTest>

namespace {

using labels::Resolution;
using smallhouse::Size;

TecRow tec() { return {"300DPI", "temp.tmp", "9600", false, "+05", "0", "C", "3", "2"}; }

QString expand(Size size, Resolution pass, const house::HouseEntry& e, const QString& text, bool row = false)
{
    const labels::Expansion x = labels::ExpandLabelTemplate("t", text, smallhouse::HouseCatalogue(size, pass, row),
                                                            smallhouse::JobValues(e, {true, {}, {}}), tec());
    return x.ok() ? x.commands.join(QString()) : "refused: " + x.refusal;
}

house::HouseEntry entry(const QString& name = "ORIENT FREIGHT")
{
    house::HouseEntry e;
    e.comName = name;
    e.hawb = "KVR-880123";
    e.hdest = "HKG";
    e.depa = "FRA";
    e.htpcs = "12";
    e.hextra = "3";
    e.printTotal = true;
    e.pqty = "2";
    return e;
}

}  // namespace

class tst_smallcatalogue : public QObject {
    Q_OBJECT

private slots:
    void nameBands_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // for lengths 1,7,8,10,11,13,...,28,29,30
        const QString one = "{PV01;@COMNAMEPOS|}";
        const QString three = "{PV01;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3|}";
        const QStringList b43{"0133", "0133", "0093", "0093", "0071", "0071", "0057", "0057", "0047", "0047", "0041",
                              "0041", "0036", "0036", "0032", "0032", "0028", "0028"};
        QStringList b41 = b43;
        b41[0] = b41[1] = "0093";
        const QStringList b41At200{"0090,0040,0150", "0090,0040,0150", "0083,0040,0150", "0083,0040,0150",
                                   "0061,0040,0150", "0061,0040,0150", "0047,0040,0150", "0047,0040,0150",
                                   "0037,0038,0150", "0037,0038,0150", "0031,0040,0150", "0031,0040,0150",
                                   "0026,0035,0150", "0026,0035,0150", "0018,0030,0120", "0018,0030,0120",
                                   "0018,0028,0140", "0018,0028,0140"};
        QTest::newRow("4x3 300") << int(Size::S43) << int(Resolution::D300) << one << b43;
        QTest::newRow("4x3 200") << int(Size::S43) << int(Resolution::D200) << one << b43;
        QTest::newRow("4x2 300") << int(Size::S42) << int(Resolution::D300) << one << b43;
        QTest::newRow("4x2 200") << int(Size::S42) << int(Resolution::D200) << one << b43;
        QTest::newRow("4x1.65 300") << int(Size::S41) << int(Resolution::D300) << one << b41;
        QTest::newRow("4x1.65 200") << int(Size::S41) << int(Resolution::D200) << three << b41At200;
    }
    void nameBands()
    {
        QFETCH(int, size);
        QFETCH(int, pass);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QList<int> lengths{1, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29, 30};
        for (int i = 0; i < lengths.size(); ++i)
            QCOMPARE(expand(Size(size), Resolution(pass), entry(QString(lengths[i], 'N')), text),
                     "{PV01;" + expected[i] + "|}");
        // One past the last band refuses the job before anything is sent.
        const QString tooLarge = Size(size) == Size::S42 ? "THE COMPANY NAME IS TOO LARGE" : "THE AIRLINE NAME IS TOO LARGE";
        QCOMPARE(expand(Size(size), Resolution(pass), entry(QString(31, 'N')), text), "refused: " + tooLarge);
    }

    // The 4"x3" total: the two lengths of the boxes' texts decide the narrow form;
    // a hidden extra box never counts; "Print" off drops the total but not the
    // barcode's number, which has its sign position.
    void house43Totals_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extra") << "12" << "" << true << true << "{P;0022,0701,20,20,K|}{R;12|}{B;KVR-880123HKG 12|}";
        QTest::newRow("short") << "12" << "5" << true << true << "{P;0017,0698,15,20,K|}{R;12+5|}{B;KVR-880123HKG 17|}";
        QTest::newRow("long") << "120" << "15" << true << true << "{P;0017,0698,10,20,K|}{R;120+15|}{B;KVR-880123HKG 135|}";
        QTest::newRow("hidden extra") << "12" << "5" << false << true << "{P;0022,0701,20,20,K|}{R;12|}{B;KVR-880123HKG 12|}";
        QTest::newRow("not printed") << "12" << "5" << true << false << "{B;KVR-880123HKG 17|}";
    }
    void house43Totals()
    {
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, shown);
        QFETCH(bool, ticked);
        QFETCH(QString, expected);
        house::HouseEntry e = entry();
        e.htpcs = total;
        e.hextra = extra;
        e.hextraShown = shown;
        e.printTotal = ticked;
        QCOMPARE(expand(Size::S43, Resolution::D300, e,
                        "{P;@HTPCSPOS1,@HTPCSPOS2,@HTPCSPOS3,@HTPCSPOS4,@HTPCSPOS5|}{R;@HTPCS|}{B;@HAWBNODESTPCS1|}"),
                 expected);
        QVERIFY(expand(Size::S43, Resolution::D300, e, "{C;@HAWBNODESTPCS2|}").startsWith("{C;KVR-880123  HKG     "));
    }

    // 4"x1.65": a hidden extra box still moves the total left; 4"x2": the narrow
    // form only for shown extra pieces making the texts long.
    void smallerTotals()
    {
        house::HouseEntry e = entry();
        e.hextraShown = false;
        QCOMPARE(expand(Size::S41, Resolution::D300, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}{R;@HTPCS|}"), QString("{P;0531,15|}{R;12|}"));
        QCOMPARE(expand(Size::S41, Resolution::D200, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}"), QString("{P;0561,10|}"));
        e.hextra.clear();
        QCOMPARE(expand(Size::S41, Resolution::D200, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}"), QString("{P;0541,10|}"));
        e = entry();
        e.htpcs = "1234";
        QCOMPARE(expand(Size::S42, Resolution::D300, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}{B;@BARCODE|}"),
                 QString("{P;10,15|}{B;KVR-880123HKG1237|}"));
        QCOMPARE(expand(Size::S42, Resolution::D200, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}"), QString("{P;05,10|}"));
        e.hextraShown = false;
        QCOMPARE(expand(Size::S42, Resolution::D300, e, "{P;@HTPCSPOS1,@HTPCSPOS2|}{C;@CODESTRING|}"),
                 QString("{P;15,15|}{C;KVR-880123  HKG   1234|}"));
    }

    // A sheet row's 4"x3" label writes the total of its waybill lines as a plain
    // number and names a forwarder too long for the bands as the company.
    void house43RowPrint()
    {
        const QString lines = "{B;@HAWBNODESTPCS1|}{C;@HAWBNODESTPCS2|}";
        for (Resolution pass : {Resolution::D300, Resolution::D200}) {
            QCOMPARE(expand(Size::S43, pass, entry(), lines, true), QString("{B;KVR-880123HKG15|}{C;KVR-880123  HKG    15|}"));
            QCOMPARE(expand(Size::S43, pass, entry(), lines), QString("{B;KVR-880123HKG 15|}{C;KVR-880123  HKG     15|}"));
            QCOMPARE(expand(Size::S43, pass, entry(QString(31, 'N')), "{PV01;@COMNAMEPOS|}", true),
                     QString("refused: THE COMPANY NAME IS TOO LARGE"));
        }
    }

    void chainOrders()
    {
        using smallhouse::HouseCatalogue;
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Size::S42, Resolution::D300)),
                 QStringList({"@DENSITY", "@COMLOGO", "@COMNAMEPOS", "@COMNAME", "@DENSITY", "@HAWBNO", "@DEPA", "@HDEST",
                              "@BARCODE", "@CODESTRING", "@HTPCSPOS", "@HTPCS", "@PQTY"}));
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Size::S42, Resolution::D300, true)),
                 QStringList({"@DENSITY", "@COMLOGO", "@COMNAMEPOS", "@BARCODE", "@CODESTRING", "@COMNAME", "@DENSITY",
                              "@HAWBNO", "@DEPA", "@HDEST", "@HTPCSPOS", "@HTPCS", "@PQTY"}));
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Size::S42, Resolution::D200)),
                 QStringList({"@DENSITY", "@COMLOGO", "@COMNAMEPOS", "@BARCODE", "@CODESTRING", "@COMNAME", "@HAWBNO",
                              "@DEPA", "@HDEST", "@HTPCSPOS", "@HTPCS", "@PQTY"}));
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Size::S43, Resolution::D200)).mid(4, 3),
                 QStringList({"@HAWBNODESTPCS1", "@HAWBNODESTPCS2", "@HAWBNO"}));
        // A filled value is never searched again: a house number holding a later
        // placeholder prints as typed.
        house::HouseEntry e = entry();
        e.hawb = "A@HDEST1";
        QCOMPARE(expand(Size::S42, Resolution::D300, e, "{B;@BARCODE|}", true), QString("{B;A@HDEST1HKG15|}"));
    }
};

QTEST_MAIN(tst_smallcatalogue)
#include "tst_smallcatalogue.moc"
