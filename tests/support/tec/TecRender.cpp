/*
 * Draws a label into an image, one pixel per printer dot, and checks the resulting layout. Painter
 * runs through the label's steps in their order and, beside the pixels, records for what it draws
 * an item with its box, strokes, ink or bars in image coordinates. The checks then work on those
 * items: texts and barcodes leaving the label or overlapping, and texts too near a line. The quiet
 * zone check starts from the items too but reads the pixels, so it notices ink of whatever kind.
 * Problems met while drawing are kept in the same Rendering and reported first.
 */
#include "TecRender.h"

#include "platform/barcode/Barcode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tec {

namespace {

struct FontFace {
    const char* family;
    bool bold;
    bool italic;
    FontCell cell;
};

// Stand-ins for the printer's bitmap fonts A-Z: the faces the printer's manual names
// (Times, Helvetica, Courier, Letter Gothic, Prestige, OCR) in the nearest DejaVu face,
// with the cell of each point size in dots; the same dots at both head resolutions.
FontFace face(QChar letter)
{
    // A character outside Latin-1 becomes 0 here and so ends, like a lower-case letter, in the
    // fallback below.
    switch (letter.toLatin1()) {
    case 'A': return {"DejaVu Serif", false, false, {22, 14}};
    case 'B': return {"DejaVu Serif", false, false, {28, 18}};
    case 'C': return {"DejaVu Serif", true, false, {28, 19}};
    case 'D': return {"DejaVu Serif", true, false, {34, 22}};
    case 'E': return {"DejaVu Serif", true, false, {39, 26}};
    case 'F': return {"DejaVu Serif", false, true, {34, 22}};
    case 'G': return {"DejaVu Sans", false, false, {17, 11}};
    case 'H': return {"DejaVu Sans", false, false, {28, 19}};
    case 'I': return {"DejaVu Sans", false, false, {34, 22}};
    case 'J': return {"DejaVu Sans", true, false, {34, 24}};
    case 'K': return {"DejaVu Sans", true, false, {39, 28}};
    case 'L': return {"DejaVu Sans", false, true, {34, 22}};
    case 'M': return {"DejaVu Sans", true, false, {50, 34}};
    case 'N': return {"DejaVu Sans Mono", false, false, {27, 18}};
    case 'O': return {"DejaVu Sans Mono", false, false, {20, 13}};
    case 'P': return {"DejaVu Sans Mono", true, false, {28, 18}};
    case 'Q': return {"DejaVu Sans Mono", false, false, {28, 20}};
    case 'R': return {"DejaVu Sans Mono", true, false, {34, 22}};
    default: break;
    }
    return {"DejaVu Sans Mono", false, false, {34, 22}};
}

// Fills in what the kinds of item have in common; strokes, ink, bars and placement are left to the
// caller.
Placed item(Placed::Kind kind, const QRectF& box, const QString& name, const QString& value)
{
    Placed p;
    p.kind = kind;
    p.box = box;
    p.name = name;
    p.value = value;
    return p;
}

constexpr double BasePixels = 100;  // glyphs are laid out large and scaled down

// The size is set in pixels, not points, so that the resolution written into the image cannot
// change it. Without hinting the outlines scale evenly, and without antialiasing the glyph edges
// stay black or white.
QFont qfont(const char* family, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(int(BasePixels));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Keeps references to the label and the options, so both must outlive it. The items pile up in
// `out`, which makes it good for a single run.
class Painter {
public:
    Painter(const Label& l, const RenderOptions& o) : label(l), options(o)
    {
        // Set before the first conversion to dots; 203 dpi gives 203 / 25.4 = 7.99 dots per mm.
        out.dotsPerMm = o.dpi / 25.4;
        const QSize size(l.hasSize ? int(std::lround(out.dots(l.width))) : 0,
                         l.hasSize ? int(std::lround(out.dots(l.length))) : 0);
        if (!l.hasSize)
            out.problems << QStringLiteral("the label has no size: nothing drawn");
        // Without a size, or with one that rounds to no dots, the image is still one pixel,
        // because a painter cannot work on a null image.
        out.image = QImage(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
        out.image.fill(Qt::white);
        // Stored with the picture as its physical resolution: 7.992 dots per mm become 7992 dots
        // per metre.
        const int dpm = int(std::lround(out.dotsPerMm * 1000));
        out.image.setDotsPerMeterX(dpm);
        out.image.setDotsPerMeterY(dpm);
    }

    Rendering run()
    {
        if (!label.hasSize)
            return out;
        QPainter p(&out.image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        // The order matters: an area clears or inverts what earlier steps drew, and later steps
        // draw on top of it.
        for (const Label::Step& s : label.steps) {
            switch (s.kind) {
            case Label::Step::Line: line(p, label.lines[s.index]); break;
            case Label::Step::Area: area(p, label.areas[s.index]); break;
            case Label::Step::Graphic: graphic(p, label.graphics[s.index]); break;
            case Label::Step::Field: field(p, label.fields[s.index]); break;
            }
        }
        return out;
    }

private:
    const Label& label;
    const RenderOptions& options;
    Rendering out;

    QPointF at(int x, int y) const { return {out.dots(x), out.dots(y)}; }

    void line(QPainter& p, const Line& l)
    {
        const QPointF a = at(l.x1, l.y1), b = at(l.x2, l.y2);
        // The stroke width is taken as dots already, unlike the coordinates, which are converted.
        const double w = l.width;
        QRectF box;
        QList<QRectF> strokes;
        if (l.box) {
            const QRectF r = QRectF(a, b).normalized();
            // The four sides lie inside the rectangle: in a box 40 by 20 dots with strokes of 2,
            // the lower side starts at 18. They are recorded one by one so that a text within the
            // frame does not count as touching it.
            strokes = {QRectF(r.left(), r.top(), r.width(), w), QRectF(r.left(), r.bottom() - w, r.width(), w),
                       QRectF(r.left(), r.top(), w, r.height()), QRectF(r.right() - w, r.top(), w, r.height())};
            box = r;
        } else if (a.y() == b.y()) {
            // The stroke is not centred on the coordinate: a horizontal one grows downwards from
            // it, a vertical one to the right.
            box = QRectF(QPointF(std::min(a.x(), b.x()), a.y()), QSizeF(std::abs(b.x() - a.x()), w));
            strokes = {box};
        } else if (a.x() == b.x()) {
            box = QRectF(QPointF(a.x(), std::min(a.y(), b.y())), QSizeF(w, std::abs(b.y() - a.y())));
            strokes = {box};
        } else {
            // A slanted line is centred on its end points and leaves no strokes, so textsOnLines
            // passes it over.
            p.setPen(QPen(Qt::black, w));
            p.drawLine(a, b);
            box = QRectF(a, b).normalized();
        }
        for (const QRectF& r : strokes)
            p.fillRect(r, Qt::black);
        Placed placed = item(Placed::Line, box, QStringLiteral("LC"), {});
        placed.strokes = strokes;
        out.items.append(placed);
    }

    void area(QPainter& p, const Area& a)
    {
        const QRectF box = QRectF(at(a.x1, a.y1), at(a.x2, a.y2)).normalized();
        if (a.reverse) {
            // The difference with white is 255 minus the pixel, which swaps black and white. The
            // mode has to go back to SourceOver, or the following steps would invert as well.
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            p.fillRect(box, Qt::white);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            p.fillRect(box, Qt::white);
        }
        out.items.append(item(Placed::Area, box, QStringLiteral("XR"), {}));
    }

    void graphic(QPainter& p, const Graphic& g)
    {
        const QPointF o = at(g.x, g.y);
        const QRectF box(o, QSizeF(g.width, g.height));
        if (g.mode <= 1) {
            // Rows are padded to whole bytes, so a width of 10 dots takes 2 bytes a row. The
            // leftmost dot is the highest bit: x = 10 is bit 5 of byte 1.
            const int bytesPerRow = (g.width + 7) / 8;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const int byte = x / 8, bit = 7 - x % 8;
                    int v = 0;
                    if (g.mode == 1) {
                        const qsizetype i = qsizetype(y) * bytesPerRow + byte;
                        // Dots beyond the end of the data stay unset, so short data leaves the
                        // rest undrawn instead of reading past its end.
                        v = i < g.data.size() ? uchar(g.data[i]) : 0;
                    } else {  // two bytes a data byte, four dots in the low nibble of each
                        // The high half comes first: the bytes 0x3A and 0x35 give 0xA5. With 2
                        // data bytes a row, the second row starts at index 4.
                        const qsizetype i = (qsizetype(y) * bytesPerRow + byte) * 2;
                        const int hi = i < g.data.size() ? uchar(g.data[i]) & 0x0F : 0;
                        const int lo = i + 1 < g.data.size() ? uchar(g.data[i + 1]) & 0x0F : 0;
                        v = hi << 4 | lo;
                    }
                    if ((v >> bit) & 1)
                        p.fillRect(QRectF(o.x() + x, o.y() + y, 1, 1), Qt::black);
                }
        } else {
            // Data of the other modes is not decoded; a hatched box shows where the graphic goes.
            p.fillRect(box, QBrush(Qt::black, Qt::BDiagPattern));
        }
        out.items.append(item(Placed::Graphic, box, QStringLiteral("SG"), {}));
    }

    void field(QPainter& p, const Field& f)
    {
        // Fetched for the label number in the options, as a field's value may differ from label to
        // label.
        const QString value = f.value(options.labelNumber);
        if (f.kind == Field::Barcode)
            barcodeField(p, f, value);
        else
            textField(p, f, value);
    }

    // Turns a box given around the field's origin into image coordinates.
    QTransform placement(const Field& f) const
    {
        // The calls apply to a point in reverse, so the field turns about its own origin before it
        // is moved into place. With y pointing down, rotation 1 takes a point 10 dots right of the
        // origin to 10 dots below it.
        QTransform t;
        t.translate(out.dots(f.x), out.dots(f.y));
        t.rotate(90.0 * f.rotation);
        return t;
    }

    void textField(QPainter& p, const Field& f, const QString& value)
    {
        double cellHeight, advance;
        QFont font;
        if (f.kind == Field::Text) {
            const FontFace ff = face(f.font);
            // The factors are in tenths: 10 keeps the font's cell, 15 makes it one and a half
            // times as large.
            cellHeight = ff.cell.height * f.vSize / 10.0;
            advance = ff.cell.advance * f.hSize / 10.0;
            font = qfont(ff.family, ff.bold, ff.italic);
        } else {
            cellHeight = out.dots(f.vSize);
            advance = out.dots(f.hSize);
            font = qfont("DejaVu Sans", true, f.font == 'B');
        }
        const QFontMetricsF m(font);
        // The average width of a capital is made to fill one advance. Proportional faces may still
        // run wider than one advance per character, and such a text is squeezed: 5 characters with
        // an advance of 20 may take 100 dots, so one that would take 120 is narrowed to 100.
        // Narrower texts keep their width.
        const double capital = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26.0;
        const double natural = m.horizontalAdvance(value);
        double sx = advance / capital;
        const double nominal = advance * value.size();
        if (natural * sx > nominal && natural > 0)
            sx = nominal / natural;
        // A bitmap font's cell stands on the origin, its descent inside the cell. An
        // outline font's height is its em: the origin is on the baseline, capitals
        // rise above it and descenders hang below.
        double sy, baseline;
        QRectF local;
        if (f.kind == Field::Text) {
            // The baseline is in unscaled font units. With an ascent of 90, a descent of 30 and a
            // cell of 30 dots, the scale is 0.25 and the baseline lies 7.5 dots above the origin,
            // so the descent ends on it.
            sy = cellHeight / (m.ascent() + m.descent());
            baseline = -m.descent();
            local = QRectF(0, -cellHeight, natural * sx, cellHeight);
        } else {
            // The glyphs are laid out with an em of BasePixels, so a height of 50 dots gives a
            // scale of 0.5.
            sy = cellHeight / BasePixels;
            baseline = 0;
            local = QRectF(0, -m.capHeight() * sy, natural * sx, (m.capHeight() + m.descent()) * sy);
        }

        const QTransform t = placement(f);
        p.save();
        p.setTransform(t);
        // Added after the placement and thus applied to the glyphs first; the scales therefore
        // follow the text's own axes even when the field is rotated.
        p.scale(sx, sy);
        p.setFont(font);
        p.setPen(f.white ? Qt::white : Qt::black);
        p.drawText(QPointF(0, baseline), value);
        p.restore();
        QPainterPath glyphs;
        glyphs.addText(QPointF(0, baseline), font, value);
        Placed placed = item(Placed::Text, t.mapRect(local), f.name(), value);
        // The ink is the bounds of the glyph outlines, taken through the same scale and placement
        // as the drawing, and usually tighter than the box. White text gets none, which keeps it
        // out of textsOnLines.
        if (!f.white)
            placed.ink = (QTransform::fromScale(sx, sy) * t).mapRect(glyphs.boundingRect());
        out.items.append(placed);
    }

    void barcodeField(QPainter& p, const Field& f, const QString& value)
    {
        const barcode::Symbol symbol = barcode::encode(value, barcode::Symbology::Code128);
        if (!symbol.ok()) {
            // A value that cannot be encoded leaves no bars and no item, just this message, so the
            // later checks do not see the field.
            out.problems << QStringLiteral("%1: cannot encode \"%2\": %3").arg(f.name(), value, symbol.error);
            return;
        }
        // The module is in whole-image dots and not converted: 101 modules of 3 dots make 303
        // dots.
        const double width = double(symbol.modules) * f.module;
        const double bars = out.dots(f.height);
        // The digits take 2.5 mm below a gap of 0.5 mm; at 8 dots per mm that is 20 and 4 dots.
        const double digitsHeight = f.printDigits ? 2.5 * out.dotsPerMm : 0;
        const double gap = f.printDigits ? 0.5 * out.dotsPerMm : 0;
        const QTransform t = placement(f);
        p.save();
        p.setTransform(t);
        p.setBrush(Qt::black);
        barcode::draw(p, QRectF(0, 0, width, bars), symbol);
        if (f.printDigits) {
            QFont font = qfont("DejaVu Sans Mono", false, false);
            const QFontMetricsF m(font);
            const double sy = digitsHeight / (m.ascent() + m.descent());
            // Digits keep their proportions unless the line would be wider than the bars, in which
            // case it is narrowed to fit. The minimum of 1 avoids a division by zero for an empty
            // text.
            const double sx = std::min(sy, width / std::max(1.0, m.horizontalAdvance(symbol.text)));
            const double textWidth = m.horizontalAdvance(symbol.text) * sx;
            p.translate((width - textWidth) / 2, bars + gap);
            p.scale(sx, sy);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(0, m.ascent()), symbol.text);
        }
        p.restore();
        Placed placed = item(Placed::Barcode, t.mapRect(QRectF(0, 0, width, bars + gap + digitsHeight)), f.name(), value);
        // The box above includes the digits, but the quiet zone is measured from the bars alone,
        // so their size is kept apart, along with the placement that leads back to the field's own
        // direction.
        placed.bars = QSizeF(width, bars);
        placed.module = f.module;
        placed.placement = t;
        out.items.append(placed);
    }
};

// Selects what the checks for edges and overlaps look at. Lines, areas and graphics may cross
// other items or reach the edge, and an empty text has no box to test.
bool printed(const Placed& p)
{
    return (p.kind == Placed::Text || p.kind == Placed::Barcode) && p.box.width() > 0 && p.box.height() > 0;
}

QString describe(const Placed& p)
{
    return QStringLiteral("%1 \"%2\" at %3,%4 size %5x%6 dots")
        .arg(p.name, p.value)
        .arg(p.box.x(), 0, 'f', 1)
        .arg(p.box.y(), 0, 'f', 1)
        .arg(p.box.width(), 0, 'f', 1)
        .arg(p.box.height(), 0, 'f', 1);
}

// The pixels whose centres lie in the box.
QRect pixels(const QRectF& box)
{
    // Pixel i has its centre at i + 0.5. A box from 2.4 to 5.6 gives 2 as its first pixel and 6 as
    // the first one beyond it, hence pixels 2 to 5. Boxes that meet at an edge share no pixel, and
    // one narrower than a dot may hold none.
    const auto first = [](double edge) { return int(std::ceil(edge - 0.5)); };
    return QRect(QPoint(first(box.left()), first(box.top())),
                 QPoint(first(box.right()) - 1, first(box.bottom()) - 1));
}

}  // namespace

FontCell bitmapFont(QChar letter) { return face(letter).cell; }

Rendering render(const Label& label, const RenderOptions& options) { return Painter(label, options).run(); }

QStringList layoutProblems(const Label& label, const RenderOptions& options)
{
    return render(label, options).layoutProblems();
}

// Needs a finished rendering, since the checks read both the items and the pixels.
QStringList Rendering::layoutProblems() const { return problems + outside() + overlaps() + quietZones() + textsOnLines(); }

bool Rendering::save(const QString& path) const { return image.save(path, "PNG"); }

QStringList Rendering::outside() const
{
    QStringList out;
    const QRectF page(QPointF(0, 0), QSizeF(image.size()));
    // The image is rounded to whole dots while the boxes keep their fractions: on a label of 799.3
    // dots, drawn 799 wide, a text reaching 799.3 is accepted.
    const QRectF tolerant = page.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Placed& p : items)
        if (printed(p) && !tolerant.contains(p.box))
            out << QStringLiteral("%1 leaves the label (%2x%3 dots)")
                       .arg(describe(p))
                       .arg(image.width())
                       .arg(image.height());
    return out;
}

