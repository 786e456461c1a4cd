#include "DrawnLabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace drawn {

void PaintLabel(QPainter& painter, double dotsPerMm, const DrawnLabel& label)
{
    const auto dots = [dotsPerMm](const QRectF& mm) {
        const QRectF r = mm.normalized();
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    for (const DrawnItem& item : label.items) {
        switch (item.kind) {
        case DrawnItem::Kind::Text: {
            QFont font(item.face);
            font.setPointSizeF(item.font.size);
            font.setWeight(QFont::Weight(qBound(1, item.font.weight, 1000)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The position is the top-left corner of the text's line; Qt draws from
            // the baseline, which lies one ascent below it.
            const QFontMetricsF metrics(font, painter.device());
            painter.drawText(QPointF(item.at.x() * dotsPerMm, item.at.y() * dotsPerMm + metrics.ascent()),
                             item.text);
            break;
        }
        case DrawnItem::Kind::Bar:
            painter.fillRect(dots(item.box), Qt::black);
            break;
        case DrawnItem::Kind::Barcode:
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            barcode::draw(painter, dots(item.box), item.symbol, barcode::Fit::Stretch);
            painter.restore();
            break;
        }
    }
}

}  // namespace drawn
