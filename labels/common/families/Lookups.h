#pragma once
// The reference look-ups every label family makes, each written once: a
// destination code in DEST, a forwarder in COMNAME, an airline prefix in AIRLINE,
// the logo columns of an airline or forwarder row, and the label settings row.
// Values always enter as bound parameters; database errors reach the caller.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace labels {

// The code or name as given (callers trim where their rule trims).
bool DestinationInDatabase(const QString& code);
bool ForwarderInDatabase(const QString& name);
bool AirlineInDatabase(const QString& prefix);

// An AIRLINE row (by CODE, main database) or a COMNAME row (by COM_NAME, company
// database), first in insertion order, with the asked columns as stored (null
// where a column holds nothing).
enum class Party { Airline, Forwarder };
struct PartyColumns {
    bool found = false;
    QVariantList values;  // in the order of the asked columns
    QVariant value(int i) const { return i < values.size() ? values[i] : QVariant(); }
};
PartyColumns ReadPartyRow(Party party, const QString& key, const QStringList& columns);

// The first tbl_Setting row as the label windows read it; nullopt without a row.
struct LabelSettings {
    bool databaseLinking = false;  // the sheet road is offered
    QString hawbPrefix;            // the house waybill prefix
    bool printPCS = false;         // house: 1 "Total with Extra PCS"; master: "Print" ticked
};
std::optional<LabelSettings> ReadLabelSettings();

}  // namespace labels
