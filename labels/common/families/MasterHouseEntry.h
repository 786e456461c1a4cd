#pragma once
// The entry of the master-with-house families (frmFull 4"x5", frmFull43 4"x3")
// without a widget: the values a job reads, the master, quantity and house checks
// returning the problem, and the reader that turns a row of the sheet
// "masterhouse" into an entry.
#include "Family.h"

#include <QString>
#include <optional>

namespace sheet { class Table; }

namespace masterhouse {

// The entry of the window as the label shows it (texts as they stand in the boxes).
struct Entry {
    QString mawb;  // whole waybill, untrimmed
    QString dest;
    QString title;
    bool titleOn = false;
    QString total;
    QString extra;
    bool extraShown = true;
    bool totalOn = false;
    QString hawb;
    QString hdest;
    QString htpcs;
    QString hextra;
    bool hextraShown = true;
    bool htotalOn = false;
    QString depa;
    QString comName;
    QString gross;
    bool grossShown = true;
    QString grossUnit = "Kg";
    QString startFrom;  // first piece serial of the run
    QString qty;        // labels of the run
};

// The waybill, destination, airline and house waybill check (CH_MASTER); an
// unknown destination is refused without a message (its box said so on leaving).
std::optional<labels::EntryProblem> CheckMaster(const Entry& e);
// The quantity check while the master total prints (CH_MQTY).
std::optional<labels::EntryProblem> CheckQuantity(const Entry& e);
// The house check of a reprint (Ch_house): HAWB, house destination, departure,
// both codes in DEST, and a forwarder name of more than two characters in
// COMNAME. `numberBox` takes the focus for a blank HAWB.
std::optional<labels::EntryProblem> CheckHouse(const Entry& e, const QString& numberBox = QStringLiteral("Txthawbno2"));

// Which cells of a row the window takes: the extra and gross boxes take theirs
// only while they are shown (enabled).
struct SheetRowBoxes {
    bool extra = true;
    bool hextra = true;
    bool gross = true;
};
// A row of the sheet "masterhouse": the cells as the window's boxes take them.
// The master total's flag is the sixth column, the house total's
// Print_HOUSE_TOTAL_PCS. Throws sheet::Error for a missing column.
Entry ReadSheetRow(const sheet::Table& t, int row, const SheetRowBoxes& boxes = {});

}  // namespace masterhouse
