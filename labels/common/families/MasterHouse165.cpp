/*
 * Builds the print jobs of the master-and-house labels: a barcode label and a logo label, as print
 * or reprint, with a 300-dpi and a 200-dpi pass. An entry, typed or read from a sheet row, is
 * turned into keyed values by JobValues, and Job joins these to one catalogue for each pass. A
 * catalogue lists template placeholders with the effects that fill, drop or refuse their commands,
 * reading the values by key, so a key renamed on one side must be renamed on the other. JobValues
 * refuses nothing itself: it sets flags and messages that the effects act on when their command is
 * reached.
 */
#include "MasterHouse165.h"

#include "Lookups.h"
#include "MasterChecks.h"
#include "core/Values.h"
#include "labels/common/families/NameBands.h"
#include "platform/sheet/Sheet.h"

namespace mh165 {

using labels::Effect;
using labels::NameBandTable;
using labels::Step;
using values::IsBlank;
using values::Val;
using values::ValInt;

const labels::FamilyDescription& Family()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // the whole run of the program.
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
    // The four texts are matched to MasterFields by position and all have the same type: a swapped
    // pair would still compile and be checked under the wrong message.
    return labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, Family().masterCheck);
}

std::optional<labels::EntryProblem> CheckQuantity(const Entry& e)
{
    // Unlike labels::CheckMasterQuantity, these tests compare neither the start piece nor the
    // quantity with the master total; they hold the boxes to their own ranges.
    auto refuse = [](const char* text) { return std::optional<labels::EntryProblem>(labels::EntryProblem{QLatin1String(text), {}}); };
    const qint64 start = ValInt(e.startFrom);
    if (IsBlank(e.startFrom) || Val(e.startFrom) < 1) return refuse("THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >");
    if (!IsBlank(e.extra) && IsBlank(e.total)) return refuse("THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT");
    if (!IsBlank(e.total) && Val(e.total) < 1) return refuse("THE TOTAL PCS OF MASTER'S SHOULD NOT LESS THAN < 1 >");
    if (Val(e.qty) <= 0) return refuse("PRINTING QTY SHOULD NOT LESS THAN < 1 >");
    // The sum of start and quantity is what is held to 9999: 9990 with 9 passes, 9990 with 10 is
    // refused. It is made in 64 bits, so large boxes cannot overflow it.
    if (start + qint64(ValInt(e.qty)) > 9999) return refuse("CAN'T OVER 9999");
    return std::nullopt;
}

Entry ReadSheetRow(const sheet::Table& t, int row, const masterhouse::SheetRowBoxes& boxes)
{
    // The airline name and the start piece are not read from the row and keep the defaults of
    // Entry. CheckMaster refuses a blank airline name and CheckQuantity a blank start, so both
    // must be filled before those checks run.
    Entry e;
    e.mawb = t.text(row, "MAWB#");
    e.comName = t.text(row, "FORWARDERS_NAME");
    e.dest = t.text(row, "DESTINATION");
    e.total = sheet::countText(t.value(row, "TOTAL_PCS1"));
    // An extra column is read only while its box is in use; otherwise the field is left as Entry
    // makes it, and a number in the sheet does not reach the label. The house extra and the gross
    // weight follow the same rule.
    if (boxes.extra) e.extra = sheet::countText(t.value(row, "TOTAL_PCS2"));
    // This column is taken by its position, not by its heading, so inserting a column before it in
    // the sheet would shift what is read here.
    e.totalOn = sheet::flagTicked(t.value(row, 5));
    e.hawb = t.text(row, "HAWB#");
    e.hdest = t.text(row, "HOUSE_DEST");
    e.htpcs = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS1"));
    if (boxes.hextra) e.hextra = sheet::countText(t.value(row, "HOUSE_TOTAL_PCS2"));
    // No column switches the house total for a sheet row, so it is on for all of them.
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
    // One position for each name band, 0 to 8, falling as the name gets longer: band 0 gives 0093,
    // band 8 gives 0028. The table must keep as many entries as forwarderFits lets through.
    static const std::array<QString, 9> t{"0093", "0093", "0071", "0057", "0047", "0041", "0036", "0032", "0028"};
    return t;
}

