// PRINT of the three small house windows, end to end: the window is opened by
// name, its boxes set and PRINT clicked; the test reads the spool file through the
// printer stand-in's checker and the print history.
#include "RoadFixture.h"
#include "SmallHouseWindows.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StoredLogo.h"
#include "core/WindowRegistry.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/language/frmHouse41/frmHouse41.h"
#include "labels/language/frmHouse42/frmHouse42.h"
#include "labels/language/frmHouse43/frmHouse43.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One set of values for the seven boxes that fill() writes. The defaults make a job that is
// accepted: 12 pieces and 3 extra give a house total of 15, so a quantity of 12 stays below it.
// The number is only the typed part; labels and history show it as KVR-880123, with a prefix that
// fill() does not set.
struct House {
    QString com = "ORIENT FREIGHT";
    QString number = "880123";
    QString total = "12";
    QString extra = "3";
    bool ticked = true;
    QString dest = "HKG";
    QString depa = "FRA";
    QString qty = "12";
};

// A complete graphic command, expected in the stream byte for byte, so a plain contains() on it is
// enough to tell whether the logo was printed.
const QString Logo300 = "{SG;0030,0030,0008,0008,0,FF00FF00FF00FF00|}";
const QString Logo200 = "{SG;0030,0030,0008,0008,0,00FF00FF00FF00FF|}";

}  // namespace

// Each test runs the same chain: start() builds the fixture and its settings, open() loads a
// window, fill() sets its boxes and a click on PRINT runs the job. print() does the click for jobs
// that must raise no message box; tests that expect one click for themselves with a prompter of
// their own. What was sent is then compared with what the three history tables recorded.
class tst_smallprint : public QObject {
    Q_OBJECT

