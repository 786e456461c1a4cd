#pragma once
// The 4"x5" house window of the printer-driver road as both its forms have it, the
// single entry (frmHouse45ocx) and the batch window (frmHouse45ocxGrid): the house
// entry panel with the gross weight, Start From and the Print / Reprint choice, the
// print format switch, the checks of a PRINT, a print of the house's labels from
// its next piece with its history rows, and the reprint of a printed range through
// frmReprint45ocx with its two rows. Each form says where its controls stand and
// when it prints.
#include "labels/common/window/HouseWindowocx.h"
#include "labels/common/engine/PrintEnd.h"
#include "core/ReprintCaller.h"

#include <functional>

class QRadioButton;

namespace drawn { struct HouseLabel45Entry; }

namespace housewindow {

// Where the 4"x5" controls of a form stand, in twips (in Frame1, the options on
// the window).
struct House45Places {
    Place gross, grossKg, startLabel, startFrom, optPrint, optReprint;
};

}  // namespace housewindow

class House45Windowocx : public HouseWindowocx, public HouseReprintDrawer {
    Q_OBJECT
public:
    QLineEdit* txtGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;

    // printedpcs, blnPrint, intStrFrom, intRPQty: HouseReprintDrawer.
    // The house total the last print or reprint recorded; 0 while not printed.
    qint32 intHtpcs = 0;
    // "Total+ Extra": kept by the family from an earlier opening while its switch
    // row is missing.
    static inline bool blnOptPrintFormat = false;

    house::HouseEntry entry() const override;

protected:
    House45Windowocx(const housewindow::HouseWindowSpec& spec, const housewindow::House45Places& places,
                     QWidget* parent = nullptr);

    // After build(): the gross weight, Start From and the two options.
    void build45();
    // finish(), the gross weight's rules, the options' stamps and the print format
    // switch of the family.
    void finish45(const QList<QWidget*>& focusOrder);

    // "Reprint" is chosen (and shown); a new print is the choice otherwise.
    bool reprintChosen() const;
    // The checks before a PRINT of the entry `e` draws (the boxes' entry, or a
    // queued row the boxes show): the house (Ch_house), then the gross weight;
    // blnPrint is cleared between them.
    bool houseChecks(const house::HouseEntry& e);
    // The quantity checks of `e`; the Start From range only on a new print.
    bool quantityChecks(const house::HouseEntry& e, bool reprintRun);

    // Draws the quantity's labels of `e` from printedpcs on and records those the
    // printer took, the next piece after them becoming printedpcs and Start From.
    // `alsoRecord` joins the history's transaction with the labels taken. Stopped:
    // the printer refused a label, those before it (if any) are recorded.
    labels::PrintEnd printLabels(const house::HouseEntry& e, const std::function<void(int taken)>& alsoRecord = {});
    // The reprint dialog for the house in the boxes (its bound is Start From); a
    // confirmed range is drawn and recorded with `counter`, the house's next piece,
    // in its rows, so the counter stays where it was.
    void reprintRange(qint32 counter);

private:
    static drawn::HouseLabel45Entry labelEntry(const house::HouseEntry& e);
    housewindow::House45Places places;
};
