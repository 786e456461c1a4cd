/*
 * Tests whether a name is a plain identifier, and quotes names by doubling inner quotes: a"b
 * becomes "a""b".
 */
#include "ReportIdentifiers.h"

#include <QRegularExpression>

namespace reports {

bool IsPlainIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(name).hasMatch();
}

QString QuoteIdentifier(const QString& name) { return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"'; }

}  // namespace reports
