/*
 * Paints a toolbar button picture from plain shapes on a grid of 32 by 32 units. ToolbarPicture
 * scales the painter to the wanted size, lays down the tile in the state's colours and sets the
 * ink pen, then calls the one drawing function that matches the key. Those functions count on that
 * pen for their outlines and set their own brushes. A key that matches none leaves the bare tile.
 */
#include "ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The tile colour fills the background, ink draws the outlines and accent fills the main shapes.
struct Palette {
    QColor tile, ink, accent;
};

Palette paletteFor(PictureState s)
{
    switch (s) {
    case PictureState::Disabled: return {QColor(0xe4, 0xe4, 0xe4), QColor(0xa8, 0xa8, 0xa8), QColor(0xc4, 0xc4, 0xc4)};
    case PictureState::Selected: return {QColor(0xff, 0xe9, 0xb8), QColor(0x1f, 0x4e, 0x79), QColor(0xe0, 0x7b, 0x00)};
    // Normal leaves the switch for the return below, which also serves a value outside the enum.
    case PictureState::Normal: break;
    }
    return {QColor(0xe8, 0xf0, 0xf8), QColor(0x1f, 0x4e, 0x79), QColor(0x2e, 0x86, 0xc1)};
}

void drawPrint(QPainter& p, const Palette& c)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 5, 12, 8));     // paper in
    p.setBrush(c.accent);
    // Painting order makes the overlap: the body (y 12 to 22) covers the paper's lower edge at 13,
    // and the label drawn after it starts on the body at 19.
    p.drawRoundedRect(QRectF(5, 12, 22, 10), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 19, 12, 8));    // label out
    p.drawLine(QPointF(12, 22), QPointF(20, 22));
    p.drawLine(QPointF(12, 24.5), QPointF(18, 24.5));
}

void drawReport(QPainter& p, const Palette& c)
{
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(8, 4); page.lineTo(20, 4); page.lineTo(25, 9); page.lineTo(25, 28); page.lineTo(8, 28);
    page.closeSubpath();
    p.drawPath(page);
    p.setBrush(c.accent);
    // The three bars share a base line at y 25: 19 + 6, 15 + 10 and 11 + 14.
    p.drawRect(QRectF(11, 19, 3, 6));
    p.drawRect(QRectF(15.5, 15, 3, 10));
    p.drawRect(QRectF(20, 11, 3, 14));
}

void drawGear(QPainter& p, const Palette& c, QPointF centre, double r)
{
    p.save();
    p.translate(centre);
    p.setBrush(c.accent);
    // Eight teeth 45 degrees apart make the full turn. With r = 8 a tooth runs from 11 to 6 units
    // off the centre, so the disc drawn next hides its inner end.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-2, -r - 3, 4, 5));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), r / 2.5, r / 2.5);
    p.restore();
}

void drawPerson(QPainter& p, const Palette& c)
{
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(16, 11), 5.5, 5.5);
    QPainterPath body;
    body.moveTo(6, 28);
    // The control points at y 18 only pull the curve: its top is at 20.5, clear of the head, which
    // ends at 16.5.
    body.cubicTo(6, 18, 26, 18, 26, 28);
    body.closeSubpath();
    p.drawPath(body);
}

void drawDatabase(QPainter& p, const Palette& c)
{
    p.setBrush(c.accent);
    p.drawRect(QRectF(7, 8, 18, 17));
    // The bottom ellipse is filled without a pen, or its upper half would show as a line across
    // the body.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(7, 21, 18, 7));
    p.setPen(QPen(c.ink, 1.4));
    p.drawLine(QPointF(7, 8), QPointF(7, 24.5));
    p.drawLine(QPointF(25, 8), QPointF(25, 24.5));
    // Arc angles are in sixteenths of a degree; half a turn from 180 draws only the lower, front
    // edge.
    p.drawArc(QRectF(7, 21, 18, 7), 180 * 16, 180 * 16);
    p.drawArc(QRectF(7, 14, 18, 7), 180 * 16, 180 * 16);
    // The lid comes last so that it covers the body's straight top edge at y 8.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 4.5, 18, 7));
}

void drawSliders(QPainter& p, const Palette& c)
{
    for (int i = 0; i < 3; ++i) {
        const double x = 9 + i * 7;
        p.drawLine(QPointF(x, 5), QPointF(x, 27));
        const double knob = i == 1 ? 19 : (i == 0 ? 10 : 14);
        p.setBrush(c.accent);
        p.drawRoundedRect(QRectF(x - 3, knob - 2.5, 6, 5), 1.5, 1.5);
    }
}

void drawExit(QPainter& p, const Palette& c)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 5, 13, 22));
    p.setBrush(c.accent);
    QPainterPath door;
    door.moveTo(6, 5); door.lineTo(14, 8); door.lineTo(14, 29); door.lineTo(6, 27);
    door.closeSubpath();
    p.drawPath(door);
    QPen arrow(c.accent, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(arrow);
    p.drawLine(QPointF(17, 16), QPointF(28, 16));
    p.drawLine(QPointF(24, 12), QPointF(28, 16));
    p.drawLine(QPointF(24, 20), QPointF(28, 16));
}

}  // namespace

QPixmap ToolbarPicture(const QString& key, PictureState state, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Strokes scale as well: at size 64 the factor is 2 and a 1.4 pen draws 2.8 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    const Palette c = paletteFor(state);
    p.setPen(Qt::NoPen);
    p.setBrush(c.tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    p.setPen(QPen(c.ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (key == "print") drawPrint(p, c);
    else if (key == "report") drawReport(p, c);
    else if (key == "pset") drawGear(p, c, QPointF(16, 16), 8);
    else if (key == "slgn") drawPerson(p, c);
    else if (key == "database") drawDatabase(p, c);
    else if (key == "maintain") drawSliders(p, c);
    else if (key == "exit") drawExit(p, c);
    return pm;
}
