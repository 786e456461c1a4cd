// The name bands of the 4"x1.65" master-with-house labels as their catalogues
// place a name: the barcode label's print and reprint, the logo label's print at
// 200 dpi and reprints, at the band edges the tables of both labels give.
#include "LabelJobFixture.h"
#include "labels/common/families/MasterHouse165.h"

#include <QTest>

namespace {

using mh165::Dpi;
using mh165::Label;
using mh165::Run;

// A name of `n` characters.
QString name(int n) { return QString(n, QChar('N')); }

// The one command `tmpl` as the label's catalogue sends it, with the airline title
// `title` and the forwarder `forwarder` (found in COMNAME, without a logo).
QString expanded(Label label, Run run, Dpi dpi, const QString& tmpl, const QString& title, const QString& forwarder)
{
    masterhouse::Entry e = labeljob::masterHouseEntry();
    e.title = title;
    e.comName = forwarder;
    masterhouse::Lookups rows;
    rows.airline = [](const QString&, Dpi) { return masterhouse::LogoRow{true, {}}; };
    rows.forwarder = [](const QString&, Dpi) { return masterhouse::LogoRow{true, {}}; };
    const labels::Expansion x = labels::ExpandLabelTemplate(
        "test", tmpl, mh165::LabelCatalogue(label, dpi, run), mh165::JobValues(e, rows), TecRow{});
    if (!x.ok()) return "refused: " + x.refusal;
    return x.commands.join("");
}

const char* const Airline = "{@AIRLINEPOS0;@AIRLINEPOS1,@AIRLINEPOS2,@AIRLINEPOS3,@AIRLINEPOS4,@AIRLINEPOS5|}";
const char* const Forwarder = "{@COMNAMEPOS0;@COMNAMEPOS1,@COMNAMEPOS2,@COMNAMEPOS3,@COMNAMEPOS4,@COMNAMEPOS5|}";

}  // namespace

class tst_catalogue : public QObject {
    Q_OBJECT
private slots:
    void bands_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("airline");  // else the forwarder
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("sent");
        const int B = int(Label::Barcode), L = int(Label::Logo);
        const int P = int(Run::Print), R = int(Run::Reprint);
        const int D3 = int(Dpi::D300), D2 = int(Dpi::D200);
        // The barcode print: one forwarder position by band, the same at both resolutions.
        QTest::newRow("barcode print, forwarder 7") << B << P << D3 << false << 7 << "{PC001;0093,0075|}";
        QTest::newRow("barcode print, forwarder 10") << B << P << D2 << false << 10 << "{PC001;0093,0075|}";
        QTest::newRow("barcode print, forwarder 11") << B << P << D3 << false << 11 << "{PC001;0071,0075|}";
        QTest::newRow("barcode print, forwarder 30") << B << P << D3 << false << 30 << "{PC001;0028,0075|}";
        QTest::newRow("barcode print, forwarder 31") << B << P << D3 << false << 31
                                                     << "refused: THE COMPANY NAME IS TOO LARGE";
        QTest::newRow("barcode print, airline 19") << B << P << D3 << true << 19 << "{PC000;0027,0197,15,15,K|}";
        QTest::newRow("barcode print, airline 20") << B << P << D2 << true << 20 << "{PC000;0027,0197,10,10,K|}";
        // The barcode reprint at 300 dpi: its own airline bands.
        QTest::newRow("barcode reprint, airline 16") << B << R << D3 << true << 16 << "{PC000;0080,0096,15,15,K|}";
        QTest::newRow("barcode reprint, airline 17") << B << R << D3 << true << 17 << "{PC000;0073,0096,15,15,K|}";
        QTest::newRow("barcode reprint, airline 22") << B << R << D3 << true << 22 << "{PC000;0080,0096,15,15,K|}";
        QTest::newRow("barcode reprint, airline 23") << B << R << D3 << true << 23 << "{PC000;0070,0096,15,15,K|}";
        QTest::newRow("barcode reprint, airline 26") << B << R << D3 << true << 26 << "{PC000;0070,0180,15,15,K|}";
        QTest::newRow("barcode reprint, forwarder 31") << B << R << D3 << false << 31
                                                       << "refused: THE COMPANY NAME IS TOO LARGE";
        // The logo print at 200 dpi: its own bands, the last one above 30 characters.
        QTest::newRow("logo print 200, airline 7") << L << P << D2 << true << 7 << "{PC019;0055,0115,0056,0065,K|}";
        QTest::newRow("logo print 200, airline 8") << L << P << D2 << true << 8 << "{PC019;0053,0125,0056,0065,K|}";
        QTest::newRow("logo print 200, forwarder 10") << L << P << D2 << false << 10 << "{PV00;0080,0180,0093,0197,K|}";
        QTest::newRow("logo print 200, forwarder 11") << L << P << D2 << false << 11 << "{PV00;0080,0180,0071,0195,K|}";
        QTest::newRow("logo print 200, forwarder 31") << L << P << D2 << false << 31 << "{PV00;0080,0180,0028,0197,K|}";
        // The logo reprints: six forwarder values at 300 dpi, the 200-dpi bands, their words.
        QTest::newRow("logo reprint 300, forwarder 7") << L << R << D3 << false << 7 << "{PC001;0081,0850,35,25,K|}";
        QTest::newRow("logo reprint 300, forwarder 8") << L << R << D3 << false << 8 << "{PC001;0081,0850,30,20,J|}";
        QTest::newRow("logo reprint 300, forwarder 31") << L << R << D3 << false << 31
                                                        << "refused: THE AIR NAME IS TOO LARGE";
        QTest::newRow("logo reprint 200, airline 7") << L << R << D2 << true << 7 << "{PC019;0055,0145,25,20,K|}";
        QTest::newRow("logo reprint 200, airline 8") << L << R << D2 << true << 8 << "{PC019;0053,0155,20,25,A|}";
        QTest::newRow("logo reprint 200, forwarder 28") << L << R << D2 << false << 28 << "{PC019;0050,0870,10,25,H|}";
        QTest::newRow("logo reprint 200, forwarder 29") << L << R << D2 << false << 29 << "{PC019;0030,0870,10,25,Q|}";
    }
    void bands()
    {
        QFETCH(int, label);
        QFETCH(int, run);
        QFETCH(int, dpi);
        QFETCH(bool, airline);
        QFETCH(int, length);
        QFETCH(QString, sent);
        const Label l = Label(label);
        const Run r = Run(run);
        // The barcode print places the forwarder by one value.
        const bool oneValue = !airline && l == Label::Barcode && r == Run::Print;
        const QString tmpl = airline ? Airline : oneValue ? "{PC001;@COMNAMEPOS,0075|}" : Forwarder;
        const QString got = expanded(l, r, Dpi(dpi), tmpl, airline ? name(length) : "ORIENT FREIGHT",
                                     airline ? "ORIENT FREIGHT" : name(length));
        QCOMPARE(got, sent);
    }
};

QTEST_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
