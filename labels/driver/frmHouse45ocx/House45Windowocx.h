#pragma once
// The 4"x5" house window of the printer-driver road as both its forms have it, the
// single entry (frmHouse45ocx) and the batch window (frmHouse45ocxGrid): the house
// entry panel with the gross weight, Start From and the Print / Reprint choice, the
// print format switch, and the window's side of a print through the family's
// procedure (house45::PrintDrawn): the house's counter kept in printedpcs and Start
// From, the reprint dialog frmReprint45ocx before a reprint of a printed range, and
// what a print gave back shown in one place. Each form says where its controls
// stand and when it prints.
#include "labels/common/window/HouseWindowocx.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/families/House45Drawn.h"
#include "core/ReprintCaller.h"

#include <functional>

class QRadioButton;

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
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::HouseReprintFacts(*this, this); }
    void counterReset(qint32 next) override { entry::ShowHouseCounterReset(*this, next); }
    QLineEdit* txtGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;

    // printedpcs, blnPrint, intStrFrom, intRPQty: HouseReprintDrawer.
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
    // The family's order for the house `e` under the window's print format; a
    // queued house with the run's writer of the labels taken.
    house45::DrawnOrder drawnOrder(const house::HouseEntry& e, const batchrun::TakenWriter& taken = {}) const;
    // A new print of `e` through the family's procedure: the counter it reads
    // becomes printedpcs and Start From, and so does the house's next piece after
    // the labels recorded. Nothing is shown.
    labels::PrintResult printHouse(const house::HouseEntry& e, const batchrun::TakenWriter& taken = {});
    // The reprint of the house in the boxes: its checks, then the reprint dialog
    // (its bound the house's counter, shown in Start From), and a confirmed range
    // drawn through the family's procedure; what it gives back is shown.
    void reprintHouse();
    // What a print gave back, shown in the window: its problems in order, each with
    // the focus in its box (the forwarder's in the window's own), then its notice.
    void showResult(const labels::PrintResult& r);

private:
    // The window's talk, which also keeps the counter a print read in printedpcs.
    labels::PrintResult counted(const std::function<labels::PrintResult(labels::PrintTalk&)>& print);

    housewindow::House45Places places;
};
