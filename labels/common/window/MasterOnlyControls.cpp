/*
 * Places the controls that the master-only windows share, reads them into a master::Entry and ties
 * the count boxes together. placeFrame() has to run first, because the rows are children of Frame1
 * and placePieces() and placeButtons() may take its font. Each place method stores its widgets in
 * the pointers that readEntry() and attachCounts() use later, and the window fills in the
 * remaining pointers itself. Positions are given in twips and become pixels on placing.
 */
#include "MasterOnlyControls.h"

#include "core/Values.h"
#include "labels/common/window/MasterEntry.h"

#include "core/TwipsLayout.h"
#include "labels/common/window/LabelWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace entry {

using labelwindow::readBox;
using labelwindow::readShown;
using labelwindow::readTicked;

namespace {

// The label belongs to `parent`, which deletes it, so a caller may drop the returned pointer.
QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(layout::px(left), layout::px(top), layout::px(width), layout::px(height));
    return l;
}

}  // namespace

void MasterOnlyControls::placeFrame(QWidget* window, const MasterOnlyDrawing& d)
{
    using layout::place;
    Frame1 = place<QGroupBox>(window, "Frame1", 90, 30, 6420, d.frameHeight);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Frame1->setFont(font);
    caption(Frame1, "AIRLINE", 240, 360, 1455, 375)->setObjectName("LblAirLine");
    txtTitle = box(d, "txtTitle", 1800, 360, 2655, 375);
    txtTitle->setEnabled(false);
    chkTitlep = place<QCheckBox>(Frame1, "chkTitlep", 4680, 360, 975, 375, "Print");
    chkTitlep->hide();
    caption(Frame1, "M.A.W.B #", 240, 960, 1455, 375);
}

QLineEdit* MasterOnlyControls::box(const MasterOnlyDrawing& d, const char* name, int left, int top, int width,
                                   int height, int maxLength) const
{
    if (d.unshapedBoxes) return labelwindow::textBox(Frame1, name, left, top, width, height, maxLength);
    auto* b = layout::place<QLineEdit>(Frame1, name, left, top, width, height);
    // Zero means that no limit was asked for, so the line edit keeps Qt's own maximum length.
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

void MasterOnlyControls::placePieces(const MasterOnlyDrawing& d)
{
    const int top = d.piecesTop;
    LblTotalPCS = caption(Frame1, "TOTAL PCS", 240, top, 1455, 375);
    LblTotalPCS->setObjectName("LblTotalPCS");
    txtTotalPCS = box(d, "txtTotalPCS", 1800, top, 615, 375, 4);
    LblTotalPCSAdd = caption(Frame1, "+", 2520, top, 255, 375);
    LblTotalPCSAdd->setObjectName("LblTotalPCSAdd");
    if (d.largerMarks) {
        QFont plus = Frame1->font();
        plus.setPointSize(12);
        LblTotalPCSAdd->setFont(plus);
    }
    LblTotalPCSAdd->setEnabled(false);
    txtExtra = box(d, "txtExtra", 2760, top, 615, 375, 4);
    chkTotalP = layout::place<QCheckBox>(Frame1, "chkTotalP", d.totalPrintLeft, top, d.totalPrintWidth, 375, "Print");
}

void MasterOnlyControls::placeRun(const MasterOnlyDrawing& d)
{
    caption(Frame1, "START FROM:", 240, d.startTop, 1455, 375);
    // Only the program writes the first piece, and it shows it whole: piece 10000
    // must read 10000 for the check that refuses it.
    txtStartFrom = box(d, "txtStartFrom", 1800, d.startTop, 735, 375);
    caption(Frame1, "PRINT QTY:", 240, d.qtyTop, 1455, 375);
    txtPQty = box(d, "txtPQty", 1800, d.qtyTop, 615, 375, 4);
}

QPushButton* MasterOnlyControls::placeButtons(QWidget* window, const MasterOnlyDrawing& d)
{
    using layout::place;
    const int top = d.buttonsTop;
    auto* print = place<QPushButton>(window, d.printButton, 600, top, 1332, 495, "PRINT");
    Frame2 = place<QGroupBox>(window, "Frame2", 2295, top - 75, 2055, 545);
    OptPrint = place<QRadioButton>(Frame2, "OptPrint", 120, 120, 855, 315, "Print");
    OptReprint = place<QRadioButton>(Frame2, "OptReprint", 1020, 120, 975, 315, "RePrint");
    cmdExit = place<QPushButton>(window, "cmdExit", 4695, top, 1332, 495, "RETURN");
    // Made after PRINT, Frame2 and RETURN, so Qt stacks it above them: while shown, it covers the
    // row from 615 to 5910 twips.
    LblStatus = place<QLabel>(window, "LblStatus", 615, top, 5295, 495);
    if (d.largerMarks) {
        QFont status = Frame1->font();
        status.setBold(true);
        status.setPointSizeF(13.5);
        LblStatus->setFont(status);
    }
    LblStatus->setEnabled(false);
    LblStatus->hide();
    return print;
}

master::Entry MasterOnlyControls::readEntry(const QWidget* window) const
{
    master::Entry e;
    readBox(txtAWBNO, e.mawb);
    readBox(txtTitle, e.title);
    readTicked(chkTitlep, e.titleOn);
    readBox(txtCom_name, e.comName);
    readBox(txtDEST, e.dest);
    readBox(txtTotalPCS, e.total);
    readBox(txtExtra, e.extra);
    // The text of the extra box is read whether or not the box shows, so the entry carries its
    // visibility beside it.
    readShown(txtExtra, window, e.extraShown);
    readTicked(chkTotalP, e.totalOn);
    readBox(txtStartFrom, e.startFrom);
    readBox(txtPQty, e.qty);
    return e;
}

// Call this after placePieces() and placeRun(): the handlers copy the box pointers as they are
// now, and a null one would stay null.
void MasterOnlyControls::attachCounts(const QWidget* window, bool tabToo) const
{
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = tabToo;
        r.arrowsMove = true;
        // The text is copied as it stands, so an empty total empties the print quantity too.
        r.onMoveOn = [total = txtTotalPCS, qty = txtPQty] { qty->setText(total->text()); };
        Attach(txtTotalPCS, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = tabToo;
        // Total 12 and extra 3 are read as "012" and "03" and give 15; the leading "0" makes an
        // empty box count as zero. While the extra box is hidden in the window, the quantity is
        // left alone. The total is widened to qint64 before the sum is made.
        r.onMoveOn = [window, total = txtTotalPCS, extra = txtExtra, qty = txtPQty] {
            if (extra->isVisibleTo(window))
                labelwindow::writeBox(qty, values::Str(qint64(values::ValInt("0" + total->text())) +
                                                       values::ValInt("0" + extra->text())));
        };
        Attach(txtExtra, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        Attach(txtPQty, r);
    }
}

}  // namespace entry
