#include "PictureBox.h"

#include "FileInstall.h"

#include <QFontMetrics>
#include <QPainter>

namespace instavo {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

QImage& PictureBox::surface()
{
    if (image.size() != size()) {
        QImage next(size(), QImage::Format_RGB32);
        next.fill(Qt::white);
        QPainter(&next).drawImage(0, 0, image);
        image = next;
    }
    return image;
}

void PictureBox::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, surface()); }
void PictureBox::resizeEvent(QResizeEvent*) { surface(); }

void UpdateProgressBar(PictureBox* box, double fraction, bool exactEnds)
{
    const QColor fore(0, 0, 128), back(Qt::white);
    const QString text = QString::number(ProgressFigure(float(fraction), exactEnds)) + '%';
    box->setShownText(text);
    QImage& img = box->surface();
    QPainter painter(&img);
    const QFontMetrics fm(box->font());
    const QRect textBox(QPoint((img.width() - fm.horizontalAdvance(text)) / 2, (img.height() - fm.height()) / 2),
                        QSize(fm.horizontalAdvance(text), fm.height()));
    // The bar is drawn inverting, so what an earlier call drew is wiped first: drawn
    // over itself the bar would vanish again.
    painter.fillRect(img.rect(), back);
    painter.setFont(box->font());
    painter.setPen(fore);
    painter.drawText(textBox, Qt::AlignCenter, text);
    if (fraction <= 0) {
        painter.fillRect(img.rect(), back);
    } else {
        // Drawn inverted over the figure, so it reads on both sides of the bar's end.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.fillRect(QRect(0, 0, int(fraction * img.width()), img.height()), fore);
    }
    painter.end();
    box->repaint();
}

}  // namespace instavo
