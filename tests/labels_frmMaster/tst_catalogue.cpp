// The master-only catalogues on templates that hold the 4"x5" label's own
// forwarder commands (the delivered ones carry only the forwarder logo command):
// an empty forwarder takes them out and keeps the line break before them, a named
// one places them by its band, the 200-dpi reprint never prints them; and typed
// text is never read again as a placeholder.
#include "LabelJobFixture.h"
#include "labels/common/families/MasterCatalogue.h"

#include <QtTest>

namespace {

const QString Template =
    "{C|}\r\n{@FORLOGO|}\r\n"
    "{@FORNAMEPOS0;@FORNAMEPOS1,@FORNAMEPOS2,@FORNAMEPOS3,@FORNAMEPOS4,@FORNAMEPOS5,00,B|}\r\n"
    "{@FORNAME0;@FORNAME|}\r\n{RC006;@DEST|}";

// The demo master-only job with the forwarder of the case.
master::Entry entry(const QString& comName)
{
    master::Entry e = labeljob::masterEntry();
    e.comName = comName;
    return e;
}

}  // namespace

class TestMasterCatalogue : public QObject {
    Q_OBJECT
private slots:
    void forwarderCommands45_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("d300");
        QTest::addColumn<QString>("comName");
        QTest::addColumn<QString>("expected");
        const int print = int(master::Kind::Print45);
        const int reprint = int(master::Kind::Reprint45);
        QTest::newRow("no name, 300") << print << true << ""
                                      << "{C|}\r\n\r\n\r\n{RC006;HKG|}";
        QTest::newRow("no name, 200") << print << false << "  "
                                      << "{C|}\r\n\r\n\r\n{RC006;HKG|}";
        QTest::newRow("named, 300")
            << print << true << "Acme @DEST"
            << "{C|}{PC005;0081,0850,30,20,J,00,B|}{RC05;Acme @DEST|}"
               "\r\n{PC001;0081,0850,30,20,J,00,B|}\r\n{RC01;Acme @DEST|}\r\n{RC006;HKG|}";
        QTest::newRow("named, 200 print")
            << print << false << "Acme Cargo"
            << "{C|}{PC005;0100,0890,20,25,K,00,B|}{RC05;Acme Cargo|}"
               "\r\n{PC019;0100,0890,20,25,K,00,B|}\r\n{RC19;Acme Cargo|}\r\n{RC006;HKG|}";
        QTest::newRow("named, 200 reprint")
            << reprint << false << "Acme Cargo"
            << "{C|}{PC005;0050,0890,20,25,K,00,B|}{RC05;Acme Cargo|}\r\n\r\n\r\n{RC006;HKG|}";
    }
    void forwarderCommands45()
    {
        QFETCH(int, kind);
        QFETCH(bool, d300);
        QFETCH(QString, comName);
        QFETCH(QString, expected);
        const auto k = master::Kind(kind);
        master::Row forwarder;
        forwarder.found = !comName.trimmed().isEmpty();
        const labels::Expansion x =
            labeljob::expand("master", Template, master::MasterCatalogue(k, d300 ? labels::Resolution::D300 : labels::Resolution::D200),
                             master::JobValues(entry(comName), k, {}, forwarder));
        QVERIFY2(x.ok(), qPrintable(x.refusal));
        QCOMPARE(x.commands.join(QString()), expected);
    }

    // A forwarder logo of the pass's column takes the place of every forwarder
    // command; the title switched on without an airline row stops the job.
    void logoAndMissingAirline()
    {
        master::Row forwarder;
        forwarder.found = true;
        forwarder.logo = QByteArray("{\0L\0G\0|\0}\0", 10);  // two bytes a character
        const auto k = master::Kind::Print45;
        labels::Expansion x = labeljob::expand("master200", Template, master::MasterCatalogue(k, labels::Resolution::D200),
                                               master::JobValues(entry("ORIENT"), k, {}, forwarder));
        QVERIFY2(x.ok(), qPrintable(x.refusal));
        QCOMPARE(x.commands.join(QString()), "{C|}{LG|}\r\n{RC006;HKG|}");

        master::Entry titled = entry("ORIENT");
        titled.titleOn = true;
        x = labeljob::expand("master", "{C|}{@AIRLINELOGO|}{RC006;@DEST|}", master::MasterCatalogue(k, labels::Resolution::D300),
                             master::JobValues(titled, k, {}, forwarder));
        QCOMPARE(x.refusal, "THE AIRLINE CODE 160 IS NOT EXIST");
        QVERIFY(x.commands.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMasterCatalogue)
#include "tst_catalogue.moc"