const NameBandTable& PrintAirlineBands() { return labels::NameBands("mh165", "airline.print"); }

const NameBandTable& ReprintAirlineBands(Dpi dpi)
{
    // At 200 dpi the 4"x5" label's reprint bands serve.
    return dpi == Dpi::D300 ? labels::NameBands("mh165", "airline.reprint.300")
                            : masterhouse::airlineBands(Dpi::D200, Run::Reprint);
}

const NameBandTable& ReprintForwarderBands(Dpi dpi)
{
    // At 200 dpi the 4"x5" label's print bands serve.
    return dpi == Dpi::D300 ? labels::NameBands("mh165", "forwarder.reprint.300")
                            : masterhouse::forwarderBands(Dpi::D200, Run::Print);
}

const NameBandTable& LogoPrint200AirlineBands() { return labels::NameBands("mh165", "airline.logoprint.200"); }

const NameBandTable& LogoPrint200ForwarderBands() { return labels::NameBands("mh165", "forwarder.logoprint.200"); }

QString TemplateColumn(Label label, Dpi dpi, Run run)
{
    // TL_MASTERHOUSE serves both the barcode label's 300-dpi reprint and the logo label at 300
    // dpi. Their catalogues work on the same template, so a placeholder added to it needs a step
    // in each of them.
    if (label == Label::Barcode) {
        if (dpi == Dpi::D200) return QStringLiteral("TL_masterhouse200");
        return run == Run::Print ? QStringLiteral("MH165") : QStringLiteral("TL_MASTERHOUSE");
    }
    return dpi == Dpi::D300 ? QStringLiteral("TL_MASTERHOUSE") : QStringLiteral("MH165200");
}

// ---- the catalogues ------------------------------------------------------------------

namespace {

QString perDpi(const char* key, Dpi dpi) { return QString::fromLatin1(key) + (dpi == Dpi::D300 ? "300" : "200"); }

Effect choose(const char* flag, const char* set, const char* unset)
{
    // The flag is tested while a job runs, not while the catalogue is built. It has to be so
    // because the built catalogue is shared by jobs with different entries.
    return Effect::when(flag, {Effect::fillText(set)}, {Effect::fillText(unset)});
}

// The four commands differ only in their first and third numbers, and each name repeats the first.
// The third is 2 above the first (0610, 0612), but 3 above it in Box0615 (0618).
constexpr const char* Box0610 = "{XR;0610,1125,0612,1240,B|}";
constexpr const char* Box0630 = "{XR;0630,1125,0632,1240,B|}";
constexpr const char* Box0605 = "{XR;0605,1125,0607,1240,B|}";
constexpr const char* Box0615 = "{XR;0615,1125,0618,1240,B|}";

// The string a custom effect returns is the refusal: a text ends the job, an empty string lets it
// go on. The catalogues put this effect after the title.on test, so a label printed without its
// airline title does not ask for an airline row.
const Effect airlineMissing = Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
    return c.values.flag("airline.missing") ? masterhouse::AirlineMissingMessage(c.values.text("airline.code"))
                                            : QString();
});

// A forwarder name longer than the label's bands refuses the job before anything
// is sent: dropping its position alone would send the name's data command without
// a field to print it in. Runs after the drop rules of the command (a logo sent in
// place of the name places nothing).
Effect forwarderFits(const char* message)
{
    return Effect::customEffect([message](labels::TemplateCommand&, const labels::ExpandContext& c) {
        // Index 8 is the last band, matching the nine entries of PrintForwarderPositions. An empty
        // name gives a negative index and passes here; other effects deal with it.
        return labels::NameBandIndex(c.values.text("com.name")) > 8 ? QString::fromLatin1(message) : QString();
    });
}

// The 300-dpi print's forwarder position: one value by the name's band. An empty
// name has no command to place.
const Effect printForwarderPosition =
    Effect::customEffect([](labels::TemplateCommand& cmd, const labels::ExpandContext& c) {
        // The table is indexed without a range check, so forwarderFits must stand before this
        // effect in the same step: it ends the job for an index of 9 or more.
        const int band = labels::NameBandIndex(c.values.text("com.name"));
        if (band < 0) cmd.drop();
        else cmd.fill("@COMNAMEPOS", PrintForwarderPositions()[size_t(band)]);
        return QString();
    });

