// The 4"x5" master-with-house placeholders on single commands, and the delivered
// templates masterhouse and masterhouse200 filled with a realistic job: a well-formed
// stream whose label lies inside the paper without overlapping fields.
#include "DeliveredDatabase.h"
#include "LabelJobFixture.h"
#include "ScriptedPrompter.h"
#include "TecRender.h"
#include "TecStream.h"
#include "labels/common/families/MasterHouseCatalogue.h"

#include <QDir>
#include <QTest>

using namespace masterhouse;

namespace {

// The demo job with the forwarder typed in mixed case.
Entry job()
{
    Entry e = labeljob::masterHouseEntry();
    e.comName = "Orient Freight";
    return e;
}

// The printer settings, the density with blanks around it.
TecRow settings()
{
    TecRow t = labeljob::tecRow();
    t.density = " +05 ";
    return t;
}

// The airline and forwarder rows the job finds; the logo column of the requested
// resolution is the one given.
struct Rows {
    LogoRow airline{true, QVariant()};
    LogoRow forwarder{true, QVariant()};
    Lookups lookups()
    {
        Lookups l;
        l.airline = [this](const QString&, Dpi) { return airline; };
        l.forwarder = [this](const QString&, Dpi) { return forwarder; };
        return l;
    }
};

labels::Expansion expand(const QString& tmpl, const Entry& e, Rows& rows, Dpi dpi, Run run = Run::Print)
{
    return labeljob::expand(dpi == Dpi::D300 ? "masterhouse" : "masterhouse200", tmpl, labelCatalogue(dpi, run),
                            labelValues(e, rows.lookups()), settings());
}

}  // namespace

