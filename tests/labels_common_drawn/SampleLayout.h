#pragma once
// A 4"x5" label layout in the style of the master-with-house labels, for the engine's
// tests and for scripts/render-driver-labels: a fitted title or three blanks at its
// place, two barcodes (one with letters), texts at several sizes, a number and bars.
#include "labels/common/drawn/LabelLayout.h"

#include <QList>

namespace sample {

using drawn::LabelItem;

inline drawn::LabelLayout Layout()
{
    drawn::LabelLayout l;
    l.name = "sample 4x5";
    l.pageMm = QSizeF(101.6, 127.0);
    l.shiftX = 1;
    l.bands.insert("title", {{10, 35, 7}, {15, 23, 14}, {20, 16, 16}, {25, 14, 17}, {drawn::NoBound, 10, 18}});
    l.items = {
        LabelItem::Font(),
        LabelItem::Field(5, 0, 0, "title").Fitted("title").If("chkTitlep"),
        LabelItem::Literal(5, 0, 0, "   ").Fitted("title", "title").If("!chkTitlep"),
        LabelItem::Barcode("mawbcode", 7.81, 23.17, 85, 22.92),
        LabelItem::Field(30.74, 46.63, 10, "readable").WithBold(),
        LabelItem::Literal(6.05, 51.18, 10, "AIR WAYBILL NO.").WithBold(),
        LabelItem::Field(24.57, 54.71, 18, "mawb").WithBold(),
        LabelItem::Literal(4.29, 63.17, 9, "DESTINATION").WithBold(),
        LabelItem::Literal(59.49, 63.17, 9, "TOTAL PCS").WithBold(),
        LabelItem::Field(16.63, 65.99, 20, "dest").Trimmed(),
        LabelItem::Number(59.49, 65.99, 18, "total").WithBold().If("chkTotalP"),
        LabelItem::Literal(4.29, 77.5, 9, "HAWB").WithBold(),
        LabelItem::Barcode("hawbcode", 14.5, 82, 70.54, 6.7),
        LabelItem::Field(30, 90, 12, "hawbline").WithBold(),
        LabelItem::Bar(0, 50.33, 101.58, 50.63),
        LabelItem::Bar(0, 62.15, 101.58, 62.45),
        LabelItem::Bar(51.14, 62.15, 51.44, 75.43),
        LabelItem::Bar(0, 75.43, 101.58, 75.73),
    };
    return l;
}

// Label `piece` of a run of the sample waybill.
inline drawn::LabelValues Label(int piece)
{
    const QString p = QString("%1").arg(piece, 4, 10, QChar('0'));
    return drawn::LabelValues()
        .set("title", "KELVANE CGO")
        .set("mawbcode", "160123456750" + p)
        .set("readable", "160 1234 5675 0 " + p)
        .set("mawb", "160 1234 5675")
        .set("dest", " HKG ")
        .set("total", "12")
        .set("hawbcode", "KVR12345HKG" + p)
        .set("hawbline", "KVR12345 " + p)
        .flag("chkTitlep", true)
        .flag("chkTotalP", true);
}

inline QList<drawn::LabelValues> Labels(int first, int count)
{
    QList<drawn::LabelValues> labels;
    for (int i = 0; i < count; ++i) labels.append(Label(first + i));
    return labels;
}

}  // namespace sample
