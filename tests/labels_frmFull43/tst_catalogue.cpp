// The placeholders of the 4"x3" master-with-house label, expanded through its
// catalogues without a window: the name bands at their length boundaries at both
// resolutions, the logos that replace the names, the totals, the master barcode,
// the issue command and the title whose airline has no row.
#include "LabelJobFixture.h"
#include "ScriptedPrompter.h"
#include "labels/common/families/MH43Catalogue.h"

#include <QtTest>

namespace {

using mh43::Dpi;

const QString AirlinePos = "{@AIRLINEPOS0;@AIRLINEPOS1,@AIRLINEPOS2,@AIRLINEPOS3,@AIRLINEPOS4,@AIRLINEPOS5|}";
const QString ComPos = "{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,@COMNAMEPOS5|}";

// Both parties found, without logos.
mh43::Rows rows()
{
    mh43::Rows r;
    r.airline.found = true;
    r.forwarder.found = true;
    return r;
}

// The demo job on another waybill, with smaller counts and seven labels.
mh43::Entry entry()
{
    mh43::Entry e = labeljob::masterHouseEntry();
    e.mawb = "12345678905";
    e.total = "10";
    e.hawb = "KVR-1";
    e.htpcs = "4";
    e.hextra = "1";
    e.qty = "7";
    return e;
}

// The commands sent for `commands`, or the refusal.
QString expand(const mh43::Entry& e, const mh43::Rows& r, const QString& commands, Dpi dpi = Dpi::D300)
{
    return labeljob::sent(
        labeljob::expand(mh43::templateColumn(dpi), commands, mh43::catalogue(dpi), mh43::labelValues(e, r)));
}

}  // namespace

class tst_catalogue : public QObject {
    Q_OBJECT
private slots:
    void nameBands_data()
    {
        QTest::addColumn<bool>("forwarder");
        QTest::addColumn<bool>("d300");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        const QString A = "{PV00;%1,0180,%2,%3,A|}";
        QTest::newRow("airline 7 at 300") << false << true << 7 << A.arg("0060", "0133", "0195");
        QTest::newRow("airline 8 at 300") << false << true << 8 << A.arg("0060", "0093", "0197");
        QTest::newRow("airline 13 at 200") << false << false << 13 << A.arg("0055", "0071", "0195");
        QTest::newRow("airline 14 at 300") << false << true << 14 << A.arg("0070", "0057", "0195");
        QTest::newRow("airline 14 at 200") << false << false << 14 << A.arg("0050", "0057", "0195");
        QTest::newRow("airline 30 at 300") << false << true << 30 << A.arg("0070", "0028", "0197");
        QTest::newRow("airline 30 at 200") << false << false << 30 << A.arg("0060", "0028", "0197");
        QTest::newRow("airline 31") << false << true << 31 << QString();
        const QString C = "{PC000;%1,%2,%3,%4,%5|}";
        QTest::newRow("forwarder 1 at 300") << true << true << 1 << C.arg("0081", "0508", "35", "25", "K");
        QTest::newRow("forwarder 7 at 200") << true << false << 7 << C.arg("0081", "0508", "25", "20", "K");
        QTest::newRow("forwarder 8 at 300") << true << true << 8 << C.arg("0081", "0508", "30", "20", "J");
        QTest::newRow("forwarder 16 at 300") << true << true << 16 << C.arg("0063", "0512", "20", "30", "J");
        QTest::newRow("forwarder 17 at 200") << true << false << 17 << C.arg("0060", "0512", "10", "20", "K");
        QTest::newRow("forwarder 25 at 300") << true << true << 25 << C.arg("0081", "0512", "10", "20", "K");
        QTest::newRow("forwarder 26 at 200") << true << false << 26 << C.arg("0060", "0512", "05", "10", "M");
        QTest::newRow("forwarder 29 at 300") << true << true << 29 << C.arg("0060", "0502", "10", "20", "J");
        QTest::newRow("forwarder 30 at 200") << true << false << 30 << C.arg("0060", "0502", "05", "10", "M");
        QTest::newRow("forwarder 31") << true << false << 31 << QString();
    }
    void nameBands()
    {
        QFETCH(bool, forwarder);
        QFETCH(bool, d300);
        QFETCH(int, length);
        QFETCH(QString, expected);
        ScriptedPrompter prompt;
        mh43::Entry e = entry();
        // Blanks around the name do not count.
        (forwarder ? e.comName : e.title) = "  " + QString(length, 'N') + " ";
        const Dpi dpi = d300 ? Dpi::D300 : Dpi::D200;
        const labels::Expansion x = labeljob::expand(mh43::templateColumn(dpi), forwarder ? ComPos : AirlinePos,
                                                     mh43::catalogue(dpi), mh43::labelValues(e, rows()));
        QCOMPARE(labeljob::sent(x), expected);
        // A name too long is told once, and the template itself shows no box.
        const QString tooLong = forwarder ? "THE AIR NAME IS TOO LARGE" : "THE AIRLINE NAME IS TOO LARGE";
        QCOMPARE(x.notices, length > 30 ? QStringList{tooLong} : QStringList{});
        QVERIFY(prompt.shown().isEmpty());
    }