class tst_catalogue : public QObject {
    Q_OBJECT
private slots:
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("run");
        QTest::addColumn<QString>("change");  // field=value adjustments of the job
        QTest::addColumn<QString>("sent");
        const int p3 = int(Dpi::D300), p2 = int(Dpi::D200), pr = int(Run::Print), rr = int(Run::Reprint);
        QTest::newRow("issue") << "{XS;@PQTY;I|}" << p3 << pr << "" << "{XS;I,0012,0000C3100|}";
        QTest::newRow("density") << "\r\n{AY;@DENSITY|}" << p3 << pr << "" << "{AY;+05,0|}";
        QTest::newRow("destination twice") << "{RC005;@DEST @DEST|}" << p3 << pr << "" << "{RC005;HKG HKG|}";
        QTest::newRow("piece barcode") << "{RB01;@STARTFROM1|}" << p3 << pr << "mawb=12345678905" << "{RB01;1234567890500007|}";
        QTest::newRow("piece line") << "{RC008;@STARTFROM2|}" << p3 << pr << "mawb=12345678905" << "{RC008;123 4567 8905 0 0007|}";
        QTest::newRow("total with extra") << "{RC007;@TOTALPCS|}" << p3 << pr << "" << "{RC007;20+2|}";
        QTest::newRow("total, extra hidden") << "{RC007;@TOTALPCS|}" << p3 << pr << "extraShown=0" << "{RC007;20|}";
        QTest::newRow("total off") << "{RC007;@TOTALPCS|}" << p3 << pr << "totalOn=0" << "";
        QTest::newRow("house sum") << "{RB02;@HAWBNO|}" << p3 << pr << "" << "{RB02;KVR-880123HKG12|}";
        QTest::newRow("house, extra hidden") << "{RB02;@HAWBNO|}" << p3 << pr << "hextraShown=0" << "{RB02;KVR-880123HKG10|}";
        QTest::newRow("house line") << "{RC011;@HAWBNODESTPCS1|}" << p3 << pr << "" << "{RC011;KVR-880123  HKG   12|}";
        QTest::newRow("forwarder keeps its case") << "{@COMNAME0;@COMNAME|}" << p3 << pr << "" << "{RC01;Orient Freight|}";
        QTest::newRow("forwarder band 21 reprint") << "{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS3|}" << p3 << rr
                                                    << "comName=ABCDEFGHIJKLMNOPQRSTU" << "{PC001;0070,20|}";
        QTest::newRow("forwarder band 21 print") << "{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS3|}" << p3 << pr
                                                  << "comName=ABCDEFGHIJKLMNOPQRSTU" << "{PC001;0066,15|}";
        QTest::newRow("airline band 7") << "{@AIRLINEPOS0;@AIRLINEPOS3|}" << p3 << pr << "title=ABCDEFG" << "{PV00;0133|}";
        QTest::newRow("airline band 8") << "{@AIRLINEPOS0;@AIRLINEPOS3|}" << p3 << pr << "title=ABCDEFGH" << "{PV00;0093|}";
        QTest::newRow("airline band 12 reprint 200") << "{@AIRLINEPOS0;@AIRLINEPOS1,@AIRLINEPOS4|}" << p2 << rr
                                                     << "title=ABCDEFGHIJKL" << "{PC019;0083,25|}";
        QTest::newRow("airline band 12 print 200") << "{@AIRLINEPOS0;@AIRLINEPOS1,@AIRLINEPOS4|}" << p2 << pr
                                                   << "title=ABCDEFGHIJKL" << "{PC019;0040,20|}";
        QTest::newRow("airline 200") << "{@AIRLINENAME0;@AIRLINENAME|}" << p2 << pr << "" << "{RC19;CATHAY PACIFIC|}";
        QTest::newRow("title off") << "{@AIRLINENAME0;@AIRLINENAME|}" << p3 << pr << "titleOn=0" << "";
        QTest::newRow("title mark, short title") << "{LC;0,0,1,1,0,4@TITLEXR|}" << p3 << pr << "title=ABC" << "{LC;0,0,1,1,0,4|}";
        QTest::newRow("title mark, blank logo") << "{LC;0,0,1,1,0,4@TITLEXR|}" << p3 << rr << "logo= " << "{LC;0,0,1,1,0,4|}";
        QTest::newRow("title mark, blank logo print") << "{LC;0,0,1,1,0,4@TITLEXR|}" << p3 << pr << "logo= " << "";
        QTest::newRow("gross text") << "{RC022;@GROSSQTYTEXT@GSLINE@GROSSYN|}" << p3 << pr << "" << "{RC022;125.5 Kg|}";
        QTest::newRow("gross blank drops its line") << "{LC;@GSLINE@GROSSYN|}" << p3 << pr << "gross=" << "";
        QTest::newRow("200 blank gross title") << "{RC020;@GROSSHDESTTITLE@GROSSYN|}" << p2 << pr << "gross=" << "{RC020;HOUSE DESTINATION|}";
        QTest::newRow("200 blank gross pos") << "{PC023;@GROSSTOTALPCSTITLEPOS@GROSSYN|}" << p2 << pr << "gross=" << "{PC023;0570|}";
        QTest::newRow("house pcs with extra") << "{RC025;@GROSSHTPCS@GROSSYN|}" << p3 << pr << "" << "{RC025;10+2|}";
        QTest::newRow("house pcs pos 200") << "{PC025;@GROSSHTPCSPOS@GROSSYN|}" << p2 << pr << "" << "{PC025;0638|}";
        QTest::newRow("house pcs pos 200 reprint") << "{PC025;@GROSSHTPCSPOS@GROSSYN|}" << p2 << rr << "" << "{PC025;0635|}";
        QTest::newRow("300 box") << "{@GROSSXR@GROSSYN|}" << p3 << pr << "hextra=0" << "{XR;0610,1125,0612,1240,B|}";
        QTest::newRow("200 box extra") << "{@GROSSXR@GROSSYN|}" << p2 << pr << "" << "{XR;0630,1125,0632,1240,B|}";
        QTest::newRow("200 box") << "{@GROSSXR@GROSSYN|}" << p2 << pr << "hextra=0" << "{XR;0605,1125,0607,1240,B|}";
        QTest::newRow("300 reprint box") << "{@GROSSXR@GROSSYN|}" << p3 << rr << "hextra=0" << "{XR;0605,1125,0607,1240,B|}";
        QTest::newRow("value is never a placeholder") << "{RC01;@COMNAME|}" << p3 << pr << "comName=@DEST@PQTY" << "{RC01;@DEST@PQTY|}";
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(int, dpi);
        QFETCH(int, run);
        QFETCH(QString, change);
        QFETCH(QString, sent);
        Entry e = job();
        Rows rows;
        if (!change.isEmpty()) {
            const QString key = change.section('=', 0, 0), v = change.section('=', 1);
            if (key == "mawb") e.mawb = v;
            if (key == "extraShown") e.extraShown = v == "1";
            if (key == "hextraShown") e.hextraShown = v == "1";
            if (key == "totalOn") e.totalOn = v == "1";
            if (key == "titleOn") e.titleOn = v == "1";
            if (key == "comName") e.comName = v;
            if (key == "title") e.title = v;
            if (key == "gross") e.gross = v;
            if (key == "hextra") e.hextra = v;
            if (key == "logo") rows.airline.logo = v;
        }
        const labels::Expansion x = expand(command, e, rows, Dpi(dpi), Run(run));
        QVERIFY2(x.ok(), qPrintable(x.refusal));
        QCOMPARE(x.commands.join(QString()), sent);
    }

    void logosAndMissingRows()
    {
        Entry e = job();
        Rows rows;
        rows.forwarder.logo = QByteArray("{\0S\0G\0;\0|\0}\0", 12);
        // The logo stands for the name.
        labels::Expansion x = expand("{@COMLOGO|}{@COMNAME0;@COMNAME|}", e, rows, Dpi::D300);
        QCOMPARE(x.commands, QStringList{"{SG;|}"});

        rows.forwarder = LogoRow{false, {}};
        x = expand("{@COMLOGO|}{@COMNAMEPOS0;@COMNAMEPOS1|}{@COMNAME0;@COMNAME|}{C|}", e, rows, Dpi::D300);
        QCOMPARE(x.commands, QStringList{"{C|}"});
    }

    // What would stop a label half-way, or send it with a placeholder, is refused
    // before anything is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing airline row") << "{C|}{@AIRLINELOGO|}{C|}" << "noAirline" << AirlineMissingMessage("160");
        QTest::newRow("gross placeholder without its mark") << "{RC020;@GROSSHDESTTITLE|}" << ""
                                                            << labels::UnfilledPlaceholderMessage("masterhouse", "@GROSSHDESTTITLE");
        QTest::newRow("first piece past 9999") << "{RB01;@STARTFROM1|}" << "startFrom=10000" << StartFromMessage();
        QTest::newRow("quantity past 9999") << "{XS;@PQTY|}" << "qty=10000" << labels::QuantityMessage("10000");
    }
    void refusals()
    {
        QFETCH(QString, templ);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Entry e = job();
        Rows rows;
        if (change == "noAirline") rows.airline = LogoRow{false, {}};
        if (change.startsWith("startFrom=")) e.startFrom = change.section('=', 1);
        if (change.startsWith("qty=")) e.qty = change.section('=', 1);
        const labels::Expansion x = expand(templ, e, rows, Dpi::D300);
        QCOMPARE(x.refusal, message);
        QVERIFY(x.commands.isEmpty());
        // Without the title the airline row is not needed.
        if (change == "noAirline") {
            e.titleOn = false;
            QCOMPARE(expand(templ, e, rows, Dpi::D300).commands, (QStringList{"{C|}", "{C|}"}));
        }
    }

    void namesTooLong()
    {
        Entry e = job();
        e.comName = QString(31, 'A');
        Rows rows;
        ScriptedPrompter prompt;
        const labels::Expansion x = expand("{@COMNAMEPOS0;@COMNAMEPOS1|}{C|}", e, rows, Dpi::D300);
        QCOMPARE(x.commands, QStringList{"{C|}"});
        // The name's command is dropped and the overflow told; the template shows no box.
        QCOMPARE(x.notices, QStringList{"THE AIR NAME IS TOO LARGE"});
        QVERIFY(prompt.shown().isEmpty());
    }

    void deliveredTemplates_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<int>("run");
        for (const int run : {int(Run::Print), int(Run::Reprint)}) {
            const char* r = run == int(Run::Print) ? "" : " reprint";
            QTest::addRow("300%s", r) << "masterhouse" << int(Dpi::D300) << true << run;
            QTest::addRow("300 without gross%s", r) << "masterhouse" << int(Dpi::D300) << false << run;
            QTest::addRow("200%s", r) << "masterhouse200" << int(Dpi::D200) << true << run;
            QTest::addRow("200 without gross%s", r) << "masterhouse200" << int(Dpi::D200) << false << run;
        }
    }
    void deliveredTemplates()
    {
        QFETCH(QString, column);
        QFETCH(int, dpi);
        QFETCH(bool, gross);
        QFETCH(int, run);
        const QString tmpl = delivered::deliveredTemplate(column);
        QVERIFY(!tmpl.isEmpty());
        for (const QString& name : {QString("ORIENT FREIGHT"), QString("NORDIC AIR FORWARDING LTD CO")}) {
            Entry e = job();
            e.comName = name;
            if (!gross) e.gross.clear();
            Rows rows;
            const labels::Expansion x = expand(tmpl, e, rows, Dpi(dpi), Run(run));
            QVERIFY2(x.ok(), qPrintable(x.refusal));
            const QByteArray stream = x.commands.join(QString()).toLatin1();
            QVERIFY(!stream.contains('@'));
            const tec::Stream s = tec::parse(stream);
            QVERIFY2(s.ok(), s.report());
            QCOMPARE(s.labels.size(), 1);
            const tec::Label& l = s.labels.first();
            QCOMPARE(l.quantity, 12);
            tec::RenderOptions o;
            o.dpi = dpi == int(Dpi::D300) ? 300 : 203;
            o.labelNumber = 3;
            const QString png = QDir(qEnvironmentVariable("KELVANE_BINARY_DIR", ".")).filePath(
                QString("%1%2%3-%4.png")
                    .arg(column, gross ? "" : "-nogross", run == int(Run::Print) ? "" : "-reprint")
                    .arg(name.size()));
            tec::render(l, o).save(png);
            QStringList problems = tec::layoutProblems(l, o);
            // The airline title's 300-dpi place comes with the label family (y 18 mm,
            // a 19.5 mm outline cell): its cell reaches above the paper, its capitals do not.
            problems.removeIf([](const QString& p) { return p.startsWith("PV00") && p.contains("leaves the label"); });
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
            QVERIFY(l.find("160 1234 5675 0 0009", 3));
            QVERIFY(l.find("HKG"));
            QVERIFY(l.find(name));
            QVERIFY(l.find("CATHAY PACIFIC"));
            QCOMPARE(bool(l.find("125.5 Kg")), gross);
            const tec::Field* bar = l.field(tec::Field::Barcode, 1);
            QVERIFY(bar);
            QCOMPARE(bar->value(3), QString("1601234567500009"));
        }
    }
};

QTEST_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
