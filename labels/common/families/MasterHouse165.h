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
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/families/MasterHouseCatalogue.h"
#include "labels/common/engine/PrintJob.h"

#include <QString>
#include <array>
#include <optional>

namespace sheet { class Table; }

namespace mh165 {

using Entry = masterhouse::Entry;
using Dpi = labels::Resolution;
using masterhouse::Run;

// The two labels of the family: the master barcode (frmFull165) and the
// forwarder's logo (frmTlFull).
enum class Label { Barcode, Logo };

// The family's layout-switch key, its sheet, and the barcode print's columns.
const labels::FamilyDescription& Family();
// The template column of a label's print or reprint at `dpi`: the barcode label
// prints from MH165 / TL_masterhouse200 and reprints from TL_MASTERHOUSE /
// TL_masterhouse200; the logo label prints and reprints from TL_MASTERHOUSE /
// MH165200.
QString TemplateColumn(Label label, Dpi dpi, Run run);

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
// The logo label's reprint words it so.
inline constexpr const char* LogoReprintForwarderTooLarge = "THE AIR NAME IS TOO LARGE";
inline constexpr const char* ForwarderMissing = "COMPANY NAME NOT FOUND IN DATABASE";
// A barcode total (master total and shown extra) the four-digit piece cannot hold.
QString BarcodeTotalMessage(qint64 total);

// The forwarder-name position of the print at 300 dpi (one value by the name's
// length band; the barcode print uses it at 200 dpi too).
const std::array<QString, 9>& PrintForwarderPositions();
// The airline title bands of the print (the barcode label's at both resolutions,
// the logo label's at 300 dpi) and the name bands of the reprint.
const labels::NameBandTable& PrintAirlineBands();
const labels::NameBandTable& ReprintAirlineBands(Dpi dpi);
const labels::NameBandTable& ReprintForwarderBands(Dpi dpi);
// The logo label's print bands at 200 dpi.
const labels::NameBandTable& LogoPrint200AirlineBands();
const labels::NameBandTable& LogoPrint200ForwarderBands();

// The catalogue of a label's print or reprint at `dpi`.
labels::Catalogue LabelCatalogue(Label label, Dpi dpi, Run run);

// The values the catalogues read, with the logo columns of the label and run: the
// barcode print reads the airline's LOGO300 and the forwarder's HLogo300 at both
// resolutions, the logo print the forwarder's HLogo300 and Hlogo; both reprints
// read the airline's LOGO300 and LOGO and the forwarder's logo300 and Logo.
labels::LabelValues JobValues(Label label, const Entry& entry, Run run);
labels::LabelValues JobValues(const Entry& entry, const masterhouse::Lookups& lookups);
masterhouse::Lookups RowLookups(Label label, Run run);

// The job of one run of a label.
labels::PrintJob Job(Label label, const Entry& entry, Run run);

}  // namespace mh165
