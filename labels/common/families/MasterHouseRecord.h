#pragma once
// What a master-with-house print records and refuses, read from the entry alone:
// the values of its history rows, the names the label cannot place, and the
// entry's values that reach the printer with their captions (none may turn into a
// printer command). The batch windows print each queued house through these.
#include "MasterHouseEntry.h"
#include "core/history/HistoryValues.h"
#include "labels/common/families/Family.h"
#include "labels/common/engine/PrintJob.h"

#include <QList>
#include <optional>

namespace masterhouse {

// The history values of a print (or reprint) of `qty` labels of the entry, USER
// being the logged-in staff member.
history::HistoryValues HistoryValuesOf(const Entry& e, qint32 qty);
// The same for the 4"x1.65" labels, whose rows record no label length.
history::HistoryValues HistoryValuesOf165(const Entry& e, qint32 qty);

// An airline title (while it is printed) or a forwarder name longer than the
// label places: refused before anything is opened.
std::optional<labels::EntryProblem> NamesProblem(const Entry& e);

// The entry's values that go onto the label, with the captions of their boxes,
// the weight box's caption as the window shows it (nullptr: the label prints no
// weight, and its box is not looked at).
QList<labels::LabelValue> PrintedValues(const Entry& e, const char* grossCaption);

// The job of the batch window's reprint: the single window's reprint, with the
// forwarder name placed otherwise in three bands (17-19 and 26-28 characters at
// 300 dpi, 11-13 at 200 dpi, each with the print's size 15).
labels::PrintJob BatchReprintJob(const Entry& e);

}  // namespace masterhouse
