#include "platform/barcode/Barcode.h"
#include "platform/barcode/BarcodeTestSeams.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Dark pixels of one image row, 1 for black, as a string.
QString row(const QImage& img, int y, int x0, int x1)
{
    QString out;
    for (int x = x0; x < x1; ++x)
        out += qGray(img.pixel(x, y)) < 128 ? '1' : '0';
    return out;
}

// Start C, the value 12, check value 14, stop: the Code 128 symbol of "12" by hand.
const QString code128Of12 = QStringLiteral("11010011100" "10110011100" "10011001110" "1100011101011");

}  // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private slots:
    void code128ModulesMatchTheSymbology()
    {
        const barcode::Symbol s = barcode::encode("12");
        QVERIFY2(s.ok(), qPrintable(s.error));
        QCOMPARE(s.modules, 46);
        QCOMPARE(barcode::pattern(s), code128Of12);
        QCOMPARE(s.text, QString("12"));
    }

    void encodesTheLabelsData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("master piece") << "1234567890500007";
        QTest::newRow("house letters and digits") << "H12345LAX0007";
        QTest::newRow("lower case and blanks") << "ab 12-x";
    }
    void encodesTheLabelsData()
    {
        QFETCH(QString, data);
        const barcode::Symbol s = barcode::encode(data);
        QVERIFY2(s.ok(), qPrintable(s.error));
        // Every Code 128 symbol starts with a two-module bar and ends with the stop bar.
        QVERIFY(barcode::pattern(s).startsWith("11010"));
        QVERIFY(barcode::pattern(s).endsWith("1100011101011"));
        QCOMPARE(s.text, data);
        QCOMPARE((s.modules - 13) % 11, 0);
    }

    void refusesWhatCannotBeEncoded_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::newRow("empty") << int(barcode::Symbology::Code128) << QString();
        QTest::newRow("outside Latin-1") << int(barcode::Symbology::Code128) << QString::fromUtf8("AB\u20AC");
        QTest::newRow("code 39 lower case") << int(barcode::Symbology::Code39) << QString("a~b");
    }
    void refusesWhatCannotBeEncoded()
    {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        const barcode::Symbol s = barcode::encode(data, barcode::Symbology(symbology));
        QVERIFY(!s.ok());
        QVERIFY(!s.error.isEmpty());
        QVERIFY(s.bars.isEmpty());

        QImage img(50, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        barcode::draw(p, QRectF(0, 0, 50, 10), s);
        p.end();
        QCOMPARE(img.pixel(25, 5), qRgb(255, 255, 255));
    }

    void drawsBarsIntoTheRectangle()
    {
        const barcode::Symbol s = barcode::encode("12");
        QImage img(120, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QRectF drawn = barcode::draw(p, QRectF(10, 5, 92, 20), s);
        p.end();
        QCOMPARE(drawn, QRectF(10, 5, 92, 20));
        QString twice;
        for (QChar c : code128Of12)
            twice += QString(2, c);
        QCOMPARE(row(img, 15, 10, 102), twice);
        QCOMPARE(row(img, 4, 0, 120), QString(120, '0'));   // nothing above
        QCOMPARE(row(img, 25, 0, 120), QString(120, '0'));  // nothing below
        QCOMPARE(row(img, 15, 0, 10), QString(10, '0'));
    }

    void wholeModulesAreCentred()
    {
        const barcode::Symbol s = barcode::encode("12");
        QImage img(120, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // 100 units for 46 modules: two units a module, 8 left over, 4 each side.
        const QRectF drawn = barcode::draw(p, QRectF(0, 0, 100, 10), s, barcode::Fit::WholeModules);
        p.end();
        QCOMPARE(drawn, QRectF(4, 0, 92, 10));
        QCOMPARE(row(img, 5, 0, 4), QString("0000"));
        QCOMPARE(row(img, 5, 4, 8), QString("1111"));
    }

    // On a page drawn in its own units (millimetres on a printer) the modules are
    // still whole device dots.
    void wholeModulesCountDeviceDots()
    {
        const barcode::Symbol s = barcode::encode("12");
        QImage img(240, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(4, 4);  // four dots a unit
        // 30 units = 120 dots for 46 modules: two dots a module (half a unit), 28 dots over.
        const QRectF drawn = barcode::draw(p, QRectF(0, 0, 30, 2), s, barcode::Fit::WholeModules);
        p.end();
        QCOMPARE(drawn, QRectF(3.5, 0, 23, 2));
        QCOMPARE(row(img, 5, 12, 16), QString("0011"));
        QString twice;
        for (QChar c : code128Of12)
            twice += QString(2, c);
        QCOMPARE(row(img, 5, 14, 14 + 92), twice);
    }
};

QTEST_GUILESS_MAIN(TestBarcode)
#include "tst_barcode.moc"
