// What the master-with-house windows of the printer-language road print alike, each
// window opened by name and its entry put into its boxes, PRINT clicked: the stream
// that reaches the printer (checked by the TEC stand-in) at both resolutions and the
// history rows it leaves, the entries PRINT refuses with nothing sent, two houses of
// one master numbered one after the other, and a sheet whose rows are refused one
// after another by their destination.
#include "MasterHouseWindows.h"

#include "SheetColumns.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "labels/common/engine/SheetRefusals.h"

#include <QTemporaryDir>

namespace {

const QByteArray Full300 =
    "{D1300,1016,1270|}{C|}{AY;+05,0|}{LC;0010,0010,1006,1260,1,6|}{LC;0010,0230,1006,0230,0,6|}"
    "{PC002;0040,0270,1,1,H,00,B|}{RC002;AIR WAYBILL NO.|}{PC003;0040,0400,25,25,K,00,B|}"
    "{RC003;160 1234 5675|}{LC;0010,0420,1006,0420,0,6|}{LC;0508,0420,0508,0600,0,6|}"
    "{PC004;0040,0460,1,1,H,00,B|}{RC004;DESTINATION|}{PC005;0120,0590,35,35,K,00,B|}{RC005;HKG|}"
    "{PC006;0540,0460,1,1,H,00,B|}{RC006;TOTAL NO. OF PIECES|}{PC007;0540,0590,25,3,K,00,B|}{RC007;20+2|}"
    "{LC;0010,0600,1006,0600,0,6|}{XB01;0060,0615,9,3,03,0,0082,+0000000001,000,0,00|}"
    "{RB01;1601234567500001|}{PC008;0060,0736,15,15,H,00,B,+0000000001|}{RC008;160 1234 5675 0 0001|}"
    "{LC;0010,0740,1006,0740,0,6|}{PC001;0063,0850,20,30,J,00,B|}{RC01;ORIENT FREIGHT|}"
    "{LC;0010,0880,1006,0880,0,6|}{PC009;0040,0920,1,1,H,00,B|}{RC009;HAWB NO.|}{PC010;0040,1000,2,2,K,00,B|}"
    "{RC010;KVR-A1|}{XB02;0060,1015,9,3,03,0,0060|}{RB02;KVR-A1HKG10|}{LC;0010,1110,1006,1110,0,6|}"
    "{PC020;0050,1160,1,1,H,00,B|}{RC020;HAWB DEST|}{PC021;0060,1235,15,15,K,00,B|}{RC021;HKG|}"
    "{XR;0610,1125,0612,1240,B|}{PC024;0640,1160,1,1,H,00,B|}{RC024;PIECES|}{XS;I,0005,0000C3200|}";

const QByteArray Full200 =
    "{D1300,1016,1270|}{C|}{AY;+05,0|}{LC;0010,0010,1006,1260,1,4|}{LC;0010,0230,1006,0230,0,4|}"
    "{PC002;0040,0270,1,1,H,00,B|}{RC002;AIR WAYBILL NO.|}{PC003;0040,0400,15,15,K,00,B|}"
    "{RC003;160 1234 5675|}{LC;0010,0420,1006,0420,0,4|}{LC;0508,0420,0508,0600,0,4|}"
    "{PC004;0040,0460,1,1,H,00,B|}{RC004;DESTINATION|}{PC005;0120,0590,25,25,K,00,B|}{RC005;HKG|}"
    "{PC006;0540,0460,1,1,H,00,B|}{RC006;TOTAL NO. OF PIECES|}{PC007;0540,0590,15,2,K,00,B|}{RC007;20+2|}"
    "{LC;0010,0600,1006,0600,0,4|}{XB01;0060,0615,9,3,02,0,0082,+0000000001,000,0,00|}"
    "{RB01;1601234567500001|}{PC008;0060,0736,1,1,H,00,B,+0000000001|}{RC008;160 1234 5675 0 0001|}"
    "{LC;0010,0740,1006,0740,0,4|}{PC019;0100,0870,10,25,K,00,B|}{RC19;ORIENT FREIGHT|}"
    "{LC;0010,0880,1006,0880,0,4|}{PC009;0040,0920,1,1,H,00,B|}{RC009;HAWB NO.|}"
    "{PC010;0040,1000,15,15,K,00,B|}{RC010;KVR-A1|}{XB02;0060,1015,9,3,02,0,0060|}{RB02;KVR-A1HKG10|}"
    "{LC;0010,1110,1006,1110,0,4|}{PC020;0050,1160,1,1,G,00,B|}{RC020;HOUSE DESTINATION|}"
    "{PC021;0060,1235,1,1,K,00,B|}{RC021;HKG|}{XR;0605,1125,0607,1240,B|}{PC024;0640,1160,1,1,G,00,B|}"
    "{RC024;PIECES|}{XS;I,0005,0000C3200|}";

const QByteArray Full165_300 =
    "{D0449,1016,0419|}{C|} {AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}{PC001;0057,0075,1,1,K,00,B|}"
    "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,6|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
    "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
    "{XB01;0060,0160,9,3,02,0,0065|}{RB01;1601234567500022|}{PC005;0060,0265,1,1,H,00,B,+0000000001|}"
    "{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,6|}{PC006;0040,0345,1,1,K,00,B|}"
    "{RC006;KVR-A1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}{XS;I,0005,0000C3200|}";

const QByteArray Full165_200 =
    "{D0449,1016,0419|}{C|} {AY;+05,0|}{LC;0010,0010,1006,0409,1,4|}{PC001;0040,0075,1,1,H,00,B|}"
    "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,4|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
    "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
    "{XB01;0060,0160,9,3,02,0,0065,+0000000000,000,0,00|}{RB01;1601234567500022|}"
    "{PC005;0060,0265,1,1,H,00,B,+0000000001|}{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,4|}"
    "{PC006;0040,0345,1,1,H,00,B|}{RC006;KVR-A1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}"
    "{XS;I,0005,0000C3200|}";

const QByteArray TlFull300 =
    "{D0449,1016,0419|}{C|} {AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}{PC001;0040,0075,1,1,K,00,B|}"
    "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,6|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
    "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
    "{XB01;0060,0160,9,3,02,0,0065,+0000000001,000,0,00|}{RB01;1601234567500001|}"
    "{PC005;0060,0265,1,1,H,00,B,+0000000001|}{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,6|}"
    "{PC006;0040,0345,1,1,K,00,B|}{RC006;KVR-a1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}"
    "{XS;I,0005,0000C3200|}";

const QByteArray TlFull200 =
    "{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,4|}{PC001;0040,0075,1,1,H,00,B|}"
    "{RC001;ORIENT FREIGHT|}{LC;0010,0090,1006,0090,0,4|}{PC002;0040,0145,1,1,K,00,B|}{RC002;160 1234 5675|}"
    "{PC003;0560,0145,1,1,K,00,B|}{RC003;HKG|}{PC004;0760,0145,1,1,K,00,B|}{RC004;22|}"
    "{XB01;0060,0160,9,3,02,0,0065,+0000000001,000,0,00|}{RB01;1601234567500001|}"
    "{PC005;0060,0265,1,1,H,00,B,+0000000001|}{RC005;160 1234 5675 0 0001|}{LC;0010,0285,1006,0285,0,4|}"
    "{PC006;0040,0345,1,1,H,00,B|}{RC006;KVR-a1  HKG   10|}{PC007;0850,0345,1,1,K,00,B|}{RC007;FRA|}"
    "{XS;I,0005,0000C3200|}";

const QByteArray Full43_300 =
    "{D0792,1016,0762|}{C|}{LC;0010,0010,1006,0752,1,6|}"
    "{PV00;0070,0180,0057,0195,A,00,B|}{RV00;CATHAY PACIFIC|}"
    "{LC;0010,0235,1006,0235,0,6|}{PC001;0040,0265,1,1,H,00,B|}{RC001;AIR WAYBILL NO.|}"
    "{PC002;0040,0330,15,15,K,00,B|}{RC002;160 1234 5675|}{XB01;0060,0340,9,3,03,0,0050|}"
    "{RB01;1601234567500020|}{LC;0540,0235,0540,0395,0,6|}{PC003;0560,0265,1,1,H,00,B|}"
    "{RC003;DESTINATION|}{PC004;0560,0340,2,2,K,00,B|}{RC004;HKG|}{PC005;0800,0265,1,1,H,00,B|}"
    "{RC005;TOTAL PCS|}{PC006;0800,0340,15,2,K,00,B|}{RC006;22|}{LC;0010,0395,1006,0395,0,6|}"
    "{PC000;0063,0512,20,30,J,00,B|}{RC00;ORIENT FREIGHT|}{LC;0010,0525,1006,0525,0,6|}"
    "{PC007;0040,0560,1,1,H,00,B|}{RC007;HAWB NO.|}{PC008;0040,0615,15,15,K,00,B|}{RC008;KVR-A1|}"
    "{XB02;0060,0630,9,3,03,0,0100|}{RB02;KVR-A1|}{LC;0580,0525,0580,0752,0,6|}"
    "{PC009;0600,0560,1,1,H,00,B|}{RC009;HAWB DEST|}{PC010;0600,0625,15,15,K,00,B|}{RC010;HKG|}"
    "{PC011;0800,0560,1,1,H,00,B|}{RC011;DEPARTURE|}{PC012;0800,0625,15,15,K,00,B|}{RC012;FRA|}"
    "{PC013;0600,0665,1,1,H,00,B|}{RC013;PIECES|}{PC014;0600,0735,2,2,K,00,B|}{RC014;10|}"
    "{XS;I,0005,0000C3200|}";

const QByteArray Full43_200 =
    "{D0792,1016,0762|}{C|}{LC;0010,0010,1006,0752,1,4|}{PV00;0050,0180,0057,0195,A,00,B|}"
    "{RV00;CATHAY PACIFIC|}{LC;0010,0235,1006,0235,0,4|}{PC001;0040,0265,1,1,G,00,B|}"
    "{RC001;AIR WAYBILL NO.|}{PC002;0040,0330,1,1,K,00,B|}{RC002;160 1234 5675|}"
    "{XB01;0060,0340,9,3,02,0,0050|}{RB01;1601234567500020|}{LC;0540,0235,0540,0395,0,4|}"
    "{PC003;0560,0265,1,1,G,00,B|}{RC003;DESTINATION|}{PC004;0560,0340,15,15,K,00,B|}{RC004;HKG|}"
    "{PC005;0800,0265,1,1,G,00,B|}{RC005;TOTAL PCS|}{PC006;0800,0340,1,15,K,00,B|}{RC006;22|}"
    "{LC;0010,0395,1006,0395,0,4|}{PC000;0081,0508,15,20,J,00,B|}{RC00;ORIENT FREIGHT|}"
    "{LC;0010,0525,1006,0525,0,4|}{PC007;0040,0560,1,1,G,00,B|}{RC007;HAWB NO.|}"
    "{PC008;0040,0615,1,1,K,00,B|}{RC008;KVR-A1|}{XB02;0060,0630,9,3,02,0,0100|}{RB02;KVR-A1|}"
    "{LC;0580,0525,0580,0752,0,4|}{PC009;0600,0560,1,1,G,00,B|}{RC009;HAWB DEST|}"
    "{PC010;0600,0625,1,1,K,00,B|}{RC010;HKG|}{PC011;0800,0560,1,1,G,00,B|}{RC011;DEPARTURE|}"
    "{PC012;0800,0625,1,1,K,00,B|}{RC012;FRA|}{PC013;0600,0655,1,1,G,00,B|}{RC013;PIECES|}"
    "{PC014;0600,0735,15,15,K,00,B|}{RC014;10|}{XS;I,0005,0000C3200|}";

// Where a window's label shows the piece: the field and the text for piece `p`.
struct PieceField {
    tec::Field::Kind kind;
    int number;
    QString text;  // %1: the piece, four digits
};

PieceField pieceField(const QString& window)
{
    // The 4"x1.65" window with the master barcode shows the piece on its readable line;
    // the others in the master barcode.
    if (window == "frmFull165") return {tec::Field::Text, 5, "160 1234 5675 0 %1"};
    return {tec::Field::Barcode, 1, "160123456750%1"};
}

QString piece(const QString& window, int p)
{
    return pieceField(window).text.arg(p, 4, 10, QChar('0'));
}

QString pieceOnLabel(const QString& window, const tec::Stream& s, int copy)
{
    const PieceField pf = pieceField(window);
    const tec::Field* field = s.labels.first().field(pf.kind, pf.number);
    return field ? field->value(copy) : QString("no field");
}

}  // namespace