// A master total the barcode's four digits cannot hold is refused, never cut.
const Effect barcodeTotalFits = Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
    return c.values.flag("mh165.totalTooLarge") ? c.values.text("mh165.totalMessage") : QString();
});

// The print's density command at 300 dpi (and the barcode print's at 200) stands
// after one blank.
const Effect densityAfterBlank = Effect::customEffect([](labels::TemplateCommand& cmd, const labels::ExpandContext& c) {
    // A blank density setting ends the job with its own message, before a command is built from
    // it.
    if (c.tec.density.trimmed().isEmpty()) return labels::EmptySettingMessage(QStringLiteral("Density"));
    cmd.replaceWhole(" " + labels::BuildDensityCommand(c.tec));
    return QString();
});

// A barcode that carries the first piece counts up from label to label; one that
// carries the master total stays. The templates two chains share name the step.
Step pieceStep(bool countsPieces)
{
    // The two texts differ in a single digit, the step of 1 or 0. The choice must agree with what
    // @STARTFROM1 is filled with: piece.barcode needs the step of 1, while mh165.barcode needs 0,
    // or the total in the barcode would grow from label to label.
    return {"@PIECESTEP", {Effect::fillText(countsPieces ? "+0000000001,000,0,00" : "+0000000000,000,0,00")}};
}

// Stands on the @COMLOGO step of the 200-dpi logo print and of the 200-dpi reprints; the other
// catalogues go on without a forwarder row.
const Effect forwarderMissing = Effect::stopIf("com.missing", QString::fromLatin1(ForwarderMissing));