    void namesAndLogos()
    {
        const mh43::Entry e = entry();
        const QString Logo = "{@AIRLINELOGO|}";
        const QString Name = "{@AIRLINENAME0;@AIRLINENAME|}";
        QCOMPARE(expand(e, rows(), Logo + Name), QString("{RV00;CATHAY PACIFIC|}"));
        // A logo of the label's resolution replaces the name commands of its party.
        mh43::Rows r = rows();
        r.airline.logo300 = "{SG;AIRLOGO|}";
        QCOMPARE(expand(e, r, Logo + AirlinePos + Name), QString("{SG;AIRLOGO|}"));
        QCOMPARE(expand(e, r, Logo + AirlinePos + Name, Dpi::D200), expand(e, rows(), AirlinePos + Name, Dpi::D200));
        // Title switched off: every airline command is dropped.
        mh43::Entry off = e;
        off.titleOn = false;
        QCOMPARE(expand(off, r, Logo + AirlinePos + Name), QString());
        // A forwarder that is not in COMNAME drops its commands; one with a logo of
        // this label sends the logo instead of its name; a blank logo is none.
        const QString Com = "{@COMLOGO|}{@COMNAME0;@COMNAME|}";
        r = rows();
        r.forwarder.found = false;
        QCOMPARE(expand(e, r, Com + ComPos), QString());
        r = rows();
        r.forwarder.logo300 = "  ";
        QCOMPARE(expand(e, r, Com), QString("{RC00;ORIENT FREIGHT|}"));
        r.forwarder.logo200 = "{SG;COMLOGO|}";
        QCOMPARE(expand(e, r, Com + ComPos), QString("{RC00;ORIENT FREIGHT|}{PC000;0063,0512,20,30,J|}"));
        QCOMPARE(expand(e, r, Com + ComPos, Dpi::D200), QString("{SG;COMLOGO|}"));
    }

    void titleWithoutItsAirlineRowStopsTheJob()
    {
        // Nothing is sent, not even the commands before the title.
        mh43::Rows r = rows();
        r.airline.found = false;
        const QString Label = "{C|}{RC;@AWBNO|}{@AIRLINENAME0;@AIRLINENAME|}{@PQTY|}";
        QCOMPARE(expand(entry(), r, Label), QString("refused: THE AIRLINE CODE 123 IS NOT EXIST"));
        mh43::Entry off = entry();
        off.titleOn = false;
        QCOMPARE(expand(off, r, Label), QString("{C|}{RC;123 4567 8905|}{XS;I,0007,0000C3100|}"));
    }

    void values_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<bool>("totalOn");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("total with extra") << "10" << "2" << true << true << "{RC;@TTPCS|}" << "{RC;12|}";
        QTest::newRow("extra hidden") << "10" << "2" << false << true << "{RC;@TTPCS|}" << "{RC;10|}";
        QTest::newRow("total off") << "10" << "2" << true << false << "{RC;@TTPCS|}" << "";
        QTest::newRow("zeros kept alone") << "0012" << "" << true << true << "{RC;@TTPCS|}" << "{RC;0012|}";
        QTest::newRow("zeros with extra") << "0012" << "3" << true << true << "{RC;@TTPCS|}" << "{RC;15|}";
        QTest::newRow("barcode total alone") << "10" << "2" << true << true << "{RB01;@AWNBARCODE|}"
                                             << "{RB01;1234567890500010|}";
        QTest::newRow("barcode no total") << "" << "" << true << true << "{RB01;@AWNBARCODE|}"
                                          << "{RB01;123456789050|}";
        QTest::newRow("waybill spaced") << "10" << "" << true << true << "{RC;@AWBNO|}" << "{RC;123 4567 8905|}";
        QTest::newRow("house total") << "10" << "" << true << true << "{RC;@HTPCS|}" << "{RC;5|}";
        QTest::newRow("issue") << "10" << "" << true << true << "{@PQTY|}" << "{XS;I,0007,0000C3100|}";
    }
    void values()
    {
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, extraShown);
        QFETCH(bool, totalOn);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        mh43::Entry e = entry();
        e.total = total;
        e.extra = extra;
        e.extraShown = extraShown;
        e.totalOn = totalOn;
        QCOMPARE(expand(e, rows(), command), expected);
    }

    void valuesAreNotSearchedAgain()
    {
        // A forwarder named like a placeholder goes out as typed, in its own case.
        mh43::Entry e = entry();
        e.comName = "@HAWBNO Cargo";
        QCOMPARE(expand(e, rows(), "{@COMNAME0;@COMNAME|}{RC;@HAWBNO|}"), QString("{RC00;@HAWBNO Cargo|}{RC;KVR-1|}"));
    }
};

QTEST_GUILESS_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
