// The drawn house layouts on their own: the forwarder bands at each bound and one
// past it for every size, the weight each size's order of font settings gives its
// texts, the 4"x5" piece mark, pieces line and gross weight, the 4"x3" barcode and
// number forms, and the 4"x2" and 4"x1.65" figures as typed.
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/drawn/SmallHouseLabels.h"

#include <QGuiApplication>
#include <QTest>

using namespace drawn;

namespace {

// Composes a single label. When the result is not exactly one label the reason goes to the test
// log, and value(0) hands back an empty label if there is none, so the caller's search for a text
// finds nothing.
DrawnLabel composeOne(const LabelLayout& layout, const LabelValues& values)
{
    QString error;
    const QList<DrawnLabel> labels = ComposeLabels(layout, {values}, &error);
    if (labels.size() != 1) qWarning("%s", qPrintable(error));
    return labels.value(0);
}

// The match is exact, blanks included: " 15 " and "15" are different texts, which the number form
// tests rely on. The first match in drawing order is returned, null without one. The pointer leads
// into l.items; a label composed inside a QCOMPARE lives long enough for that one comparison.
const DrawnItem* textItem(const DrawnLabel& l, const QString& text)
{
    for (const DrawnItem& i : l.items)
        if (i.kind == DrawnItem::Kind::Text && i.text == text) return &i;
    return nullptr;
}

// The comparison gives 0 or 1, so the sum is the number of items of that kind.
int count(const DrawnLabel& l, DrawnItem::Kind kind)
{
    int n = 0;
    for (const DrawnItem& i : l.items) n += i.kind == kind;
    return n;
}

// A complete entry that each test alters in the one point it looks at. The blanks around the
// waybill are deliberate: barcode and readable line must show "AB123" without them.
HouseLabel45Entry house45()
{
    HouseLabel45Entry e;
    e.comName = "ORIENT FREIGHT";
    e.hawb = " AB123 ";
    e.hdest = "HKG";
    e.depa = "TPE";
    e.gross = "125";
    e.total = 10;
    e.totalOn = true;
    return e;
}

// Total and extra are texts here, as typed into the boxes, unlike the number in the 4"x5" entry.
SmallHouseLabelEntry small()
{
    SmallHouseLabelEntry e;
    e.comName = "ORIENT FREIGHT";
    e.hawb = " AB123 ";
    e.hdest = "HKG";
    e.depa = "TPE";
    e.htpcs = "12";
    e.hextra = "3";
    e.totalOn = true;
    return e;
}

// A size that matches none of the three names falls through to HouseLabel41, which is how "4x1.65"
// gets there.
LabelLayout layoutOf(const QString& size)
{
    if (size == "4x5") return HouseLabel45();
    if (size == "4x3") return HouseLabel43();
    if (size == "4x2") return HouseLabel42();
    return HouseLabel41();
}

}  // namespace

