#pragma once
// The name-band tables with which the catalogues place airline and forwarder names
// are delivered data, kept beside the label templates (db/templates/*.bands): one
// file per label family, one table per name, run and printer resolution. They are
// read once, on first use.
#include "labels/common/engine/LabelTemplate.h"

#include <QString>

namespace labels {

// The table `table` of the family file `family`. A table missing or incomplete in
// the delivered files is a fault of the build: std::logic_error names it.
const NameBandTable& NameBands(const QString& family, const QString& table);

}  // namespace labels
