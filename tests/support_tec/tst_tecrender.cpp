// The printer stand-in's renderer: a hand-written 4"x5" label drawn at 300 dpi shows
// its texts, its Code 128 barcode and its counted piece number where the commands
// put them. The PNGs are left in the build folder for a person to look at.
#include "TecRender.h"
#include "TecStream.h"
#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeTestSeams.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Label size, a frame, a rule, the airline in outline type, the waybill as text and
// barcode (counting up by one a label), destination, piece number counting up, a
// reversed band with white text, the forwarder and a turned text; three labels.
const QByteArray Label45 =
    "{D1300,1016,1270|}"
    "{C|}"
    "{AY;+05,0|}"
    "{LC;0020,0020,0996,1250,1,3|}"
    "{LC;0020,0300,0996,0300,0,4|}"
    "{PV00;0080,0250,0090,0180,A,00,B|}"
    "{RV00;CATHAY|}"
    "{PC001;0060,0420,2,2,K,00,B|}"
    "{RC001;160 1234 5675|}"
    "{XB01;0100,0480,9,3,03,0,0200,+0000000001,000,1,00|}"
    "{RB01;1601234567500007|}"
    "{PC002;0060,0900,3,3,K,00,B|}"
    "{RC002;HKG|}"
    "{PC003;0600,0900,2,2,J,00,B,+0000000001|}"
    "{RC003;0007|}"
    "{XR;0040,0980,0976,1100,B|}"
    "{PC006;0080,1080,2,2,J,00,W|}"
    "{RC006;FRAGILE|}"
    "{PC004;0060,1200,1,1,H,00,B|}"
    "{RC004;ORIENT FREIGHT|}"
    "{PC005;0900,0350,1,1,H,11,B|}"
    "{RC005;TURNED|}"
    "{XS;I,0003,0000C3100|}";

