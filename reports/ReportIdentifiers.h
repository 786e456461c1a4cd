#pragma once
// Identifiers taken from report definitions: only plain names are used, quoted.
#include <QString>

namespace reports {

bool IsPlainIdentifier(const QString& name);
QString QuoteIdentifier(const QString& name);

}  // namespace reports
