// The batch window's forms of the 4"x5" house label through the template engine:
// the serial filled to the digits of the house total, the two layouts of the print
// format, and the batch reprint with its own 200-dpi forms and @BGROSSHTPCS.
#include "tests/support/CatalogueOrder.h"
#include "labels/common/families/House45Label.h"
#include "core/OutputRoad.h"

#include <QTest>

using namespace house45;

namespace {

Job job(const QString& total, const QString& extra, bool extraShown, bool ticked, const QString& start, bool totals)
{
    Job j;
    j.entry.comName = "ORIENT FREIGHT";
    j.entry.hawb = "KVR-A";
    j.entry.hdest = "HKG";
    j.entry.depa = "FRA";
    j.entry.htpcs = total;
    j.entry.hextra = extra;
    j.entry.hextraShown = extraShown;
    j.entry.printTotal = ticked;
    j.entry.startFrom = start;
    j.entry.pqty = "4";
    j.entry.gross = "12";
    j.intPrintPCS = 1;  // not read by the batch forms
    j.optPrintFormat = totals;
    return j;
}

QStringList compose(const Job& j, Pass pass, bool reprint)
{
    // Only the reprint fills @BGROSSHTPCS (the print refuses a template holding it).
    const QString templ = "{@TXTBAR|}{@TXTUNDERBAR|}{@SERIALNUM|}{@SLASH|}{B@AUTOADDBAR|}{T@AUTOADDTXT|}"
                          "{@GROSSHTPCS|}{@GROSSPCSLXPOS|}{@SERIALPOSX|}" +
                          QString(reprint ? "{@BGROSSHTPCS|}" : "{=|}") + "{@GROSSWEIGHT|}";
    const TecRow tec{"300DPI", "temp.tmp", "9600", false, "", "0", "C", "3", "2"};
    const Chain chain = reprint ? Chain::BatchReprint : Chain::Print;
    const labels::Expansion x =
        labels::ExpandLabelTemplate(TemplateColumn(pass), templ, HouseCatalogue(pass, chain),
                                    JobValues(j, reprint ? Rules::batchReprint() : Rules::batchRow(), {true, {}, {}}), tec);
    if (!x.ok()) return {"PROBLEM: " + x.refusal};
    QStringList out;
    for (QString c : x.commands) out << c.mid(1, c.size() - 3);
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(house45::Job)

class tst_house45batch : public QObject {
    Q_OBJECT
private slots:
    void forms_data()
    {
        QTest::addColumn<Job>("j");
        QTest::addColumn<int>("pass");
        QTest::addColumn<bool>("reprint");
        // bar, under, serial, slash, bar suffix, text suffix, total, total x, serial x, total again, gross
        QTest::addColumn<QStringList>("expected");
        const QString bar = "B,+0000000001,000,0,00", txt = "T,+0000000001,Z00";
        QTest::newRow("serial, ticked, T 12")
            << job("12", "", false, true, "3", false) << 300 << false
            << QStringList{"KVR-AHKG03", "KVR-A HKG 03", "03", "/", bar, txt, "12  ", "0256", "0130", "=", "12 Kg"};
        QTest::newRow("serial, T 7 / 150 / 1200")
            << job("150", "", false, false, "3", false) << 300 << false
            << QStringList{"KVR-AHKG003", "KVR-A HKG 003", "", "", bar, txt, "", "0256", "0070", "=", "12 Kg"};
        QTest::newRow("totals layout")
            << job("12", "", false, true, "3", true) << 300 << false
            << QStringList{"KVR-AHKG12", "KVR-A  HKG  12", "", "", "B", "T", "12  ", "0150", "0130", "=", "12 Kg"};
        QTest::newRow("extra shown")
            << job("10", "2", true, true, "1", false) << 200 << false
            << QStringList{"KVR-AHKG01", "KVR-A HKG 01", "01", "/", bar, txt, "12  ", "0256", "0130", "=", "12 Kg"};
        QTest::newRow("reprint 200, serial, T 150")
            << job("150", "", false, true, "7", false) << 200 << true
            << QStringList{"KVR-AHKG007", "KVR-A HKG 007", "007", "/", bar, txt, "150", "0256", "0050", "150", "12Kg"};
        QTest::newRow("reprint 200, totals, extra")
            << job("10", "2", true, true, "7", true) << 200 << true
            << QStringList{"KVR-AHKG12", "KVR-A  HKG  12", "", "+", "B", "T", "2", "0150", "0130", "12", "12Kg"};
        QTest::newRow("reprint 300 keeps the print's forms")
            << job("150", "", false, true, "7", false) << 300 << true
            << QStringList{"KVR-AHKG007", "KVR-A HKG 007", "007", "/", bar, txt, "150  ", "0256", "0070", "150", "12 Kg"};
    }
    void forms()
    {
        QFETCH(Job, j);
        QFETCH(int, pass);
        QFETCH(bool, reprint);
        QFETCH(QStringList, expected);
        const QStringList got = compose(j, pass == 300 ? Pass::D300 : Pass::D200, reprint);
        QCOMPARE(got.join("|"), expected.join("|"));
    }

    // A first piece with more digits than the house total would be cut: refused.
    void pieceWiderThanTheTotalIsRefused()
    {
        const QStringList r = compose(job("12", "", false, true, "123", false), Pass::D300, false);
        QVERIFY(r.value(0).startsWith("PROBLEM: The piece number 123"));
    }

    void reprintChainOrder()
    {
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Pass::D300, Chain::BatchReprint)),
                 (QStringList{"@GROSSWEIGHT", "@TGROSSWEIGHT", "@LGROSS", "@COMLOGO", "@COMNAMEPOS", "@COMNAME",
                              "@HAWBNO", "@DEPA", "@GROSSHDEST", "@AUTOADDBAR", "@AUTOADDTXT", "@TXTUNDERBAR",
                              "@TXTBAR", "@GROSSHTPCS", "@GROSSPCSLXPOS", "@BGROSSHTPCS", "@SERIALPOSX",
                              "@SERIALNUM", "@SLASH", "@PQTY"}));
        QCOMPARE(PlaceholdersOf(HouseCatalogue(Pass::D200, Chain::BatchReprint)),
                 (QStringList{"@GROSSWEIGHT", "@TGROSSWEIGHT", "@LGROSS", "@COMLOGO", "@COMNAMEPOS", "@COMNAME",
                              "@GROSSPCSLXPOS", "@HAWBNO", "@DEPA", "@GROSSHDEST", "@AUTOADDBAR", "@AUTOADDTXT",
                              "@TXTUNDERBAR", "@TXTBAR", "@GROSSHTPCS", "@BGROSSHTPCS", "@SERIALPOSX",
                              "@SERIALNUM", "@SLASH", "@PQTY"}));
        // The print's chain is what it was.
        QVERIFY(!PlaceholdersOf(HouseCatalogue(Pass::D300)).contains("@BGROSSHTPCS"));
    }
};

QTEST_MAIN(tst_house45batch)
#include "tst_house45batch.moc"
