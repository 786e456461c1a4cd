#pragma once
// The placeholders of the master-only labels as catalogues of the shared template
// engine: 4"x5" (templates master, master200) and 4"x1.65" (master165,
// master165200), for a print and for a reprint, and the older print NewPrint, which
// both windows run over the 4"x5" template master for a "300DPI" or a "B472"
// printer. Each catalogue keeps its label kind's test order, band tables, logo
// columns and messages; the values come from one set of job values (JobValues),
// captured when the job starts, so every catalogue of a job reads the same keys.
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/families/Family.h"
#include "labels/common/families/MasterOnlyEntry.h"

#include <QString>
#include <QVariant>

namespace master {

enum class Size { S45, S165 };
enum class Run { Print, Reprint };

// The logo columns of one AIRLINE or COMNAME row (null where the column holds
// nothing). AIRLINE: logo300, Logo, hLOGO300, hLOGO; COMNAME: logo300, Logo,
// HLogo300, Hlogo.
struct Row {
    bool found = false;
    QVariant logo300, logo, hlogo300, hlogo;
};
// The rows a job reads: the airline of the waybill's prefix, the forwarder of the
// trimmed name (none for an empty name). Both values are bound parameters.
Row AirlineRow(const QString& prefix);
Row ForwarderRow(const QString& name);

inline constexpr const char* AirlineTooLarge = "THE AIRLINE NAME IS TOO LARGE";
inline constexpr const char* CompanyTooLarge = "THE COMPANY NAME IS TOO LARGE";
inline constexpr const char* CompanyTooLarge200 = "THE Company NAME IS TOO LARGE";

// Which label a job prints: the two sizes' print and reprint, and NewPrint.
enum class Kind { Print45, Reprint45, Print165, Reprint165, NewPrint };
Kind KindOf(Size size, Run run);

// The catalogue of one kind and pass: D300 the 300-dpi pass (NewPrint: "300DPI"),
// D200 the 200-dpi pass (NewPrint: its second pass, "B472", over the same template).
labels::Catalogue MasterCatalogue(Kind kind, labels::Resolution pass);

// The message of a name the label of `kind` and pass cannot place (the airline
// name while the title prints, then the forwarder name, each above 30 characters
// trimmed, where that pass refuses it rather than taking the last band); "" when
// both fit. A window refuses the job with it before the output opens.
QString NameTooLarge(Kind kind, labels::Resolution pass, const Entry& entry);

// The job values of an entry, with the rows it was looked up with.
labels::LabelValues JobValues(const Entry& entry, Kind kind, const Row& airline, const Row& forwarder);
// The same, reading the rows from the databases.
labels::LabelValues JobValues(const Entry& entry, Kind kind);

}  // namespace master
