// The placeholders of the 4"x3" master-with-house label, expanded without a window:
// the name bands at their length boundaries at both resolutions, the logos that
// replace the names, the totals, the master barcode and the issue command.
#include "labels/common/MH43Catalogue.h"

#include <QtTest>

namespace {

using mh43::Dpi;

const QString AirlinePos = "{@AIRLINEPOS0;@AIRLINEPOS1,@AIRLINEPOS2,@AIRLINEPOS3,@AIRLINEPOS4,@AIRLINEPOS5|}";
const QString ComPos = "{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,@COMNAMEPOS5|}";

struct Rows {
    mh43::LogoRow airline{true, {}};
    mh43::LogoRow forwarder{true, {}};
    QStringList messages;
    QStringList forwarderLookups;
};

mh43::Lookups lookups(Rows& r)
{
    mh43::Lookups l;
    l.airline = [&r](const QString&, Dpi) { return r.airline; };
    l.forwarder = [&r](const QString& name, Dpi) {
        r.forwarderLookups << name;
        return r.forwarder;
    };
    l.message = [&r](const QString& m) { r.messages << m; };
    return l;
}

mh43::Entry entry()
{
    mh43::Entry e;
    e.mawb = "12345678905";
    e.dest = "HKG";
    e.title = "CATHAY PACIFIC";
    e.titleOn = true;
    e.total = "10";
    e.extra = "2";
    e.totalOn = true;
    e.comName = "ORIENT FREIGHT";
    e.hawb = "KVR-1";
    e.htpcs = "4";
    e.hextra = "1";
    e.htotalOn = true;
    e.qty = "7";
    return e;
}

QString expand(const mh43::Entry& e, Rows& r, const QString& command, Dpi dpi = Dpi::D300)
{
    mh43::Pass pass(e, {"+05", "0", "C", "3", "1"}, dpi, lookups(r));
    return pass.expand(command);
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
        Rows r;
        mh43::Entry e = entry();
        // Blanks around the name do not count.
        (forwarder ? e.comName : e.title) = "  " + QString(length, 'N') + " ";
        const QString got = expand(e, r, forwarder ? ComPos : AirlinePos, d300 ? Dpi::D300 : Dpi::D200);
        QCOMPARE(got, expected);
        if (length > 30)
            QCOMPARE(r.messages, QStringList{forwarder ? "THE AIR NAME IS TOO LARGE" : "THE AIRLINE NAME IS TOO LARGE"});
        else
            QVERIFY(r.messages.isEmpty());
    }

    void namesAndLogos()
    {
        Rows r;
        const mh43::Entry e = entry();
        QCOMPARE(expand(e, r, "{@AIRLINENAME0;@AIRLINENAME|}"), QString("{RV00;CATHAY PACIFIC|}"));
        // A logo replaces the name commands of its party.
        r.airline.logo = QString("{SG;AIRLOGO|}");
        mh43::Pass withLogo(e, {}, Dpi::D300, lookups(r));
        QCOMPARE(withLogo.expand("{@AIRLINELOGO|}"), QString("{SG;AIRLOGO|}"));
        QCOMPARE(withLogo.expand(AirlinePos), QString());
        QCOMPARE(withLogo.expand("{@AIRLINENAME0;@AIRLINENAME|}"), QString());
        // Title switched off: every airline command is dropped.
        mh43::Entry off = e;
        off.titleOn = false;
        QCOMPARE(expand(off, r, "{@AIRLINELOGO|}"), QString());
        QCOMPARE(expand(off, r, "{@AIRLINENAME0;@AIRLINENAME|}"), QString());
        // A forwarder that is not in COMNAME drops its commands; one with a logo of
        // this label sends the logo instead of its name.
        r.forwarder = {false, {}};
        mh43::Pass noRow(e, {}, Dpi::D300, lookups(r));
        QCOMPARE(noRow.expand("{@COMLOGO|}"), QString());
        QCOMPARE(noRow.expand("{@COMNAME0;@COMNAME|}"), QString());
        r.forwarder = {true, QString("  ")};
        mh43::Pass blankLogo(e, {}, Dpi::D300, lookups(r));
        QCOMPARE(blankLogo.expand("{@COMLOGO|}"), QString());
        QCOMPARE(blankLogo.expand("{@COMNAME0;@COMNAME|}"), QString("{RC00;ORIENT FREIGHT|}"));
        r.forwarder = {true, QString("{SG;COMLOGO|}")};
        mh43::Pass comLogo(e, {}, Dpi::D300, lookups(r));
        QCOMPARE(comLogo.expand("{@COMLOGO|}"), QString("{SG;COMLOGO|}"));
        QCOMPARE(comLogo.expand("{@COMNAME0;@COMNAME|}"), QString());
    }

    void missingAirlineStopsThePass()
    {
        Rows r;
        r.airline = {false, {}};
        mh43::Pass pass(entry(), {}, Dpi::D300, lookups(r));
        QVERIFY(pass.titleRowMissing());
        QCOMPARE(pass.expand("{RC001;@AWBNO|}"), QString());
        QVERIFY(pass.stopped());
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
        Rows r;
        mh43::Entry e = entry();
        e.total = total;
        e.extra = extra;
        e.extraShown = extraShown;
        e.totalOn = totalOn;
        QCOMPARE(expand(e, r, command), expected);
    }

    void valuesAreNotSearchedAgain()
    {
        // A forwarder named like a placeholder goes out as typed, in its own case.
        Rows r;
        mh43::Entry e = entry();
        e.comName = "@HAWBNO Cargo";
        QCOMPARE(expand(e, r, "{@COMNAME0;@COMNAME|}"), QString("{RC00;@HAWBNO Cargo|}"));
        // The forwarder row tested is the one the latest logo command read.
        r.forwarderLookups.clear();
        mh43::Pass pass(e, {}, Dpi::D300, lookups(r));
        pass.expand("{@COMLOGO|}");
        pass.expand("{@COMNAME0;@COMNAME|}");
        QCOMPARE(r.forwarderLookups, QStringList{"@HAWBNO Cargo"});
    }
};

QTEST_GUILESS_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
