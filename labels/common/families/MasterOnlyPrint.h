#pragma once
// The print procedures of the master-only labels, one per road: the checks of the
// entry, its history values and its label job, with how the print ended. A typed
// PRINT, a row of the sheet "masteronly" and a reprint's range all come here; the
// windows map their boxes to an entry, call one procedure and show what it gives
// back. Nothing here shows a box: problems come back in the result, and what the
// procedure has to ask or tell while it runs goes through the PrintTalk it is given.
#include "MasterCatalogue.h"
#include "MasterOnlyEntry.h"
#include "core/PrintTalk.h"
#include "labels/common/engine/PrintResult.h"

#include <QString>
#include <functional>
#include <optional>

namespace drawn { class LabelOutput; }

namespace master {

// The first value of `e` that would turn into printer commands, named with its
// box's caption (an empty value passes).
std::optional<labels::Problem> CommandValuesProblem(const Entry& e);

// ---- the printer-language road (frmMaster, frmMaster165, frmMasterocx's routines) ----

// The checks of a new print before its labels.
using PrintChecks = std::function<std::optional<labels::Problem>(const Entry&)>;

// A new print of `e` as label `kind` (Print45 or Print165): the print's checks
// (`checks`, CheckPrint when none), the values that would become printer commands,
// a name the pass of the printer cannot place, then the job with the waybill's
// history rows. Printed gives the next start past the run's last piece.
// `sheetRow`: a row of a sheet run, whose history is a sheet row's and whose
// parallel port `runPort` is the run's.
labels::PrintResult PrintNew(const Entry& e, Kind kind, labels::PrintTalk& talk, bool sheetRow = false,
                             QString* runPort = nullptr, const PrintChecks& checks = {});

// The checks of the printer-driver window's printer-language print: the master
// check; while the total prints the quantity check as that window reads it and the
// labels newly printed before with this print within the total; otherwise a
// quantity from 1 to 9999; and the run's last piece by 9999.
std::optional<labels::Problem> CheckDriverWindowPrint(const Entry& e);

// What a typed PRINT of a master-only window checks before the print or reprint
// itself, in its order: on the printer-language road the question of a waybill
// printed with a house ("...Continue?", No stops) and a total past 9999 while the
// extra box shows; on the printer-driver road a total with its extra past 9999
// ("The Total PCS must less than 9999", focus on the extra box when it shows, else
// the total). Then the waybill itself: no waybill gives "MAWB <n> is not correct !"
// (a wrong check digit its message), the focus in `waybillFocus`; a waybill that
// was printed, or whose pieces another workstation reserved, is asked about ("This
// <n> has been printed!!", No stops with the focus there); one that was not starts
// at piece 1, which `e` then holds and the refusal's or print's nextStart gives.
enum class Road { Language, Driver };
std::optional<labels::PrintResult> CheckTypedPrint(Entry& e, Road road, labels::PrintTalk& talk);

// PRINT with the Print option on a printer-language master-only window: CheckTypedPrint,
// then PrintNew.
labels::PrintResult PrintTyped(Entry e, Size size, labels::PrintTalk& talk);

// The range a reprint prints, as the reprint dialog accepted it.
struct ReprintRange {
    QString from;  // the first piece, as typed
    QString qty;   // the labels, as typed
};
// The labels the reprint dialog counts as printed for a waybill whose labels row
// says `printed` (SN) and whose total with its extra pieces is `total`: "" for a
// waybill with no row.
QString ReprintCountText(std::optional<qint64> printed, qint64 total);

// Asks the range of a reprint once its master check passed: nothing when none was
// accepted (the print ends, nothing said).
using AskRange = std::function<std::optional<ReprintRange>()>;

// A reprint of `e` as label `kind` (Reprint45 or Reprint165): the master check, the
// range asked, the values as the boxes hold them (the quantity the range's), then
// the job over the range with the reprint's history rows.
labels::PrintResult Reprint(Entry e, Kind kind, const AskRange& range, labels::PrintTalk& talk);

// The older print of `e` (label NewPrint): the master check, the quantity check
// while the total prints, the values, then the job. `*added`: the history did not
// hold the waybill yet.
labels::PrintResult OlderPrint(const Entry& e, labels::PrintTalk& talk, bool* added);
// What the older print says after its notice of a waybill the history did not hold.
QString NotPrintedBeforeMessage(const Entry& e);

// ---- the printer-driver road (frmMasterocx) --------------------------------------

// newNomalPrint, the checks of a new drawn print: the master check; while the total prints the
// quantity check (read as decimals, a run ending at piece 9998) and the labels
// newly printed before with this print within the total; otherwise at least one
// label and a run ending at piece 9998 (focus txtPQty).
std::optional<labels::Problem> CheckDrawnPrint(const Entry& e);

// The drawn run of `e`: the 4"x5" label printer chosen by its size tag ("Printer
// not exist" otherwise), every label composed, the run reserved and each label one
// job on `output` (none: the chosen printer). A new print (`range` empty) draws the
// entry's quantity from its start and moves the next start past the labels
// recorded; a reprint draws the range and records it as reprinted. The run goes
// through the window's `talk` (its progress, a start that moved, the window that
// names a run left in doubt).
struct DrawnRange {
    qint64 first = 1;
    qint32 qty = 0;
};
labels::PrintResult PrintDrawn(const Entry& e, std::optional<DrawnRange> range, labels::PrintTalk& talk,
                               drawn::LabelOutput* output = nullptr);

// PRINT on the printer-driver window: CheckTypedPrint, then a new print
// (CheckDrawnPrint, PrintDrawn) or, when `range` is given, the master check, the
// range asked and its reprint.
using AskDrawnRange = std::function<std::optional<DrawnRange>()>;
labels::PrintResult PrintDrawnTyped(Entry e, const AskDrawnRange& range, labels::PrintTalk& talk,
                                    drawn::LabelOutput* output = nullptr);

}  // namespace master
