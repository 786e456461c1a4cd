#pragma once
// The 4"x5" house window of the printer-driver road as its two members share it,
// the single entry (frmHouse45ocx) and the batch window (frmHouse45ocxGrid): a
// window is its design row (where its controls stand, whether it queues houses)
// over this base, which holds the window's whole life: the house entry panel with
// the gross weight, Start From and the Print / Reprint choice, the print format
// switch, loading, PRINT (the print of the house in the fields, or the run over the
// queue of a batch window, each through the family's procedure house45::PrintDrawn,
// or the reprint of a printed range through the reprint dialog frmReprint45ocx),
// the house's counter kept in printedpcs and Start From, the queue of a batch
// window (tmp_househawb under its name and the staff member), and what a print gave
// back shown in one place.
#include "labels/common/window/HouseQueue.h"
#include "labels/common/window/HouseWindowocx.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/families/House45Drawn.h"
#include "core/ReprintCaller.h"

#include <functional>

class QRadioButton;
class QTableView;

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
    struct Design {
        const housewindow::HouseWindowSpec& spec;
        const housewindow::House45Places& places;
        // A batch window: houses saved one by one into the window's queue, picked
        // back, changed or deleted in the grid, and printed in one run that numbers
        // each from its print history; a house leaves the queue only with the
        // history of all its labels.
        std::optional<housewindow::QueuePlaces> queue = std::nullopt;
    };

    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::HouseReprintFacts(*this, this); }
    void counterReset(qint32 next) override { entry::ShowHouseCounterReset(*this, next); }
    ~House45Windowocx() override;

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
    // The remembered values; in a batch window then its own switches, then the
    // family's extra-box switch over them.
    void InitalControlValues() override;

    // The single window: the next piece of the house in the boxes, by its full key,
    // into Start From.
    void LoadNextStartNumber();
    // "PRINT": the print of the house in the fields, or in a batch window the run
    // over the queue; the reprint of the house in the fields when "Reprint" is
    // chosen.
    void cmdPrintNew_Click();
    // One queued house, loaded into the fields, through the family's procedure:
    // what the printer took written through `taken`. Nothing is shown.
    labels::PrintResult PrintQueuedHouse(const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken);

protected:
    House45Windowocx(const Design& design, QWidget* parent = nullptr);
    // The window's life once its own members are made (the end of its
    // constructor): the controls, their rules and loading.
    void open();

    QWidget* forwarderFocus() const override;
    bool pickKeepsForwarderOnCancel() const override { return !design.queue; }
    void houseKeyMayHaveChanged() override;
    void hawbLeft() override;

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

private:
    // The gross weight, Start From and the two options.
    void build45();
    // The window's talk, which also keeps the counter a print read in printedpcs.
    labels::PrintResult counted(const std::function<labels::PrintResult(labels::PrintTalk&)>& print);
    // The key text of the house in the boxes, as the single window looks it up.
    QString keyText() const;
    // The batch window: a house key other than the one last looked up takes its
    // next piece from the history; then the queue is renumbered and Start From
    // shows where a further row of the house would start.
    void showHouseStart();
    void lockForRun(bool on);

    Design design;
    // The house key of the last look-up; a leave with another key looks up again.
    QString lookedUp;
};
