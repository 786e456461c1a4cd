#pragma once
// What tests replace or reach in the reporter, and nothing else does.
#include "ReportRenderer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reports {

// Builds the pages of rows held in memory, without a data file. `fields` name the
// columns of `rows`; a layout column or group field missing from them, or a
// formula that cannot be read, throws ReportError.
ReportDocument BuildReport(const ReportLayout& layout, const QStringList& fields, const QList<QVariantList>& rows,
                           const QString& selectionFormula, const ReportParameters& parameters, const QDate& printDate);
// The whole document as a PDF file's bytes.
QByteArray RenderReportPdf(const ReportDocument& doc);

// Puts the user's own report files (saved criteria, the local result database)
// into `folder` instead of the user's folder; "" restores it.
void SetUserReportFolder(const QString& folder);

}  // namespace reports
