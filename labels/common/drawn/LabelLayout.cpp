/*
 * Turns a layout and its values into drawn labels. ComposeLabel walks the items in order, since
 * font items change what later texts look like, and skips those whose condition does not hold.
 * Sizes are fitted to the room on the right before a text reaches the canvas. ComposeLabels uses
 * one canvas for the run, so a label starts with the font the previous one left until its own font
 * item runs. One failure discards the whole run.
 */
#include "LabelLayout.h"

#include <cmath>

namespace drawn {

// Rounds to single precision both before and after the shift, so places come out as
// single-precision arithmetic gives them; 47.5 shifted by 2 is exactly 49.5.
double ShiftedX(double baseX, int shift) { return double(float(double(float(baseX)) + shift)); }

namespace {

bool holds(const QString& condition, const LabelValues& values)
{
    // No condition means the item is drawn. A leading "!" negates. A flag goes before a text of
    // the same name; without a flag, a text that is not empty counts as on, even a single blank.
    if (condition.isEmpty()) return true;
    const bool negated = condition.startsWith('!');
    const QString name = negated ? condition.mid(1) : condition;
    const bool on = values.hasFlag(name) ? values.flag(name) : !values.text(name).isEmpty();
    return on != negated;
}

// The text an item draws, or a failure on the canvas when the window gave no such field.
bool itemText(const LabelItem& item, const LabelValues& values, LabelCanvas& canvas, QString& text)
{
    if (item.field.isEmpty()) {
        text = item.text;
    } else {
        // A field that was never set fails the label, while one set to an empty text passes.
        if (!values.hasText(item.field)) {
            canvas.fail(QString("The label has no value for %1.").arg(item.field));
            return false;
        }
        text = values.text(item.field);
    }
    if (item.trim) text = text.trimmed();
    return true;
}

// The right edge a text at (x, y) may reach: the printable area's, or a little
// before the first divider (a vertical bar of this label) that stands to its right
// beside its line.
double roomRight(const LabelLayout& layout, const LabelValues& values, const QRectF& line)
{
    // On the 101.6 mm house label this starts at 100.6; for the destination at 6 mm the divider at
    // 47.5 brings it down to 47.
    double right = layout.pageMm.width() - PrintableMarginMm;
    for (const LabelItem& bar : layout.items) {
        // A bar its condition leaves out is no divider, so the text may use that room.
        if (bar.kind != LabelItem::Kind::Bar || !holds(bar.when, values)) continue;
        const QRectF box = QRectF(QPointF(bar.x, bar.y), QPointF(bar.x2, bar.y2)).normalized();
        // Only upright bars starting to the right of the text limit it; horizontal rules do not.
        if (box.width() >= box.height() || box.left() <= line.left()) continue;
        // Beside the line: the bar and the ink overlap by more than the gap.
        if (qMin(box.bottom(), line.bottom()) - qMax(box.top(), line.top()) <= DividerGapMm) continue;
        right = qMin(right, box.left() - DividerGapMm);
    }
    return right;
}

// The size a text is drawn at: its own, or, for a text too long for its room, the
// largest in half points that keeps it inside, as the size tables do for names.
double fittedSize(const LabelLayout& layout, const LabelValues& values, const LabelCanvas& canvas, double x,
                  double y, double size, const QString& text)
{
    // A copy, so trying sizes leaves the canvas font alone.
    LabelFont font = canvas.font();
    const QString face = DrawnFace(font.name.isEmpty() ? QString(LabelFontName) : font.name);
    const auto box = [&](double points) {
        font.size = points;
        return TextBoxMm(font, face, QPointF(x, y), text);
    };
    const auto fits = [&](double points) {
        const QRectF b = box(points);
        return b.right() <= roomRight(layout, values, b);
    };
    const QRectF b = box(size);
    // A text without width is returned as it is, which also keeps the division below from dividing
    // by zero.
    if (b.width() <= 0 || fits(size)) return size;
    // Scales by the room and rounds down to half points: 33 pt taking 82 mm with 41 mm of room
    // gives 16.5. Widths do not scale exactly with the size, so the loop steps down further while
    // the text still does not fit.
    double fitted = std::floor(size * (roomRight(layout, values, b) - x) / b.width() * 2) / 2;
    while (fitted > 0.5 && !fits(fitted)) fitted -= 0.5;
    // Half a point is the floor, also when the text starts beyond its room and the estimate is
    // negative.
    return qMax(fitted, 0.5);
}

}  // namespace

bool ComposeLabel(const LabelLayout& layout, const LabelValues& values, LabelCanvas& canvas)
{
    for (const LabelItem& item : layout.items) {
        // A break inside the switch leaves only the switch; this check is what ends the walk after
        // a failure.
        if (canvas.failed()) break;
        if (!holds(item.when, values)) continue;
        switch (item.kind) {
        case LabelItem::Kind::Font: canvas.SetLabelFont(); break;
        case LabelItem::Kind::Bold: canvas.SetLabelBold(item.setsBold); break;
        case LabelItem::Kind::Weight: canvas.SetLabelWeight(item.weight); break;
        case LabelItem::Kind::Text: {
            QString text;
            if (!itemText(item, values, canvas, text)) break;
            double size = item.size, y = item.y;
            if (!item.bands.isEmpty()) {
                if (!layout.bands.contains(item.bands)) {
                    canvas.fail(QString("The label has no size table %1.").arg(item.bands));
                    break;
                }
                // With a fitField the length of that other field picks the band, while the item's
                // own text is drawn.
                const QString fitted = item.fitField.isEmpty() ? text : values.text(item.fitField);
                const FitResult fit = FitTextSize(fitted, layout.bands.value(item.bands));
                size = fit.size;
                y = fit.y;
            }
            // Must come before fittedSize, which measures in the canvas font. It also ends a
            // weight of 900, as bold sets 700.
            if (item.setsBold) canvas.SetLabelBold(true);
            const double x = ShiftedX(item.x, layout.shiftX);
            canvas.PrintLabelText(x, y, fittedSize(layout, values, canvas, x, y, size, text), text);
            break;
        }
        case LabelItem::Kind::Number: {
            QString text;
            if (!itemText(item, values, canvas, text)) break;
            bool ok = false;
            // An empty text or one with a thousands separator, such as "1,234", is not accepted
            // and fails the label.
            const double value = text.trimmed().toDouble(&ok);
            if (!ok) {
                canvas.fail(QString("%1 holds \"%2\", which is not a number.").arg(item.field, text));
                break;
            }
            if (item.setsBold) canvas.SetLabelBold(true);
            const double x = ShiftedX(item.x, layout.shiftX);
            // Measured in the form it is printed in, sign place and closing blank included.
            const double size = fittedSize(layout, values, canvas, x, item.y, item.size, LabelCanvas::NumberText(value));
            canvas.PrintLabelNumber(x, item.y, size, value);
            break;
        }
        // Bars ignore shiftX, and roomRight likewise measures against their unshifted place.
        case LabelItem::Kind::Bar: canvas.FillLabelBar(item.x, item.y, item.x2, item.y2); break;
        case LabelItem::Kind::Barcode: {
            QString data;
            if (!itemText(item, values, canvas, data)) break;
            // For a barcode x2 and y2 are width and height, not a corner as for a bar. A failed
            // encoding is left on the canvas and picked up by the failed checks.
            canvas.DrawLabelBarcode(data, item.x + layout.shiftX, item.y, item.x2, item.y2);
            break;
        }
        }
    }
    if (canvas.failed()) return false;
    // EndLabel adds nothing when no item opened the label, so an unchanged count means it was
    // empty.
    const qsizetype before = canvas.labels().size();
    canvas.EndLabel();
    if (canvas.labels().size() == before) {
        canvas.fail("The label has nothing to print.");
        return false;
    }
    return true;
}

QList<DrawnLabel> ComposeLabels(const LabelLayout& layout, const QList<LabelValues>& labels, QString* error)
{
    LabelCanvas canvas(layout.pageMm, layout.name);
    for (qsizetype k = 0; k < labels.size(); ++k) {
        if (!ComposeLabel(layout, labels[k], canvas)) {
            if (error)
                *error = QString("Label %1 of %2: %3").arg(k + 1).arg(labels.size()).arg(canvas.error());
            return {};
        }
    }
    // Cleared on success because RunDrawnLabels tells failure by a text in error.
    if (error) error->clear();
    return canvas.labels();
}

}  // namespace drawn
