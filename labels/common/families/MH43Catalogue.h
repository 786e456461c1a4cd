#pragma once
// The placeholders of the 4"x3" master-with-house label (templates MH43 and
// MH43200): what each one tests, in which order, and the value it takes at 300 and
// 200 dpi, as catalogues of the shared template engine, and the print job that
// sends the label. The label carries no piece numbers: its master barcode holds
// the master total.
#include "labels/common/engine/LabelTemplate.h"
#include "MasterHouseCatalogue.h"
#include "labels/common/engine/PrintJob.h"

#include <QString>

namespace mh43 {

// The printer resolution of a pass (the one type of every family).
using Dpi = labels::Resolution;

// The entry of the window as the label shows it; the gross weight and the start
// piece stay unused, since this label carries neither.
using masterhouse::Entry;

// Messages of names too long for the label and of a title without its airline.
inline constexpr const char* AirlineTooLarge = "THE AIRLINE NAME IS TOO LARGE";
inline constexpr const char* ForwarderTooLarge = "THE AIR NAME IS TOO LARGE";
// "THE AIRLINE CODE " + prefix + " IS NOT EXIST".
QString AirlineMissingMessage(const QString& prefix);
// Said when the label cannot be composed (its rows or its template cannot be read);
// nothing is sent.
inline constexpr const char* ComposeErrorMessage = "Print error,can`t be continue ! ";

const labels::NameBandTable& airlineBands(Dpi dpi);
const labels::NameBandTable& forwarderBands(Dpi dpi);

// The master barcode: the waybill as it stands, "0", and the total padded to four
// digits ("12345678905", "5" -> "1234567890500005"); the extra pieces never enter it.
QString masterBarcode(const QString& mawb, const QString& total);
// A total with its extra pieces when these are shown and above 0, else the total.
QString piecesWithExtra(const QString& total, const QString& extra, bool extraShown);

// The template column of a resolution.
inline QString templateColumn(Dpi dpi) { return labels::MasterHouse43Family().column(dpi); }

// An AIRLINE or COMNAME row as the label needs it: found, and its logo of this
// label at each resolution as stored ("" when the column holds nothing).
struct PartyRow {
    bool found = false;
    QString logo300, logo200;
};
struct Rows {
    PartyRow airline;    // logo300 / Logo; read only while the title is printed
    PartyRow forwarder;  // MH43LOGO300 / MH43LOGO200
};
// The airline of the waybill's prefix (first three characters of the trimmed MAWB)
// and the forwarder of the trimmed name, read once when the job starts.
Rows rowsFromDatabase(const Entry& e);

// The texts and flags the catalogues read, from the entry and its rows.
labels::LabelValues labelValues(const Entry& e, const Rows& rows);
// The tests of one resolution, in their order. A title printed for an airline
// without a row stops the job with AirlineMissingMessage before anything is sent.
labels::Catalogue catalogue(Dpi dpi);
// The print job's profile: both resolutions with their catalogues; a printer
// resolution of neither kind is "Database Have no found 200dpi or 300dpi printer",
// and a template that cannot be read is ComposeErrorMessage.
labels::PrintJobProfile printProfile();

}  // namespace mh43
