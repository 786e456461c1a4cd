#pragma once
// The 4"x1.65" master-with-house family (frmFull165 with the master barcode,
// frmTlFull with the forwarder's logo) without a widget: its quantity check, the
// row of the sheet "masterhouse" as these windows take it, and the labels of the
// barcode window: the placeholders of its print (templates MH165 and
// TL_masterhouse200) and of its reprint (TL_MASTERHOUSE and TL_masterhouse200) as
// catalogues of the shared template engine, the values a job reads and its job.
//
// The entry is the master-with-house entry (masterhouse::Entry); the master and
// house checks are the master-with-house ones.
#include "Family.h"
#include "MasterHouseEntry.h"
#include "labels/common/LabelTemplate.h"
#include "labels/common/MasterHouseCatalogue.h"
#include "labels/common/PrintJob.h"

#include <QString>
#include <array>
#include <optional>

namespace sheet { class Table; }

namespace mh165 {

using Entry = masterhouse::Entry;
using Dpi = labels::Resolution;
using masterhouse::Run;

// The family's template columns, its sheet and its layout-switch key.
const labels::FamilyDescription& Family();
// The reprint's 300-dpi template (the print's 200-dpi one serves its 200-dpi pass).
inline constexpr const char* Reprint300Column = "TL_MASTERHOUSE";

// The master check (CH_MASTER): the master-with-house check, naming a destination
// missing from DEST as the master windows do.
std::optional<labels::EntryProblem> CheckMaster(const Entry& e);

// The quantity check while the master total prints (CH_MQTY): the first piece at
// least 1, a master total for the extra pieces, a master total of at least 1, a
// print quantity of at least 1 and the run ending by piece 9999. A run may start
// or end beyond the master total.
std::optional<labels::EntryProblem> CheckQuantity(const Entry& e);

// A row of the sheet "masterhouse" as these windows take it: the house total is
// always printed, the extra and gross boxes take their cells only while shown.
// Throws sheet::Error for a missing column.
Entry ReadSheetRow(const sheet::Table& t, int row, const masterhouse::SheetRowBoxes& boxes);

// Messages of the barcode label.
inline constexpr const char* ForwarderTooLarge = "THE COMPANY NAME IS TOO LARGE";
inline constexpr const char* ForwarderMissing = "COMPANY NAME NOT FOUND IN DATABASE";
// A barcode total (master total and shown extra) the four-digit piece cannot hold.
QString BarcodeTotalMessage(qint64 total);

// The forwarder-name position of the print (one value by the name's length band).
const std::array<QString, 9>& PrintForwarderPositions();
// The airline title bands of the print (the same at both resolutions) and the
// name bands of the reprint.
const labels::NameBandTable& PrintAirlineBands();
const labels::NameBandTable& ReprintAirlineBands(Dpi dpi);
const labels::NameBandTable& ReprintForwarderBands(Dpi dpi);

// The catalogue of the barcode label's print or reprint at `dpi`.
labels::Catalogue BarcodeCatalogue(Dpi dpi, Run run);

// The values the catalogues read. A print reads the airline's LOGO300 and the
// forwarder's HLogo300 at both resolutions; a reprint the airline's LOGO300 and
// LOGO and the forwarder's logo300 and Logo.
labels::LabelValues BarcodeValues(const Entry& entry, Run run);
labels::LabelValues BarcodeValues(const Entry& entry, Run run, const masterhouse::Lookups& lookups);
// The look-ups of a print (HLogo300 and LOGO300 at both resolutions).
masterhouse::Lookups PrintLookups();

// The job of one run of the barcode window.
labels::PrintJob BarcodeJob(const Entry& entry, Run run);

}  // namespace mh165
