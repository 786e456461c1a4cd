#pragma once
// Barcodes drawn as filled rectangles onto any QPainter (an image, a printer page, a
// PDF). Encoding and drawing are apart: encode() turns data into bars once, draw()
// puts those bars into a rectangle in the painter's own units, so the printer-driver
// labels (a box in millimetres) and the test renderer of the printer language (bars
// of a given module width in dots) share one encoder.
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace barcode {

enum class Symbology {
    Code128,  // automatic choice of code sets A/B/C, check character added
    Code39,   // no check character
};

// One bar: where it starts and how wide it is, in modules (narrow bar widths).
struct Bar {
    int start = 0;
    int width = 0;
    bool operator==(const Bar&) const = default;
};

struct Symbol {
    QString data;           // what was encoded
    QString text;           // the human-readable line under the bars
    int modules = 0;        // width of the symbol in modules, without quiet zones
    QList<Bar> bars;        // dark bars, left to right
    QString error;          // why the data could not be encoded (empty when ok)

    bool ok() const { return error.isEmpty() && modules > 0; }
};

// Encodes the data. Text outside what the symbology can carry gives a Symbol with
// error set and no bars; never throws.
Symbol encode(const QString& data, Symbology symbology = Symbology::Code128);

enum class Fit {
    Stretch,       // the bars fill the rectangle's width exactly
    WholeModules,  // each module is a whole number of device dots, centred in the width
};

// Draws the bars of a valid symbol into rect with the painter's current brush colour
// (black when the brush is empty); bars take the full height of rect. Nothing is
// drawn for an invalid symbol. Returns the rectangle the bars cover.
QRectF draw(QPainter& painter, const QRectF& rect, const Symbol& symbol,
            Fit fit = Fit::Stretch);

}  // namespace barcode
