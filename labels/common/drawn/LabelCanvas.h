#pragma once
// The drawing operations of the printer-driver road, composing labels into drawn
// items instead of drawing them at once: every label of a run is composed whole
// before the first one reaches the printer, so a value that cannot be drawn (data a
// barcode cannot carry, a number box that holds no number) stops the run before
// anything prints. The first drawing output of a label opens it; EndLabel closes it.
#include "DrawnLabel.h"
#include "FitBand.h"

#include <QList>
#include <QString>

namespace drawn {

class LabelCanvas {
public:
    explicit LabelCanvas(QSizeF pageMm, const QString& title = QString());

    // Name "BarFont PDF417", bold on, weight 900 (the weight after bold, so it holds).
    void SetLabelFont();
    void SetLabelBold(bool on);
    void SetLabelWeight(int weight);

    // Draws the text on one line with its top-left corner at (x, y), in the current
    // font at `size` points.
    void PrintLabelText(double x, double y, double size, const QString& text);
    // The number form: a blank (the place of the sign) or "-", the digits, a blank.
    void PrintLabelNumber(double x, double y, double size, double value);
    // A rectangle between two opposite corners, filled in black.
    void FillLabelBar(double x1, double y1, double x2, double y2);
    // A Code 128 barcode of the data filling the box, without a readable line. False
    // (and the run failed) when Code 128 cannot carry the data.
    bool DrawLabelBarcode(const QString& data, double left, double top, double width, double height);
    // Closes the open label; a label with no output is not a label.
    void EndLabel();

    // Marks the run failed with a description for the user; the first failure counts.
    void fail(const QString& description);
    bool failed() const { return !failure.isEmpty(); }
    QString error() const { return failure; }

    const LabelFont& font() const { return current; }
    // The labels ended so far.
    const QList<DrawnLabel>& labels() const { return ended; }

    // The number form of a value, as PrintLabelNumber writes it.
    static QString NumberText(double value);

private:
    DrawnLabel& open();
    QSizeF page;
    QString title;
    LabelFont current;
    DrawnLabel drawing;
    bool isOpen = false;
    QList<DrawnLabel> ended;
    QString failure;
};

}  // namespace drawn
