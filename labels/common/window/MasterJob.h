#pragma once
// The printer-language job of a master-only label and its history rows, shared by
// the master-only windows (frmMaster, frmMaster165) and the printer-driver master
// window's printer-language routines: the routine of each label kind, a name the
// pass cannot place refused before the output opens, the catalogues of the passes,
// the job values of the entry, and the rows of a print, a reprint and the older
// print. A window without a forwarder box hands an entry whose forwarder is empty.
#include "labels/common/families/MasterCatalogue.h"
#include "labels/common/families/MasterOnlyRecord.h"

#include <functional>

class QWidget;

namespace master {

// Runs the print job of `entry` as label `kind` with the history rows `history`
// writes; true when the labels went out (to the printer or the file) and were
// recorded. A name the pass of the printer cannot place is refused first.
// `runPort`: the label is a row of a sheet run, whose parallel port it is.
bool SendMasterLabel(const Entry& entry, Kind kind, std::function<void()> history, QString* runPort = nullptr);

// The older print of `entry` (label NewPrint): once sent and recorded, the focus
// goes to `focusAfter`, and a waybill the history did not hold yet is said.
void RunOlderPrint(const Entry& entry, QWidget* focusAfter);

// The history rows of a print (the last piece it recorded into *counter; a sheet
// row's when `sheetRow`), a reprint and the older print (whether it added the
// master row into *added).
std::function<void()> PrintRows(const Entry& entry, qint32* counter, bool sheetRow = false);
std::function<void()> ReprintRows(const Entry& entry, qint32 reprinted);
std::function<void()> NewPrintRows(const Entry& entry, bool* added);

}  // namespace master
