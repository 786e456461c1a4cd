/*
 * Composes the master-with-house label from an entry and its two party rows. rowsFromDatabase
 * reads the airline and forwarder, labelValues turns them and the entry into named texts and
 * flags, and the catalogue of each resolution says how every placeholder tests and uses those
 * names. The names are plain strings shared between labelValues and catalogue, so a rename must be
 * made in both. printProfile ties the two catalogues to their template columns for the print job.
 */
#include "MH43Catalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/families/NameBands.h"
#include "labels/common/families/Lookups.h"

namespace mh43 {

using labels::Effect;
using values::Val;

using labels::NameBandTable;

namespace {

const NameBandTable& Airline300() { return labels::NameBands("mh43", "airline.300"); }
const NameBandTable& Airline200() { return labels::NameBands("mh43", "airline.200"); }
const NameBandTable& Forwarder300() { return labels::NameBands("mh43", "forwarder.300"); }
const NameBandTable& Forwarder200() { return labels::NameBands("mh43", "forwarder.200"); }

// The columns are asked for as 300 then 200 dpi, and the values are read back by that position. A
// party without a row keeps `found` false and both logos empty.
PartyRow readRow(labels::Party party, const QString& key, const char* col300, const char* col200)
{
    PartyRow r;
    const labels::PartyColumns row = labels::ReadPartyRow(party, key, {col300, col200});
    if (row.found) {
        r.found = true;
        r.logo300 = labels::StoredLogoText(row.value(0));
        r.logo200 = labels::StoredLogoText(row.value(1));
    }
    return r;
}

// A logo of blanks alone counts as none, so the party's name is printed instead.
bool hasLogo(const QString& logo) { return !logo.trimmed().isEmpty(); }

// A printed title whose airline has no row ends the job before anything is sent.
Effect airlineStop()
{
    // A non-empty text is the refusal that ends the job; the empty one lets composing go on.
    return Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
        return c.values.flag("airline.missing") ? AirlineMissingMessage(c.values.text("airline.prefix")) : QString();
    });
}

}  // namespace

QString AirlineMissingMessage(const QString& prefix) { return "THE AIRLINE CODE " + prefix + " IS NOT EXIST"; }

const labels::NameBandTable& airlineBands(Dpi dpi) { return dpi == Dpi::D300 ? Airline300() : Airline200(); }
const labels::NameBandTable& forwarderBands(Dpi dpi) { return dpi == Dpi::D300 ? Forwarder300() : Forwarder200(); }

// The trimmed total is padded on the left to four characters: "25" gets "00" and adds "00025" to
// the waybill with the leading "0". A total of four or more characters goes in uncut, and a blank
// one leaves just the "0" after the waybill.
QString masterBarcode(const QString& mawb, const QString& total)
{
    const QString t = total.trimmed();
    const QString pad = t.size() < 4 ? QString(4 - t.size(), '0') : QString();
    return mawb + "0" + (t.isEmpty() ? QString() : pad + t);
}

QString piecesWithExtra(const QString& total, const QString& extra, bool extraShown)
{
    // Total "10" with a shown extra of "2" gives "12". With the extra hidden, blank or 0 the
    // total's own text is kept, not reformatted, so "010" stays "010".
    if (extraShown && Val(extra) > 0) return values::Str(Val(total) + Val(extra));
    return total.trimmed();
}

Rows rowsFromDatabase(const Entry& e)
{
    Rows r;
    // With the title off the airline is not looked up and its row stays not found; labelValues
    // therefore also tests titleOn before it sets "airline.missing", or every label without a
    // title would be refused.
    if (e.titleOn)
        r.airline = readRow(labels::Party::Airline, e.mawb.trimmed().left(3), "logo300", "Logo");
    r.forwarder = readRow(labels::Party::Forwarder, e.comName.trimmed(), "MH43LOGO300", "MH43LOGO200");
    return r;
}

