/*
 * Answers the label families' reference questions through RunLookups, with each key bound as a
 * parameter. Destinations, airlines and settings come from the main connection, forwarders from
 * the company connection. The existence checks ask only whether a first row came back, while the
 * row readers turn it into plain structs.
 */
#include "Lookups.h"

#include "core/Connections.h"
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
    return RunLookups::firstRow(*CompanyConnection, QStringLiteral("SELECT COM_NAME FROM COMNAME WHERE COM_NAME = ?"), {name})
        .has_value();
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
    // Columns "logo300" and "Logo" for an airline give "SELECT logo300, Logo FROM AIRLINE WHERE
    // CODE = ? ORDER BY rowid"; the ordering settles which of several matching rows is used.
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                        + (airline ? QStringLiteral(" FROM AIRLINE WHERE CODE = ? ORDER BY rowid")
                                   : QStringLiteral(" FROM COMNAME WHERE COM_NAME = ? ORDER BY rowid"));
    // A run reads a party (and its logos) once, however many of its rows name it.
    const std::optional<QVariantList> row = RunLookups::firstRow(*(airline ? MainConnection : CompanyConnection), sql, {key});
    PartyColumns r;
    // Without a row `found` stays false and `values` empty, so value(i) gives a null QVariant.
    if (!row) return r;
    r.found = true;
    r.values = *row;
    return r;
}

std::optional<LabelSettings> ReadLabelSettings()
{
    const std::optional<QVariantList> row = RunLookups::firstRow(
        *MainConnection, QStringLiteral("SELECT DatabaseLinking, HAWBPrefix, PrintPCS FROM tbl_Setting ORDER BY rowid"), {});
    if (!row) return std::nullopt;
    LabelSettings s;
    // The indexes follow the SELECT list, so both must change together.
    s.databaseLinking = values::FieldBool(row->value(0));
    s.hawbPrefix = values::FieldText(row->value(1));
    s.printPCS = values::FieldBool(row->value(2));
    return s;
}

}  // namespace labels