QStringList Rendering::overlaps() const
{
    QStringList out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!printed(items[i]))
            continue;
        // Starting after i compares each pair once and no item with itself.
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (!printed(items[j]))
                continue;
            // Half a dot comes off each side, so boxes sharing up to one dot pass: a common strip
            // of 1 dot shrinks to nothing, one of 1.5 still leaves 0.5 and is reported.
            const QRectF common = items[i].box.adjusted(0.5, 0.5, -0.5, -0.5)
                                      .intersected(items[j].box.adjusted(0.5, 0.5, -0.5, -0.5));
            if (common.width() > 0 && common.height() > 0)
                out << QStringLiteral("%1 overlaps %2").arg(describe(items[i]), describe(items[j]));
        }
    }
    return out;
}

QStringList Rendering::quietZones() const
{
    QStringList out;
    for (const Placed& p : items) {
        if (p.kind != Placed::Barcode || p.module <= 0 || p.bars.isEmpty())
            continue;
        const double needed = QuietZoneModules * p.module;
        // Walks outwards from the bars one dot at a time, in the field's own
        // direction and over the bars' height, until ink or the label's edge.
        const auto clear = [&](double from, double step) {
            double free = 0;
            for (; free < needed; free += 1) {
                // The strips lie wholly outside the bars: going left from 0 the first covers -1 to
                // 0, going right it starts at the bars' width.
                const double x = step < 0 ? from - free - 1 : from + free;
                const QRect strip = pixels(p.placement.mapRect(QRectF(x, 0, 1, p.bars.height())));
                // A strip is one dot thick, so its thin side tells which image axis is being
                // walked after rotation. Leaving the label counts along that axis; bars reaching
                // past the edge on the other axis are merely cut off here, as outside() reports
                // those.
                const bool narrowAcross = strip.width() <= strip.height();
                const QRect inside = strip.intersected(image.rect());
                const bool offLabel = narrowAcross ? strip.left() < 0 || strip.left() >= image.width()
                                                   : strip.top() < 0 || strip.top() >= image.height();
                if (offLabel || darkShare(inside) > 0)
                    break;
            }
            return free;
        };
        // Left and right are meant as the field is read, before its rotation.
        const struct {
            const char* side;
            double free;
        } sides[] = {{"left", clear(0, -1)}, {"right", clear(p.bars.width(), 1)}};
        for (const auto& s : sides)
            if (s.free < needed)
                out << QStringLiteral("%1 has a %2 quiet zone of %3 modules (%4 dots), %5 needed")
                           .arg(describe(p), QLatin1String(s.side))
                           .arg(s.free / p.module, 0, 'f', 1)
                           .arg(s.free, 0, 'f', 0)
                           .arg(QuietZoneModules);
    }
    return out;
}

