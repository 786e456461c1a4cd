#pragma once
// The one print procedure of the 4"x5" house label on the printer-language road,
// whoever asks for it: the window's typed PRINT, a row of its sheet run, a house of
// the batch window's queue. It takes the entry, runs the checks of where the entry
// came from (returning their problem, showing nothing), reads the house's counter
// by its full key, builds the history values and the label job, runs it and gives
// back how the print ended as the job said it, the problems in the order they
// came, the labels taken and the house's next piece.
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/House45Label.h"
#include "core/PrintTalk.h"

#include <functional>

namespace house45 {

// Where the entry comes from: each has its own checks, label rules and history run.
enum class Source {
    Typed,     // frmHouse45's PRINT
    SheetRow,  // a row of frmHouse45's sheet run
    Queued,    // a house of frmHouse45Grid's queue
};

struct PrintOrder {
    // The entry as the boxes or the row give it (its start is the house's counter,
    // read here), the piece-number style and the print format.
    Job job;
    Source source = Source::Typed;
    // The staff name the house's counter is kept under.
    QString user;
    // A queued house: the run's writer of what the printer took, which the history
    // transaction calls with all the labels queued.
    batchrun::TakenWriter taken = {};
    qint32 queued = 0;
    // A row of a sheet run: the run's parallel port.
    QString* runPort = nullptr;
    // Runs once the passes are composed, before the output closes.
    std::function<void()> afterPasses = {};
};

// The routine whose profile composes and tells the order's labels.
labels::PrintRoutine RoutineOf(Source source);

// The window a reprint comes from: each reprints by its own label rules.
enum class ReprintWindow {
    Single,  // frmHouse45
    Batch,   // frmHouse45Grid, the house in its fields
};

struct ReprintOrder {
    // The house as the window's fields give it; its start and quantity are the
    // range's, set here.
    Job job;
    qint32 from = 0;
    qint32 qty = 0;
    // The house's counter as the window holds it: the history's next piece, which a
    // reprint leaves where it stands.
    qint32 counter = 0;
    ReprintWindow window = ReprintWindow::Single;
    QString* runPort = nullptr;
};

// Prints pieces from..from+qty-1 of the order's house once more and records the
// reprint (MTPCS: the last piece printed again); the counter does not move, so a
// reprint never uses up the pieces still to print. A range that starts below 1 or
// holds no label is refused without a word. Errors of the database outside the job
// reach the caller.
labels::PrintResult Reprint(ReprintOrder order, labels::PrintTalk& talk);

// Prints the order. The counter read (the run's first piece) is told through
// `talk.startMoved` before the checks that need it; `nextStart` is the house's next
// piece after a print that went out and was recorded. Errors of the
// database outside the job reach the caller; a reference look-up of the house
// check that fails is a refusal with its description.
labels::PrintResult Print(PrintOrder order, labels::PrintTalk& talk);

}  // namespace house45
