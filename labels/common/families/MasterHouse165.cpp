#include "MasterHouse165.h"

#include "Lookups.h"
#include "MasterChecks.h"
#include "core/Values.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

namespace mh165 {

using labels::Effect;
using labels::NameBandTable;
using labels::Step;
using values::IsBlank;
using values::Val;
using values::ValInt;

const labels::FamilyDescription& Family()
{
    static const labels::FamilyDescription d = [] {
        labels::FamilyDescription f;
        f.family = QStringLiteral("frmFull");  // the switches of the 4"x5" window
        f.column300 = QStringLiteral("MH165");
        f.column200 = QStringLiteral("TL_masterhouse200");
        f.sheet = QStringLiteral("masterhouse");
        f.sheetColumns = 14;
        f.masterCheck = {true, true};
        return f;
    }();
    return d;
}

// ---- checks and sheet rows ------------------------------------------------------------

std::optional<labels::EntryProblem> CheckMaster(const Entry& e)
{
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    auto refuse = [](const char* text) { return std::optional<labels::EntryProblem>(labels::EntryProblem{QLatin1String(text), {}}); };
    const qint64 start = ValInt(e.startFrom);
    if (IsBlank(e.startFrom) || Val(e.startFrom) < 1) return refuse("THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >");
    if (!IsBlank(e.extra) && IsBlank(e.total)) return refuse("THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT");
    if (!IsBlank(e.total) && Val(e.total) < 1) return refuse("THE TOTAL PCS OF MASTER'S SHOULD NOT LESS THAN < 1 >");
    if (Val(e.qty) <= 0) return refuse("PRINTING QTY SHOULD NOT LESS THAN < 1 >");
    if (start + qint64(ValInt(e.qty)) > 9999) return refuse("CAN'T OVER 9999");
    return std::nullopt;
}

Entry ReadSheetRow(const sheet::Table& t, int row, const masterhouse::SheetRowBoxes& boxes)
{
    Entry e;
    e.mawb = t.text(row, "MAWB#");
    e.comName = t.text(row, "FORWARDERS_NAME");
    e.dest = t.text(row, "DESTINATION");
    e.total = sheet::countText(t.value(row, "TOTAL_PCS1"));
    if (boxes.extra) e.extra = sheet::countText(t.value(row, "TOTAL_PCS2"));
    e.totalOn = sheet::flagTicked(t.value(row, 5));
    e.hawb = t.text(row, "HAWB#");
    e.hdest = t.text(row, "HOUSE_DEST");
    e.htpcs = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS1"));
    if (boxes.hextra) e.hextra = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS2"));
    e.htotalOn = true;
    e.depa = t.text(row, "DEPARTURE");
    if (boxes.gross) e.gross = t.text(row, "GROSS_WEIGHT");
    e.qty = sheet::countText(t.value(row, "PRINT_QTY"));
    return e;
}

QString BarcodeTotalMessage(qint64 total)
{
    return QStringLiteral("The master total %1 does not fit the four digits of the barcode. Nothing was printed.")
        .arg(total);
}

// ---- band tables ---------------------------------------------------------------------

const std::array<QString, 9>& PrintForwarderPositions()
{
    static const std::array<QString, 9> t{"0093", "0093", "0071", "0057", "0047", "0041", "0036", "0032", "0028"};
    return t;
}

namespace {

NameBandTable bands(std::initializer_list<labels::NameBand> rows)
{
    NameBandTable t;
    int i = 0;
    for (const labels::NameBand& r : rows) t[i++] = r;
    return t;
}

const labels::NameBand A19{"PC000", "0027", "0197", "15", "15", "K"};
const labels::NameBand A30{"PC000", "0027", "0197", "10", "10", "K"};

}  // namespace

const NameBandTable& PrintAirlineBands()
{
    static const NameBandTable t = bands({A19, A19, A19, A19, A19, A30, A30, A30, A30});
    return t;
}

const NameBandTable& ReprintAirlineBands(Dpi dpi)
{
    static const NameBandTable a300 = bands({{"PC000", "0080", "0096", "15", "15", "K"},
                                             {"PC000", "0080", "0096", "15", "15", "K"},
                                             {"PC000", "0080", "0096", "15", "15", "K"},
                                             {"PC000", "0080", "0096", "15", "15", "K"},
                                             {"PC000", "0073", "0096", "15", "15", "K"},
                                             {"PC000", "0080", "0096", "15", "15", "K"},
                                             {"PC000", "0070", "0096", "15", "15", "K"},
                                             {"PC000", "0070", "0180", "15", "15", "K"},
                                             {"PC000", "0070", "0180", "15", "15", "K"}});
    // At 200 dpi the 4"x5" label's reprint bands serve.
    return dpi == Dpi::D300 ? a300 : masterhouse::airlineBands(Dpi::D200, Run::Reprint);
}

const NameBandTable& ReprintForwarderBands(Dpi dpi)
{
    static const NameBandTable f300 = bands({{"PC001", "0081", "0850", "35", "25", "K"},
                                             {"PC001", "0081", "0850", "30", "20", "J"},
                                             {"PC001", "0078", "0850", "20", "25", "K"},
                                             {"PC001", "0063", "0850", "20", "30", "J"},
                                             {"PC001", "0083", "0850", "15", "25", "J"},
                                             {"PC001", "0070", "0850", "20", "20", "J"},
                                             {"PC001", "0066", "0850", "10", "20", "K"},
                                             {"PC001", "0060", "0850", "15", "15", "K"},
                                             {"PC001", "0076", "0850", "10", "20", "J"}});
    // At 200 dpi the 4"x5" label's print bands serve.
    return dpi == Dpi::D300 ? f300 : masterhouse::forwarderBands(Dpi::D200, Run::Print);
}

// ---- the catalogues ------------------------------------------------------------------

namespace {

QString perDpi(const char* key, Dpi dpi) { return QString::fromLatin1(key) + (dpi == Dpi::D300 ? "300" : "200"); }

Effect choose(const char* flag, const char* set, const char* unset)
{
    return Effect::when(flag, {Effect::fillText(set)}, {Effect::fillText(unset)});
}

constexpr const char* Box0610 = "{XR;0610,1125,0612,1240,B|}";
constexpr const char* Box0605 = "{XR;0605,1125,0607,1240,B|}";
constexpr const char* Box0615 = "{XR;0615,1125,0618,1240,B|}";

const Effect airlineMissing = Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
    return c.values.flag("airline.missing") ? masterhouse::AirlineMissingMessage(c.values.text("airline.code"))
                                            : QString();
});

