#pragma once
// Draws a parsed TEC label the way the printer would print it, at the printer's
// resolution: one image pixel is one printer dot. Fonts are close stand-ins for the
// printer's bitmap and outline fonts (same cell sizes in dots), barcodes come from
// the platform barcode layer, and counting fields show the value of the label asked
// for. Every text and barcode drawn is also listed with its box, so a test can ask
// whether it lies inside the label, whether two of them overlap, whether a barcode
// keeps its quiet zones clear and whether a text's ink keeps off the drawn lines.
#include "TecStream.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QTransform>

namespace tec {

struct RenderOptions {
    double dpi = 300;     // 300 or 203 (the 200-dpi heads print 8 dots a millimetre)
    int labelNumber = 1;  // which label of the issue: 1 = the first, increments applied
};

struct Placed {
    enum Kind { Text, Barcode, Line, Area, Graphic };
    Kind kind = Text;
    QRectF box;     // in image pixels (printer dots)
    QString name;   // "PC005", "XB01", "LC", "XR", "SG"
    QString value;  // what a text or barcode field printed
    // Text: the box of the glyphs' ink, inside `box` (the character cells).
    QRectF ink;
    // Line: the dark strokes drawn (one for a line, the four sides of a box).
    QList<QRectF> strokes;
    // Barcode: the bars' size and module in dots around the field's origin, and the
    // placement of that origin (rotation included) in the image.
    QSizeF bars;
    double module = 0;
    QTransform placement;
};

// A Code 128 symbol needs ten modules of light on each side for a scanner to find
// its start and stop.
constexpr double QuietZoneModules = 10;
// A text's ink closer than this to a drawn line reads as touching it, in dots.
constexpr double LineClearanceDots = 2;

struct Rendering {
    QImage image;
    QList<Placed> items;
    QStringList problems;  // what could not be drawn (a barcode that cannot be encoded)
    double dotsPerMm = 0;

    bool save(const QString& path) const;
    // Dots of a position in 0.1 mm.
    double dots(int tenthsOfMm) const { return tenthsOfMm * dotsPerMm / 10.0; }
    // Texts and barcodes whose box leaves the label, one line each.
    QStringList outside() const;
    // Pairs of texts and barcodes whose boxes overlap, one line each.
    QStringList overlaps() const;
    // Barcodes whose left or right quiet zone (QuietZoneModules) holds ink of
    // something else or runs off the label, one line each.
    QStringList quietZones() const;
    // Texts whose ink touches or crosses a drawn line or box side, one line each.
    QStringList textsOnLines() const;
    // All of the above, with what could not be drawn.
    QStringList layoutProblems() const;
    // The share of dark pixels in a rectangle of the image (0 to 1).
    double darkShare(const QRectF& box) const;
};

Rendering render(const Label& label, const RenderOptions& options = {});

// Everything wrong with the drawn label, one line each: what could not be drawn,
// texts and barcodes leaving the label, overlapping ones, barcodes without their
// quiet zones and texts touching lines. Empty when sound:
//   QVERIFY2(tec::layoutProblems(s.labels[0]).isEmpty(), ...);
QStringList layoutProblems(const Label& label, const RenderOptions& options = {});

// The font cell of a bitmap font letter at magnification 1, in dots.
struct FontCell {
    int height = 0;   // cell height
    int advance = 0;  // average advance of a capital
};
FontCell bitmapFont(QChar letter);

}  // namespace tec
