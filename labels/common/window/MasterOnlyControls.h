#pragma once
// The controls of the master-only windows, typed: frmMaster and frmMaster165 of the
// printer-language road and frmMasterocx of the printer-driver road name them alike.
// A window has the ones it draws; the others stay null. The readers of the entry
// and the rules the windows share take them from here.
#include "labels/common/families/MasterOnlyEntry.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace entry {

// Where a master-only window draws the controls the windows share, in twips.
struct MasterOnlyDrawing {
    int frameHeight;
    int piecesTop;        // the total, the "+", the extra box and the total's Print box
    int totalPrintLeft;
    int totalPrintWidth;
    int startTop;
    int qtyTop;
    int buttonsTop;       // PRINT, the print options, RETURN and the status line
    const char* printButton;
    // The boxes lay their text out unshaped (the printer-language windows).
    bool unshapedBoxes;
    // The "+" at 12 points and the status line bold at 13.5 points (the printer-driver window).
    bool largerMarks;
};

struct MasterOnlyControls {
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* LblTotalPCS = nullptr;
    QLabel* LblTotalPCSAdd = nullptr;
    QLabel* LblStatus = nullptr;
    QLineEdit* txtTitle = nullptr;
    QCheckBox* chkTitlep = nullptr;
    QLineEdit* txtAWBNO1 = nullptr;
    QLineEdit* txtAWBNO2 = nullptr;
    QLineEdit* txtAWBNO4 = nullptr;  // the split serial's second part (printer-language road)
    QLineEdit* txtAWBNO3 = nullptr;
    QLineEdit* txtCheckdigit = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLineEdit* txtDEST = nullptr;
    QLineEdit* txtTotalPCS = nullptr;
    QLineEdit* txtExtra = nullptr;
    QCheckBox* chkTotalP = nullptr;
    QLineEdit* txtAWBNO = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLineEdit* txtPQty = nullptr;
    QCheckBox* chkDbLink = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The frame with the designed font and the airline row in it; the caption of the
    // waybill row.
    void placeFrame(QWidget* window, const MasterOnlyDrawing& d);
    // A text box of the frame as the window makes them.
    QLineEdit* box(const MasterOnlyDrawing& d, const char* name, int left, int top, int width, int height,
                   int maxLength = 0) const;
    // The pieces row, then (placeRun) Start From and the print quantity.
    void placePieces(const MasterOnlyDrawing& d);
    void placeRun(const MasterOnlyDrawing& d);
    // PRINT, the print options, RETURN and the status line over PRINT; returns PRINT.
    QPushButton* placeButtons(QWidget* window, const MasterOnlyDrawing& d);

    // The entry as the boxes of `window` hold it, texts as they stand (a control the
    // window lacks leaves its value at the entry's own). A job works on this copy,
    // whatever the boxes do later.
    master::Entry readEntry(const QWidget* window) const;
    // The count boxes: Enter (and Tab too, when `tabToo`) in the total copies it into
    // the print quantity (Up and Down move the focus there); in the extra box, while
    // it is shown, the quantity becomes total plus extra. The quantity box takes
    // digits, never a leading zero.
    void attachCounts(const QWidget* window, bool tabToo) const;
};

}  // namespace entry
