/*
 * Records drawing calls as items of a label. The first output opens a label and EndLabel moves it
 * to the finished list. The font is running state: it passes from call to call and on into the
 * next label, as EndLabel does not reset it.
 */
#include "LabelCanvas.h"

#include <cmath>

namespace drawn {

LabelCanvas::LabelCanvas(QSizeF pageMm, const QString& title) : page(pageMm), title(title) {}

void LabelCanvas::SetLabelFont()
{
    // Bold first: setBold puts the weight at 700, so in the other order the 900 would be lost.
    current.setBold(true);
    current.setWeight(900);
    current.name = LabelFontName;
}

void LabelCanvas::SetLabelBold(bool on) { current.setBold(on); }
void LabelCanvas::SetLabelWeight(int weight) { current.setWeight(weight); }

DrawnLabel& LabelCanvas::open()
{
    // Opened only on output, so font settings alone never make a label; ComposeLabel relies on
    // this to notice an empty one.
    if (!isOpen) {
        drawing = DrawnLabel{page, title, {}};
        isOpen = true;
    }
    return drawing;
}

void LabelCanvas::PrintLabelText(double x, double y, double size, const QString& text)
{
    current.size = size;
    DrawnItem item;
    item.kind = DrawnItem::Kind::Text;
    // The printer's current position is single precision.
    item.at = QPointF(float(x), float(y));
    item.text = text;
    item.font = current;
    // No font name is set until SetLabelFont runs, hence the fallback to the label font.
    item.face = DrawnFace(current.name.isEmpty() ? QString(LabelFontName) : current.name);
    open().items.append(item);
}

QString LabelCanvas::NumberText(double value)
{
    const double magnitude = std::fabs(value);
    // A whole value drops its decimals, others keep up to 15 significant digits: 12 gives " 12 "
    // and -2.5 gives "-2.5 ".
    const QString digits = magnitude == std::floor(magnitude) && magnitude < 1e15
                               ? QString::number(qint64(magnitude))
                               : QString::number(magnitude, 'g', 15);
    return (value < 0 ? "-" : " ") + digits + " ";
}

void LabelCanvas::PrintLabelNumber(double x, double y, double size, double value)
{
    PrintLabelText(x, y, size, NumberText(value));
}

void LabelCanvas::FillLabelBar(double x1, double y1, double x2, double y2)
{
    DrawnItem item;
    item.kind = DrawnItem::Kind::Bar;
    // The corners may come in either order; normalized leaves width and height positive.
    item.box = QRectF(QPointF(float(x1), float(y1)), QPointF(float(x2), float(y2))).normalized();
    open().items.append(item);
}

bool LabelCanvas::DrawLabelBarcode(const QString& data, double left, double top, double width, double height)
{
    const barcode::Symbol symbol = barcode::encode(data, barcode::Symbology::Code128);
    // Encoding here rather than when painting brings bad data to light before a label is handed
    // over.
    if (!symbol.ok()) {
        fail(QString("The barcode \"%1\" cannot be printed in Code 128: %2").arg(data, symbol.error));
        return false;
    }
    DrawnItem item;
    item.kind = DrawnItem::Kind::Barcode;
    item.box = QRectF(left, top, width, height);
    item.text = data;
    item.symbol = symbol;
    open().items.append(item);
    return true;
}

void LabelCanvas::EndLabel()
{
    if (!isOpen) return;
    ended.append(drawing);
    drawing = {};
    isOpen = false;
}

void LabelCanvas::fail(const QString& description)
{
    if (failure.isEmpty()) failure = description;
}

}  // namespace drawn
