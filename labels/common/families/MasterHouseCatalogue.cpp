/*
 * Builds the print job of the master-with-house label, keeping the layout rules apart from the
 * data. labelCatalogue turns a resolution and a run into steps that fill, drop or replace template
 * commands, and grossBlock supplies the nested steps of the gross-weight part. labelValues turns
 * an entry and the looked-up airline and forwarder rows into the named values and flags those
 * steps refer to. printJob joins the two, giving one profile the catalogues of both resolutions
 * and one set of values that serves both. The two sides meet through string keys, so a key renamed
 * on one side must be renamed on the other.
 */
#include "MasterHouseCatalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/families/NameBands.h"
#include "labels/common/families/Lookups.h"

#include <memory>

namespace masterhouse {

using labels::Effect;
using labels::NameBandTable;
using values::Val;

// ---- band tables ---------------------------------------------------------------------

namespace {

// The second argument reads party, run and resolution. It is plain text, so a misspelt key still
// compiles.
const NameBandTable& AirlinePrint300() { return labels::NameBands("masterhouse", "airline.print.300"); }
const NameBandTable& AirlinePrint200() { return labels::NameBands("masterhouse", "airline.print.200"); }
const NameBandTable& ForwarderPrint300() { return labels::NameBands("masterhouse", "forwarder.print.300"); }
const NameBandTable& ForwarderPrint200() { return labels::NameBands("masterhouse", "forwarder.print.200"); }
const NameBandTable& AirlineReprint300() { return labels::NameBands("masterhouse", "airline.reprint.300"); }
const NameBandTable& AirlineReprint200() { return labels::NameBands("masterhouse", "airline.reprint.200"); }
const NameBandTable& ForwarderReprint300() { return labels::NameBands("masterhouse", "forwarder.reprint.300"); }
const NameBandTable& ForwarderReprint200() { return labels::NameBands("masterhouse", "forwarder.reprint.200"); }

QString logoColumn(Dpi dpi) { return dpi == Dpi::D300 ? "logo300" : "Logo"; }

// Keys of the values that differ by resolution.
QString perDpi(const char* key, Dpi dpi) { return QString::fromLatin1(key) + (dpi == Dpi::D300 ? "300" : "200"); }

}  // namespace

// Supplies the bands for the @AIRLINEPOS step. Anything other than D300 takes a 200 dpi table, and
// anything other than Print takes a reprint table.
const NameBandTable& airlineBands(Dpi dpi, Run run)
{
    if (dpi == Dpi::D300) return run == Run::Print ? AirlinePrint300() : AirlineReprint300();
    return run == Run::Print ? AirlinePrint200() : AirlineReprint200();
}

const NameBandTable& forwarderBands(Dpi dpi, Run run)
{
    if (dpi == Dpi::D300) return run == Run::Print ? ForwarderPrint300() : ForwarderReprint300();
    return run == Run::Print ? ForwarderPrint200() : ForwarderReprint200();
}

// ---- rows --------------------------------------------------------------------------

QString LogoRow::logoText() const { return StoredLogoText(logo); }

// Rows are not refreshed: a Lookups kept beyond one job goes on giving the rows it first read, so
// take a new one when the database may have changed.
Lookups Lookups::fromDatabase()
{
    // A job asks for each party at both resolutions: the row is read once, with
    // both logo columns, and kept for the job's further questions about that key.
    struct Kept {
        labels::Party party;
        QString key;
        labels::PartyColumns row;
    };
    // Held by a shared pointer because the lambdas outlive this function. The airline and
    // forwarder functions use the same list, which is why a row is matched on its party as well as
    // its key.
    auto kept = std::make_shared<QList<Kept>>();
    auto read = [kept](labels::Party party, const QString& key, Dpi dpi) {
        const Kept* k = nullptr;
        for (const Kept& e : std::as_const(*kept))
            if (e.party == party && e.key == key) k = &e;
        // A key that was not found is kept as well, so a missing party is not asked for again. The
        // pointer is taken anew after the append, which may move the elements.
        if (!k) {
            kept->append({party, key, labels::ReadPartyRow(party, key, {logoColumn(Dpi::D300), logoColumn(Dpi::D200)})});
            k = &kept->last();
        }
        LogoRow r;
        r.found = k->row.found;
        // The index follows the column order given to ReadPartyRow: 0 is logo300, 1 is Logo.
        // Changing one without the other would swap the resolutions.
        r.logo = k->row.value(dpi == Dpi::D300 ? 0 : 1);
        return r;
    };
    Lookups l;
    l.airline = [read](const QString& prefix, Dpi dpi) { return read(labels::Party::Airline, prefix, dpi); };
    l.forwarder = [read](const QString& name, Dpi dpi) { return read(labels::Party::Forwarder, name, dpi); };
    return l;
}

QString AirlineMissingMessage(const QString& prefix) { return "THE AIRLINE CODE " + prefix + " IS NOT EXIST"; }

// ---- the catalogues ----------------------------------------------------------------------

namespace {

// Fills the placeholder with `set` when the flag is set, else with `unset`.
Effect choose(const char* flag, const char* set, const char* unset)
{
    return Effect::when(flag, {Effect::fillText(set)}, {Effect::fillText(unset)});
}

Effect box(const char* flag, const char* set, const char* unset)
{
    // The box texts are whole commands with their own braces, so they go in by replaceWithText,
    // where choose fills a value into the command around it.
    return Effect::when(flag, {Effect::replaceWithText(set)}, {Effect::replaceWithText(unset)});
}

// The boxes that close the gross-weight block.
constexpr const char* Box0610 = "{XR;0610,1125,0612,1240,B|}";
constexpr const char* Box0630 = "{XR;0630,1125,0632,1240,B|}";
constexpr const char* Box0605 = "{XR;0605,1125,0607,1240,B|}";
constexpr const char* Box0615 = "{XR;0615,1125,0618,1240,B|}";

// The gross-weight block: tested only on a command that carried "@GROSSYN".
labels::Catalogue grossBlock(Dpi dpi, Run run)
{
    const bool d300 = dpi == Dpi::D300;
    const bool print = run == Run::Print;
    // Without a shown weight the command is dropped; with one, just the marker is blanked and the
    // rest of the command stays.
    const labels::Step line{"@GSLINE", {Effect::dropUnless("gross.line"), Effect::fillText("")}};
    // A marker without a value: removed, so it never reaches the printer.
    const labels::Step qtyPos{"@GROSSQTYPOSPC022", {Effect::fillText("")}};
    // The choice turns round between runs: with a blank weight a reprint takes 0060 and a 300 dpi
    // print 0050, while a 200 dpi print has 0050 either way.
    const labels::Step titlePos{"@GROSSHDESTTITLEPOS",
                                {!print ? choose("gross.blank", "0060", "0050")
                                        : d300 ? choose("gross.blank", "0050", "0060") : Effect::fillText("0050")}};
    // Longer placeholders stand before those they begin with, as @GROSSHDESTTITLEPOS before
    // @GROSSHDESTTITLE and @GROSSHTPCSPOS before @GROSSHTPCS. Keep that order, since a text match
    // on the shorter name would also hit the longer one.
    labels::Catalogue c;
    if (d300) c << line << qtyPos << titlePos;
    else c << qtyPos << titlePos << line;
    // Used when there is both a weight and a house extra. A 200 dpi print with weight 50 and extra
    // 3 gets 0638; without the extra it gets 0640.
    const char* extraGrossPos = d300 ? "0620" : print ? "0638" : "0635";
    c << labels::Step{"@GROSSHDESTTITLE",
                      {d300 ? Effect::fillText("HAWB DEST") : choose("gross.blank", "HOUSE DESTINATION", "HAWB DEST")}}
      << labels::Step{"@GROSSHDESTPOS", {choose("gross.blank", "0060", "0070")}}
      << labels::Step{"@GROSSHDEST", {Effect::fill("hdest")}}
      << labels::Step{"@GROSSTOTALPCSTITLEPOS",
                      {print && d300 ? Effect::fillText("0320") : choose("gross.blank", "0570", "0320")}}
      << labels::Step{"@GROSSTOTALPCSTITLE", {choose("gross.line", "GROSS WEIGHT", "")}}
      << labels::Step{"@GROSSHTPCSPOS",
                      {Effect::dropUnless("htotal.on"),
                       Effect::when("gross.blank", {choose("house.extra", "0640", "0660")},
                                    {choose("house.extra", extraGrossPos, "0640")})}}
      << labels::Step{"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("house.pcs")}};
    // A 300 dpi print has one fixed box; the other three cases move it by the house extra, with
    // Box0605 when there is none.
    if (print) c << labels::Step{"@GROSSXR", {d300 ? Effect::replaceWithText(Box0610) : box("house.extra", Box0630, Box0605)}};
    else c << labels::Step{"@GROSSXR", {box("house.extra", d300 ? Box0610 : Box0615, Box0605)}};
    return c;
}

}  // namespace

// Holds keys and rules but no entry data, which is what lets printJob reuse it. Effects in a step
// are listed in working order: the drops come before the fills, and @AIRLINENAME0 is filled before
// @AIRLINENAME, which is the start of the same text.
labels::Catalogue labelCatalogue(Dpi dpi, Run run)
{
    const bool d300 = dpi == Dpi::D300;
    const bool print = run == Run::Print;
    const QString airlineLogo = perDpi("airline.logo", dpi);
    const QString airlineHasLogo = perDpi("airline.hasLogo", dpi);
    const QString comLogo = perDpi("com.logo", dpi);
    const QString comHasLogo = perDpi("com.hasLogo", dpi);
    // The title box is dropped under an airline logo; a print already drops it when
    // the logo column holds anything at all, a reprint only for a logo that is not blank.
    const QString titleBoxLogo = print ? perDpi("airline.logoStored", dpi) : airlineHasLogo;
    // Gives the message for an unknown airline and an empty string otherwise. It stands after the
    // title.on test, so a label without a title does not ask for a known airline.
    const Effect airlineMissing = Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
        return c.values.flag("airline.missing") ? AirlineMissingMessage(c.values.text("airline.code")) : QString();
    });
    return {
        {"@GROSSQTYTEXT", {Effect::fill("gross.text")}},
        {"@DENSITY", {Effect::density()}},
        {"@AIRLINELOGO", {Effect::dropUnless("title.on"), airlineMissing, Effect::replaceWith(airlineLogo)}},
        {"@AIRLINEPOS", {Effect::dropUnless("title.on"), Effect::dropIf(airlineHasLogo),
                         Effect::placeName("@AIRLINEPOS", "title", airlineBands(dpi, run), AirlineTooLarge)}},
        {"@AIRLINENAME", {Effect::dropUnless("title.on"), Effect::dropIf(airlineHasLogo),
                          Effect::fillText(d300 ? "RV00" : "RC19", "@AIRLINENAME0"), Effect::fill("title")}},
        {"@TITLEXR", {Effect::dropUnless("title.on"), Effect::fillText(""),
                      Effect::when("title.long", {Effect::dropIf(titleBoxLogo)})}},
        {"@AWBNO", {Effect::fill("awb.spaced")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TOTALPCS", {Effect::dropUnless("total.on"), Effect::fill("total.text")}},
        {"@COMLOGO", {Effect::replaceWith(comLogo)}},
        {"@COMNAMEPOS", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                         Effect::placeName("@COMNAMEPOS", "com.name", forwarderBands(dpi, run), ForwarderTooLarge)}},
        {"@COMNAME", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                      Effect::fillText(d300 ? "RC01" : "RC19", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill("house.code")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(grossBlock(dpi, run))}},
        {"@STARTFROM1", {Effect::stopIf("start.invalid", StartFromMessage()), Effect::fill("piece.barcode")}},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
    };
}

QString StartFromMessage()
{
    return "The first piece (START FROM:) is not a number from 0 to 9999. Nothing was printed.";
}

// ---- the values of a job -----------------------------------------------------------------

labels::LabelValues labelValues(const Entry& e, const Lookups& lookups)
{
    // Texts are trimmed once here so that the human-readable line, the house code and the lookups
    // work from the same form.
    labels::LabelValues v;
    const QString title = e.title.trimmed();
    const QString com = e.comName.trimmed();
    const QString hawb = e.hawb.trimmed();
    const QString hdest = e.hdest.trimmed();
    const QString htpcs = e.htpcs.trimmed();
    const bool grossBlank = e.gross.trimmed().isEmpty();
    const bool extraPositive = Val(e.hextra) > 0;
    // With the extra box shown, 12 pieces and an extra of 3 count as 15; with it hidden, the 12 is
    // taken as typed.
    const QString housePieces = e.hextraShown ? values::Str(Val(e.hextra) + Val(e.htpcs)) : htpcs;

    v.set("gross.text", (e.grossShown && !grossBlank) ? e.gross + " " + e.grossUnit : QString());
    // gross.blank looks at the text alone, gross.line also at whether the box is shown. A hidden
    // weight of 50 therefore drops the @GSLINE command yet keeps the positions of the layout with
    // a weight.
    v.setFlag("gross.blank", grossBlank).setFlag("gross.line", !grossBlank && e.grossShown);

    // The airline row is read only for a printed title.
    const QString prefix = e.mawb.trimmed().left(3);
    v.set("airline.code", prefix).set("title", title).setFlag("title.on", e.titleOn);
    // Counted after trimming: ABC keeps its title box even under a logo, ABCD can lose it.
    v.setFlag("title.long", title.size() > 3);
    for (const Dpi dpi : {Dpi::D300, Dpi::D200}) {
        const LogoRow airline = e.titleOn ? lookups.airline(prefix, dpi) : LogoRow{};
        // Set from the 300 dpi answer alone; the database lookup answers both resolutions from one
        // row, so found is the same for either. With the title off, the empty row must not count
        // as a missing airline.
        if (dpi == Dpi::D300) v.setFlag("airline.missing", e.titleOn && !airline.found);
        v.set(perDpi("airline.logo", dpi), airline.logoText());
        v.setFlag(perDpi("airline.hasLogo", dpi), airline.hasLogo());
        // Any non-null cell counts here, even one holding an empty text, which makes this a wider
        // test than hasLogo.
        v.setFlag(perDpi("airline.logoStored", dpi), airline.logo.isValid() && !airline.logo.isNull());
        const LogoRow forwarder = lookups.forwarder(com, dpi);
        // An unknown forwarder does not stop the job: its logo is empty and both name steps are
        // dropped by this flag.
        v.setFlag("com.found", forwarder.found);
        v.set(perDpi("com.logo", dpi), forwarder.found ? forwarder.logoText() : QString());
        v.setFlag(perDpi("com.hasLogo", dpi), forwarder.found && forwarder.hasLogo());
    }
    v.set("com.name", com);

    v.set("awb.spaced", labels::SpacedWaybill(e.mawb)).set("dest", e.dest.trimmed());
    v.setFlag("total.on", e.totalOn);
    // A total of 10 with a shown extra of 2 gives 10+2; a hidden, zero or empty extra gives 10.
    v.set("total.text", (Val(e.extra) > 0 && e.extraShown) ? e.total.trimmed() + "+" + e.extra.trimmed()
                                                            : e.total.trimmed());
    v.set("house.line", hawb + "  " + hdest + "   " + housePieces);
    v.set("hawb", hawb).set("house.code", hawb + hdest + housePieces).set("depa", e.depa.trimmed());
    v.set("hdest", hdest).setFlag("htotal.on", e.htotalOn).setFlag("house.extra", extraPositive);
    // Here the parts stay visible, 12+3, where the house line and house code carry the sum.
    v.set("house.pcs", (extraPositive && e.hextraShown) ? htpcs + "+" + e.hextra.trimmed() : htpcs);

    const auto barcode = labels::PieceBarcodeData(e.mawb, e.startFrom);
    const auto line = labels::ReadablePieceLine(e.mawb, e.startFrom);
    // Both piece steps test this flag before filling, so the empty fallbacks set next do not reach
    // a label.
    v.setFlag("start.invalid", !barcode);
    v.set("piece.barcode", barcode.value_or(QString())).set("piece.line", line.value_or(QString()));
    v.set("qty", e.qty);
    return v;
}

labels::PrintJob printJob(const Entry& entry, Run run, const Lookups& lookups)
{
    labels::PrintJob job;
    job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterHouseRun);
    // A catalogue depends on its resolution and run only: built once for each, and
    // shared by every job after (a sheet run makes one job a row).
    static const labels::Catalogue built[2][2] = {
        {labelCatalogue(Dpi::D300, Run::Print), labelCatalogue(Dpi::D300, Run::Reprint)},
        {labelCatalogue(Dpi::D200, Run::Print), labelCatalogue(Dpi::D200, Run::Reprint)}};
    // Must match the initialiser above: the first index is the resolution, 300 then 200, and the
    // second the run, print then reprint.
    const int r = run == Run::Print ? 0 : 1;
    // Both resolutions are registered whatever the printer, since the choice between them is not
    // made here; labelValues likewise fills the keys of both.
    labels::SetCatalogue(job.profile, "masterhouse", built[0][r]);
    labels::SetCatalogue(job.profile, "masterhouse200", built[1][r]);
    job.values = labelValues(entry, lookups);
    return job;
}

}  // namespace masterhouse
