#pragma once
// The placeholders of the 4"x5" master-with-house label (templates masterhouse and
// masterhouse200): what each one tests, in which order, and the value it takes, at
// 300 and 200 dpi, for a print and for a reprint, as catalogues of the shared
// template engine; the job's values taken from the entry and the airline and
// forwarder rows; and the print job that sends a run.
#include "labels/common/engine/LabelTemplate.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/families/Family.h"
#include "labels/common/families/MasterHouseEntry.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace masterhouse {

// The printer resolution of a pass (the one type of every family).
using Dpi = labels::Resolution;
enum class Run { Print, Reprint };

// A row of AIRLINE or COMNAME as a label needs it: found, and its logo column of
// one resolution (null when the column holds nothing).
struct LogoRow {
    bool found = false;
    QVariant logo;
    QString logoText() const;  // the logo as stored ("" for null)
    bool hasLogo() const { return !logoText().trimmed().isEmpty(); }
};

// Where a job reads its rows; the defaults read AIRLINE and COMNAME.
struct Lookups {
    std::function<LogoRow(const QString& prefix, Dpi)> airline;
    std::function<LogoRow(const QString& name, Dpi)> forwarder;
    static Lookups fromDatabase();
};

// Messages of names too long for the label.
inline constexpr const char* AirlineTooLarge = "THE AIRLINE NAME IS TOO LARGE";
inline constexpr const char* ForwarderTooLarge = "THE AIR NAME IS TOO LARGE";

// The name bands of the airline title and the forwarder name.
const labels::NameBandTable& airlineBands(Dpi dpi, Run run);
const labels::NameBandTable& forwarderBands(Dpi dpi, Run run);

// The catalogue of the template of `dpi` for a print or a reprint.
labels::Catalogue labelCatalogue(Dpi dpi, Run run);

// The values the catalogues read: the entry as it stands and the airline row (by
// the waybill's prefix, when the title is printed) and the forwarder row, each
// with its logo at both resolutions.
labels::LabelValues labelValues(const Entry& entry, const Lookups& lookups = Lookups::fromDatabase());

// The job of one run: the routine's profile with both resolutions' catalogues of
// the run, and the values of the entry.
labels::PrintJob printJob(const Entry& entry, Run run, const Lookups& lookups = Lookups::fromDatabase());

// Refusal of a printed airline title whose prefix has no AIRLINE row.
QString AirlineMissingMessage(const QString& prefix);
// Refusal of a first piece serial the four-digit piece number cannot hold.
QString StartFromMessage();

}  // namespace masterhouse
