#pragma once
// The one print procedure of the 4"x5" house label on the printer-driver road,
// whoever asks for it: the typed PRINT of frmHouse45ocx, a house of the
// frmHouse45ocxGrid queue, and the reprint of a printed range in either window. It
// takes the entry, reads the house's counter by its full key as the job starts,
// runs the checks (returning their problem, showing nothing), builds the history
// values and draws each label as a job of its own on the installed printer whose
// name carries "4x5". It gives back how the print ended as the drawn run said it,
// its problems in order, the labels the spooler took and the house's next piece.
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/HouseEntry.h"
#include "core/PrintTalk.h"

#include <QString>
#include <optional>

namespace house45 {

// How the window's print format numbers the labels.
struct DrawnFormat {
    // "Total+ Extra": every label carries the house total in place of a piece.
    bool totalPlusExtra = false;
    // Start From is shown: each label carries its own piece, and a new print must
    // stay within the house total from its start on.
    bool numbered = true;
};

struct DrawnOrder {
    // The entry as the boxes or the queue row give it; its start is the house's
    // counter, read when the job starts.
    house::HouseEntry entry;
    // The staff name the house's counter is kept under.
    QString user;
    DrawnFormat format;
    // A queued house: the run's writer of the labels the spooler took, called in
    // the history's transaction. The house's next piece then follows the labels
    // taken; a typed house reads its counter again.
    batchrun::TakenWriter taken = {};
};

// The checks of a drawn 4"x5" print of `e`, in their order, each with its message
// and the box at fault: the house (a blank house waybill in "Txthawbno"), the gross
// weight, the total with its extra pieces in four digits, a quantity of at least 1,
// the quantity within the house total and, where `startRange`, the labels from the
// start piece of `e` within the house total. A failed reference look-up throws.
std::optional<labels::Problem> CheckDrawn(const house::HouseEntry& e, bool startRange);

// A new print of the order: its labels numbered from the house's counter, the
// history rows of the labels the spooler took. A spooler that refused label k
// ends it Stopped with labels 1 to k-1 recorded and the counter past them only.
// A counter that cannot be read stops it before anything is checked or drawn.
labels::PrintResult PrintDrawn(const DrawnOrder& order, labels::PrintTalk& talk);

// The reprint of `count` labels from piece `from` of the order's house (the range
// the reprint dialog accepted): the checks of a print, the range within the house
// total, then the labels with the rows of a reprint, which carry the house's counter
// as it stands when the job starts, so the next piece stays where it was.
labels::PrintResult ReprintDrawn(const DrawnOrder& order, qint32 from, qint32 count, labels::PrintTalk& talk);

}  // namespace house45
