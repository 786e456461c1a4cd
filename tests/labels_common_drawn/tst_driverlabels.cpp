// The master and master-with-house 4"x5" layouts as they are composed: each text at
// its place with its size and weight, the fitted title and forwarder bands, the
// shift of texts and barcodes but not of bars, the barcode data, and the items that
// stand only with their switch.
#include "LongestLabels.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/drawn/SmallHouseLabels.h"

#include <QTest>

using namespace drawn;

namespace {

const DrawnItem* textItem(const DrawnLabel& l, const QString& text)
{
    for (const DrawnItem& i : l.items)
        if (i.kind == DrawnItem::Kind::Text && i.text == text) return &i;
    return nullptr;
}

QStringList barcodes(const DrawnLabel& l)
{
    QStringList out;
    for (const DrawnItem& i : l.items)
        if (i.kind == DrawnItem::Kind::Barcode) out << i.text;
    return out;
}

int bars(const DrawnLabel& l)
{
    int n = 0;
    for (const DrawnItem& i : l.items) n += i.kind == DrawnItem::Kind::Bar;
    return n;
}

struct Expected {
    QString text;
    double x, y, size;
    int weight;
};

// Each text at its top-left corner, with its size and weight.
void checkTexts(const DrawnLabel& label, const QList<Expected>& expected)
{
    for (const Expected& x : expected) {
        const DrawnItem* i = textItem(label, x.text);
        QVERIFY2(i, qPrintable(x.text));
        QVERIFY2(qAbs(i->at.x() - x.x) < 1e-4 && qAbs(i->at.y() - x.y) < 1e-4, qPrintable(x.text));
        QCOMPARE(i->font.size, x.size);
        QCOMPARE(i->font.weight, x.weight);
    }
}

// Where a text of the label runs out of its room: past the printable area's right
// edge, or into a divider (a vertical bar to its right beside its line). Empty: none.
QStringList outOfRoom(const DrawnLabel& l)
{
    QStringList out;
    const double right = l.pageMm.width() - PrintableMarginMm;
    for (const DrawnItem& t : l.items) {
        if (t.kind != DrawnItem::Kind::Text) continue;
        const QRectF box = TextBoxMm(t.font, t.face, t.at, t.text);
        if (box.left() < 0 || box.right() > right)
            out << QString("%1 to %2 mm of %3").arg(t.text).arg(box.right()).arg(right);
        for (const DrawnItem& bar : l.items) {
            if (bar.kind != DrawnItem::Kind::Bar || bar.box.width() >= bar.box.height()) continue;
            // A divider beside the text: to its right, overlapping its ink by more than the gap.
            if (bar.box.left() <= box.left()) continue;
            if (qMin(bar.box.bottom(), box.bottom()) - qMax(bar.box.top(), box.top()) <= DividerGapMm) continue;
            if (box.right() > bar.box.left())
                out << QString("%1 to %2 mm, into the divider at %3").arg(t.text).arg(box.right()).arg(bar.box.left());
        }
    }
    return out;
}

}  // namespace

class tst_driverlabels : public QObject {
    Q_OBJECT
private slots:
    void masterLabelItems()
    {
        MasterLabelEntry e;
        e.mawb = "16012345675";
        e.title = "CATHAY PACIFIC";
        e.titleOn = true;
        e.dest = "HKG";
        e.total = "40";
        e.extra = "3";
        e.totalOn = true;
        QString error;
        const auto labels = ComposeLabels(MasterLabel45(), MasterLabelRun(e, 7, 3), &error);
        QVERIFY2(labels.size() == 3, qPrintable(error));
        QCOMPARE(barcodes(labels[2]), QStringList{"1601234567500009"});
        const QList<Expected> expected = {
            {"CATHAY PACIFIC", 6, 14, 23, 900},
            {"160 1234 5675 0 0007", 31.74, 46.63, 10, 700},
            {"AIR WAYBILL NO.", 7.05, 51.18, 10, 700},
            {"160 1234 5675", 25.57, 54.71, 18, 700},
            {"DESTINATION", 5.29, 63.17, 9, 700},
            {"TOTAL NO. OF PCS", 60.49, 63.17, 9, 700},
            {"HKG", 17.63, 65.99, 20, 700},
            {"40+3", 60.49, 65.99, 18, 700},
        };
        checkTexts(labels[0], expected);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(bars(labels[0]), 4);
    }

