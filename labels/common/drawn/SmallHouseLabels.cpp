/*
 * Lays out three small house labels of different heights and fills one set of values that serves
 * them all. Each layout draws just the fields it names, so the set holds the same facts in several
 * forms: destination trimmed and as typed, pieces as a number, as a joined sum and as plain text.
 * No piece number enters the values, so they describe a house shipment rather than a single piece
 * of it.
 */
#include "SmallHouseLabels.h"

#include "HouseLabel45.h"
#include "MasterLabel.h"
#include "core/Values.h"

namespace drawn {

const QList<FitBand>& House43ForwarderBands()
{
    // A forwarder name of 12 characters falls in the second row: 25 pt with its top at 4 mm. The
    // three tables differ slightly in size and top, so each label keeps its own.
    static const QList<FitBand> bands{{10, 34, 0}, {15, 25, 4}, {20, 15, 9}, {25, 13, 10}, {NoBound, 10, 11}};
    return bands;
}

const QList<FitBand>& House42ForwarderBands()
{
    static const QList<FitBand> bands{{10, 34, 0}, {15, 25, 5}, {20, 16, 9}, {25, 13, 10}, {NoBound, 10, 11}};
    return bands;
}

const QList<FitBand>& House41ForwarderBands()
{
    static const QList<FitBand> bands{{10, 34, 0}, {15, 26, 5}, {20, 16, 8}, {25, 13, 9}, {NoBound, 10, 10}};
    return bands;
}

namespace {
// The font set-up of the 4"x3" and 4"x2" labels: weight 900, then bold on, which
// leaves weight 700.
QList<LabelItem> weightThenBold() { return {LabelItem::Font(), LabelItem::Weight(900), LabelItem::Bold(true)}; }
}  // namespace

LabelLayout HouseLabel43()
{
    LabelLayout l;
    l.name = "house 4x3";
    l.pageMm = QSizeF(101.6, 76.2);
    l.bands.insert("forwarder", House43ForwarderBands());
    // The font set-up has to come before the texts: none of them switches bold itself, so they all
    // print in the state it leaves.
    l.items = weightThenBold();
    // "joined43" and "pieces43" share one place, at 1.52 by 58.46 mm. Their flags are never on
    // together, so the two cannot print over each other, and with the total switched off that cell
    // stays empty.
    l.items += {
        LabelItem::Field(8.81, 0, 0, "comName").Fitted("forwarder"),
        LabelItem::Literal(7.05, 18.69, 7, "HAWB#"),
        LabelItem::Field(8.81, 21.34, 26, "hawb"),
        LabelItem::Barcode("code43", 8.81, 36.15, 50.16, 9.04),
        LabelItem::Field(14.1, 46.38, 12, "readable43"),
        LabelItem::Literal(3.52, 54.4, 7, "HAWB TOTAL PCS"),
        LabelItem::Literal(44.09, 54.4, 7, "HAWB DESTINATION"),
        LabelItem::Literal(74.95, 54.4, 7, "DEPARTURE"),
        LabelItem::Field(1.52, 58.46, 21, "joined43").If("joined43On"),
        LabelItem::Number(1.52, 58.46, 21, "pieces43").If("number43On"),
        LabelItem::Field(44.97, 56.52, 30, "hdestTrimmed"),
        LabelItem::Field(74.95, 56.52, 30, "depa"),
        LabelItem::Bar(0, 16.93, 101.58, 17.2),
        LabelItem::Bar(0, 33.77, 100, 34),
        LabelItem::Bar(0, 52.91, 101.58, 53.2),
        LabelItem::Bar(41.44, 52.91, 41.7, 67.9),
        LabelItem::Bar(73.19, 52.91, 73.5, 67.9),
    };
    return l;
}

LabelLayout HouseLabel42()
{
    LabelLayout l;
    l.name = "house 4x2";
    l.pageMm = QSizeF(101.6, 50.8);
    l.bands.insert("forwarder", House42ForwarderBands());
    l.items = weightThenBold();
    // The pieces need a single item here, since "figure" already holds the finished text for one
    // box or both. "hdest" is drawn as typed, so leading blanks push it to the right, which the
    // trimmed form on the 4x3 label avoids.
    l.items += {
        LabelItem::Field(8.81, 0, 0, "comName").Fitted("forwarder"),
        LabelItem::Literal(7.05, 17.81, 7, "HAWB#"),
        LabelItem::Field(8.81, 20.28, 26, "hawb"),
        LabelItem::Literal(3.52, 31.92, 7, "HAWB TOTAL PCS"),
        LabelItem::Literal(44.09, 31.92, 7, "HAWB DESTINATION"),
        LabelItem::Literal(74.95, 31.92, 7, "DEPARTURE"),
        LabelItem::Field(3.52, 36.33, 21, "figure").If("totalOn"),
        LabelItem::Field(44.97, 34.39, 30, "hdest"),
        LabelItem::Field(74.95, 34.39, 30, "depa"),
        LabelItem::Bar(0, 16.93, 100, 17.2),
        LabelItem::Bar(0, 30.86, 101.58, 31.1),
        LabelItem::Bar(41.44, 30.86, 41.74, 46.03),
        LabelItem::Bar(73.19, 30.86, 73.49, 46.03),
    };
    return l;
}

LabelLayout HouseLabel41()
{
    // Every place below the forwarder stands 1 mm lower than its base.
    constexpr double Down = 1;
    LabelLayout l;
    l.name = "house 4x1.65";
    l.pageMm = QSizeF(101.6, 41.91);
    // The forwarder takes its Y from this table, so Down does not reach it. For the rest Down is
    // added item by item, and to both corners of a bar: 15.34 to 15.64 becomes 16.34 to 16.64,
    // with the thickness unchanged. A new item below the forwarder needs it too.
    l.bands.insert("forwarder", House41ForwarderBands());
    // Bold on, then weight 900: the texts keep 900.
    l.items = {
        LabelItem::Font(),
        LabelItem::Field(8.81, 0, 0, "comName").Fitted("forwarder"),
        LabelItem::Literal(7.05, 16.04 + Down, 7, "HAWB#"),
        LabelItem::Literal(68.78, 16.04 + Down, 7, "DEPARTURE"),
        LabelItem::Field(5.29, 18.69 + Down, 21, "hawb"),
        LabelItem::Field(70.54, 18.87 + Down, 22, "depa"),
        LabelItem::Literal(5.29, 27.51 + Down, 7, "DESTINATION"),
        LabelItem::Literal(54.67, 27.51 + Down, 7, "TOTAL NO. OF PIECES"),
        LabelItem::Field(21.16, 29.98 + Down, 21, "hdest"),
        LabelItem::Field(54.67, 29.98 + Down, 18, "figure").If("totalOn"),
        LabelItem::Bar(0, 15.34 + Down, 101.58, 15.64 + Down),
        LabelItem::Bar(68.16, 15.34 + Down, 68.46, 27.16 + Down),
        LabelItem::Bar(0, 27.16 + Down, 101.58, 27.46 + Down),
        LabelItem::Bar(52.2, 27.16 + Down, 52.5, 37.21 + Down),
    };
    return l;
}

LabelValues SmallHouseLabelValues(const SmallHouseLabelEntry& e)
{
    const QString hawb = e.hawb.trimmed();
    const QString hdest = e.hdest.trimmed();
    const qint64 n = HouseLabelTotal(e.htpcs, e.hextra, e.extraShown);
    // The 4"x3" figure: both boxes filled (extra shown) joins their numbers with
    // "+"; otherwise the one number in the number form, a blank on each side.
    const bool joined = e.extraShown && !e.htpcs.isEmpty() && !e.hextra.isEmpty();
    // The extra box supplies the number only when it is shown and the total box is empty: an empty
    // total with a shown extra of 4 gives 4. In every other case the total box is read, even when
    // it is empty and the extra box is hidden.
    const qint64 single = e.extraShown && e.htpcs.isEmpty() ? values::ValInt(e.hextra) : values::ValInt(e.htpcs);
    // The forms not wanted are filled in as well, and the flags choose between them: with the
    // total on, 12 and 3 turn on joined43On and print "12+3", while 12 alone turns on number43On.
    // "joined43" is built from the numbers read out of the boxes, "figure" from their texts as
    // typed.
    return LabelValues()
        .set("comName", e.comName)
        .set("hawb", hawb)
        .set("hdest", e.hdest)
        .set("hdestTrimmed", hdest)
        .set("depa", e.depa.trimmed())
        .set("code43", hawb + hdest + QString::number(n))
        .set("readable43", hawb + "  " + hdest + "  " + QString::number(n))
        .set("joined43", QString::number(values::ValInt(e.htpcs)) + "+" + QString::number(values::ValInt(e.hextra)))
        .set("pieces43", QString::number(single))
        .set("figure", PiecesText(e.htpcs, e.hextra, e.extraShown))
        .flag("totalOn", e.totalOn)
        .flag("joined43On", e.totalOn && joined)
        .flag("number43On", e.totalOn && !joined);
}

}  // namespace drawn