class tst_print : public QObject {
    Q_OBJECT
private slots:
    // The whole stream at each resolution (compared trimmed and in any case), the
    // notice of the port it went to (not the port of an older job), and the three
    // history rows of the pair: 5 per label in PRINTREC and PRINTRECRPT; in
    // PRINTRECBAK 5 on the 4"x5" window, 2 on the 4"x1.65" ones. The 4"x3" window
    // keeps no history.
    void printStreamAndHistory_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("hawb");              // as typed into the house box
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("startFrom");         // "": not looked at
        QTest::addColumn<QStringList>("history");       // "table|columns|values"; none: no rows at all
        const QStringList full{
            "PRINTREC|SN, Printed, Label, USER, MDEST, HDEST, COM_NAME, HTPCS, SCRHEXTRA, SCRMTPCS, SCRHTPCS, "
            "PRINTONLY_QTY, SCRMEXTRA, MTPCS|5,0,25,Admin,HKG,HKG,ORIENT FREIGHT,null,null,20,10,5,2,5",
            "PRINTRECBAK|SN, Printed, Label, MDEST, HDEST, USER, COM_NAME, HTPCS, MTPCS|5,0,25,HKG,HKG,Admin,ORIENT FREIGHT,null,5",
            "PRINTRECRPT|SN, Printed, Label, MTPCS, reprint_qty, SCRMTPCS, SCRMEXTRA|5,0,25,5,0,20,2"};
        const QStringList full165{
            "PRINTREC|SN, Printed, Label, USER, MDEST, HDEST, COM_NAME, HTPCS, SCRHEXTRA, SCRMTPCS, SCRHTPCS, "
            "PRINTONLY_QTY, SCRMEXTRA, MTPCS|5,0,25,Admin,HKG,HKG,ORIENT FREIGHT,null,null,20,10,5,2,5",
            "PRINTRECBAK|SN, Printed, Label, MDEST, HDEST, USER, COM_NAME, HTPCS, MTPCS|5,0,10,HKG,HKG,Admin,ORIENT FREIGHT,null,5",
            "PRINTRECRPT|SN, Printed, Label, MTPCS, reprint_qty, SCRMTPCS, SCRMEXTRA|5,0,25,5,0,20,2"};
        // The logo window keeps the typed case of the house number.
        const QStringList tlFull{"PRINTREC|SN, Printed, Label, MTPCS, PRINTONLY_QTY, SCRMTPCS, SCRMEXTRA|5,0,25,5,5,20,2",
                                 "PRINTRECBAK|SN, Label, MTPCS|5,10,5",
                                 "PRINTRECRPT|SN, Label, reprint_qty|5,25,0"};
        auto row = [](const char* tag, const QString& window, const QString& printer, const QString& hawb,
                      const QByteArray& stream, const QString& start, const QStringList& history) {
            QTest::newRow(tag) << window << printer << hawb << stream << start << history;
        };
        row("frmFull 300", "frmFull", "300DPI", "A1", Full300, "6", full);
        row("frmFull 200", "frmFull", " 200dpi ", "A1", Full200, "6", full);
        row("frmFull165 300", "frmFull165", "300dpi", "A1", Full165_300, "6", full165);
        row("frmFull165 200", "frmFull165", " 200DPI", "A1", Full165_200, "6", full165);
        row("frmTlFull 300", "frmTlFull", "300DPI", "a1", TlFull300, "6", tlFull);
        row("frmTlFull 200", "frmTlFull", "200dpi", "a1", TlFull200, "6", tlFull);
        // A sixth window made of the 4"x5" window's row prints its stream and rows.
        row("frmFullSixth 300", "frmFullSixth", "300DPI", "A1", Full300, "6", full);
        row("frmFullSixth 200", "frmFullSixth", " 200dpi ", "A1", Full200, "6", full);
        row("frmFull43 300", "frmFull43", "300DPI", "A1", Full43_300, "", {});
        row("frmFull43 200", "frmFull43", " 200dpi ", "A1", Full43_200, "", {});
    }
    void printStreamAndHistory()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QString, hawb);
        QFETCH(QByteArray, stream);
        QFETCH(QString, startFrom);
        QFETCH(QStringList, history);
        LanguageWindowFixture f(window);
        const QString lpt = f.onLpt1(printer);
        f.open();
        f.fillJob(hawb);
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const QByteArray sent = f.road.fileBytes(lpt);
        QCOMPARE(sent, stream);
        TEC_VERIFY_STREAM(sent);
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Lpt1"});
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        if (!startFrom.isEmpty()) QCOMPARE(f.box("txtStartFrom")->text(), startFrom);
        if (history.isEmpty()) QCOMPARE(f.historyRows(), 0);
        for (const QString& h : history) {
            const QStringList part = h.split('|');
            QCOMPARE(f.row(part[0], "KVR-" + hawb, part[1]), part[2]);
        }
    }

    // PRINT refuses the shared job changed in its boxes (name=value; a Print check box
    // ticked by "1"): only the window's own message, if any, in the order of its checks
    // (the first row of a window stands first), nothing sent, no notice, no history
    // row, the focus on the named box, PRINT ready again. The 4"x5" window answers No
    // (one of its boxes is a question).
    void refusals_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");  // "": no box
        QTest::addColumn<QString>("focus");    // "": not looked at
        auto row = [](const char* window, const char* tag, const QStringList& changes, const QString& message,
                      const QString& focus = {}) {
            QTest::newRow(qPrintable(QString("%1: %2").arg(window, tag))) << window << changes << message << focus;
        };
        row("frmFull", "no quantity", {"txtPQty="}, "PRINTING QTY SHOULD NOT LESS THAN < 1 >");
        // The last serial part takes every key; a letter there is no waybill number.
        row("frmFull", "letter in the serial", {"txtAWBNO4=A56"}, "MAWB 1601234A562 is not correct !");
        row("frmFull", "wrong check digit", {"txtAWBNO3=4"},
            "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
        row("frmFull", "quantity past the total", {"txtPQty=30"},
            "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER");
        row("frmFull", "command in a value", {"txtCom_name=ORIENT|}{XS"},
            "The FORWARDERS NAME ORIENT|}{XS holds a character the printer would take as a command.");
        row("frmFull", "long forwarder", {"txtCom_name=ORIENT FREIGHT INTERNATIONAL CO"}, "THE AIR NAME IS TOO LARGE");
        row("frmFull", "no house", {"Txthawbno2="}, "THE H.A.W.B.#  SHOULD NOT BE BLANK");
        row("frmFull", "house over master", {"txtHtpcs=30"}, "The House Total PCS must less than the Master Total PCS.");
        row("frmFull", "destinations differ", {"txtHdest=SIN"},
            "Master's Destination and House's Destination are different,continue?");

        row("frmFull43", "no check digit", {"txtAWBNO3="}, "INVALID MASTER WAYBILL NO.");
        row("frmFull43", "letter in the serial", {"txtAWBNO4=A56"}, "INVALID MASTER WAYBILL NO.");
        row("frmFull43", "wrong check digit", {"txtAWBNO3=4"},
            "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !");
        row("frmFull43", "no destination", {"txtDEST= "}, "THE DESTINATION SHOULD NOT BE BLANK");
        row("frmFull43", "unknown destination", {"txtDEST=ZZZ"}, "");
        row("frmFull43", "no airline", {"txtTitle="}, "THE AIRLINE CODE 160 IS NOT EXIST");
        row("frmFull43", "no house number", {"Txthawbno2="}, "THE H.A.W.B.#  SHOULD NOT BE BLANK");
        row("frmFull43", "no house total", {"txtHtpcs="}, "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
        row("frmFull43", "house over master", {"txtHtpcs=21"}, "The qty of house total PCS must be less then Total PCS !",
            "txtHtpcs");
        row("frmFull43", "no quantity", {"txtPQty="}, "The print Qty  should not be less than < 1 > ! ", "txtPQty");
        row("frmFull43", "zero quantity", {"txtPQty=0"}, "The print Qty 0 should not be less than < 1 > ! ", "txtPQty");
        row("frmFull43", "forwarder of 31", {"txtCom_name=" + QString(31, 'F')}, "THE AIR NAME IS TOO LARGE",
            "txtCom_name");
        row("frmFull43", "command in a value", {"Txthawbno2=A|}{XS"},
            "The H.A.W.B.# A|}{XS holds a character the printer would take as a command.");

        // The two 4"x1.65" windows refuse alike, but for the forwarder's name: only the
        // one with the master barcode places it by its length, so refuses one too long.
        for (const char* window : {"frmFull165", "frmTlFull"}) {
            row(window, "master total over 9999", {"txtTotalPCS=9990", "txtExtra=10"}, "Total pcs must not more than <9999>");
            row(window, "house over master", {"txtHtpcs=23"}, "The House Total PCS must less than the Master Total PCS.");
            row(window, "letter in the serial", {"txtAWBNO4=A56"}, "MAWB 1601234A562 is not correct !", "txtAWBNO1");
            row(window, "wrong check digit", {"txtAWBNO3=4"},
                "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !", "txtAWBNO1");
            row(window, "no destination", {"txtDEST=", "txtHdest="}, "THE DESTINATION SHOULD NOT BE BLANK");
            row(window, "no airline", {"txtTitle="}, "THE AIRLINE CODE 160 IS NOT EXIST");
            row(window, "no house number", {"Txthawbno1=", "Txthawbno2="}, "THE H.A.W.B.#  SHOULD NOT BE BLANK");
            row(window, "destination unknown", {"txtDEST=XYZ", "txtHdest=XYZ"}, "THE DESTINATION XYZ IS NOT EXIST");
            row(window, "extra without total", {"txtTotalPCS=", "txtHtpcs=1"},
                "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT");
            row(window, "master total 0", {"txtTotalPCS=0", "txtHtpcs=1"},
                "THE TOTAL PCS OF MASTER'S SHOULD NOT LESS THAN < 1 >");
            row(window, "no quantity", {"txtPQty="}, "PRINTING QTY SHOULD NOT LESS THAN < 1 >");
            row(window, "past piece 9999", {"txtPQty=9999"}, "CAN'T OVER 9999");
            row(window, "house total blank", {"chkHTOTALP=1", "txtHtpcs="}, "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
            row(window, "no quantity, master total not printed", {"chkTotalP=0", "txtPQty="},
                "The print Qty  should not be less than < 1 > ! ", "txtPQty");
            if (QByteArray(window) == "frmFull165")
                row(window, "long forwarder", {"txtCom_name=ORIENT FREIGHT INTERNATIONAL CO"}, "THE COMPANY NAME IS TOO LARGE");
            row(window, "command in a value", {"txtDepa=F|}"},
                "The DEPARTURE F|} holds a character the printer would take as a command.");
        }
    }
    void refusals()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        LanguageWindowFixture f(window);
        // The 4"x5" and 4"x3" windows print to the first parallel port with no house
        // prefix; the 4"x1.65" ones to the spool file.
        const bool onLpt1 = window == "frmFull" || window == "frmFull43";
        const QString lpt = onLpt1 ? f.onLpt1() : QString();
        if (onLpt1) f.inst.exec("UPDATE tbl_Setting SET HAWBPrefix = ''");
        f.open();
        f.fillJob();
        f.box("txtPQty")->setFocus();  // leaving the destination box copies it to the house's
        for (const QString& c : changes) f.set(c.section('=', 0, 0), c.section('=', 1));
        if (!message.isEmpty()) f.prompt.expect(message, window == "frmFull" ? ui::Answer::No : ui::Answer::Ok);
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), message.isEmpty() ? 0 : 1);
        if (!focus.isEmpty()) QCOMPARE(f.focused(), focus);
        QVERIFY(onLpt1 ? f.road.fileBytes(lpt).isEmpty() : f.road.spool().isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    // A second house of the master starts after the first one's pieces, and the first
    // house again after the second's: each pair row holds the last piece it printed,
    // and the window's start piece follows the whole master.
    void twoHousesOfOneMaster_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("secondHouse");  // as typed; the row is KVR-B2
        QTest::newRow("frmFull165") << "frmFull165" << "b2";
        QTest::newRow("frmTlFull") << "frmTlFull" << "B2";
    }
    void twoHousesOfOneMaster()
    {
        QFETCH(QString, window);
        QFETCH(QString, secondHouse);
        LanguageWindowFixture f(window);
        f.open();
        f.fillJob();
        f.clickPrint();
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.box("Txthawbno2")->setText(secondHouse);
        f.box("txtPQty")->setText("3");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(pieceOnLabel(window, s, 1), piece(window, 6));
        QCOMPARE(pieceOnLabel(window, s, 3), piece(window, 8));
        QCOMPARE(f.row("PRINTREC", "KVR-B2", "SN, MTPCS"), QString("3,8"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-B2", "SN, MTPCS, Label"), QString("3,3,6"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("9"));
        f.prompt.expect("has been printed!!", ui::Answer::Yes);
        f.box("Txthawbno2")->setText("A1");
        f.box("txtPQty")->setText("2");
        f.clickPrint();
        s = tec::parse(f.road.spool());
        QCOMPARE(pieceOnLabel(window, s, 1), piece(window, 9));
        QCOMPARE(f.row("PRINTREC", "KVR-A1", "SN, MTPCS, PRINTONLY_QTY, Label"), QString("7,10,7,35"));
        QCOMPARE(f.row("PRINTRECBAK", "KVR-A1", "SN, MTPCS, Label"), QString("7,7,14"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));
    }

    // Rows refused one after another by one row check, a destination DEST lacks,
    // give one box with their number, the print's own (no earlier box as each row is
    // read); the good row after them prints and is recorded. Each window's sheet
    // has its own columns and its check its own words.
    void sheetRowsRefusedByTheirDestination_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("message");
        QTest::newRow("frmFull") << "frmFull" << "300DPI" << "The destinaton XYZ is not existing in DATABASE !";
        QTest::newRow("frmFull165") << "frmFull165" << "300dpi" << "THE DESTINATION XYZ IS NOT EXIST";
    }
    void sheetRowsRefusedByTheirDestination()
    {
        QFETCH(QString, window);
        QFETCH(QString, printer);
        QFETCH(QString, message);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        // The 4"x5" sheet ticks the house total in a column of its own; the 4"x1.65"
        // one ends in a remark.
        const bool fourByFive = window == "frmFull";
        auto sheetRow = [&](const char* dest, const char* hawb, int qty) {
            return fourByFive
                       ? QVariantList{"16012345675", "ORIENT FREIGHT", dest, 20, 0, 1, hawb, "HKG", 4, 0, 1, "FRA", "", qty}
                       : QVariantList{"16012345675", "ORIENT FREIGHT", dest, 20, 0, 1, hawb, "HKG", 4, 0, "FRA", "", qty, ""};
        };
        QTemporaryDir dir;
        const QString book = dir.filePath("jobs.xls");
        QList<QVariantList> rows{fourByFive ? sheetcolumns::MasterHouse : sheetcolumns::MasterHouse165};
        for (const char* h : {"H-1", "H-2", "H-3"}) rows << sheetRow("XYZ", h, 2);
        rows << sheetRow("HKG", "H-4", 3);
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masterhouse", rows)}, &error), qPrintable(error));
        LanguageWindowFixture f(window);
        const QString lpt = f.onLpt1(printer);
        f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open();
        f.chooseSheet(book);
        f.prompt.expect(labels::RowsRefused(message, 3));
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Lpt1"});
        QCOMPARE(f.row("PRINTREC", "H-1", "SN"), QString("none"));
        QCOMPARE(f.row("PRINTREC", "H-4", "SN, MTPCS"), QString("3,3"));
        QCOMPARE(f.inst.scalar("SELECT GROUP_CONCAT(HAWB || ':' || SN || ':' || MTPCS) FROM PRINTREC").toString(),
                 QString("H-4:3:3"));
        const tec::Stream s = tec::parse(f.road.fileBytes(lpt));
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels[0].quantity, 3);
        QCOMPARE(pieceOnLabel(window, s, 1), piece(window, 1));
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
