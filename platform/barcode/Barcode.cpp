/*
 * Turns text into bar positions through Zint and paints them with a QPainter. encode() reads the
 * first row of Zint's modules into runs of dark ones; draw() and pattern() work from that Symbol
 * alone and never call the encoder. A failure travels as the Symbol's error text, which makes ok()
 * false and draw() paint nothing.
 */
#include "Barcode.h"
#include "BarcodeTestSeams.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace barcode {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Zint keeps one row of modules as bits, eight modules a byte, lowest bit first.
bool moduleSet(const zint_symbol& s, int row, int col)
{
    // Column 10, for example, is bit 2 of byte 1.
    return (s.encoded_data[row][col >> 3] >> (col & 7)) & 1;
}

int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Code128: break;
    }
    return BARCODE_CODE128;
}

}  // namespace

QString pattern(const Symbol& symbol)
{
    QString out(symbol.modules, QChar('0'));
    for (const Bar& b : symbol.bars)
        for (int m = b.start; m < b.start + b.width && m < symbol.modules; ++m)
            out[m] = QChar('1');
    return out;
}

Symbol encode(const QString& data, Symbology symbology)
{
    Symbol out;
    out.data = data;
    if (data.isEmpty()) {
        out.error = QStringLiteral("no data to encode");
        return out;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) {
        out.error = QStringLiteral("out of memory");
        return out;
    }
    s->symbology = zintSymbology(symbology);
    // Tells Zint the input is UTF-8, matching the toUtf8() bytes passed below.
    s->input_mode = UNICODE_MODE;
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                   int(utf8.size()));
    // Codes below ZINT_ERROR are at most warnings: Zint still made a symbol, so it is used.
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromUtf8(s->errtxt);
        if (out.error.isEmpty())
            out.error = QStringLiteral("cannot encode \"%1\"").arg(data);
        return out;
    }
    out.modules = s->width;
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
    for (int col = 0; col < s->width;) {
        if (!moduleSet(*s, 0, col)) {
            ++col;
            continue;
        }
        // Modules 1101 become the bars {0, 2} and {3, 1}.
        Bar b{col, 0};
        while (col < s->width && moduleSet(*s, 0, col)) {
            ++b.width;
            ++col;
        }
        out.bars.append(b);
    }
    if (out.bars.isEmpty())
        out.error = QStringLiteral("the encoder gave no bars");
    return out;
}

QRectF draw(QPainter& painter, const QRectF& rect, const Symbol& symbol, Fit fit)
{
    if (!symbol.ok() || rect.width() <= 0 || rect.height() <= 0)
        return {};
    double module = rect.width() / symbol.modules;
    double left = rect.left();
    if (fit == Fit::WholeModules) {
        // Whole printer dots a module: measured through the painter's transform, so a
        // page drawn in millimetres still gets bars of whole dots.
        const QTransform& t = painter.deviceTransform();
        // Device dots per painter unit along x; taking the vector's length keeps this right on a
        // rotated page.
        const double scale = std::hypot(t.m11(), t.m12());
        // A module of 2.7 dots becomes 2, and one under a dot becomes 1, so a symbol with more
        // modules than dots ends up wider than rect. The 1e-9 stops a 3 computed as 2.9999999999
        // from dropping to 2.
        const double dotsPerModule = std::max(1.0, std::floor(module * scale + 1e-9));
        module = dotsPerModule / scale;
        // The left margin is cut to whole dots too: 35 modules of 2 dots in 100 leave 30, so 15 on
        // the left.
        left = rect.left() + std::floor((rect.width() - module * symbol.modules) * scale / 2) / scale;
    }
    const QBrush brush = painter.brush().style() == Qt::NoBrush ? QBrush(Qt::black) : painter.brush();
    for (const Bar& b : symbol.bars)
        painter.fillRect(QRectF(left + b.start * module, rect.top(), b.width * module, rect.height()), brush);
    return QRectF(left, rect.top(), module * symbol.modules, rect.height());
}

}  // namespace barcode
