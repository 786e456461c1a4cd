// The printer stand-in's checker: what it reads out of a good stream, and what it
// reports on broken ones.
#include "TecStream.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The tests below feed byte streams to tec::parse and check the labels, fields and findings that
// come back. This stream is their shared sample of a clean one: a single label, issued three
// times, made of 14 commands that give no finding at all. Some tests cut it, append to it, double
// it or overwrite bytes in a copy. A change here therefore shifts the command count, the expected
// values and the cut positions found with indexOf. It must also end exactly at the issue command's
// terminator, because countsOnlyLabelsIssuedWhole takes its size as the point where the label
// counts as issued.
const QByteArray Good =
    "{D1300,1016,1270|}"
    "{C|}"
    "{AY;+05,0|}"
    "{LC;0020,0020,0996,1250,1,3|}"
    "{PV00;0080,0180,0133,0195,A,00,B|}"
    "{RV00;CATHAY|}"
    "{PC001;0081,0850,35,25,K,00,B|}"
    "{RC01;Orient Freight|}"
    "{PC003;0600,1000,2,2,J,00,B,+0000000001,Z00|}"
    "{RC003;0007|}"
    "{XB01;0100,0500,9,3,03,0,0200,+0000000001,000,1,00|}"
    "{RB01;1601234567500007|}"
    "{XR;0610,1125,0612,1240,B|}"
    "{XS;I,0003,0000C3100|}";

}  // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data fills a table
// first, and the slot of the same name without the ending then runs once per row. The class holds
// no state, so each test parses its own stream and none depends on the order.
class TestTecStream : public QObject {
    Q_OBJECT
private slots:
    void readsAGoodStream()
    {
        const tec::Stream s = tec::parse(Good);
        QVERIFY2(s.ok(), s.report());
        // Stricter than ok(), which would let notes through.
        QCOMPARE(s.findings.size(), 0);
        QCOMPARE(s.commands.size(), 14);
        QCOMPARE(s.labels.size(), 1);
        // A reference into s, as are the field pointers taken from it below, so s has to outlive
        // them all.
        const tec::Label& l = s.labels[0];
        QCOMPARE(l.width, 1016);
        QCOMPARE(l.length, 1270);
        QCOMPARE(l.pitch, 1300);
        QCOMPARE(l.density, QString("+05"));
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.lines.size(), 1);
        QVERIFY(l.lines[0].box);
        QCOMPARE(l.areas.size(), 1);
        QVERIFY(l.areas[0].reverse);

        // The format says PC001 and its data command RC01. The two meet because the number is
        // compared as a value, not by its digits.
        const tec::Field* name = l.field(tec::Field::Text, 1);
        QVERIFY(name);
        QCOMPARE(name->value(), QString("Orient Freight"));  // data keeps its case
        // Two-digit magnifications are tenths already, so 35 stays 35; a single digit such as the
        // 2 of PC003 would be read as 20.
        QCOMPARE(name->hSize, 35);
        QCOMPARE(name->vSize, 25);
        QCOMPARE(name->font, QChar('K'));
        QCOMPARE(name->value(3), QString("Orient Freight"));  // no increment

        const tec::Field* title = l.field(tec::Field::Outline, 0);
        QVERIFY(title);
        QCOMPARE(title->hSize, 133);
        QCOMPARE(title->vSize, 195);

        const tec::Field* piece = l.field(tec::Field::Text, 3);
        QCOMPARE(piece->increment, 1);
        QCOMPARE(piece->value(1), QString("0007"));
        // Label 1 prints the data as sent, so label 3 is two increments on: 7 + 2 = 9, padded to
        // the four digits of the data.
        QCOMPARE(piece->value(3), QString("0009"));

