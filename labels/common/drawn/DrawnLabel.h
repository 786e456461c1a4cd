#pragma once
// A label composed whole: the page size and every item as it will be drawn, in
// millimetres from the page's top-left corner. Composition settles everything that
// can fail (texts, fitted sizes, numbers, barcode symbols), so handing a label on
// can only fail at the printer.
#include "LabelFont.h"
#include "platform/barcode/Barcode.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace drawn {

struct DrawnItem {
    enum class Kind { Text, Bar, Barcode };
    Kind kind = Kind::Text;
    QPointF at;            // text: top-left corner of its line
    QRectF box;            // bar: the filled rectangle; barcode: the box of its bars
    QString text;          // text: what is drawn; barcode: its data
    LabelFont font;        // text: the font state it was drawn with
    QString face;          // text: the face that stands for font.name on paper
    barcode::Symbol symbol;  // barcode: the encoded bars
};

struct DrawnLabel {
    QSizeF pageMm;
    QString title;  // the print job's title
    QList<DrawnItem> items;
    bool empty() const { return items.isEmpty(); }
};

// The margin that the printable area keeps from each edge of a label, in millimetres:
// a text that would come nearer the edge, or run into a divider, is fitted.
inline constexpr double PrintableMarginMm = 1.0;
// The space a fitted text keeps before a divider to its right, in millimetres.
inline constexpr double DividerGapMm = 0.5;

// The box a text drawn with its line's top-left corner at `at` takes on paper, in
// millimetres: from `at` across to the end of its advance, and down the ink of its
// letters, measured at the resolution the label page is drawn at.
QRectF TextBoxMm(const LabelFont& font, const QString& face, QPointF at, const QString& text);

// Paints a composed label onto a painter whose units are device dots, dotsPerMm to
// the millimetre, origin at the label's top-left corner. Font point sizes are taken
// at the painter's device resolution, so they are true on paper.
void PaintLabel(QPainter& painter, double dotsPerMm, const DrawnLabel& label);

}  // namespace drawn
