/*
 * Describes the 4x5 house label as data and builds the values that fill it. The layout refers to
 * fields, conditions and size tables by name, and HouseLabel45Run sets the fields and flags under
 * those same names, so a rename must be made on both sides. HouseLabelTotal adds up the piece
 * boxes for the total.
 */
#include "HouseLabel45.h"

#include "core/Values.h"

namespace drawn {

const QList<FitBand>& House45ForwarderBands()
{
    // Bounds must rise, because the first band that is long enough wins: a name of 18 characters
    // passes 10 and 15 and takes 15 pt at 3 mm.
    static const QList<FitBand> bands{{10, 34, 1}, {15, 26, 2}, {20, 15, 3}, {25, 13, 3}, {NoBound, 10, 4}};
    return bands;
}

namespace {
// The "Seria/Total" pieces line: up to 7 characters 33 pt, longer 30 pt.
const QList<FitBand>& piecesBands()
{
    // "12/1234" has 7 characters and prints at 33 pt, "123/1234" has 8 and prints at 30.
    static const QList<FitBand> bands{{7, 33, 110}, {NoBound, 30, 110}};
    return bands;
}
}  // namespace

LabelLayout HouseLabel45()
{
    LabelLayout l;
    l.name = "house 4x5";
    l.pageMm = QSizeF(101.6, 127.0);
    // The keys must match the names given to Fitted below; an unknown table fails the label. The
    // band also supplies the Y, so it replaces the one written in the item.
    l.bands.insert("forwarder", House45ForwarderBands());
    l.bands.insert("pieces", piecesBands());
    // The label's font set-up leaves bold at weight 900 for the forwarder; "HOUSE"
    // switches bold on again (weight 700), which every later text keeps.
    l.items = {
        LabelItem::Font(),
        LabelItem::Field(5, 0, 0, "comName").Fitted("forwarder"),
        LabelItem::Literal(5, 16, 45, "HOUSE").WithBold(),
        LabelItem::Literal(60, 32, 12, "AIR WAYBILL NO.:").WithBold(),
        LabelItem::Field(5, 38, 29, "hawb").WithBold(),
        LabelItem::Barcode("code", 12, 49, 80, 20),
        LabelItem::Field(15, 71, 12, "readable").WithBold(),
        LabelItem::Literal(6, 78, 15, "HAWB DEST").WithBold(),
        LabelItem::Literal(53, 78, 15, "DEPARTURE"),
        LabelItem::Field(6, 85, 33, "hdest").WithBold(),
        LabelItem::Field(53, 85, 33, "depa").WithBold(),
        LabelItem::Literal(6, 103.5, 15, "HAWB PCS"),
        LabelItem::Literal(53, 103.5, 15, "GROSS WEIGHT").If("grossOn"),
        LabelItem::Number(6, 110, 33, "total").WithBold().If("plusTotal"),
        LabelItem::Literal(6, 110, 33, " ").WithBold().If("plusBlank"),
        LabelItem::Field(4, 110, 0, "pieces").Fitted("pieces").WithBold().If("serial"),
        LabelItem::Field(53, 110, 33, "gross").WithBold().If("grossOn"),
        LabelItem::Bar(0, 37, 101.59, 37.35),
        LabelItem::Bar(0, 76, 100, 76.35),
        LabelItem::Bar(47.5, 76.35, 47.85, 101.35),
        LabelItem::Bar(0, 101, 100, 101.35),
        LabelItem::Bar(47.5, 101, 47.85, 126.35).If("grossOn"),
    };
    return l;
}

qint64 HouseLabelTotal(const QString& htpcs, const QString& hextra, bool extraShown)
{
    // An empty box counts as 0. Boxes of 12 and 3 give 15 with the extra box shown and 12 with it
    // hidden.
    const qint64 total = htpcs.isEmpty() ? 0 : values::ValInt(htpcs);
    if (!extraShown) return total;
    return total + (hextra.isEmpty() ? 0 : values::ValInt(hextra));
}

QList<LabelValues> HouseLabel45Run(const HouseLabel45Entry& e, const QList<qint64>& marks)
{
    // Trimmed once, so that stray blanks get neither into the barcode nor into the readable line.
    // The forwarder stays as typed, since its length picks the band.
    const QString hawb = e.hawb.trimmed();
    const QString hdest = e.hdest.trimmed();
    const QString total = QString::number(e.total);
    QList<LabelValues> run;
    for (const qint64 mark : marks) {
        const QString m = QString::number(mark);
        // For hawb "H123", hdest "LAX" and mark 2 the barcode holds "H123LAX2" and the line below
        // reads "H123 LAX 2". Of plusTotal, plusBlank and serial exactly one is on, so the three
        // pieces items sharing one place never overprint. An empty gross still yields "Kg", but
        // grossOn keeps it off the label.
        run.append(LabelValues()
                       .set("comName", e.comName)
                       .set("hawb", hawb)
                       .set("code", hawb + hdest + m)
                       .set("readable", hawb + " " + hdest + " " + m)
                       .set("hdest", hdest)
                       .set("depa", e.depa.trimmed())
                       .set("total", total)
                       .set("pieces", e.totalOn ? m + "/" + total : QString(" "))
                       .set("gross", e.gross + "Kg")
                       .flag("grossOn", !e.gross.isEmpty())
                       .flag("plusTotal", e.totalPlusExtra && e.totalOn)
                       .flag("plusBlank", e.totalPlusExtra && !e.totalOn)
                       .flag("serial", !e.totalPlusExtra));
    }
    return run;
}

}  // namespace drawn