const tec::Placed* item(const tec::Rendering& r, const QString& name)
{
    for (const tec::Placed& p : r.items)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Reads the bars along one row of the image back into modules of the given width.
QString modulesAlong(const QImage& img, int y, int x0, int x1, int module)
{
    QString out;
    for (int x = x0 + module / 2; x < x1; x += module)
        out += qGray(img.pixel(x, y)) < 128 ? '1' : '0';
    return out;
}

// The smallest rectangle holding every dark pixel of the area.
QRect inkIn(const QImage& img, const QRect& area)
{
    QRect ink;
    for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QString outputPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("KELVANE_BINARY_DIR", QDir::tempPath()) + "/tec-png";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

}  // namespace

class TestTecRender : public QObject {
    Q_OBJECT
    tec::Stream stream;

private slots:
    void initTestCase()
    {
        stream = tec::parse(Label45);
        QVERIFY2(stream.ok(), stream.report());
        QCOMPARE(stream.labels.size(), 1);
    }

    void drawsTheLabelAtThePrintersResolution()
    {
        const tec::Rendering r = tec::render(stream.labels[0], {300, 1});
        QVERIFY(r.save(outputPath("label45-1.png")));
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join('\n')));
        // 101.6 x 127 mm at 11.8 dots a millimetre.
        QCOMPARE(r.image.size(), QSize(1200, 1500));
        QVERIFY2(r.outside().isEmpty(), qPrintable(r.outside().join('\n')));
        QVERIFY2(r.overlaps().isEmpty(), qPrintable(r.overlaps().join('\n')));

        // Every text stands with the bottom left of its cell on its field's origin,
        // and is ink, not an empty box.
        const struct {
            const char* name;
            int x, y;
            const char* value;
        } texts[] = {{"PC001", 60, 420, "160 1234 5675"}, {"PC002", 60, 900, "HKG"},
                     {"PC003", 600, 900, "0007"},  {"PC004", 60, 1200, "ORIENT FREIGHT"}};
        for (const auto& t : texts) {
            const tec::Placed* p = item(r, t.name);
            QVERIFY2(p, t.name);
            QCOMPARE(p->value, QString(t.value));
            QVERIFY2(std::abs(p->box.left() - r.dots(t.x)) < 1, t.name);
            QVERIFY2(std::abs(p->box.bottom() - r.dots(t.y)) < 1, t.name);
            QVERIFY2(r.darkShare(p->box) > 0.08, t.name);
        }
        // The magnified destination is three times the cell of font K: 117 dots high.
        QCOMPARE(item(r, "PC002")->box.height(), 3.0 * tec::bitmapFont('K').height);
        // The outline title's height of 18 mm is its em: its capitals stand on the
        // baseline at the origin and rise about 13 mm.
        const tec::Placed* title = item(r, "PV00");
        QCOMPARE(title->value, QString("CATHAY"));
        QVERIFY(std::abs(title->box.left() - r.dots(80)) < 1);
        const QRect ink = inkIn(r.image, title->box.toAlignedRect());
        QVERIFY2(std::abs(ink.bottom() + 1 - r.dots(250)) <= r.dots(5), qPrintable(QString::number(ink.bottom())));
        QVERIFY2(std::abs(ink.height() - r.dots(130)) < r.dots(10), qPrintable(QString::number(ink.height())));

        // The turned text runs downwards from its origin.
        const tec::Placed* turned = item(r, "PC005");
        QVERIFY(turned->box.height() > turned->box.width());
        QVERIFY(std::abs(turned->box.top() - r.dots(350)) < 1);
        QVERIFY(r.darkShare(turned->box) > 0.08);

        // The frame and the rule.
        QCOMPARE(r.darkShare(QRectF(std::round(r.dots(20)) + 1, r.dots(600), 1, 50)), 1.0);
        QCOMPARE(r.darkShare(QRectF(r.dots(500), std::round(r.dots(300)) + 1, 50, 2)), 1.0);
        QCOMPARE(r.darkShare(QRectF(r.dots(500), r.dots(310), 50, 20)), 0.0);

        // The reversed band is black, with the white text inside it.
        const QRectF band(r.dots(40), r.dots(980), r.dots(976) - r.dots(40), r.dots(1100) - r.dots(980));
        const tec::Placed* white = item(r, "PC006");
        QVERIFY(band.contains(white->box));
        QVERIFY(r.darkShare(QRectF(band.right() - 100, band.top() + 5, 90, band.height() - 10)) == 1.0);
        const double inText = r.darkShare(white->box);
        QVERIFY2(inText > 0.2 && inText < 0.92, qPrintable(QString::number(inText)));
    }

    // The barcode reads back as the Code 128 symbol of its data, of the label asked for.
    void barcodeCarriesThePieceOfTheLabel_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("piece");
        QTest::newRow("first") << 1 << "1601234567500007" << "0007";
        QTest::newRow("third") << 3 << "1601234567500009" << "0009";
    }
    void barcodeCarriesThePieceOfTheLabel()
    {
        QFETCH(int, label);
        QFETCH(QString, data);
        QFETCH(QString, piece);
        const tec::Rendering r = tec::render(stream.labels[0], {300, label});
        QVERIFY(r.save(outputPath(QString("label45-%1.png").arg(label))));
        const tec::Placed* bar = item(r, "XB01");
        QVERIFY(bar);
        QCOMPARE(bar->value, data);
        QVERIFY(std::abs(bar->box.left() - r.dots(100)) < 1);
        QVERIFY(std::abs(bar->box.top() - r.dots(480)) < 1);
        const barcode::Symbol expected = barcode::encode(data);
        QCOMPARE(bar->box.width(), 3.0 * expected.modules);
        const int middle = int(r.dots(480) + r.dots(100));
        const int left = int(std::lround(bar->box.left()));
        QCOMPARE(modulesAlong(r.image, middle, left, left + 3 * expected.modules, 3), barcode::pattern(expected));
        // Quiet on both sides of the bars.
        QCOMPARE(r.darkShare(QRectF(left - 30, middle - 10, 30, 20)), 0.0);
        QCOMPARE(r.darkShare(QRectF(left + 3 * expected.modules, middle - 10, 30, 20)), 0.0);

        QCOMPARE(item(r, "PC003")->value, piece);
        QCOMPARE(item(r, "PC001")->value, QString("160 1234 5675"));
    }

    // Label 3 differs from label 1 only where the counting fields print.
    void onlyCountingFieldsChange()
    {
        const tec::Rendering first = tec::render(stream.labels[0], {300, 1});
        const tec::Rendering third = tec::render(stream.labels[0], {300, 3});
        const QRectF bar = item(first, "XB01")->box.united(item(third, "XB01")->box);
        const QRectF piece = item(first, "PC003")->box.united(item(third, "PC003")->box);
        int changed = 0, strayChanges = 0;
        for (int y = 0; y < first.image.height(); ++y)
            for (int x = 0; x < first.image.width(); ++x)
                if (first.image.pixel(x, y) != third.image.pixel(x, y)) {
                    ++changed;
                    if (!bar.contains(x + 0.5, y + 0.5) && !piece.contains(x + 0.5, y + 0.5))
                        ++strayChanges;
                }
        QVERIFY(changed > 0);
        QCOMPARE(strayChanges, 0);
        QVERIFY(first.darkShare(piece) > 0.05);
    }

    void reportsWhatLeavesTheLabel()
    {
        // The origin is inside, but the text runs off the right edge, and a second
        // text is written over the first.
        const tec::Stream s = tec::parse(
            "{D1300,1016,1270|}{C|}"
            "{PC001;0800,0200,2,2,K,00,B|}{RC001;TOO LONG A NAME|}"
            "{PC002;0850,0190,1,1,H,00,B|}{RC002;OVER|}"
            "{XB01;0100,1200,9,3,03,0,0200|}{RB01;1601234567500007|}"
            "{XS;I,0001,0000C3100|}");
        QVERIFY2(s.ok(), s.report());
        const tec::Rendering r = tec::render(s.labels[0], {300, 1});
        QCOMPARE(r.outside().size(), 2);
        QVERIFY(r.outside()[0].startsWith("PC001"));
        QVERIFY(r.outside()[1].startsWith("XB01"));
        QCOMPARE(r.overlaps().size(), 1);
        QVERIFY(r.overlaps()[0].contains("PC002"));
        QCOMPARE(tec::layoutProblems(s.labels[0]).size(), 3);
    }

    // A barcode needs ten modules of light on each side, against text, lines and
    // the label's edge; a text's ink must keep off the lines, a cell that only
    // reaches over a line is fine.
    void reportsQuietZonesAndTextsOnLines_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");  // a fragment of each problem, in order
        const QByteArray bar = "{RB01;1601234567500007|}";
        QTest::newRow("clear") << "{LC;0010,0100,1006,0100,0,6|}{XB01;0100,0200,9,3,03,0,0100|}" + bar
                                      + "{PC001;0100,0180,1,1,H,00,B|}{RC001;ABOVE THE BARS|}"
                               << QStringList();
        QTest::newRow("left edge") << "{XB01;0020,0200,9,3,03,0,0100|}" + bar
                                   << QStringList{"XB01 \"1601234567500007\" at 23.6,236.2 size 369.0x118.1 dots "
                                                  "has a left quiet zone of 8.0 modules (24 dots), 10 needed"};
        QTest::newRow("box side left") << "{LC;0080,0150,0900,0400,1,6|}{XB01;0100,0200,9,3,03,0,0100|}" + bar
                                       << QStringList{"has a left quiet zone of 6.0 modules (18 dots)"};
        QTest::newRow("text right") << "{XB01;0100,0200,9,3,03,0,0100|}" + bar
                                           + "{PC001;0430,0260,1,1,H,00,B|}{RC001;X|}"
                                    << QStringList{"has a right quiet zone of"};
        QTest::newRow("text on line") << QByteArray("{LC;0010,0300,1006,0300,0,6|}{PC001;0100,0320,2,2,K,00,B|}{RC001;HKG|}")
                                      << QStringList{"PC001 \"HKG\"", "touches the line at 11.8,354.3"};
        QTest::newRow("ink ending on line") << QByteArray("{LC;0010,0300,1006,0300,0,6|}"
                                                "{PC001;0100,0305,1,1,H,00,B|}{RC001;ABC|}")
                                             << QStringList{"touches the line"};
        QTest::newRow("cell over line, ink clear") << QByteArray("{LC;0010,0300,1006,0300,0,6|}"
                                                      "{PC001;0100,0366,2,2,K,00,B|}{RC001;HKG|}")
                                                   << QStringList();
        QTest::newRow("text inside box") << QByteArray("{LC;0050,0050,0900,0400,1,6|}{PC001;0100,0200,1,1,H,00,B|}{RC001;IN|}")
                                         << QStringList();
    }

    void reportsQuietZonesAndTextsOnLines()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        const tec::Stream s = tec::parse("{D1300,1016,1270|}{C|}" + body + "{XS;I,0001,0000C3100|}");
        QVERIFY2(s.ok(), s.report());
        const tec::Rendering r = tec::render(s.labels[0], {300, 1});
        const QStringList found = r.quietZones() + r.textsOnLines();
        QCOMPARE(r.layoutProblems(), r.problems + r.outside() + r.overlaps() + found);
        if (expected.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
            return;
        }
        QCOMPARE(found.size(), 1);
        for (const QString& fragment : expected)
            QVERIFY2(found[0].contains(fragment), qPrintable(found[0]));
    }

    // A stored logo's graphic: eight dots a byte (mode 1) or four in each byte's low
    // nibble (mode 0), the first dot in the highest bit.
    void drawsGraphics()
    {
        const QByteArray stream = QByteArray("{D1300,1016,1270|}{C|}{SG;0100,0100,0016,0002,1,")
                                  + QByteArray("\xF0\x01\x00\x80", 4) + "|}"
                                  + "{SG;0100,0200,0008,0001,0,\x3F\x31|}{XS;I,0001,0000C3100|}";
        const tec::Stream s = tec::parse(stream);
        QVERIFY2(s.ok(), s.report());
        const tec::Rendering r = tec::render(s.labels[0], {203, 1});  // 8 dots a millimetre
        auto row = [&](int x, int y, int n) {
            QString out;
            for (int i = 0; i < n; ++i)
                out += qGray(r.image.pixel(x + i, y)) < 128 ? '1' : '0';
            return out;
        };
        QCOMPARE(row(80, 80, 16), QString("1111000000000001"));
        QCOMPARE(row(80, 81, 16), QString("0000000010000000"));
        QCOMPARE(row(80, 160, 8), QString("11110001"));
        QCOMPARE(row(80, 82, 16), QString(16, '0'));
    }

    // The tool for people: a spool file in, the PNG of the label asked for out.
    void toolRendersASpoolFile()
    {
        const QString tool = qEnvironmentVariable("KELVANE_BINARY_DIR") + "/tests/support/tec-render";
        QVERIFY2(QFile::exists(tool), qPrintable(tool));
        QTemporaryDir dir;
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("temp.tmp", Label45);
        write("cut.tmp", Label45.left(Label45.indexOf("{RC003")));
        auto run = [&](const QStringList& args) {
            QProcess p;
            p.start(tool, args);
            p.waitForFinished(30000);
            return p.exitCode();
        };
        QCOMPARE(run({dir.filePath("temp.tmp"), dir.filePath("out.png"), "--label", "3"}), 0);
        QImage png(dir.filePath("out.png"));
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32), tec::render(stream.labels[0], {300, 3}).image);
        // A cut stream is reported, and what it holds is still drawn.
        QCOMPARE(run({dir.filePath("cut.tmp"), dir.filePath("cut.png"), "--dpi", "203"}), 1);
        QCOMPARE(QImage(dir.filePath("cut.png")).size(), QSize(812, 1015));
        QCOMPARE(run({dir.filePath("missing.tmp"), dir.filePath("x.png")}), 2);
        QCOMPARE(run({dir.filePath("temp.tmp")}), 2);
    }

    // Rotation turns a field clockwise about its origin, a quarter turn a step.
    void turnsAboutTheOrigin_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QPointF>("corner");  // the box corner that stays on the origin
        QTest::addColumn<bool>("tall");
        QTest::newRow("00") << "00" << QPointF(0, 1) << false;  // bottom left
        QTest::newRow("11") << "11" << QPointF(0, 0) << true;   // top left
        QTest::newRow("22") << "22" << QPointF(1, 0) << false;  // top right
        QTest::newRow("33") << "33" << QPointF(1, 1) << true;   // bottom right
    }
    void turnsAboutTheOrigin()
    {
        QFETCH(QString, rotation);
        QFETCH(QPointF, corner);
        QFETCH(bool, tall);
        const tec::Stream s = tec::parse("{D1300,1016,1270|}{C|}{PC001;0500,0600,2,2,K,"
                                         + rotation.toLatin1() + ",B|}{RC001;ORIENT|}{XS;I,0001,0000C3100|}");
        QVERIFY2(s.ok(), s.report());
        const tec::Rendering r = tec::render(s.labels[0], {300, 1});
        const QRectF box = r.items.first().box;
        const QPointF origin(r.dots(500), r.dots(600));
        const QPointF at(box.left() + corner.x() * box.width(), box.top() + corner.y() * box.height());
        QVERIFY2((at - origin).manhattanLength() < 1, qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
        QCOMPARE(box.height() > box.width(), tall);
        QVERIFY(r.darkShare(box) > 0.1);
        QCOMPARE(r.darkShare(QRectF(0, 0, r.image.width(), r.image.height())) * r.image.width() * r.image.height(),
                 r.darkShare(box) * box.toAlignedRect().width() * box.toAlignedRect().height());
    }

    void drawsAt200Dpi()
    {
        const tec::Rendering r = tec::render(stream.labels[0], {203, 1});
        QCOMPARE(r.image.size(), QSize(812, 1015));
        QCOMPARE(item(r, "PC002")->box.height(), 3.0 * tec::bitmapFont('K').height);
        QVERIFY(std::abs(item(r, "PC002")->box.bottom() - 90 * 8) < 1);
    }
};

QTEST_MAIN(TestTecRender)
#include "tst_tecrender.moc"