QStringList Rendering::textsOnLines() const
{
    QStringList out;
    for (const Placed& text : items) {
        if (text.kind != Placed::Text || text.ink.isEmpty())
            continue;
        // The ink is widened on all sides, so a text that comes closer to a stroke than the
        // clearance counts as touching it.
        const QRectF near = text.ink.adjusted(-LineClearanceDots, -LineClearanceDots, LineClearanceDots,
                                              LineClearanceDots);
        for (const Placed& line : items) {
            if (line.kind != Placed::Line)
                continue;
            // Stops at the first stroke hit, which gives one message per text and line even where
            // a frame is met on two sides.
            const auto touched = std::find_if(line.strokes.begin(), line.strokes.end(), [&](const QRectF& r) {
                const QRectF common = near.intersected(r);
                return common.width() > 0 && common.height() > 0;
            });
            if (touched != line.strokes.end())
                out << QStringLiteral("%1 (ink %2,%3 to %4,%5) touches the line at %6,%7 size %8x%9 dots")
                           .arg(describe(text))
                           .arg(text.ink.left(), 0, 'f', 1)
                           .arg(text.ink.top(), 0, 'f', 1)
                           .arg(text.ink.right(), 0, 'f', 1)
                           .arg(text.ink.bottom(), 0, 'f', 1)
                           .arg(touched->x(), 0, 'f', 1)
                           .arg(touched->y(), 0, 'f', 1)
                           .arg(touched->width(), 0, 'f', 1)
                           .arg(touched->height(), 0, 'f', 1);
        }
    }
    return out;
}

double Rendering::darkShare(const QRectF& box) const
{
    // Widened to whole pixels, so a pixel the box merely grazes counts too, then cut to the image;
    // a box entirely outside gives 0.
    const QRect r = box.toAlignedRect().intersected(image.rect());
    if (r.isEmpty())
        return 0;
    qint64 dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Valid because the image is created as Format_RGB32, four bytes to a pixel.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(line[x]) < 128;
    }
    // Widened before multiplying so that a large area cannot overflow an int; 3 dark pixels in a
    // box of 4 by 3 give 0.25.
    return double(dark) / (qint64(r.width()) * r.height());
}

}  // namespace tec
