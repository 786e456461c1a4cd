/*
 * Lays out the master label and fills one set of values per piece for it, with the field and flag
 * names as the link between the two. The piece number and pieces texts are built by helpers that
 * the other label layouts can share, so a change to their form reaches beyond this label.
 */
#include "MasterLabel.h"

namespace drawn {

// Four digits is a minimum width: 7 gives "0007", but 12345 stays whole and makes the barcode one
// digit longer.
QString PieceText(qint64 piece) { return QString("%1").arg(piece, 4, 10, QChar('0')); }

const QList<FitBand>& MasterTitleBands()
{
    static const QList<FitBand> bands{{10, 35, 7}, {15, 23, 14}, {20, 16, 16}, {25, 14, 17}, {NoBound, 10, 18}};
    return bands;
}

LabelLayout MasterLabel45()
{
    LabelLayout l;
    l.name = "master 4x5";
    l.pageMm = QSizeF(101.6, 127.0);
    l.bands.insert("title", MasterTitleBands());
    // The font is bold at weight 900 for the title; every later text switches bold
    // on again (weight 700), the destination excepted, which keeps the state before it.
    l.items = {
        LabelItem::Font(),
        LabelItem::Field(6, 0, 0, "title").Fitted("title").If("titleOn"),
        LabelItem::Literal(6, 0, 0, "  ").Fitted("title", "title").If("!titleOn"),
        LabelItem::Barcode("code", 8.81, 23.17, 85, 22.92),
        LabelItem::Field(31.74, 46.63, 10, "readable").WithBold(),
        LabelItem::Literal(7.05, 51.18, 10, "AIR WAYBILL NO.").WithBold(),
        LabelItem::Field(25.57, 54.71, 18, "mawb").WithBold(),
        LabelItem::Literal(5.29, 63.17, 9, "DESTINATION").WithBold(),
        LabelItem::Literal(60.49, 63.17, 9, "TOTAL NO. OF PCS").WithBold(),
        LabelItem::Field(17.63, 65.99, 20, "dest"),
        LabelItem::Field(60.49, 65.99, 18, "total").WithBold().If("totalOn"),
        LabelItem::Bar(0, 50.33, 101.58, 50.63),
        LabelItem::Bar(0, 62.15, 101.58, 62.45),
        LabelItem::Bar(51.14, 62.15, 51.44, 75.43),
        LabelItem::Bar(0, 75.43, 101.58, 75.73),
    };
    return l;
}

QString PiecesText(const QString& total, const QString& extra, bool extraShown)
{
    // The texts are joined as typed, not added: "12" and "3" give "12+3", and a typed "0" or a
    // single blank counts as filled. A hidden extra box is ignored whatever it holds.
    if (!extraShown) return total.isEmpty() ? QString("0") : total;
    if (!total.isEmpty() && !extra.isEmpty()) return total + "+" + extra;
    if (!total.isEmpty()) return total;
    if (!extra.isEmpty()) return extra;
    return "0";
}

QString MasterTotalText(const MasterLabelEntry& e) { return PiecesText(e.total, e.extra, e.extraShown); }

QList<LabelValues> MasterLabelRun(const MasterLabelEntry& e, qint64 first, qint64 count)
{
    const QString m = e.mawb.trimmed();
    const QString grouped = m.mid(0, 3) + " " + m.mid(3, 4) + " " + m.mid(7, 4);
    const QString total = MasterTotalText(e);
    QList<LabelValues> run;
    for (qint64 i = 0; i < count; ++i) {
        // Counts up from first, so first 5 and count 3 give 0005, 0006 and 0007; a count of 0 or
        // below gives an empty run.
        const QString piece = PieceText(first + i);
        run.append(LabelValues()
                       .set("title", e.title)
                       .set("code", m + "0" + piece)
                       .set("readable", grouped + " 0 " + piece)
                       .set("mawb", grouped)
                       .set("dest", e.dest)
                       .set("total", total)
                       .flag("titleOn", e.titleOn)
                       .flag("totalOn", e.totalOn));
    }
    return run;
}

}  // namespace drawn
