#pragma once
// A print's rows laid out without holding them: the rows of PRINT_REPORT that the
// selection formula keeps are copied once, in print order (by the group field,
// rows of one group in their order), into a table of the viewer's own connection,
// kept apart from later prints; one walk over them counts the pages and notes
// where every few pages begin; a page is then laid out when it is shown or
// printed, from the nearest note before it.
#include "ReportRenderer.h"

namespace reports {

// Throws ReportError for a layout field or formula the rows cannot serve, db::Error
// for a data file that cannot be read.
ReportDocument StreamReport(const QString& dataFile, const ReportLayout& layout, const QString& selectionFormula,
                            const ReportParameters& parameters, const QDate& printDate);

}  // namespace reports
