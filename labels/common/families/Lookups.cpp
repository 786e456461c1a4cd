#include "Lookups.h"

#include "core/Globals.h"
#include "core/RunLookups.h"
#include "core/Values.h"

namespace labels {

bool DestinationInDatabase(const QString& code)
{
    return RunLookups::firstRow(*MainConnection, QStringLiteral("SELECT DEST FROM DEST WHERE DEST = ?"), {code})
        .has_value();
}

bool ForwarderInDatabase(const QString& name)
{
    return !CompanyConnection->query(QStringLiteral("SELECT COM_NAME FROM COMNAME WHERE COM_NAME = ?"), {name}).eof();
}

bool AirlineInDatabase(const QString& prefix)
{
    return RunLookups::firstRow(*MainConnection, QStringLiteral("SELECT CODE FROM AIRLINE WHERE CODE = ?"), {prefix})
        .has_value();
}

PartyColumns ReadPartyRow(Party party, const QString& key, const QStringList& columns)
{
    // Column names come from the families' own tables, never from input.
    const bool airline = party == Party::Airline;
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                        + (airline ? QStringLiteral(" FROM AIRLINE WHERE CODE = ? ORDER BY rowid")
                                   : QStringLiteral(" FROM COMNAME WHERE COM_NAME = ? ORDER BY rowid"));
    db::Recordset rs = (airline ? MainConnection : CompanyConnection)->query(sql, {key});
    PartyColumns r;
    if (rs.eof()) return r;
    r.found = true;
    for (const QString& c : columns) r.values << rs.value(c);
    return r;
}

std::optional<LabelSettings> ReadLabelSettings()
{
    db::Recordset rs = MainConnection->query(
        QStringLiteral("SELECT DatabaseLinking, HAWBPrefix, PrintPCS FROM tbl_Setting ORDER BY rowid"));
    if (rs.eof()) return std::nullopt;
    LabelSettings s;
    s.databaseLinking = values::FieldBool(rs.value("DatabaseLinking"));
    s.hawbPrefix = values::FieldText(rs.value("HAWBPrefix"));
    s.printPCS = values::FieldBool(rs.value("PrintPCS"));
    return s;
}

}  // namespace labels