        const tec::Field* bar = l.field(tec::Field::Barcode, 1);
        QVERIFY(bar);
        QCOMPARE(bar->module, 3);
        QCOMPARE(bar->height, 200);
        QVERIFY(bar->printDigits);
        QCOMPARE(bar->value(3), QString("1601234567500009"));
        // Compares addresses: find must return the very element of the label's field list that
        // field() returned, not an equal copy.
        QCOMPARE(l.find("CATHAY"), title);
        // The barcode's value is left out, since texts covers only text and outline fields. On
        // label 2 the piece has counted once, from 0007 to 0008.
        QCOMPARE(l.texts(2), QStringList({"CATHAY", "Orient Freight", "0008"}));
    }

    // The value is the last run of digits plus (label - 1) times the increment, cut to the width
    // of that run. So 0007 on label 4 is 7 + 3 = 0010, 0010 counting down by 2 on label 3 is 10 -
    // 4 = 0006, and 9999 + 1 loses its fifth digit and prints 0000. Digits before the last run,
    // like the 12345 of the house code, stay as they are.
    void countsLikeThePrinter_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("increment");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("piece digits") << "0007" << "+0000000001" << 4 << "0010";
        QTest::newRow("digits inside a house code") << "H12345LAX0007" << "+0000000001" << 2 << "H12345LAX0008";
        QTest::newRow("trailing letters kept") << "PCS 0099 OF" << "+0000000001" << 2 << "PCS 0100 OF";
        QTest::newRow("width kept, wraps") << "9999" << "+0000000001" << 2 << "0000";
        QTest::newRow("counting down") << "0010" << "-0000000002" << 3 << "0006";
        QTest::newRow("no digits") << "ABC" << "+0000000001" << 5 << "ABC";
    }
    void countsLikeThePrinter()
    {
        QFETCH(QString, data);
        QFETCH(QString, increment);
        QFETCH(int, label);
        QFETCH(QString, value);
        // The increment is the optional parameter after the colour. The rest of the stream is well
        // formed, so a failing row points at the counting.
        const QByteArray stream = "{D1300,1016,1270|}{C|}{PC001;0100,0200,1,1,H,00,B," + increment.toLatin1()
                                  + "|}{RC001;" + data.toLatin1() + "|}{XS;I,0010,0000C3100|}";
        const tec::Stream s = tec::parse(stream);
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels[0].field(tec::Field::Text, 1)->value(label), value);
    }

    // Each row: a stream and a piece of the finding it must give.
    void reportsBrokenStreams_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("finding");
        // The head gives size and clear, the tail issues one label. Rows put between them just the
        // fault they are about; rows about the size, the clear or the issue itself spell those
        // commands out instead.
        const QByteArray head = "{D1300,1016,1270|}{C|}";
        const QByteArray tail = "{XS;I,0001,0000C3100|}";
        // Twelve bytes into the barcode format leaves "{XB01;0100,0", a command broken off inside
        // its second coordinate.
        QTest::newRow("cut in the middle") << Good.left(Good.indexOf("{XB01") + 12) << "stream cut off";
        QTest::newRow("missing terminator")
            << head + "{PC001;0100,0200,1,1,H,00,B{RC001;X|}" + tail << "missing terminator";
        QTest::newRow("unknown command") << head + "{ZZ;0001|}" + tail << "unknown command";
        QTest::newRow("lower-case command")
            << head + "{pc001;0100,0200,1,1,H,00,B|}{RC001;X|}" + tail << "lower-case command";
        QTest::newRow("lower-case template") << QByteArray("{d1300,1016,1270|}{c|}") + tail << "lower-case command";
        QTest::newRow("field used twice")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{PC001;0100,0400,1,1,H,00,B|}{RC001;X|}" + tail << "used twice";
        // Contrast with notesWhatStillPrints: formatting a field again after its data is only a
        // note there, but an error here, where the first format carries an increment.
        QTest::newRow("counting field formatted again")
            << head + "{PC001;0100,0200,1,1,H,00,B,+0000000001|}{RC001;1|}{PC001;0100,0400,1,1,H,00,B|}{RC001;2|}"
                   + tail
            << "used twice";
        QTest::newRow("data for a field never formatted")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}{RC002;Y|}" + tail << "never formatted";
        // Each kind of field has its own numbers, so PC001 does not provide a format for RV01.
        QTest::newRow("outline data for a bitmap field")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RV01;X|}" + tail << "never formatted";
        QTest::newRow("barcode data without a barcode") << head + "{RB01;123|}" + tail << "never formatted";
        QTest::newRow("data twice")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}{RC001;Y|}" + tail << "given data twice";
        QTest::newRow("field outside the label")
            << head + "{PC001;1100,0200,1,1,H,00,B|}{RC001;X|}" + tail << "outside the label";
        // 1300 equals the pitch but exceeds the label length of 1270, and the length is the limit.
        QTest::newRow("line beyond the label length")
            << head + "{LC;0020,0020,0996,1300,0,3|}" + tail << "outside the label";
        QTest::newRow("area beyond the width") << head + "{XR;0900,0020,1017,0100,B|}" + tail << "outside the label";
        QTest::newRow("text after the last terminator") << Good + "\r\nXS;I,0001" << "text after the last terminator";
        QTest::newRow("text between commands")
            << head + "junk{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}" + tail << "text outside a command";
        QTest::newRow("placeholder left in")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;@AWBNO|}" + tail << "unfilled placeholder @AWBNO";
        QTest::newRow("placeholder in a format")
            << head + "{@COMNAMEPOS0;@COMNAMEPOS1,0200,1,1,H,00,B|}" + tail << "unfilled placeholder @COMNAMEPOS0";
        // The explicit length of 11 is needed because the second byte is a null, at which a plain
        // C string would end.
        QTest::newRow("binary logo bytes between commands")
            << head + QByteArray("\x1b\x00\xff\x10GRAPHIC", 11) + tail << "binary bytes";
        // The literal is split after \x01 because a hex escape takes every hex digit that follows,
        // and the B would become part of it.
        QTest::newRow("binary byte in a command")
            << head + QByteArray("{PC001;0100,0200,1,1,H,00,B|}{RC001;A\x01" "B|}") + tail << "binary byte 0x01";
        QTest::newRow("never issued") << Good.left(Good.indexOf("{XS")) << "never issued";
        QTest::newRow("issue of no labels")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}{XS;I,0000,0000C3100|}" << "issue of no labels";
        QTest::newRow("issue cut short") << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}{XS;I,12|}" << "malformed";
        // The issue command at the end of the good stream closes its label, so the second one
        // finds none open.
        QTest::newRow("issue without a label") << Good + tail << "issue without a label";
        QTest::newRow("drawing before the clear")
            << QByteArray("{D1300,1016,1270|}{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}") + tail << "image buffer clear";
        QTest::newRow("no label size")
            << QByteArray("{C|}{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}") + tail << "before the label size";
        QTest::newRow("clear inside a label")
            << head + "{PC001;0100,0200,1,1,H,00,B|}{RC001;X|}{C|}" + tail << "drawing is lost";
        QTest::newRow("magnification zero")
            << head + "{PC001;0100,0200,0,1,H,00,B|}{RC001;X|}" + tail << "magnification";
        QTest::newRow("rotation 12") << head + "{PC001;0100,0200,1,1,H,12,B|}{RC001;X|}" + tail << "rotation";
        QTest::newRow("colour R") << head + "{PC001;0100,0200,1,1,H,00,R|}{RC001;X|}" + tail << "colour";
        QTest::newRow("outline font C") << head + "{PV01;0100,0200,0050,0050,C,00,B|}{RV01;X|}" + tail << "outline font";
        // Only the format is strict here: the good stream's RC01 shows that a data command may use
        // two digits.
        QTest::newRow("field number of two digits on a bitmap field")
            << head + "{PC01;0100,0200,1,1,H,00,B|}{RC01;X|}" + tail << "3 digits";
        QTest::newRow("barcode type unknown")
            << head + "{XB01;0100,0200,Q,3,03,0,0200|}{RB01;1|}" + tail << "barcode type";
        QTest::newRow("barcode rotation 4")
            << head + "{XB01;0100,0200,9,3,03,4,0200|}{RB01;1|}" + tail << "rotation";
        QTest::newRow("density without mode") << head + "{AY;+05|}" + tail << "malformed";
        QTest::newRow("label size short") << QByteArray("{D1300,1016|}{C|}") + tail << "malformed";
        QTest::newRow("pitch shorter than the label") << QByteArray("{D1200,1016,1270|}{C|}") + tail << "pitch";
        QTest::newRow("reverse area of mode C") << head + "{XR;0100,0100,0200,0200,C|}" + tail << "malformed";
    }
    void reportsBrokenStreams()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, finding);
        const tec::Stream s = tec::parse(stream);
        // Both checks are needed: the stream must fail, and it must do so with the expected
        // message among what may be several findings.
        QVERIFY2(!s.ok(), s.report());
        QVERIFY2(s.reports(finding), s.report());
    }

    // What the printer takes in its stride: notes, not errors.
    void notesWhatStillPrints()
    {
        // At 200 dpi the airline title and the forwarder name both use field 019: the
        // second format comes after the first one's data has been drawn.
        const QByteArray stream =
            "{D1300,1016,1270|}{C|}"
            "{PC019;0055,0145,25,20,K,00,B|}{RC19;CATHAY PACIFIC|}"
            "{PC019;0100,0870,15,25,K,00,B|}{RC19;ORIENT FREIGHT|}"
            "{PC002;0100,0500,1,1,H,00,B|}"
            "{WS|}"
            "\r\n"
            "{XS;I,0001,0000C3100|}\r\n";
        const tec::Stream s = tec::parse(stream);
        QVERIFY2(s.ok(), s.report());
        QVERIFY(s.reports("formatted again after its data"));
        QVERIFY(s.reports("PC002 is formatted but given no data"));
        // Field 019 appears twice because each data command draws what it has when it arrives.
        // PC002 never received data and so adds no entry.
        QCOMPARE(s.labels[0].texts(), QStringList({"CATHAY PACIFIC", "ORIENT FREIGHT"}));
    }

    void readsSeveralLabelsAndGraphics()
    {
        // A logo's graphic data may hold any byte, the terminator's included: its
        // length comes from the header (8x2 dots, one byte a row).
        const QByteArray logo = QByteArray("{SG;0100,0100,0008,0002,1,") + QByteArray("|}", 2) + "|}";
        const QByteArray stream = Good + "{D1300,1016,1270|}{C|}" + logo + "{XS;I,0001,0000C3100|}";
        const tec::Stream s = tec::parse(stream);
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 2);
        QCOMPARE(s.labels[1].graphics.size(), 1);
        QCOMPARE(s.labels[1].graphics[0].data, QByteArray("|}"));
        // Command::label counts from 0, so the last issue belongs to the second label.
        QCOMPARE(s.commands.last().label, 1);
    }

    // A stream read while it still arrives: at every cut of two labels, a label
    // counts as issued once its issue command stands whole, not from its first
    // command on, where the label and its quantity are still incomplete.
    void countsOnlyLabelsIssuedWhole()
    {
        const QByteArray stream = Good + Good;
        for (qsizetype n = 0; n <= stream.size(); ++n) {
            const tec::Stream s = tec::parse(stream.left(n));
            // Adds one for each issue command that is complete at this cut: 0 up to the last byte
            // before the first terminator's end, 1 from there on, and 2 only for the whole stream.
            const int whole = int(n >= Good.size()) + int(n >= stream.size());
            QVERIFY2(s.issuedLabels() == whole, qPrintable(QString("cut at %1: %2 issued").arg(n).arg(s.issuedLabels())));
        }
        // Cut inside the issue command: the label is there, its quantity is not.
        const tec::Stream cut = tec::parse(Good.left(Good.size() - 3));
        QCOMPARE(cut.labels.size(), 1);
        QCOMPARE(cut.labels[0].quantity, 0);
        QCOMPARE(cut.issuedLabels(), 0);
    }

    // Whatever the bytes, the checker reports and returns: every cut of a good stream,
    // and the good stream with random bytes overwritten.
    void neverCrashes()
    {
        for (qsizetype n = 0; n < Good.size(); ++n) {
            const tec::Stream s = tec::parse(Good.left(n));
            // The cut at 0 is left out because an empty stream counts as well formed, as the last
            // check of this test states. Any longer cut lacks the whole issue command and must
            // fail.
            if (n > 0)
                QVERIFY2(!s.ok(), qPrintable(QString("cut at %1 passed").arg(n)));
        }
        // The fixed seed makes each run produce the same damaged streams, so a failure can be
        // repeated.
        QRandomGenerator rng(7);
        for (int round = 0; round < 500; ++round) {
            QByteArray b = Good;
            for (int k = 0; k < 4; ++k)
                b[rng.bounded(int(b.size()))] = char(rng.bounded(256));
            // The result is not checked, since random bytes may leave the stream valid; returning
            // at all is the test.
            tec::parse(b);
        }
        tec::parse(QByteArray(1000, '{'));
        tec::parse(QByteArray(1000, '|'));
        // The header announces over twelve million bytes of graphic data, while only the
        // terminator follows. The length must be held against what is left of the stream.
        tec::parse("{SG;9999,9999,9999,9999,1,|}");
        QVERIFY(tec::parse(QByteArray()).ok());
    }
};

// Runs with a QCoreApplication, so unlike the renderer's test this one needs no display platform.
QTEST_GUILESS_MAIN(TestTecStream)
#include "tst_tecstream.moc"