    void masterTitleBandsAndSwitches_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("y");
        for (auto [n, s, y] : {std::tuple{10, 35.0, 7.0}, {11, 23.0, 14.0}, {15, 23.0, 14.0}, {16, 16.0, 16.0},
                               {20, 16.0, 16.0}, {21, 14.0, 17.0}, {25, 14.0, 17.0}, {26, 10.0, 18.0}})
            QTest::addRow("%d", n) << n << s << y;
    }
    void masterTitleBandsAndSwitches()
    {
        QFETCH(int, length);
        QFETCH(double, size);
        QFETCH(double, y);
        MasterLabelEntry e;
        e.mawb = "16012345675";
        e.title = QString(length, 'T');
        e.dest = "HKG";
        e.extraShown = false;
        const auto labels = ComposeLabels(MasterLabel45(), MasterLabelRun(e, 1, 1));
        QCOMPARE(labels.size(), 1);
        // Title off: two blanks at the title's place, no total.
        const DrawnItem* blanks = textItem(labels[0], "  ");
        QVERIFY(blanks);
        QVERIFY(qAbs(blanks->at.x() - 6) < 1e-4 && blanks->at.y() == y);
        QCOMPARE(blanks->font.size, size);
        QVERIFY(!textItem(labels[0], "0"));
    }

    void masterPiecesText()
    {
        QCOMPARE(PiecesText("40", "", true), QString("40"));
        QCOMPARE(PiecesText("", "3", true), QString("3"));
        QCOMPARE(PiecesText("", "", true), QString("0"));
        QCOMPARE(PiecesText("40", "3", true), QString("40+3"));
        QCOMPARE(PiecesText("40", "3", false), QString("40"));
        QCOMPARE(PiecesText("", "3", false), QString("0"));
    }

    void masterHouseLabelItems()
    {
        QString error;
        const auto labels = ComposeLabels(MasterHouseLabel45(), MasterHouseLabelRun(longest::HouseEntry(), 7, 2), &error);
        QVERIFY2(labels.size() == 2, qPrintable(error));
        QCOMPARE(barcodes(labels[1]), (QStringList{"1601234567500008", "KVR-A1HKG10"}));
        const QList<Expected> expected = {
            {"CATHAY PACIFIC", 6.05, 9, 21, 900},
            {"160 1234 5675 0 0007", 32.74, 44.83, 10, 700},
            {"AIR WAYBILL NO.", 8.05, 49.38, 10, 700},
            {"160 1234 5675", 15.1, 52.91, 18, 700},
            {"DESTINATION", 6.29, 61.37, 9, 700},
            {"TOTAL NO. OF PCS", 64.49, 61.37, 9, 700},
            {"20+2", 64.49, 66.31, 18, 700},
            {"ORIENT FREIGHT", 9.81, 76, 23, 900},
            {"KVR-A1   HKG     10", 12.46, 94.92, 10, 700},
            {"HAWB#", 8.05, 99.5, 9, 700},
            {"DEPARTURE", 79.48, 99.5, 9, 700},
            {"KVR-A1", 16.87, 102.62, 21, 700},
            {"FRA", 80.36, 102.79, 23, 700},
            {"HAWB DEST", 6.29, 110.97, 9, 700},
            {"GROSS WEIGHT", 33.62, 110.97, 9, 700},
            {"HAWB PCS", 63.61, 110.97, 9, 700},
            {"12.5 Kg", 34.15, 114.61, 17.5, 700},  // fitted before the HAWB PCS divider
            {"10", 63.61, 114.43, 18, 700},
        };
        checkTexts(labels[0], expected);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(bars(labels[0]), 10);
        // Bars stay where they are; barcodes move with the texts.
        for (const DrawnItem& i : labels[0].items) {
            if (i.kind == DrawnItem::Kind::Bar && i.box.top() > 48 && i.box.top() < 49) QCOMPARE(i.box.left(), 0.0);
            if (i.kind == DrawnItem::Kind::Barcode && i.text.startsWith("KVR")) QVERIFY(qAbs(i.box.left() - 12.46) < 1e-4);
        }
    }

    // Without the switches: three blanks for the title, no gross weight (caption,
    // value, bar) and, with an empty gross weight, none either.
    void masterHouseSwitchesOff()
    {
        MasterHouseLabelEntry e = longest::HouseEntry();
        e.titleOn = false;
        e.htotalOn = false;
        e.hextra = "3";
        auto labels = ComposeLabels(MasterHouseLabel45(), MasterHouseLabelRun(e, 1, 1));
        QCOMPARE(labels.size(), 1);
        QVERIFY(textItem(labels[0], "   "));
        QVERIFY(!textItem(labels[0], "CATHAY PACIFIC"));
        QVERIFY(!textItem(labels[0], "10+3"));
        QCOMPARE(barcodes(labels[0]).last(), QString("KVR-A1HKG13"));
        e.gross.clear();
        labels = ComposeLabels(MasterHouseLabel45(), MasterHouseLabelRun(e, 1, 1));
        QVERIFY(!textItem(labels[0], "GROSS WEIGHT"));
        QCOMPARE(bars(labels[0]), 9);
        e.gross = "5";
        e.grossOn = false;
        labels = ComposeLabels(MasterHouseLabel45(), MasterHouseLabelRun(e, 1, 1));
        QVERIFY(!textItem(labels[0], "5 Kg"));
        QCOMPARE(bars(labels[0]), 9);
    }

    // Every text of every drawn label size stays inside the printable area and clear
    // of the dividers, with the longest values; fitted texts keep their place.
    void longestValuesStayInsideThePrintableArea_data()
    {
        QTest::addColumn<QString>("size");
        for (const QString& size : longest::Sizes) QTest::newRow(qPrintable(size)) << size;
    }
    void longestValuesStayInsideThePrintableArea()
    {
        QFETCH(QString, size);
        QString error;
        const QList<DrawnLabel> labels = longest::LongestLabels(size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!labels.isEmpty());
        for (const DrawnLabel& l : labels) QVERIFY2(outOfRoom(l).isEmpty(), qPrintable(outOfRoom(l).join('\n')));
        // A fitted text is only smaller: the 4"x5" house's caption keeps its place.
        if (size.startsWith("house 4x5")) {
            const DrawnItem* caption = textItem(labels[0], "AIR WAYBILL NO.:");
            QVERIFY(caption);
            QCOMPARE(caption->at, QPointF(60, 32));
            QVERIFY(caption->font.size < 12);
        }
    }
};

QTEST_MAIN(tst_driverlabels)
#include "tst_driverlabels.moc"