// No window, database or printer is needed: each test builds an entry, turns it into label values,
// composes them and looks at the drawn items.
class tst_houselayouts : public QObject {
    Q_OBJECT
private slots:
    // Each size is tried on both sides of every step: 10 is the last length of the largest type,
    // then 11 to 15, 16 to 20, 21 to 25, and 26 for all beyond. Points and tops differ from size
    // to size, so the rows cannot be shared.
    void forwarderBands_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("top");
        struct Row { const char* size; int len; double pt, top; };
        const Row rows[] = {
            {"4x5", 10, 34, 1}, {"4x5", 11, 26, 2}, {"4x5", 15, 26, 2}, {"4x5", 16, 15, 3}, {"4x5", 20, 15, 3},
            {"4x5", 21, 13, 3}, {"4x5", 25, 13, 3}, {"4x5", 26, 10, 4},
            {"4x3", 10, 34, 0}, {"4x3", 11, 25, 4}, {"4x3", 15, 25, 4}, {"4x3", 16, 15, 9}, {"4x3", 20, 15, 9},
            {"4x3", 21, 13, 10}, {"4x3", 25, 13, 10}, {"4x3", 26, 10, 11},
            {"4x2", 10, 34, 0}, {"4x2", 11, 25, 5}, {"4x2", 15, 25, 5}, {"4x2", 16, 16, 9}, {"4x2", 20, 16, 9},
            {"4x2", 21, 13, 10}, {"4x2", 25, 13, 10}, {"4x2", 26, 10, 11},
            {"4x1.65", 10, 34, 0}, {"4x1.65", 11, 26, 5}, {"4x1.65", 15, 26, 5}, {"4x1.65", 16, 16, 8},
            {"4x1.65", 20, 16, 8}, {"4x1.65", 21, 13, 9}, {"4x1.65", 25, 13, 9}, {"4x1.65", 26, 10, 10},
        };
        // Size and length together name the row, such as "4x5 10", so a failure tells which bound
        // broke.
        for (const Row& r : rows)
            QTest::addRow("%s %d", r.size, r.len) << QString(r.size) << r.len << r.pt << r.top;
    }
    // The forwarder's length, blanks counted, picks its size and top.
    void forwarderBands()
    {
        QFETCH(QString, size);
        QFETCH(int, length);
        QFETCH(double, points);
        QFETCH(double, top);
        // The last character is a blank, to prove that it counts. At length 11 these are ten
        // letters and a blank: trimmed, the name would fall back into the band up to 10 and get 34
        // points.
        const QString name = QString("F").repeated(length - 1) + " ";
        LabelValues v;
        if (size == "4x5") {
            HouseLabel45Entry e = house45();
            e.comName = name;
            // A run gives one set of values for each piece in the list, so {1} yields the single
            // set needed.
            v = HouseLabel45Run(e, {1}).first();
        } else {
            SmallHouseLabelEntry e = small();
            e.comName = name;
            v = SmallHouseLabelValues(e);
        }
        const DrawnLabel l = composeOne(layoutOf(size), v);
        // Found by the full name with its trailing blank, so the forwarder must also be drawn
        // untrimmed.
        const DrawnItem* item = textItem(l, name);
        QVERIFY(item);
        QCOMPARE(item->font.size, points);
        QCOMPARE(item->at.y(), top);
    }

    // The order of the font settings decides the weight: the 4"x5" forwarder at
    // 900 and every later text at 700; 4"x3" and 4"x2" all 700; 4"x1.65" all 900.
    void weights_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("forwarder");
        QTest::addColumn<int>("others");
        QTest::newRow("4x5") << "4x5" << 900 << 700;
        QTest::newRow("4x3") << "4x3" << 700 << 700;
        QTest::newRow("4x2") << "4x2" << 700 << 700;
        QTest::newRow("4x1.65") << "4x1.65" << 900 << 900;
    }
    void weights()
    {
        QFETCH(QString, size);
        QFETCH(int, forwarder);
        QFETCH(int, others);
        // The 4"x5" label has an entry type and a run of its own; the three smaller sizes share
        // one set of values.
        const LabelValues v = size == "4x5" ? HouseLabel45Run(house45(), {7}).first() : SmallHouseLabelValues(small());
        const DrawnLabel l = composeOne(layoutOf(size), v);
        // The forwarder is the first text drawn. Bars and barcodes are skipped before the flag
        // changes, so they cannot take its place.
        bool first = true;
        for (const DrawnItem& i : l.items) {
            if (i.kind != DrawnItem::Kind::Text) continue;
            // Bold is set on every text whatever its weight, so the flag alone would not tell 700
            // from 900.
            QVERIFY2(i.font.bold, qPrintable(i.text));
            QCOMPARE(i.font.weight, first ? forwarder : others);
            QCOMPARE(i.font.name, QString("BarFont PDF417"));
            first = false;
        }
    }

    // "Seria/Total": the mark in the barcode and readable line, the pieces line at 33
    // pt up to seven characters and 30 pt beyond; gross weight with its bar.
    void house45SerialLabels()
    {
        // Three pieces composed in one call, unlike composeOne, to see that each label of a run
        // keeps its own mark.
        const QList<LabelValues> run = HouseLabel45Run(house45(), {7, 8, 9});
        QString error;
        const QList<DrawnLabel> labels = ComposeLabels(HouseLabel45(), run, &error);
        QCOMPARE(labels.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The pieces are 7, 8 and 9, so the first label reads "7/10", four characters and well
            // within the 33 point form.
            const QString piece = QString::number(7 + i);
            const DrawnItem* pieces = textItem(labels[i], piece + "/10");
            QVERIFY(pieces);
            QCOMPARE(pieces->at, QPointF(4, 110));
            QCOMPARE(pieces->font.size, 33.0);
            QVERIFY(textItem(labels[i], "AB123 HKG " + piece));
            // Without this flag a label lacking a barcode would pass, since the checks inside the
            // loop would not run.
            bool barcode = false;
            for (const DrawnItem& it : labels[i].items)
                if (it.kind == DrawnItem::Kind::Barcode) {
                    barcode = true;
                    QCOMPARE(it.text, "AB123HKG" + piece);
                    QCOMPARE(it.box, QRectF(12, 49, 80, 20));
                }
            QVERIFY(barcode);
            QCOMPARE(textItem(labels[i], "125Kg")->at, QPointF(53, 110));
            QVERIFY(textItem(labels[i], "GROSS WEIGHT"));
            // One of the five bars belongs to the gross weight; the label without a weight further
            // down has four.
            QCOMPARE(count(labels[i], DrawnItem::Kind::Bar), 5);
        }
        HouseLabel45Entry wide = house45();
        // "999/1000" has eight characters, one more than the larger type takes, so it drops to 30
        // points.
        wide.total = 1000;
        wide.gross.clear();
        const DrawnLabel l = composeOne(HouseLabel45(), HouseLabel45Run(wide, {999}).first());
        QCOMPARE(textItem(l, "999/1000")->font.size, 30.0);
        QVERIFY(!textItem(l, "GROSS WEIGHT"));
        // An empty weight must not leave the unit standing alone.
        QVERIFY(!textItem(l, "Kg"));
        QCOMPARE(count(l, DrawnItem::Kind::Bar), 4);
        // Unticked, the pieces line becomes a single blank at the same place, while the readable
        // line keeps its mark 999.
        wide.totalOn = false;
        const DrawnLabel blank = composeOne(HouseLabel45(), HouseLabel45Run(wide, {999}).first());
        QCOMPARE(textItem(blank, " ")->at, QPointF(4, 110));
        QVERIFY(textItem(blank, "AB123 HKG 999"));
    }

    // "Total+ Extra": the total at X 6 in the number form; unticked, a blank.
    void house45TotalLabels()
    {
        HouseLabel45Entry e = house45();
        // The mark and the total are both 15 here. The line starts at X 6 instead of the 4 of the
        // serial form, and the number has a blank on each side.
        e.totalPlusExtra = true;
        e.total = 15;
        const DrawnLabel l = composeOne(HouseLabel45(), HouseLabel45Run(e, {15}).first());
        QCOMPARE(textItem(l, " 15 ")->at, QPointF(6, 110));
        QCOMPARE(textItem(l, " 15 ")->font.size, 33.0);
        QVERIFY(textItem(l, "AB123 HKG 15"));
        e.totalOn = false;
        const DrawnLabel blank = composeOne(HouseLabel45(), HouseLabel45Run(e, {15}).first());
        QCOMPARE(textItem(blank, " ")->at, QPointF(6, 110));
    }

    // The 4"x3" figure: both boxes joined, one box or the hidden extra as a number
    // with a blank on each side; its barcode and line carry the pieces number.
    void figures_data()
    {
        // The printed figure and the coded number may differ: "12+3" is drawn as typed, but the
        // barcode ends in the sum 15. With the extra hidden, the 3 still in its box counts for
        // nothing. The last column holds the form of the two smaller sizes, which has no blanks
        // around a single number.
        QTest::addColumn<QString>("htpcs");
        QTest::addColumn<QString>("hextra");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("figure43");
        QTest::addColumn<QString>("code43");
        QTest::addColumn<QString>("figure");  // 4"x2" and 4"x1.65"
        QTest::newRow("both") << "12" << "3" << true << "12+3" << "AB123HKG15" << "12+3";
        QTest::newRow("hidden extra") << "12" << "3" << false << " 12 " << "AB123HKG12" << "12";
        QTest::newRow("extra only") << "" << "5" << true << " 5 " << "AB123HKG5" << "5";
        QTest::newRow("total only") << "12" << "" << true << " 12 " << "AB123HKG12" << "12";
        // Two empty boxes count as 0, which is drawn and coded like any other number.
        QTest::newRow("neither") << "" << "" << true << " 0 " << "AB123HKG0" << "0";
    }
    void figures()
    {
        QFETCH(QString, htpcs);
        QFETCH(QString, hextra);
        QFETCH(bool, shown);
        QFETCH(QString, figure43);
        QFETCH(QString, code43);
        QFETCH(QString, figure);
        SmallHouseLabelEntry e = small();
        e.htpcs = htpcs;
        e.hextra = hextra;
        e.extraShown = shown;
        const LabelValues v = SmallHouseLabelValues(e);
        const DrawnLabel l43 = composeOne(HouseLabel43(), v);
        // The place is compared at float precision, because float(1.52) widened to double is not
        // exactly 1.52. The barcode box below is compared with plain doubles.
        QCOMPARE(textItem(l43, figure43)->at, QPointF(float(1.52), float(58.46)));
        bool found = false;
        for (const DrawnItem& it : l43.items)
            if (it.kind == DrawnItem::Kind::Barcode) {
                found = true;
                QCOMPARE(it.text, code43);
                QCOMPARE(it.box, QRectF(8.81, 36.15, 50.16, 9.04));
            }
        QVERIFY(found);
        // mid(8) cuts off "AB123HKG", five and three characters, and leaves the number, 15 in the
        // first row. Two blanks separate the parts here, where the 4"x5" line has one.
        QVERIFY(textItem(l43, "AB123  HKG  " + code43.mid(8)));
        QCOMPARE(textItem(composeOne(HouseLabel42(), v), figure)->at, QPointF(float(3.52), float(36.33)));
        QCOMPARE(textItem(composeOne(HouseLabel41(), v), figure)->at, QPointF(float(54.67), float(30.98)));
        // Unticked, the figure disappears, but on the 4"x2" label its heading stays.
        e.totalOn = false;
        const LabelValues off = SmallHouseLabelValues(e);
        QVERIFY(!textItem(composeOne(HouseLabel43(), off), figure43));
        QVERIFY(!textItem(composeOne(HouseLabel42(), off), figure));
        QVERIFY(textItem(composeOne(HouseLabel42(), off), "HAWB TOTAL PCS"));
    }

    // Pages, bars and the texts drawn untrimmed or trimmed where each size says.
    void smallPages()
    {
        // The blanks sit on both sides of the forwarder, after the destination and before the
        // departure, so each trim shows up in the drawn text.
        SmallHouseLabelEntry e = small();
        e.comName = " ORIENT ";
        e.hdest = "HKG ";
        e.depa = " TPE";
        const LabelValues v = SmallHouseLabelValues(e);
        const DrawnLabel l43 = composeOne(HouseLabel43(), v), l42 = composeOne(HouseLabel42(), v),
                         l41 = composeOne(HouseLabel41(), v);
        // All pages are 4 x 25.4 = 101.6 mm wide; the heights are 3, 2 and 1.65 inches, giving
        // 76.2, 50.8 and 41.91 mm.
        QCOMPARE(l43.pageMm, QSizeF(101.6, 76.2));
        QCOMPARE(l42.pageMm, QSizeF(101.6, 50.8));
        QCOMPARE(l41.pageMm, QSizeF(101.6, 41.91));
        QCOMPARE(count(l43, DrawnItem::Kind::Bar), 5);
        QCOMPARE(count(l42, DrawnItem::Kind::Bar), 4);
        QCOMPARE(count(l41, DrawnItem::Kind::Bar), 4);
        QCOMPARE(count(l42, DrawnItem::Kind::Barcode), 0);
        QCOMPARE(count(l41, DrawnItem::Kind::Barcode), 0);
        // The 4"x3" label trims destination and departure, but not the forwarder.
        QVERIFY(textItem(l43, " ORIENT ") && textItem(l43, "HKG") && textItem(l43, "TPE") && textItem(l43, "AB123"));
        // On the two smaller sizes the destination keeps its trailing blank and the departure
        // loses its leading one, so the two codes cannot share one rule.
        QVERIFY(textItem(l42, "HKG ") && textItem(l42, "TPE"));
        QVERIFY(textItem(l41, "HKG ") && textItem(l41, "TPE"));
        // The 4"x1.65" places stand 1 mm below their bases.
        QCOMPARE(textItem(l41, "HAWB#")->at, QPointF(float(7.05), float(17.04)));
        QCOMPARE(textItem(l41, "AB123")->at, QPointF(float(5.29), float(19.69)));
        QCOMPARE(textItem(l41, "TPE")->at, QPointF(float(70.54), float(19.87)));
    }
};

QTEST_MAIN(tst_houselayouts)
#include "tst_houselayouts.moc"