labels::LabelValues labelValues(const Entry& e, const Rows& rows)
{
    labels::LabelValues v;
    // Logos are set for both resolutions, since one set of values serves both catalogues. A
    // missing forwarder only leaves "com.found" unset, which drops its logo and name commands
    // without stopping the job. The barcode takes the total without the extra, while the printed
    // "ttpcs" may include it.
    v.setFlag("title.on", e.titleOn)
        .setFlag("airline.missing", e.titleOn && !rows.airline.found)
        .set("airline.prefix", e.mawb.trimmed().left(3))
        .set("title", e.title.trimmed())
        .set("airline.logo300", rows.airline.logo300)
        .set("airline.logo200", rows.airline.logo200)
        .setFlag("airline.hasLogo300", hasLogo(rows.airline.logo300))
        .setFlag("airline.hasLogo200", hasLogo(rows.airline.logo200))
        .set("awb", labels::SpacedWaybill(e.mawb))
        .set("dest", e.dest.trimmed())
        .setFlag("total.on", e.totalOn)
        .set("ttpcs", piecesWithExtra(e.total, e.extra, e.extraShown))
        .setFlag("com.found", rows.forwarder.found)
        .set("com.name", e.comName.trimmed())
        .set("com.logo300", rows.forwarder.logo300)
        .set("com.logo200", rows.forwarder.logo200)
        .setFlag("com.hasLogo300", hasLogo(rows.forwarder.logo300))
        .setFlag("com.hasLogo200", hasLogo(rows.forwarder.logo200))
        .set("hawb", e.hawb.trimmed())
        .set("depa", e.depa.trimmed())
        .set("hdest", e.hdest.trimmed())
        .setFlag("htotal.on", e.htotalOn)
        .set("htpcs", piecesWithExtra(e.htpcs, e.hextra, e.hextraShown))
        .set("awb.barcode", masterBarcode(e.mawb, e.total))
        .set("qty", e.qty);
    return v;
}

labels::Catalogue catalogue(Dpi dpi)
{
    // The suffix picks the value names of this resolution, such as "airline.logo300" or
    // "com.hasLogo200". In the airline entries the title test stands before airlineStop, so a
    // label without a title is never held up by its airline. The logo test comes before placeName,
    // so a name replaced by a logo is not measured against the bands and cannot be refused as too
    // large.
    const QString r = dpi == Dpi::D300 ? "300" : "200";
    // The airline title and the forwarder: a logo of this label's resolution goes
    // out in place of the party's name commands.
    return {
        {"@AIRLINELOGO", {Effect::dropUnless("title.on"), airlineStop(), Effect::replaceWith("airline.logo" + r)}},
        {"@AIRLINEPOS", {Effect::dropUnless("title.on"), airlineStop(), Effect::dropIf("airline.hasLogo" + r),
                         Effect::placeName("@AIRLINEPOS", "title", airlineBands(dpi), AirlineTooLarge)}},
        {"@AIRLINENAME", {Effect::dropUnless("title.on"), airlineStop(), Effect::dropIf("airline.hasLogo" + r),
                          Effect::fillText("RV00", "@AIRLINENAME0"), Effect::fill("title")}},
        {"@AWBNO", {Effect::fill("awb")}},
        {"@DESTINATION", {Effect::fill("dest")}},
        {"@TTPCS", {Effect::dropUnless("total.on"), Effect::fill("ttpcs")}},
        {"@COMLOGO", {Effect::dropUnless("com.found"), Effect::replaceWith("com.logo" + r)}},
        {"@COMNAMEPOS", {Effect::dropUnless("com.found"), Effect::dropIf("com.hasLogo" + r),
                         Effect::placeName("@COMNAMEPOS", "com.name", forwarderBands(dpi), ForwarderTooLarge)}},
        {"@COMNAME", {Effect::dropUnless("com.found"), Effect::dropIf("com.hasLogo" + r),
                      Effect::fillText("RC00", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBBARCODE", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill("hawb")}},
        {"@DEPARTURE", {Effect::fill("depa")}},
        {"@HAWBDEST", {Effect::fill("hdest")}},
        {"@HTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("htpcs")}},
        {"@AWNBARCODE", {Effect::fill("awb.barcode")}},
        {"@PQTY", {Effect::issue("qty")}},
    };
}

labels::PrintJobProfile printProfile()
{
    labels::PrintJobProfile p = labels::RoutineProfile(labels::PrintRoutine::Full43Print);
    // Each catalogue is stored under the template column of its own resolution; crossing them
    // would test one resolution's logos and name bands against the other's template.
    for (Dpi dpi : {Dpi::D300, Dpi::D200}) labels::SetCatalogue(p, templateColumn(dpi), catalogue(dpi));
    p.noPassMessage = "Database Have no found 200dpi or 300dpi printer";
    p.composeErrorMessage = ComposeErrorMessage;
    return p;
}

}  // namespace mh43
