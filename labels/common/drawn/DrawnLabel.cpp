#include "DrawnLabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace drawn {

namespace {

QFont paperFont(const LabelFont& f, const QString& face)
{
    QFont font(face);
    font.setPointSizeF(f.size);
    font.setWeight(QFont::Weight(qBound(1, f.weight, 1000)));
    return font;
}

// The resolution of the label page (dots per inch), at which texts are measured.
constexpr int PageDpi = 1200;

}  // namespace

QRectF TextBoxMm(const LabelFont& font, const QString& face, QPointF at, const QString& text)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(PageDpi / 0.0254));
        image.setDotsPerMeterY(qRound(PageDpi / 0.0254));
        return image;
    }();
    const QFontMetricsF metrics(paperFont(font, face), &device);
    const double dotsPerMm = PageDpi / 25.4;
    // Across: from the place to the end of its advance (or of its ink, should that
    // reach further); down: the ink of its letters, from the baseline one ascent
    // below the place.
    const QRectF ink = metrics.tightBoundingRect(text);
    const double right = qMax(metrics.horizontalAdvance(text), ink.right());
    return QRectF(QPointF(at.x(), at.y() + (metrics.ascent() + ink.top()) / dotsPerMm),
                  QPointF(at.x() + right / dotsPerMm, at.y() + (metrics.ascent() + ink.bottom()) / dotsPerMm));
}

void PaintLabel(QPainter& painter, double dotsPerMm, const DrawnLabel& label)
{
    const auto dots = [dotsPerMm](const QRectF& mm) {
        const QRectF r = mm.normalized();
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    for (const DrawnItem& item : label.items) {
        switch (item.kind) {
        case DrawnItem::Kind::Text: {
            const QFont font = paperFont(item.font, item.face);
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