    std::unique_ptr<RoadFixture> road;
    // Fixed so that no result depends on the day or hour of the run. It is a member because init()
    // hands out its address, which has to stay valid until cleanup() takes it back.
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};

    // Has to come first in a test, since road is null until then. It is not part of init() because
    // the tests need different resolutions and outputs, and these are set before a window is
    // opened.
    void start(const QString& printer = "300DPI", const QString& output = "temp.tmp")
    {
        road = std::make_unique<RoadFixture>();
        road->setTec(output, printer);
        // This name comes back in the USER column of PRINTREC.
        CurrentStaffName = "Admin";
        registerSmallHouseWindows();
    }
    // Gives null when the name loads no SmallHouseWindow. The tests use the result unchecked, so a
    // wrong name ends in a crash, not in a failed comparison.
    static SmallHouseWindow* open(const QString& name) { return openSmallHouse(name); }
    // Sets every box, so nothing a window shows on opening leaks into a job. A test that wants one
    // odd value changes it in the House, or overwrites that box after this call.
    static void fill(SmallHouseWindow* w, const House& h)
    {
        w->txtCom_name->setText(h.com);
        w->Txthawbno2->setText(h.number);
        w->txtHtpcs->setText(h.total);
        w->Txthextra->setText(h.extra);
        w->chkHTOTALP->setChecked(h.ticked);
        w->txtHdest->setText(h.dest);
        w->txtDepa->setText(h.depa);
        w->txtPQty->setText(h.qty);
    }
    // The newest row by insertion order, its values in the order of the named columns. An empty
    // table gives an empty list, which fails a comparison with expected values. Both arguments go
    // into the SQL as they are, so pass only literals.
    static QVariantList lastRow(const QString& table, const QString& columns)
    {
        auto rs = MainConnection->query("SELECT " + columns + " FROM " + table + " ORDER BY rowid DESC LIMIT 1");
        QVariantList out;
        if (rs.eof()) return out;
        for (int i = 0; i < rs.fieldCount(); ++i) out << rs.value(i);
        return out;
    }
    static int rows(const QString& table) { return MainConnection->scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    void giveLogos()
    {
        // Only the 300 dpi column gets a logo. The same forwarder therefore prints its logo at 300
        // dpi and its name at 200 dpi, and one sample covers both branches. Call it after start()
        // and before PRINT.
        CompanyConnection->execute("UPDATE COMNAME SET HLogo300 = ?, Hlogo = ? WHERE COM_NAME = 'ORIENT FREIGHT'",
                                   {ForwarderLogoBytes(Logo300), ForwarderNoLogo()});
    }
    // PRINT with every box the prompter did not expect failing the test.
    QByteArray print(SmallHouseWindow* w)
    {
        // The prompter has to exist before the click, and it is given nothing to expect, so any
        // box the job raises ends up in its texts. The click runs the whole job before it returns,
        // which is why the spool can be read straight after.
        ScriptedPrompter p;
        w->cmdPrint->click();
        // qFail records the failure but does not leave the calling test, which goes on with
        // whatever the spool holds.
        if (!p.texts().isEmpty()) QTest::qFail(qPrintable(p.texts().join('\n')), __FILE__, __LINE__);
        return road->spool();
    }

private slots:
    void init() { ui::setClock(&clock); }
    void cleanup()
    {
        // Runs after a failed test too. A test opens just one of the three house windows, so
        // unload is also called for names that are not loaded. The windows go before the fixture
        // they were opened under, and the clock is reset last.
        for (const char* n : {"frmHouse41", "frmHouse42", "frmHouse43", "frmPrintmenu"}) windows::unload(n);
        road.reset();
        ui::setClock(nullptr);
    }

    // The whole 4"x3" stream at 300 dpi: density, the name in its band, the house,
    // its barcode and readable line with the total, the total with its extra pieces
    // in its narrow-total place, destination, departure and the issue.
    void house43StreamAt300Dpi()
    {
        start();
        SmallHouseWindow* w = open("frmHouse43");
        // No giveLogos() here, so the forwarder's name is printed although the pass is 300 dpi.
        fill(w, {});
        const QByteArray bytes = print(w);
        TEC_VERIFY_STREAM(bytes);
        // ORIENT FREIGHT has 14 characters, which falls in the band from 14 to 16 and puts the
        // name at 0057. The barcode carries 12 + 3 = 15 after a blank kept for the sign. The extra
        // pieces make the total the text 12+3, which takes the narrow form 0017,0698,15,20. The
        // issue command asks for 12 labels.
        QCOMPARE(QString::fromLatin1(bytes), QString(
            "{D0792,1016,0762|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0752,1,6|}"
            "{PV01;0057,0150,0030,0050,B,00,B|}{RV01;ORIENT FREIGHT|}{LC;0010,0230,1006,0230,0,4|}"
            "{PC002;0030,0265,1,1,G,00,B|}{RC002;HAWB NO.|}{PC003;0030,0345,2,2,K,00,B|}{RC003;KVR-880123|}"
            "{XB01;0060,0370,9,3,03,0,0120|}{RB01;KVR-880123HKG 15|}"
            "{PC004;0060,0530,1,1,H,00,B|}{RC004;KVR-880123  HKG     15|}{LC;0010,0560,1006,0560,0,4|}"
            "{PC005;0030,0600,1,1,G,00,B|}{RC005;PIECES|}{PC006;0017,0698,15,20,K,00,B|}{RC006;12+3|}"
            "{LC;0400,0560,0400,0752,0,4|}{PC007;0420,0600,1,1,G,00,B|}{RC007;DESTINATION|}"
            "{PC008;0420,0701,2,2,K,00,B|}{RC008;HKG|}{LC;0700,0560,0700,0752,0,4|}"
            "{PC009;0720,0600,1,1,G,00,B|}{RC009;DEPARTURE|}{PC010;0720,0701,2,2,K,00,B|}{RC010;FRA|}"
            "{XS;I,0012,0000C3200|}"));
        // Total and quantity are both 12 in the sample, so a 12 in this row may stem from either
        // box; the 15 can only be the sum with the extra pieces. The master number is stored as
        // one blank. Label is the length of paper used: 12 labels of 3 inches give 36.
        QCOMPARE(lastRow("PRINTREC", "MAWB, HAWB, HDEST, COM_NAME, SN, MTPCS, PQTY, Label, HTPCS, SCRHTPCS, SCRHEXTRA, "
                                     "PRINTONLY_QTY, Printed, USER"),
                 QVariantList({" ", "KVR-880123", "HKG", "ORIENT FREIGHT", 12, 12, 0, 36.0, 15, 12, 3, 12, 0, "Admin"}));
        QCOMPARE(lastRow("PRINTRECBAK", "HAWB, SN, MTPCS, PQTY, Label, HTPCS"),
                 QVariantList({"KVR-880123", 12, 12, 0, 36.0, 15}));
        QCOMPARE(lastRow("PRINTRECRPT", "HAWB, SN, Label, HTPCS, SCRHEXTRA, PRINTONLY_QTY"),
                 QVariantList({"KVR-880123", 12, 36.0, 15, 3, 12}));
    }

    // The whole stream of each size at each resolution: the forwarder's 300-dpi logo
    // in place of its name at 300 dpi; at 200 dpi, where it has none, its name in
    // the size's band; the total with its extra pieces; and the three history rows
    // with the size's label length.
    void exactStreams_data()
    {
        // The last column is the label's height in inches times the 12 labels: 1.65 gives 19.8, 2
        // gives 24 and 3 gives 36.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<double>("label");
        // This size has no barcode and no readable line, so the sum 15 appears nowhere in its
        // stream and shows only in the history.
        QTest::newRow("4x1.65 300") << "frmHouse41" << "300DPI" << QString(
            "{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}"
            "{SG;0030,0030,0008,0008,0,FF00FF00FF00FF00|}{LC;0010,0130,1006,0130,0,4|}"
            "{PC002;0030,0165,1,1,G,00,B|}{RC002;HAWB NO.|}{PC003;0030,0245,15,15,K,00,B|}{RC003;KVR-880123|}"
            "{LC;0010,0270,1006,0270,0,4|}{PC004;0030,0305,1,1,G,00,B|}{RC004;DESTINATION|}"
            "{PC005;0030,0390,2,2,K,00,B|}{RC005;HKG|}{LC;0250,0270,0250,0409,0,4|}{PC006;0270,0305,1,1,G,00,B|}"
            "{RC006;DEPARTURE|}{PC007;0270,0390,2,2,K,00,B|}{RC007;FRA|}{LC;0510,0270,0510,0409,0,4|}"
            "{PC008;0531,0305,1,1,G,00,B|}{RC008;PIECES|}{PC009;0531,0390,15,15,K,00,B|}{RC009;12+3|}"
            "{XS;I,0012,0000C3200|}") << 19.8;
        // For 14 characters this pass takes three values from its band, 0047, 0040 and 0150, and
        // the template puts the 0150 second. The extra pieces set the total at 0561, while its
        // caption stays at 0541.
        QTest::newRow("4x1.65 200") << "frmHouse41" << "200DPI" << QString(
            "{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,3|}{PV01;0047,0150,0040,0040,B,00,B|}"
            "{RV01;ORIENT FREIGHT|}{LC;0010,0170,1006,0170,0,3|}{PC002;0030,0200,1,1,G,00,B|}{RC002;HAWB NO.|}"
            "{PC003;0030,0255,1,1,K,00,B|}{RC003;KVR-880123|}{LC;0010,0275,1006,0275,0,3|}"
            "{PC004;0030,0305,1,1,G,00,B|}{RC004;DESTINATION|}{PC005;0030,0395,15,15,K,00,B|}{RC005;HKG|}"
            "{LC;0250,0275,0250,0409,0,3|}{PC006;0270,0305,1,1,G,00,B|}{RC006;DEPARTURE|}"
            "{PC007;0270,0395,15,15,K,00,B|}{RC007;FRA|}{LC;0510,0275,0510,0409,0,3|}"
            "{PC008;0541,0305,1,1,G,00,B|}{RC008;PIECES|}{PC009;0561,0390,10,10,K,00,B|}{RC009;12+3|}"
            "{XS;I,0012,0000C3200|}") << 19.8;
        // Unlike the 4"x3" label, the barcode here has no blank before the sum: HKG15, not HKG 15.
        QTest::newRow("4x2 300") << "frmHouse42" << "300DPI" << QString(
            "{D0538,1016,0508|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0498,1,6|}"
            "{SG;0030,0030,0008,0008,0,FF00FF00FF00FF00|}{LC;0010,0120,1006,0120,0,4|}"
            "{PC002;0030,0150,1,1,G,00,B|}{RC002;HAWB NO.|}{PC003;0030,0210,15,15,K,00,B|}{RC003;KVR-880123|}"
            "{XB01;0060,0225,9,3,03,0,0080|}{RB01;KVR-880123HKG15|}{PC004;0060,0345,1,1,H,00,B|}"
            "{RC004;KVR-880123  HKG   15|}{LC;0010,0365,1006,0365,0,4|}{PC005;0030,0395,1,1,G,00,B|}"
            "{RC005;DESTINATION|}{PC006;0030,0485,2,2,K,00,B|}{RC006;HKG|}{LC;0250,0365,0250,0498,0,4|}"
            "{PC007;0270,0395,1,1,G,00,B|}{RC007;DEPARTURE|}{PC008;0270,0485,2,2,K,00,B|}{RC008;FRA|}"
            "{LC;0510,0365,0510,0498,0,4|}{PC009;0530,0395,1,1,G,00,B|}{RC009;PIECES|}"
            "{PC010;0530,0485,15,15,K,00,B|}{RC010;12+3|}{XS;I,0012,0000C3200|}") << 24.0;
        QTest::newRow("4x2 200") << "frmHouse42" << "200DPI" << QString(
            "{D0538,1016,0508|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0498,1,3|}{PV01;0057,0095,0030,0040,B,00,B|}"
            "{RV01;ORIENT FREIGHT|}{LC;0010,0120,1006,0120,0,3|}{PC002;0030,0150,1,1,G,00,B|}{RC002;HAWB NO.|}"
            "{PC003;0030,0210,1,1,K,00,B|}{RC003;KVR-880123|}{XB01;0060,0225,9,3,02,0,0080|}"
            "{RB01;KVR-880123HKG15|}{PC004;0060,0345,1,1,G,00,B|}{RC004;KVR-880123  HKG   15|}"
            "{LC;0010,0365,1006,0365,0,3|}{PC005;0030,0395,1,1,G,00,B|}{RC005;DESTINATION|}"
            "{PC006;0030,0485,15,15,K,00,B|}{RC006;HKG|}{LC;0250,0365,0250,0498,0,3|}"
            "{PC007;0270,0395,1,1,G,00,B|}{RC007;DEPARTURE|}{PC008;0270,0485,15,15,K,00,B|}{RC008;FRA|}"
            "{LC;0510,0365,0510,0498,0,3|}{PC009;0530,0395,1,1,G,00,B|}{RC009;PIECES|}"
            "{PC010;0530,0485,10,10,K,00,B|}{RC010;12+3|}{XS;I,0012,0000C3200|}") << 24.0;
        // The same stream as in house43StreamAt300Dpi, except that the logo command replaces the
        // two commands of the name. The numbering still goes on at PC002.
        QTest::newRow("4x3 300") << "frmHouse43" << "300DPI" << QString(
            "{D0792,1016,0762|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0752,1,6|}"
            "{SG;0030,0030,0008,0008,0,FF00FF00FF00FF00|}{LC;0010,0230,1006,0230,0,4|}"
            "{PC002;0030,0265,1,1,G,00,B|}{RC002;HAWB NO.|}{PC003;0030,0345,2,2,K,00,B|}{RC003;KVR-880123|}"
            "{XB01;0060,0370,9,3,03,0,0120|}{RB01;KVR-880123HKG 15|}{PC004;0060,0530,1,1,H,00,B|}"
            "{RC004;KVR-880123  HKG     15|}{LC;0010,0560,1006,0560,0,4|}{PC005;0030,0600,1,1,G,00,B|}"
            "{RC005;PIECES|}{PC006;0017,0698,15,20,K,00,B|}{RC006;12+3|}{LC;0400,0560,0400,0752,0,4|}"
            "{PC007;0420,0600,1,1,G,00,B|}{RC007;DESTINATION|}{PC008;0420,0701,2,2,K,00,B|}{RC008;HKG|}"
            "{LC;0700,0560,0700,0752,0,4|}{PC009;0720,0600,1,1,G,00,B|}{RC009;DEPARTURE|}"
            "{PC010;0720,0701,2,2,K,00,B|}{RC010;FRA|}{XS;I,0012,0000C3200|}") << 36.0;
        // At this resolution the narrow total also changes its font, from K to J, and the bars of
        // the barcode are narrower (02 in place of 03).
        QTest::newRow("4x3 200") << "frmHouse43" << "200DPI" << QString(
            "{D0792,1016,0762|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0752,1,3|}{PV01;0057,0150,0030,0050,B,00,B|}"
            "{RV01;ORIENT FREIGHT|}{LC;0010,0230,1006,0230,0,3|}{PC002;0030,0265,1,1,G,00,B|}{RC002;HAWB NO.|}"
            "{PC003;0030,0345,15,15,K,00,B|}{RC003;KVR-880123|}{XB01;0060,0370,9,3,02,0,0120|}"
            "{RB01;KVR-880123HKG 15|}{PC004;0060,0525,1,1,G,00,B|}{RC004;KVR-880123  HKG     15|}"
            "{LC;0010,0560,1006,0560,0,3|}{PC005;0030,0600,1,1,G,00,B|}{RC005;PIECES|}"
            "{PC006;0017,0698,15,15,J,00,B|}{RC006;12+3|}{LC;0400,0560,0400,0752,0,3|}"
            "{PC007;0420,0600,1,1,G,00,B|}{RC007;DESTINATION|}{PC008;0420,0701,15,15,K,00,B|}{RC008;HKG|}"
            "{LC;0700,0560,0700,0752,0,3|}{PC009;0720,0600,1,1,G,00,B|}{RC009;DEPARTURE|}"
            "{PC010;0720,0701,15,15,K,00,B|}{RC010;FRA|}{XS;I,0012,0000C3200|}") << 36.0;
    }
    void exactStreams()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QString, stream);
        QFETCH(double, label);
        start(printer);
        giveLogos();
        SmallHouseWindow* w = open(window);
        fill(w, {});
        const QByteArray bytes = print(w);
        TEC_VERIFY_STREAM(bytes);
        QCOMPARE(QString::fromLatin1(bytes), stream);
        // The three tables share these columns, so one query serves them all.
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
            const QVariantList r = lastRow(table, "HAWB, HDEST, COM_NAME, SN, Label, HTPCS");
            QCOMPARE(r.mid(0, 4), QVariantList({"KVR-880123", "HKG", "ORIENT FREIGHT", 12}));
            // 19.8 has no exact binary form, so the measure is compared with a tolerance.
            QVERIFY(qFuzzyCompare(r.value(4).toDouble(), label));
            QCOMPARE(r.value(5).toInt(), 15);
            // One row for the job in each table, not one for each of the 12 labels.
            QCOMPARE(rows(table), 1);
        }
    }

    // Each size and resolution, the forwarder with a logo at 300 dpi (none at 200),
    // and the total printed with its extra pieces, without them, and not printed.
    void streamsBySizeAndResolution_data()
    {
        // These rows vary the extra pieces and the tick box and check only the parts that depend
        // on them; the full streams are pinned in exactStreams.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("total");   // the total field's format command, "" when dropped
        QTest::addColumn<QString>("value");   // what it prints
        QTest::addColumn<double>("label");    // the history's label measure for 12 labels
        QTest::newRow("4x1.65 300 extra") << "frmHouse41" << "300DPI" << "3" << true << "{PC009;0531,0390,15,15,K,00,B|}" << "12+3" << 19.8;
        QTest::newRow("4x1.65 200 extra") << "frmHouse41" << "200DPI" << "3" << true << "{PC009;0561,0390,10,10,K,00,B|}" << "12+3" << 19.8;
        // Without extra pieces the total starts at 0541, right under its caption, and not at 0561.
        QTest::newRow("4x1.65 200 plain") << "frmHouse41" << "200DPI" << "" << true << "{PC009;0541,0390,10,10,K,00,B|}" << "12" << 19.8;
        // Rows with the total not printed need extra pieces: the check for a dropped total looks
        // for 12+3, which a job without them would never hold.
        QTest::newRow("4x1.65 300 not printed") << "frmHouse41" << "300DPI" << "3" << false << "" << "" << 19.8;
        QTest::newRow("4x2 300 extra") << "frmHouse42" << "300DPI" << "3" << true << "{PC010;0530,0485,15,15,K,00,B|}" << "12+3" << 24.0;
        QTest::newRow("4x2 200 plain") << "frmHouse42" << "200DPI" << "" << true << "{PC010;0530,0485,10,10,K,00,B|}" << "12" << 24.0;
        QTest::newRow("4x2 200 not printed") << "frmHouse42" << "200DPI" << "3" << false << "" << "" << 24.0;
        QTest::newRow("4x3 200 extra") << "frmHouse43" << "200DPI" << "3" << true << "{PC006;0017,0698,15,15,J,00,B|}" << "12+3" << 36.0;
        // A total without extra pieces takes the wide form, 20 by 20 at 0022,0701, and not the
        // narrow one at 0017,0698.
        QTest::newRow("4x3 300 plain") << "frmHouse43" << "300DPI" << "" << true << "{PC006;0022,0701,20,20,K,00,B|}" << "12" << 36.0;
        QTest::newRow("4x3 300 not printed") << "frmHouse43" << "300DPI" << "3" << false << "" << "" << 36.0;
    }
    void streamsBySizeAndResolution()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QString, extra);
        QFETCH(bool, ticked);
        QFETCH(QString, total);
        QFETCH(QString, value);
        QFETCH(double, label);
        start(printer);
        giveLogos();
        SmallHouseWindow* w = open(window);
        House h;
        h.extra = extra;
        h.ticked = ticked;
        fill(w, h);
        const QByteArray bytes = print(w);
        TEC_VERIFY_STREAM(bytes);
        const QString s = QString::fromLatin1(bytes);
        // At 300 dpi the logo stands in place of the name; at 200 dpi the name prints.
        const bool p300 = printer == "300DPI";
        QCOMPARE(s.contains(Logo300), p300);
        QCOMPARE(s.contains("ORIENT FREIGHT"), !p300);
        // None of the typed values holds this sign, so one found here would be a placeholder left
        // unfilled.
        QVERIFY(!s.contains('@'));
        // The format command must be followed at once by the data command of the same number. That
        // number differs by size, since the total is the sixth, ninth or tenth text field of its
        // template.
        if (total.isEmpty()) QVERIFY(!s.contains("12+3|}"));
        else QVERIFY2(s.contains(total + (window == "frmHouse43" ? "{RC006;" : window == "frmHouse42" ? "{RC010;" : "{RC009;") + value + "|}"), qPrintable(s));
        // The issue command has to be the very end of the stream, with the quantity padded to four
        // digits.
        QVERIFY(s.endsWith("{XS;I,0012,0000C3200|}"));
        // 4"x2": the barcode and readable line carry the sum while the extra box is shown.
        if (window == "frmHouse42") {
            // The tick box plays no part here: in the row with the total not printed, the barcode
            // still carries 15.
            const QString number = extra.isEmpty() ? "12" : "15";
            QVERIFY(s.contains("{RB01;KVR-880123HKG" + number + "|}"));
            QVERIFY(s.contains("KVR-880123  HKG   " + number + "|}"));
        }
        const QVariantList rec = lastRow("PRINTREC", "SN, Label, HTPCS");
        QCOMPARE(rec.value(0).toInt(), 12);
        QVERIFY(qFuzzyCompare(rec.value(1).toDouble(), label));
        // With the total unticked the history holds an empty value, not 0 and not the sum. An
        // empty table would also read as an empty value, but the check of SN above has ruled that
        // out.
        QCOMPARE(rec.value(2), ticked ? QVariant(extra.isEmpty() ? 12 : 15) : QVariant());
        const QVariantList bak = lastRow("PRINTRECBAK", "SN, Label");
        QCOMPARE(bak.value(0).toInt(), 12);
        QVERIFY(qFuzzyCompare(bak.value(1).toDouble(), label));
        QCOMPARE(rows("PRINTRECRPT"), 1);
    }

    // The resolution setting is compared trimmed and without regard to case.
    void lowerCaseSettingPrintsThe300DpiPass()
    {
        // Blanks around the value and small letters, both at once.
        start(" 300dpi ");
        SmallHouseWindow* w = open("frmHouse42");
        fill(w, {});
        const QByteArray bytes = print(w);
        TEC_VERIFY_STREAM(bytes);
        // This command tells the passes apart: at 200 dpi the house number is printed with 1,1 in
        // place of 15,15.
        QVERIFY(bytes.contains("{PC003;0030,0210,15,15,K,00,B|}"));
        QCOMPARE(rows("PRINTREC"), 1);
    }

    // With a port as output and the port question switched on, cancelling the question must end
    // the job without a notice and without history rows.
    void cancelledPortRecordsNothing()
    {
        start("300DPI", "Lpt1");
        road->lptFile(1);
        road->setAskPort(true);
        SmallHouseWindow* w = open("frmHouse41");
        fill(w, {});
        print(w);  // the fixture cancels the port question
        // Proves that the job got as far as the question; otherwise the empty history could come
        // from an earlier stop.
        QCOMPARE(road->pickerShown, 1);
        QVERIFY(road->notices.isEmpty());
        // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
        QCOMPARE(rows("PRINTREC") + rows("PRINTRECBAK") + rows("PRINTRECRPT"), 0);
    }

    // A job sent to a port ends with one notice, which names the port as the setting writes it,
    // and is recorded like any other.
    void noticeNamesThePort()
    {
        start("300DPI", "Lpt2");
        const QString device = road->lptFile(2);
        SmallHouseWindow* w = open("frmHouse43");
        fill(w, {});
        print(w);
        QCOMPARE(road->notices, QStringList({"DATA SEND TO Lpt2"}));
        QCOMPARE(rows("PRINTREC"), 1);
    }

    // Bad input: each refused with its message, nothing sent and nothing recorded.
    void refusals_data()
    {
        // The field is the object name of the box to spoil. An empty focus means that the place of
        // the cursor is not checked for that row.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank typed part") << "frmHouse41" << "Txthawbno2" << "" << "THE HAWB SHOULD NOT BE BLANK !" << "Txthawbno2";
        // The quantity checks of every window, in their order.
        for (const char* window : {"frmHouse41", "frmHouse42", "frmHouse43"}) {
            // The message repeats the typed quantity, so an empty one leaves two blanks in a row
            // after Qty.
            QTest::addRow("%s empty quantity", window) << window << "txtPQty" << "" << "The print Qty  should not be less than < 1 > ! " << "txtPQty";
            QTest::addRow("%s quantity 0", window) << window << "txtPQty" << "0" << "The print Qty 0 should not be less than < 1 > ! " << "txtPQty";
            // The limit applies to the sum: refusals() sets the extra pieces to 1 for this field,
            // and 9999 + 1 = 10000 is one too many.
            QTest::addRow("%s total above 9999", window) << window << "txtHtpcs" << "9999" << "Total pcs must not more than <9999>" << "";
            // The sample for refusals has 100 + 3 = 103 pieces, so 104 is one above the total.
            QTest::addRow("%s quantity above the total", window) << window << "txtPQty" << "104" << "The print Qty 104 must less than house total pcs! " << "txtPQty";
        }
        QTest::newRow("unknown destination") << "frmHouse42" << "txtHdest" << "XXX" << "The destinaton XXX is not existing in DATABASE !" << "txtHdest";
        // Three characters is the shortest name that is looked up; shortAndLongForwarders prints
        // with two.
        QTest::newRow("unknown forwarder of three") << "frmHouse43" << "txtCom_name" << "ABC" << "The company name: ABC is not existing in DATABASE !" << "txtCom_name";
        // The characters |} end a printer command, so inside a value they would cut the label's
        // text short.
        QTest::newRow("command characters") << "frmHouse42" << "txtDepa" << "F|}" << "DEPARTURE must not hold" << "txtDepa";
    }
    void refusals()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        start();
        SmallHouseWindow* w = open(window);
        // Only this test shows its window, because it asks afterwards which box has the focus.
        w->show();
        House h;
        h.total = "100";
        h.extra = "3";
        h.qty = "15";
        fill(w, h);
        // Comes after fill(), which would otherwise put the sound value back. The lookup is by
        // object name, and a misspelt name in a data row gives null here.
        w->findChild<QLineEdit*>(field)->setText(value);
        if (field == "txtHtpcs") w->Txthextra->setText("1");
        ScriptedPrompter p;
        p.expect(message);
        w->cmdPrint->click();
        QVERIFY(p.done());
        // Exactly one box: the first check that fails ends the job, and no later one adds its own
        // message.
        QCOMPARE(p.shown().size(), 1);
        if (!focus.isEmpty()) QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        QVERIFY(road->spool().isEmpty());
        QCOMPARE(rows("PRINTREC") + rows("PRINTRECBAK") + rows("PRINTRECRPT"), 0);
        // After a refusal the user must be able to correct the box and print again.
        QVERIFY(w->cmdPrint->isEnabled());
    }

    // A job that would send nothing, or an unfinished label, says why and records
    // nothing, and shows no notice.
    void notSent_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");   // the template, when replaced
        QTest::addColumn<QString>("message");
        // The column is empty, so the template stays as the fixture has it; the resolution alone
        // stops the job.
        QTest::newRow("no pass") << "frmHouse41" << "B472" << "" << "" << "The printer resolution \"B472\" is neither 300DPI nor 200DPI. Nothing was printed.";
        // Here the empty text is the point: the column is named, so the template is replaced by
        // nothing.
        QTest::newRow("empty template") << "frmHouse42" << "200DPI" << "house42200" << "" << "The label template house42200 is empty. Nothing was printed.";
        // The other placeholder, @PQTY, is one the label can fill. A single unknown one is enough
        // to hold back the whole label.
        QTest::newRow("placeholder left") << "frmHouse43" << "300DPI" << "house43" << "{C|}{PC001;0030,0030,1,1,G,00,B|}{RC001;@GROSS|}{@PQTY|}"
                                          << "The label template house43 holds @GROSS, which this label cannot fill. Nothing was printed.";
    }
    void notSent()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Goes to a port and not to the spool file, because a sent job would then show a notice
        // and the check for no notices has something to catch.
        start(printer, "Lpt2");
        const QString device = road->lptFile(2);
        if (!column.isEmpty()) road->setTemplate(column, text);
        SmallHouseWindow* w = open(window);
        fill(w, {});
        ScriptedPrompter p;
        p.expect(message);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        QVERIFY(road->notices.isEmpty());
        QVERIFY(road->fileBytes(device).isEmpty());
        QCOMPARE(rows("PRINTREC") + rows("PRINTRECBAK") + rows("PRINTRECRPT"), 0);
        QVERIFY(w->cmdPrint->isEnabled());
    }

    // A forwarder of one or two characters is not looked up and prints without its
    // name (no row); a name over 30 characters refuses the job before output.
    void shortAndLongForwarders()
    {
        start();
        SmallHouseWindow* w = open("frmHouse41");
        House h;
        h.com = "AB";
        fill(w, h);
        const QByteArray bytes = print(w);
        TEC_VERIFY_STREAM(bytes);
        // Both commands must be gone, not merely have an empty text, because a name without a row
        // prints nothing.
        QVERIFY(!bytes.contains("{PV01;") && !bytes.contains("{RV01;"));
        QCOMPARE(rows("PRINTREC"), 1);

        // The last band ends at 30 characters, so 31 is the first length refused.
        const QString longName = QString(31, 'N');
        // Without this row the lookup would refuse the name as not existing in the database, and
        // the check of its length would not be reached.
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {longName});
        // The window stays open from the first job, so its other boxes still hold sound values and
        // only the name can be refused.
        w->txtCom_name->setText(longName);
        ScriptedPrompter p;
        p.expect("THE AIRLINE NAME IS TOO LARGE");
        w->cmdPrint->click();
        QVERIFY(p.done());
        // Still the one row of the first job.
        QCOMPARE(rows("PRINTREC"), 1);
    }
};

// Supplies main() with the QApplication that the windows need. The moc file has to be included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_smallprint)
#include "tst_smallprint.moc"
