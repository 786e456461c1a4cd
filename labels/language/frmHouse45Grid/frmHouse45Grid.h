#pragma once
// The batch 4"x5" house window of the printer-language road: houses queued in a
// grid, each numbered from its print history, printed in one run, each house as
// piece-numbered labels recorded in the print history; a piece range of the house
// in the fields can be reprinted through frmReprint45.
#include "core/ReprintCaller.h"
#include "labels/common/window/HouseGridWindow.h"
#include "labels/common/window/ReprintFacts.h"

class frmHouse45Grid : public HouseGridWindow, public HouseReprintPrinter {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::HouseReprintFacts(*this, this); }
    void counterReset(qint32 next) override { entry::ShowHouseCounterReset(*this, next); }
    explicit frmHouse45Grid(QWidget* parent = nullptr);
    ~frmHouse45Grid() override;

    // The next piece of the house in the fields, by its full key, into
    // txtStartFrom and printedpcs.
    void LoadNextStartNumber();
    // Prints pieces intFrom..intFrom+intQty-1 of the house in the fields once more
    // and records the reprint; the counter, the fields and the queue stay.
    bool RePrint(qint32 intFrom, qint32 intQty) override;

    // A queued house through the family's print procedure.
    labels::PrintResult PrintQueuedHouse(const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken) override;

protected:
    void reprintRoad() override;

private:
    // `e` as the fields name its house: no house waybill when only the prefix is given.
    house::HouseEntry fieldsHouse(house::HouseEntry e) const;
};

void register_labels_frmHouse45Grid();
