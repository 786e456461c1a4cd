#pragma once
// Draws a parsed TEC label the way the printer would print it, at the printer's
// resolution: one image pixel is one printer dot. Fonts are close stand-ins for the
// printer's bitmap and outline fonts (same cell sizes in dots), barcodes come from
// the platform barcode layer, and counting fields show the value of the label asked
// for. Every text and barcode drawn is also listed with its box, so a test can ask
// whether it lies inside the label and whether two of them overlap.
#include "TecStream.h"

#include <QImage>
#include <QRectF>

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
};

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
    // The share of dark pixels in a rectangle of the image (0 to 1).
    double darkShare(const QRectF& box) const;
};

Rendering render(const Label& label, const RenderOptions& options = {});

// Everything wrong with the drawn label, one line each: what could not be drawn,
// texts and barcodes leaving the label, and overlapping ones. Empty when sound:
//   QVERIFY2(tec::layoutProblems(s.labels[0]).isEmpty(), ...);
QStringList layoutProblems(const Label& label, const RenderOptions& options = {});

// The font cell of a bitmap font letter at magnification 1, in dots.
struct FontCell {
    int height = 0;   // cell height
    int advance = 0;  // average advance of a capital
};
FontCell bitmapFont(QChar letter);

}  // namespace tec
