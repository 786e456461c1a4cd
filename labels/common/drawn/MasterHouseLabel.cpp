/*
 * Describes the master-with-house label as a table of items and turns one entry into the values of
 * a run of such labels. The two halves meet only through names: each field, flag and band table an
 * item mentions has to be spelled as the run or the layout sets it. Within a run only the master
 * barcode and its readable line change from label to label; everything else repeats.
 */
#include "MasterHouseLabel.h"

#include "MasterLabel.h"
#include "core/Values.h"

namespace drawn {

const QList<FitBand>& MasterHouseTitleBands()
{
    // Each row is longest length, points, top in millimetres: a title of 12 characters gets 21 pt
    // at 9 mm. The NoBound row takes every length above 25.
    static const QList<FitBand> bands{{10, 34, 5}, {15, 21, 9}, {20, 15, 10}, {25, 13, 11}, {NoBound, 10, 13}};
    return bands;
}

const QList<FitBand>& ForwarderBands()
{
    static const QList<FitBand> bands{{11, 43, 72}, {18, 23, 76}, {23, 18, 79}, {NoBound, 10, 80}};
    return bands;
}

LabelLayout MasterHouseLabel45()
{
    LabelLayout l;
    l.name = "master with house 4x5";
    l.pageMm = QSizeF(101.6, 127.0);
    // Moves the master barcode's left edge from 8.81 to 9.81 mm, while the bars stay where the
    // table puts them.
    l.shiftX = 1;
    l.bands.insert("title", MasterHouseTitleBands());
    l.bands.insert("forwarder", ForwarderBands());
    // Order matters, because the font state carries from item to item. "dest" has no WithBold and
    // so prints in the bold left by the heading before it, and the second Font item starts the
    // state afresh so that the forwarder does not inherit the master half's weight. The bar at
    // 31.74 goes with the gross weight, so without a weight its cell is not ruled off.
    l.items = {
        LabelItem::Font(),
        LabelItem::Field(5.05, 0, 0, "title").Fitted("title").If("titleOn"),
        LabelItem::Literal(5.05, 0, 0, "   ").Fitted("title", "title").If("!titleOn"),
        LabelItem::Barcode("code", 8.81, 21.37, 85, 22.92),
        LabelItem::Field(31.74, 44.83, 10, "readable").WithBold(),
        LabelItem::Literal(7.05, 49.38, 10, "AIR WAYBILL NO.").WithBold(),
        LabelItem::Field(14.1, 52.91, 18, "mawb").WithBold(),
        LabelItem::Literal(5.29, 61.37, 9, "DESTINATION").WithBold(),
        LabelItem::Literal(63.49, 61.37, 9, "TOTAL NO. OF PCS").WithBold(),
        LabelItem::Field(17.63, 64.19, 20, "dest"),
        LabelItem::Field(63.49, 66.31, 18, "pieces").WithBold().If("totalOn"),
        LabelItem::Bar(0, 48.53, 101.58, 48.83),
        LabelItem::Bar(0, 60.35, 101.58, 60.65),
        LabelItem::Bar(51.14, 60.35, 51.44, 73.63),
        LabelItem::Bar(0, 73.63, 101.58, 73.93),
        LabelItem::Font(),
        LabelItem::Field(8.81, 0, 0, "comName").Fitted("forwarder"),
        LabelItem::Barcode("housecode", 11.46, 88.04, 70.54, 6.7),
        LabelItem::Field(11.46, 94.92, 10, "houseline").WithBold(),
        LabelItem::Literal(7.05, 99.5, 9, "HAWB#").WithBold(),
        LabelItem::Literal(78.48, 99.5, 9, "DEPARTURE").WithBold(),
        LabelItem::Field(15.87, 102.62, 21, "hawb").WithBold(),
        LabelItem::Field(79.36, 102.79, 23, "depa").WithBold(),
        LabelItem::Literal(5.29, 110.97, 9, "HAWB DEST").WithBold(),
        LabelItem::Literal(32.62, 110.97, 9, "GROSS WEIGHT").WithBold().If("grossOn"),
        LabelItem::Literal(62.61, 110.97, 9, "HAWB PCS").WithBold(),
        LabelItem::Field(7.05, 114.43, 21, "hdest").WithBold(),
        LabelItem::Field(33.15, 114.61, 18, "gross").WithBold().If("grossOn"),
        LabelItem::Field(62.61, 114.43, 18, "hpieces").WithBold().If("htotalOn"),
        LabelItem::Bar(0, 86.98, 101.58, 87.2),
        LabelItem::Bar(0, 98.8, 101.58, 99.1),
        LabelItem::Bar(77.86, 98.8, 78.1, 110.61),
        LabelItem::Bar(0, 110.61, 101.58, 110.91),
        LabelItem::Bar(31.74, 110.61, 32, 120.67).If("grossOn"),
        LabelItem::Bar(61.72, 110.61, 62, 120.67),
    };
    return l;
}

qint64 HouseTotalValue(const MasterHouseLabelEntry& e)
{
    // Boxes of 12 and 3 give 15 here, while the printed "hpieces" reads "12+3". With the extra box
    // hidden its text is ignored, even if filled, and the result is 12.
    const qint64 total = values::ValInt(e.htpcs);
    if (!e.hextraShown) return e.htpcs.isEmpty() ? 0 : total;
    return (e.htpcs.isEmpty() ? 0 : total) + (e.hextra.isEmpty() ? 0 : values::ValInt(e.hextra));
}

QList<LabelValues> MasterHouseLabelRun(const MasterHouseLabelEntry& e, qint64 first, qint64 count)
{
    const QString m = e.mawb.trimmed();
    // "12345678901" becomes "123 4567 8901". A shorter waybill does not fail: mid() past the end
    // gives an empty text and the blanks remain.
    const QString grouped = m.mid(0, 3) + " " + m.mid(3, 4) + " " + m.mid(7, 4);
    const QString hawb = e.hawb.trimmed();
    const QString hdest = e.hdest.trimmed();
    const QString houseTotal = QString::number(HouseTotalValue(e));
    // The gross weight prints only with its switch on and a weight typed.
    const bool gross = e.grossOn && !e.gross.isEmpty();
    QList<LabelValues> run;
    for (qint64 i = 0; i < count; ++i) {
        const QString piece = PieceText(first + i);
        // For waybill 12345678901 and piece 7 the code is "1234567890100007". The unit is added
        // even to an empty weight, so the "gross" field always holds text and only the grossOn
        // flag can hide it. "hdest" stays as typed, unlike the trimmed form in the house barcode.
        run.append(LabelValues()
                       .set("title", e.title)
                       .set("code", m + "0" + piece)
                       .set("readable", grouped + " 0 " + piece)
                       .set("mawb", grouped)
                       .set("dest", e.dest)
                       .set("pieces", PiecesText(e.total, e.extra, e.extraShown))
                       .set("comName", e.comName)
                       .set("housecode", hawb + hdest + houseTotal)
                       .set("houseline", hawb + "   " + hdest + "     " + houseTotal)
                       .set("hawb", hawb)
                       .set("depa", e.depa.trimmed())
                       .set("hdest", e.hdest)
                       .set("gross", e.gross + " Kg")
                       .set("hpieces", PiecesText(e.htpcs, e.hextra, e.hextraShown))
                       .flag("titleOn", e.titleOn)
                       .flag("totalOn", e.totalOn)
                       .flag("htotalOn", e.htotalOn)
                       .flag("grossOn", gross));
    }
    return run;
}

}  // namespace drawn