// The print's forwarder position: one value by the name's band. A name the label
// cannot place never leaves its placeholder in a command (the window refuses it
// before the job; an empty name has no command to place).
const Effect printForwarderPosition =
    Effect::customEffect([](labels::TemplateCommand& cmd, const labels::ExpandContext& c) {
        const int band = labels::NameBandIndex(c.values.text("com.name"));
        if (band < 0) {
            cmd.drop();
        } else if (band > 8) {
            ui::MsgBox(QString::fromLatin1(ForwarderTooLarge));
            cmd.drop();
        } else {
            cmd.fill("@COMNAMEPOS", PrintForwarderPositions()[size_t(band)]);
        }
        return QString();
    });

// A master total the barcode's four digits cannot hold is refused, never cut.
const Effect barcodeTotalFits = Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
    return c.values.flag("mh165.totalTooLarge") ? c.values.text("mh165.totalMessage") : QString();
});

// The print's density command stands after one blank.
const Effect printDensity = Effect::customEffect([](labels::TemplateCommand& cmd, const labels::ExpandContext& c) {
    if (c.tec.density.trimmed().isEmpty()) return labels::EmptySettingMessage(QStringLiteral("Density"));
    cmd.replaceWhole(" " + labels::BuildDensityCommand(c.tec));
    return QString();
});