// The gross-weight block: tested only on a command that carried "@GROSSYN". The
// gross-weight box is never shown on these windows: a line that stands for a
// printed weight is dropped whole, so its marker never reaches the printer.
labels::Catalogue grossBlock(Label label, Dpi dpi, Run run)
{
    // Three layouts come out of these flags: that of the 300-dpi print, which the barcode print
    // also uses at 200 dpi; that of the logo print at 200 dpi; and that of the reprint, which
    // again differs by resolution.
    const bool d300 = dpi == Dpi::D300;
    const bool print = run == Run::Print;
    const bool logo = label == Label::Logo;
    // The barcode print keeps its 300-dpi gross block at both resolutions.
    const bool asPrint300 = print && (d300 || !logo);
    const Step qtyPos{"@GROSSQTYPOSPC022", {Effect::fillText("")}};
    // The 200-dpi reprint keeps the line whenever a gross weight was typed; the other cases go by
    // the gross.line flag.
    const char* typed = (d300 || print) ? "gross.line" : "mh165.grossTyped";
    const Step line{"@GSLINE", {Effect::dropUnless(typed), Effect::fillText("")}};
    // Print and reprint move the title opposite ways: without a gross weight the 300-dpi print
    // layout takes 0050 and the reprint 0060, and with one they change places. The logo print at
    // 200 dpi stays at 0050.
    const Step titlePos{"@GROSSHDESTTITLEPOS", {asPrint300 ? choose("gross.blank", "0050", "0060")
                                                : print    ? Effect::fillText("0050")
                                                           : choose("gross.blank", "0060", "0050")}};
    labels::Catalogue c;
    // In either order @GROSSHDESTTITLEPOS comes before @GROSSHDESTTITLE, whose text it begins
    // with. A search for the shorter marker would also hit inside the longer one and leave "POS"
    // behind, so the pairs below keep the longer marker first too.
    if (d300) c << line << qtyPos << titlePos;
    else c << qtyPos << titlePos << line;
    // Used only when there is both a gross weight and a house extra. At 300 dpi the house pieces
    // then stand at 0620; with a gross weight alone they stand at 0640, with an extra alone at
    // 0640, and with neither at 0660.
    const char* extraGrossPos = d300 || asPrint300 ? "0620" : print ? "0638" : "0635";
    c << Step{"@GROSSHDESTTITLE", {(d300 || asPrint300) ? Effect::fillText("HAWB DEST")
                                                        : choose("gross.blank", "HOUSE DESTINATION", "HAWB DEST")}}
      << Step{"@GROSSHDESTPOS", {choose("gross.blank", "0060", "0070")}}
      << Step{"@GROSSHDEST", {Effect::fill("hdest")}}
      << Step{"@GROSSTOTALPCSTITLEPOS", {asPrint300 ? Effect::fillText("0320") : choose("gross.blank", "0570", "0320")}}
      << Step{"@GROSSTOTALPCSTITLE", {choose("gross.line", "GROSS WEIGHT", "")}}
      << Step{"@GROSSHTPCSPOS",
              {Effect::dropUnless("htotal.on"), Effect::when("gross.blank", {choose("house.extra", "0640", "0660")},
                                                             {choose("house.extra", extraGrossPos, "0640")})}}
      << Step{"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}};
    // The box for a label with a house extra; without one, Box0605 is sent. The 300-dpi print
    // layout does not make this choice and sends Box0610 in both cases.
    const char* wide = asPrint300 ? Box0610 : print ? Box0630 : d300 ? Box0610 : Box0615;
    c << Step{"@GROSSXR", {asPrint300 ? Effect::replaceWithText(Box0610)
                                      : Effect::when("house.extra", {Effect::replaceWithText(wide)},
                                                     {Effect::replaceWithText(Box0605)})}};
    return c;
}

// The print: the barcode label's at both resolutions, the logo label's at 300 dpi.
labels::Catalogue print300Catalogue(Label label)
{
    // The barcode print uses this catalogue for its 200-dpi pass as well, so the logo keys named
    // below are the 300 ones whatever the pass.
    const bool logo = label == Label::Logo;
    // The barcode print keeps a forwarder missing from COMNAME on the label by its
    // typed name; the logo print leaves it out.
    const QList<Effect> forwarderRow = logo ? QList<Effect>{Effect::dropUnless("com.found")} : QList<Effect>{};
    // Within a step the drop rules stand before the refusals, so a name replaced by its logo is
    // not refused for its length. @COMNAMEPOS and @COMNAME must drop in the same cases, because
    // data without its field cannot be printed: the position effect drops an empty name, and
    // com.blank does the same for the data. @GROSSHTPCS has a step here besides the one in the
    // gross block, for commands that carry no @GROSSYN.
    return {
        {"@GROSSQTYTEXT", {Effect::fill("gross.text")}},
        {"@DENSITY", {densityAfterBlank}},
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
        {"@COMNAMEPOS", forwarderRow + QList<Effect>{Effect::dropIf("com.hasLogo300"), forwarderFits(ForwarderTooLarge),
                                                      printForwarderPosition}},
        {"@COMNAME", forwarderRow + QList<Effect>{Effect::dropIf("com.hasLogo300"), Effect::dropIf("com.blank"),
                                                   Effect::fillText("RC01", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill(logo ? "house.code" : "hawb")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(grossBlock(label, Dpi::D300, Run::Print))}},
        {"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}},
        pieceStep(logo),
        {"@STARTFROM1", logo ? QList<Effect>{Effect::stopIf("start.invalid", masterhouse::StartFromMessage()),
                                             Effect::fill("piece.barcode")}
                             : QList<Effect>{barcodeTotalFits, Effect::fill("mh165.barcode")}},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
        {"@HDEST", {Effect::fill("mh165.hdest")}},
    };
}

// The logo label's print at 200 dpi: no airline logo, its own name bands (a name
// above 30 characters takes the last band), the forwarder's Hlogo in place of its name.
labels::Catalogue logoPrint200Catalogue()
{
    // The position and data steps of the forwarder test the same two flags, com.found and
    // com.hasLogo200, and must go on doing so, or name data would be sent without the field it
    // prints in. The gross quantity text is emptied here, where the other catalogues fill it from
    // gross.text.
    return {
        {"@GROSSQTYTEXT", {Effect::fillText("")}},
        {"@DENSITY", {Effect::density()}},
        {"@AIRLINELOGO", {Effect::drop()}},
        {"@AIRLINEPOS", {Effect::dropUnless("title.on"),
                         Effect::placeName("@AIRLINEPOS", "title", LogoPrint200AirlineBands())}},
        {"@AIRLINENAME", {Effect::dropUnless("title.on"), Effect::fillText("RC19", "@AIRLINENAME0"),
                          Effect::fill("title")}},
        {"@TITLEXR", {Effect::dropUnless("title.on"), Effect::fillText("")}},
        {"@AWBNO", {Effect::fill("awb.spaced")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TOTALPCS", {Effect::dropUnless("total.on"), Effect::fill("mh165.total")}},
        {"@COMLOGO", {forwarderMissing, Effect::replaceWith("com.logo200")}},
        {"@COMNAMEPOS", {Effect::dropUnless("com.found"), Effect::dropIf("com.hasLogo200"),
                         Effect::placeName("@COMNAMEPOS", "com.name", LogoPrint200ForwarderBands())}},
        {"@COMNAME", {Effect::dropUnless("com.found"), Effect::dropIf("com.hasLogo200"),
                      Effect::fillText("RC19", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill("house.code")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(grossBlock(Label::Logo, Dpi::D200, Run::Print))}},
        {"@GROSSHTPCS", {Effect::dropUnless("htotal.on"), Effect::fill("mh165.housePcs")}},
        pieceStep(true),
        {"@STARTFROM1", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.barcode")}},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
        {"@HDEST", {Effect::fill("mh165.hdest")}},
    };
}

labels::Catalogue reprintCatalogue(Label label, Dpi dpi)
{
    const bool d300 = dpi == Dpi::D300;
    const bool logo = label == Label::Logo;
    // The flag names end in the resolution, "airline.hasLogo300" or "airline.hasLogo200", so one
    // list of steps serves both passes.
    const QString airlineHasLogo = perDpi("airline.hasLogo", dpi);
    const QString comHasLogo = perDpi("com.hasLogo", dpi);
    // At 200 dpi a stored airline logo takes the place of the airline name, so the position and
    // the data are both dropped. At 300 dpi the name is kept beside the logo.
    const QList<Effect> airlineLogoDrop = d300 ? QList<Effect>{} : QList<Effect>{Effect::dropIf(airlineHasLogo)};
    const char* tooLarge = logo ? LogoReprintForwarderTooLarge : ForwarderTooLarge;
    QList<Effect> startFrom1{Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.barcode")};
    // Only the barcode label's 300-dpi reprint carries the master total in its barcode; at 200 dpi
    // it carries the first piece, like the logo label. The pieceStep condition further down is the
    // same test and must change together with this one.
    if (d300 && !logo) startFrom1 = {barcodeTotalFits, Effect::fill("mh165.barcode")};
    // The forwarder's placeName gets no overflow message because forwarderFits, just before it,
    // has already refused a name past the last band. The master total takes mh165.total on the
    // logo label at 300 dpi and total.text in the other cases.
    labels::Catalogue c{
        {"@GROSSQTYTEXT", {Effect::fill("gross.text")}},
        {"@DENSITY", {Effect::density()}},
        {"@AIRLINELOGO", {Effect::dropUnless("title.on"), airlineMissing, Effect::replaceWith(perDpi("airline.logo", dpi))}},
        {"@AIRLINEPOS", QList<Effect>{Effect::dropUnless("title.on")} + airlineLogoDrop
                            + QList<Effect>{Effect::placeName("@AIRLINEPOS", "title", ReprintAirlineBands(dpi),
                                                              masterhouse::AirlineTooLarge)}},
        {"@AIRLINENAME", QList<Effect>{Effect::dropUnless("title.on")} + airlineLogoDrop
                             + QList<Effect>{Effect::fillText(d300 ? "RC00" : "RC19", "@AIRLINENAME0"), Effect::fill("title")}},
        {"@TITLEXR", {Effect::dropUnless("title.on"), Effect::fillText(""),
                      Effect::when("title.long", {Effect::dropIf(airlineHasLogo)})}},
        {"@AWBNO", {Effect::fill("awb.spaced")}},
        {"@DEST", {Effect::fill("dest")}},
        {"@TOTALPCS", {Effect::dropUnless("total.on"), Effect::fill(logo && d300 ? "mh165.total" : "total.text")}},
        {"@COMLOGO", d300 ? QList<Effect>{Effect::replaceWith("com.logo300")}
                          : QList<Effect>{forwarderMissing, Effect::replaceWith("com.logo200")}},
        {"@COMNAMEPOS", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                         forwarderFits(tooLarge),
                         Effect::placeName("@COMNAMEPOS", "com.name", ReprintForwarderBands(dpi))}},
        {"@COMNAME", {Effect::dropUnless("com.found"), Effect::dropIf(comHasLogo),
                      Effect::fillText(d300 ? "RC01" : "RC19", "@COMNAME0"), Effect::fill("com.name")}},
        {"@HAWBNODESTPCS1", {Effect::fill("house.line")}},
        {"@HAWBNODESTPCS2", {Effect::fill("hawb")}},
        {"@HAWBNO", {Effect::fill(logo ? "house.code" : "hawb")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSYN", {Effect::fillText(""), Effect::block(grossBlock(label, dpi, Run::Reprint))}},
        pieceStep(!(d300 && !logo)),
        {"@STARTFROM1", startFrom1},
        {"@STARTFROM2", {Effect::stopIf("start.invalid", masterhouse::StartFromMessage()), Effect::fill("piece.line")}},
        {"@PQTY", {Effect::issue("qty")}},
    };
    // The house destination has a step of its own at 300 dpi only; in the 200-dpi reprint it is
    // filled just inside the gross block.
    if (d300) c << Step{"@HDEST", {Effect::fill("mh165.hdest")}};
    return c;
}

}  // namespace

labels::Catalogue LabelCatalogue(Label label, Dpi dpi, Run run)
{
    // The reprint is tested first because it has one builder for both labels and resolutions. What
    // is left is the print, where only the logo label at 200 dpi has its own catalogue; the
    // barcode label falls through to the 300-dpi one at either resolution.
    if (run == Run::Reprint) return reprintCatalogue(label, dpi);
    if (label == Label::Logo && dpi == Dpi::D200) return logoPrint200Catalogue();
    return print300Catalogue(label);
}

// ---- values and jobs -------------------------------------------------------------------

masterhouse::Lookups RowLookups(Label label, Run run)
{
    if (run == Run::Reprint) return masterhouse::Lookups::fromDatabase();
    auto read = [](labels::Party party, const QString& key, const QString& column) {
        masterhouse::LogoRow r;
        // One column is asked for, so its value is always at index 0.
        const labels::PartyColumns row = labels::ReadPartyRow(party, key, {column});
        r.found = row.found;
        r.logo = row.value(0);
        return r;
    };
    // The print reads the house logo columns of the forwarder.
    const QString forwarder200 = label == Label::Logo ? QStringLiteral("Hlogo") : QStringLiteral("HLogo300");
    masterhouse::Lookups l;
    // The resolution is ignored: the catalogues that print an airline logo in a print run use the
    // logo300 one at both resolutions, and the logo label's 200-dpi print drops the airline logo.
    l.airline = [read](const QString& prefix, Dpi) { return read(labels::Party::Airline, prefix, "logo300"); };
    // Both captures are copies, since the function is called after RowLookups has returned. The
    // barcode label gets HLogo300 at either resolution; the logo label gets Hlogo at 200 dpi.
    l.forwarder = [read, forwarder200](const QString& name, Dpi dpi) {
        return read(labels::Party::Forwarder, name, dpi == Dpi::D300 ? QStringLiteral("HLogo300") : forwarder200);
    };
    return l;
}

// The label and the run matter here only for which logo columns are read; the values are then
// worked out the same way for all of them.
labels::LabelValues JobValues(Label label, const Entry& e, Run run) { return JobValues(e, RowLookups(label, run)); }

labels::LabelValues JobValues(const Entry& e, const masterhouse::Lookups& lookups)
{
    // The shared values must come first: com.missing below is the reverse of the com.found flag
    // they set.
    labels::LabelValues v = masterhouse::labelValues(e, lookups);
    const QString htpcs = e.htpcs.trimmed();
    // House pieces 20 with an extra of 5 give "25", used further down only while the extra is
    // shown; with it hidden the typed "20" is printed.
    const QString houseSum = values::Str(Val(e.hextra) + Val(e.htpcs));
    const bool extraPositive = Val(e.hextra) > 0;
    v.setFlag("com.missing", !v.flag("com.found"));
    v.setFlag("com.blank", e.comName.trimmed().isEmpty());
    v.setFlag("mh165.grossTyped", !e.gross.trimmed().isEmpty());
    // The master label total: the total, and the extra pieces while their box is shown.
    qint64 labelTotal = ValInt(e.total);
    if (e.extraShown) labelTotal += ValInt(e.extra);
    // Total 10 with a shown extra of 2 prints "12". Without a positive, shown extra the typed text
    // is kept as it stands, so a blank total stays blank instead of becoming 0.
    v.set("mh165.total", (Val(e.extra) > 0 && e.extraShown) ? values::Str(labelTotal) : e.total.trimmed());
    // The barcode label carries the master total pieces in place of the piece number.
    qint64 barcodeTotal = ValInt("0" + e.total.trimmed());
    // The "0" put in front gives a blank box a digit to read. Total 10 and a shown extra of 2 make
    // 12, which goes into the barcode as 0012 after the waybill and a 0.
    if (e.extraShown) barcodeTotal += ValInt("0" + e.extra.trimmed());
    // 9999 still fits the four digits; 10000 is the first total refused.
    const bool tooLarge = barcodeTotal > 9999;
    v.setFlag("mh165.totalTooLarge", tooLarge);
    // Set for every job, but read by barcodeTotalFits only while the flag above is on.
    v.set("mh165.totalMessage", BarcodeTotalMessage(barcodeTotal));
    // Too large a total is refused as the barcode's command is reached; it has no
    // barcode data to stand in.
    v.set("mh165.barcode", tooLarge ? QString() : e.mawb.trimmed() + "0" + values::ZeroPad(barcodeTotal, 4));
    // The house pieces: the sum while the house extra is positive and shown.
    v.set("mh165.housePcs", (extraPositive && e.hextraShown) ? houseSum : htpcs);
    // A blank destination becomes one space, so the marker is replaced by data that is not empty.
    v.set("mh165.hdest", e.hdest.trimmed().isEmpty() ? QStringLiteral(" ") : e.hdest.trimmed());
    return v;
}

labels::PrintJob Job(Label label, const Entry& entry, Run run)
{
    labels::PrintJob job;
    job.profile = labels::RoutineProfile(labels::PrintRoutine::MasterHouseRun);
    // The routine's own passes are removed first, or the two added below would follow them and the
    // job would hold both sets.
    job.profile.passes.clear();
    // A catalogue depends on its label, resolution and run only: built once for
    // each, and shared by every job after (a sheet run makes one job a row).
    static const auto built = [] {
        std::array<labels::Catalogue, 8> c;
        // The index is label * 4, plus 2 for 200 dpi, plus 1 for a reprint, so the label numbered
        // 1 at 200 dpi as a reprint lands on 7, the last of the eight. Label must therefore keep
        // the values 0 and 1, and the same formula is used again below to find the catalogue.
        for (const Label l : {Label::Barcode, Label::Logo})
            for (const Dpi d : {Dpi::D300, Dpi::D200})
                for (const Run r : {Run::Print, Run::Reprint})
                    c[size_t(int(l) * 4 + (d == Dpi::D300 ? 0 : 2) + (r == Run::Print ? 0 : 1))] =
                        LabelCatalogue(l, d, r);
        return c;
    }();
    // Both resolutions go into every job and read the one set of values assigned afterwards, so
    // JobValues has to supply the keys of either pass.
    for (const Dpi dpi : {Dpi::D300, Dpi::D200})
        job.profile.passes << labels::PrintPass{
            labels::PrinterText(dpi), TemplateColumn(label, dpi, run),
            built[size_t(int(label) * 4 + (dpi == Dpi::D300 ? 0 : 2) + (run == Run::Print ? 0 : 1))]};
    job.values = JobValues(label, entry, run);
    return job;
}

}  // namespace mh165