labels::Catalogue printGrossBlock()
{
    return {
        // A marker without a value: removed, so it never reaches the printer.
        {"@GROSSQTYPOSPC022", {Effect::fillText("")}},
        {"@GROSSHDESTTITLEPOS", {choose("gross.blank", "0050", "0060")}},
        {"@GROSSHDESTTITLE", {Effect::fillText("HAWB DEST")}},
        {"@GROSSHDESTPOS", {choose("gross.blank", "0060", "0070")}},
        {"@GROSSHDEST", {Effect::fill("hdest")}},
        {"@GROSSTOTALPCSTITLEPOS", {Effect::fillText("0320")}},
        {"@GROSSTOTALPCSTITLE", {Effect::fillText("")}},
        {"@GROSSHTPCSPOS",
         {Effect::dropUnless("htotal.on"), Effect::when("gross.blank", {choose("house.extra", "0640", "0660")},
                                                        {choose("house.extra", "0620", "0640")})}},
        {"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}},
        {"@GROSSXR", {Effect::replaceWithText(Box0610)}},
    };
}

labels::Catalogue reprintGrossBlock(Dpi dpi)
{
    const bool d300 = dpi == Dpi::D300;
    const Step line{"@GSLINE", {Effect::dropUnless(d300 ? "gross.line" : "mh165.grossTyped"), Effect::fillText("")}};
    const Step titlePos{"@GROSSHDESTTITLEPOS", {choose("gross.blank", "0060", "0050")}};
    labels::Catalogue c;
    if (d300) c << line << titlePos;
    else c << titlePos << line;
    c << Step{"@GROSSHDESTTITLE",
              {d300 ? Effect::fillText("HAWB DEST") : choose("gross.blank", "HOUSE DESTINATION", "HAWB DEST")}}
      << Step{"@GROSSHDESTPOS", {choose("gross.blank", "0060", "0070")}}
      << Step{"@GROSSHDEST", {Effect::fill("hdest")}}
      << Step{"@GROSSTOTALPCSTITLEPOS", {choose("gross.blank", "0570", "0320")}}
      << Step{"@GROSSTOTALPCSTITLE", {choose("gross.line", "GROSS WEIGHT", "")}}
      << Step{"@GROSSHTPCSPOS",
              {Effect::dropUnless("htotal.on"), Effect::when("gross.blank", {choose("house.extra", "0640", "0660")},
                                                             {choose("house.extra", d300 ? "0620" : "0635", "0640")})}}
      << Step{"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}}
      << Step{"@GROSSXR", {Effect::when("house.extra", {Effect::replaceWithText(d300 ? Box0610 : Box0615)},
                                        {Effect::replaceWithText(Box0605)})}};
    return c;
}

labels::Catalogue printCatalogue()
{
    // Both passes read the 300-dpi logo columns.
    return {
        {"@GROSSQTYTEXT", {Effect::fillText("")}},
        {"@DENSITY", {printDensity}},
        {"@AIRLINELOGO", {Effect::dropUnless("title.on"), airlineMissing, Effect::replaceWith("airline.logo300")}},
        {"@AIRLINEPOS", {Effect::dropUnless("title.on"),
                         Effect::placeName("@AIRLINEPOS", "title", PrintAirlineBands(), masterhouse::AirlineTooLarge)}},
        {"@AIRLINENAME", {Effect::dropUnless("title.on"), Effect::fillText("RC00", "@AIRLINENAME0"),
                          Effect::fill("title")}},
        {"@TITLEXR", {Effect::dropUnless("title.on"), Effect::fillText(""),
                      Effect::when("title.long", {Effect::dropIf("airline.logoStored300")})}},
        {"@AWBNO", {Effect::fill("awb.spaced")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TOTALPCS", {Effect::dropUnless("total.on"), Effect::fill("mh165.total")}},
        {"@COMLOGO", {Effect::replaceWith("com.logo300")}},
        // A forwarder with a logo prints the logo in place of its name, at both resolutions.
        {"@COMNAMEPOS", {Effect::dropIf("com.hasLogo300"), printForwarderPosition}},
        {"@COMNAME", {Effect::dropIf("com.hasLogo300"), Effect::dropIf("com.blank"),
                      Effect::fillText("RC01", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill("hawb")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(printGrossBlock())}},
        {"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}},
        {"@STARTFROM1", {barcodeTotalFits, Effect::fill("mh165.barcode")}},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
        {"@HDEST", {Effect::fill("mh165.hdest")}},
    };
}

labels::Catalogue reprintCatalogue(Dpi dpi)
{
    const bool d300 = dpi == Dpi::D300;
    const QString airlineHasLogo = perDpi("airline.hasLogo", dpi);
    const QString comHasLogo = perDpi("com.hasLogo", dpi);
    const Effect forwarderMissing = Effect::stopIf("com.missing", QString::fromLatin1(ForwarderMissing));
    labels::Catalogue c{
        {"@GROSSQTYTEXT", {Effect::fill("gross.text")}},
        {"@DENSITY", {Effect::density()}},
        {"@AIRLINELOGO", {Effect::dropUnless("title.on"), airlineMissing, Effect::replaceWith(perDpi("airline.logo", dpi))}},
        {"@AIRLINEPOS", {Effect::dropUnless("title.on"), Effect::dropIf(d300 ? QString() : airlineHasLogo),
                         Effect::placeName("@AIRLINEPOS", "title", ReprintAirlineBands(dpi), masterhouse::AirlineTooLarge)}},
        {"@AIRLINENAME", {Effect::dropUnless("title.on"), Effect::dropIf(d300 ? QString() : airlineHasLogo),
                          Effect::fillText(d300 ? "RC00" : "RC19", "@AIRLINENAME0"), Effect::fill("title")}},
        {"@TITLEXR", {Effect::dropUnless("title.on"), Effect::fillText(""),
                      Effect::when("title.long", {Effect::dropIf(airlineHasLogo)})}},
        {"@AWBNO", {Effect::fill("awb.spaced")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TOTALPCS", {Effect::dropUnless("total.on"), Effect::fill("total.text")}},
        {"@COMLOGO", d300 ? QList<Effect>{Effect::replaceWith("com.logo300")}
                          : QList<Effect>{forwarderMissing, Effect::replaceWith("com.logo200")}},
        {"@COMNAMEPOS", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                         Effect::placeName("@COMNAMEPOS", "com.name", ReprintForwarderBands(dpi), ForwarderTooLarge)}},
        {"@COMNAME", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                      Effect::fillText(d300 ? "RC01" : "RC19", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill("hawb")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(reprintGrossBlock(dpi))}},
        {"@STARTFROM1", d300 ? QList<Effect>{barcodeTotalFits,
                                             Effect::fill("mh165.barcode")}
                             : QList<Effect>{Effect::stopIf("start.invalid", masterhouse::StartFromMessage()),
                                             Effect::fill("piece.barcode")}},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
    };
    if (d300) c << Step{"@HDEST", {Effect::fill("mh165.hdest")}};
    return c;
}

}  // namespace

labels::Catalogue BarcodeCatalogue(Dpi dpi, Run run)
{
    return run == Run::Print ? printCatalogue() : reprintCatalogue(dpi);
}

// ---- values and jobs -------------------------------------------------------------------

masterhouse::Lookups PrintLookups()
{
    auto read = [](labels::Party party, const QString& key, const char* column) {
        masterhouse::LogoRow r;
        const labels::PartyColumns row = labels::ReadPartyRow(party, key, {QString::fromLatin1(column)});
        r.found = row.found;
        r.logo = row.value(0);
        return r;
    };
    masterhouse::Lookups l;
    l.airline = [read](const QString& prefix, Dpi) { return read(labels::Party::Airline, prefix, "logo300"); };
    l.forwarder = [read](const QString& name, Dpi) { return read(labels::Party::Forwarder, name, "HLogo300"); };
    return l;
}

labels::LabelValues BarcodeValues(const Entry& e, Run run)
{
    return BarcodeValues(e, run, run == Run::Print ? PrintLookups() : masterhouse::Lookups::fromDatabase());
}

labels::LabelValues BarcodeValues(const Entry& e, Run run, const masterhouse::Lookups& lookups)
{
    (void)run;
    labels::LabelValues v = masterhouse::labelValues(e, lookups);
    const QString htpcs = e.htpcs.trimmed();
    const QString houseSum = values::Str(Val(e.hextra) + Val(e.htpcs));
    const bool extraPositive = Val(e.hextra) > 0;
    v.setFlag("com.missing", !v.flag("com.found"));
    v.setFlag("com.blank", e.comName.trimmed().isEmpty());
    v.setFlag("mh165.grossTyped", !e.gross.trimmed().isEmpty());
    // The master label total: the total, and the extra pieces while their box is shown.
    qint64 labelTotal = ValInt(e.total);
    if (e.extraShown) labelTotal += ValInt(e.extra);
    v.set("mh165.total", (Val(e.extra) > 0 && e.extraShown) ? values::Str(labelTotal) : e.total.trimmed());
    // The barcode carries the master total pieces in place of the piece number.
    qint64 barcodeTotal = ValInt("0" + e.total.trimmed());
    if (e.extraShown) barcodeTotal += ValInt("0" + e.extra.trimmed());
    const bool tooLarge = barcodeTotal > 9999;
    v.setFlag("mh165.totalTooLarge", tooLarge);
    v.set("mh165.totalMessage", BarcodeTotalMessage(barcodeTotal));
    if (!tooLarge) v.set("mh165.barcode", e.mawb.trimmed() + "0" + values::ZeroPad(barcodeTotal, 4));
    // The house pieces: the sum while the house extra is positive and shown.
    v.set("mh165.housePcs", (extraPositive && e.hextraShown) ? houseSum : htpcs);
    v.set("mh165.hdest", e.hdest.trimmed().isEmpty() ? QStringLiteral(" ") : e.hdest.trimmed());
    return v;
}

labels::PrintJob BarcodeJob(const Entry& entry, Run run)
{
    labels::PrintJob job;
    job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterHouseRun);
    const QString c300 = run == Run::Print ? Family().column300 : QString::fromLatin1(Reprint300Column);
    job.profile.passes = {{labels::PrinterText(Dpi::D300), c300, BarcodeCatalogue(Dpi::D300, run)},
                          {labels::PrinterText(Dpi::D200), Family().column200, BarcodeCatalogue(Dpi::D200, run)}};
    job.values = BarcodeValues(entry, run);
    return job;
}

}  // namespace mh165
