#include "MasterCatalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "labels/common/families/NameBands.h"
#include "labels/common/families/Lookups.h"

namespace master {

using labels::Catalogue;
using labels::Effect;
using labels::ExpandContext;
using labels::NameBandTable;
using labels::Step;
using labels::TemplateCommand;
using values::Val;

namespace {

// ---- band tables ---------------------------------------------------------------------

const NameBandTable& Airline45Print300() { return labels::NameBands("master", "airline.print45.300"); }
const NameBandTable& Airline45Reprint300() { return labels::NameBands("master", "airline.reprint45.300"); }
const NameBandTable& Airline45Print200() { return labels::NameBands("master", "airline.print45.200"); }
const NameBandTable& Airline45Reprint200() { return labels::NameBands("master", "airline.reprint45.200"); }
const NameBandTable& AirlineNewPrint300() { return labels::NameBands("master", "airline.newprint.300"); }
const NameBandTable& Forwarder45_300() { return labels::NameBands("master", "forwarder.45.300"); }
const NameBandTable& Forwarder45Print200() { return labels::NameBands("master", "forwarder.print45.200"); }
const NameBandTable& Forwarder45Reprint200() { return labels::NameBands("master", "forwarder.reprint45.200"); }
const NameBandTable& Forwarder165_300() { return labels::NameBands("master", "forwarder.165.300"); }
const NameBandTable& Forwarder165_200() { return labels::NameBands("master", "forwarder.165.200"); }
const NameBandTable& Airline165PrintBelowForwarder() { return labels::NameBands("master", "airline.print165.forwarder"); }
const NameBandTable& Airline165Reprint300BelowForwarder()
{
    return labels::NameBands("master", "airline.reprint165.forwarder.300");
}
const NameBandTable& Airline165Reprint200BelowForwarder()
{
    return labels::NameBands("master", "airline.reprint165.forwarder.200");
}

// ---- job value keys ------------------------------------------------------------------

// Texts.
const QString Awb = QStringLiteral("awbno");
const QString Dest = QStringLiteral("dest");
const QString Total = QStringLiteral("totalpcs");
const QString Barcode = QStringLiteral("startfrom1");
const QString Readable = QStringLiteral("startfrom2");
const QString Qty = QStringLiteral("pqty");
const QString Title = QStringLiteral("title");
const QString ComName = QStringLiteral("comname");
const QString AirlineRefusal = QStringLiteral("airlineRefusal");
const QString PieceRefusal = QStringLiteral("pieceRefusal");
// Flags.
const QString TitleOn = QStringLiteral("titleOn");
const QString TotalOn = QStringLiteral("totalOn");
const QString ForwarderFound = QStringLiteral("forwarderFound");
const QString NoForwarderName = QStringLiteral("noForwarderName");
// Logo columns: the text as stored (a text) and "the row has a logo there" (a flag).
const QString AirlineLogo300 = QStringLiteral("AIRLINE.logo300");
const QString AirlineLogo = QStringLiteral("AIRLINE.Logo");
const QString AirlineHLogo300 = QStringLiteral("AIRLINE.hLOGO300");
const QString AirlineHLogo = QStringLiteral("AIRLINE.hLOGO");
const QString ForwarderLogo300 = QStringLiteral("COMNAME.logo300");
const QString ForwarderLogo = QStringLiteral("COMNAME.Logo");
const QString ForwarderHLogo300 = QStringLiteral("COMNAME.HLogo300");
const QString ForwarderHLogo = QStringLiteral("COMNAME.Hlogo");
// A key that no value sets: its flag is never on.
const QString Never = QStringLiteral("never");

// The 4"x5" template's own forwarder commands as an empty forwarder name leaves
// them; they are taken out so that no empty field reaches the printer.
const QString ForwarderField45 =
    QStringLiteral("{@FORNAMEPOS0;@FORNAMEPOS1,@FORNAMEPOS2,@FORNAMEPOS3,@FORNAMEPOS4,@FORNAMEPOS5,00,B|}");
const QString ForwarderData45 = QStringLiteral("{@FORNAME0;@FORNAME|}");

// ---- effects of the family -------------------------------------------------------------

// Ends the job with the text of value `key` when it is not empty.
Effect refuseWith(const QString& key)
{
    return Effect::customEffect([key](TemplateCommand&, const ExpandContext& x) { return x.values.text(key); });
}

// Takes `text` out of the command when the forwarder name is empty.
Effect removeWithoutForwarder(const QString& text)
{
    return Effect::customEffect([text](TemplateCommand& c, const ExpandContext& x) {
        if (x.values.flag(NoForwarderName)) c.fill(text, QString());
        return QString();
    });
}

// The 4"x5" forwarder logo command: the logo of column `logo`, else a field and its
// data with the typed name, whose positions the forwarder band then fills; nothing
// for an empty name.
Effect forwarderLogo45(const QString& logo)
{
    return Effect::customEffect([logo](TemplateCommand& c, const ExpandContext& x) {
        if (x.values.flag(logo)) {
            c.replaceWhole(x.values.text(logo));
        } else if (x.values.flag(NoForwarderName)) {
            c.drop();
        } else {
            c = TemplateCommand(QStringLiteral(
                "{PC005;@FORNAMEPOS1,@FORNAMEPOS2,@FORNAMEPOS3,@FORNAMEPOS4,@FORNAMEPOS5,00,B|}{RC05;@SEGMENTNAME|}"));
            c.fill(QStringLiteral("@SEGMENTNAME"), x.values.text(ComName));
        }
        return QString();
    });
}

// What tells the catalogue of one kind and pass apart.
struct PassRules {
    bool newPrint = false;
    bool s45 = true;
    bool totalLate = false;           // "@TOTALPCS" after the piece lines
    const NameBandTable* airline = nullptr;
    QString airlineOverflow;          // "" takes the last band
    // The 4"x1.65" label's forwarder name stands inside the airline band: while it is
    // printed, the airline name takes these lower bands.
    const NameBandTable* airlineBelowForwarder = nullptr;
    QString airlineField;             // "@COMNAME0"
    QString sentLogo;                 // "@AIRLINELOGO"
    QString posDrop, nameDrop, xrDrop;  // logo flags that drop the title commands
    const NameBandTable* forwarder = nullptr;
    QString forwarderOverflow;
    QString forwarderField;           // "@FORNAME0"
    QString forwarderLogo;            // sent, and drops the name commands
    bool removeForwarderForms = false;  // the 4"x5" 200-dpi reprint: always
};

PassRules rulesOf(Kind kind, bool d300)
{
    PassRules r;
    r.sentLogo = d300 ? AirlineLogo300 : AirlineLogo;
    switch (kind) {
    case Kind::Print45:
    case Kind::Reprint45: {
        const bool print = kind == Kind::Print45;
        r.totalLate = !d300;
        r.airline = d300 ? (print ? &Airline45Print300() : &Airline45Reprint300())
                         : (print ? &Airline45Print200() : &Airline45Reprint200());
        r.airlineOverflow = AirlineTooLarge;
        r.airlineField = d300 ? "RV00" : "RC19";
        r.posDrop = r.nameDrop = r.xrDrop = r.sentLogo;
        r.forwarder = d300 ? &Forwarder45_300() : (print ? &Forwarder45Print200() : &Forwarder45Reprint200());
        r.forwarderOverflow = (print || d300) ? CompanyTooLarge : CompanyTooLarge200;
        r.forwarderField = (print && !d300) ? "RC19" : "RC01";
        r.forwarderLogo = d300 ? ForwarderLogo300 : ForwarderLogo;
        r.removeForwarderForms = !print && !d300;
        break;
    }
    case Kind::Print165:
    case Kind::Reprint165: {
        const bool print = kind == Kind::Print165;
        r.s45 = false;
        r.totalLate = !print && !d300;
        r.airline = d300 ? (print ? &Airline45Print300() : &Airline45Reprint300())
                         // The small label's 200-dpi title keeps the outline field of the 300-dpi
                         // pass; an outline field takes font A or B only, so it is drawn in A.
                         : (print ? &Airline45Print300() : &Airline45Reprint200());
        r.airlineBelowForwarder = print ? &Airline165PrintBelowForwarder()
                                        : (d300 ? &Airline165Reprint300BelowForwarder()
                                                : &Airline165Reprint200BelowForwarder());
        // Only the 300-dpi print refuses a long title; the others take the last band.
        if (print && d300) r.airlineOverflow = AirlineTooLarge;
        r.airlineField = (!print && !d300) ? "RC19" : "RV00";
        r.posDrop = d300 ? (print ? AirlineHLogo300 : AirlineLogo300) : AirlineHLogo;
        // The name's data goes with its field: data for a field never set up makes
        // the printer refuse the label.
        r.nameDrop = r.posDrop;
        r.xrDrop = d300 ? AirlineLogo300 : AirlineHLogo;
        r.forwarder = d300 ? &Forwarder165_300() : &Forwarder165_200();
        if (d300) r.forwarderOverflow = CompanyTooLarge;
        r.forwarderField = d300 ? "RC01" : "RC09";
        r.forwarderLogo = d300 ? ForwarderHLogo300 : ForwarderHLogo;
        break;
    }
    case Kind::NewPrint:
        r.newPrint = true;
        r.totalLate = !d300;
        r.airline = d300 ? &AirlineNewPrint300() : &Airline45Print200();
        r.airlineOverflow = AirlineTooLarge;
        r.airlineField = d300 ? "RV00" : "RC19";
        r.posDrop = r.nameDrop = r.xrDrop = Never;
        break;
    }
    return r;
}

}  // namespace

// ---- rows ------------------------------------------------------------------------------

namespace {

// The first row (insertion order) of `key`, with its four logo columns in the
// order of Row; an empty key has none.
Row readRow(labels::Party party, const QString& key, const QStringList& columns)
{
    Row r;
    if (key.isEmpty()) return r;
    const labels::PartyColumns row = labels::ReadPartyRow(party, key, columns);
    if (!row.found) return r;
    r.found = true;
    r.logo300 = row.value(0);
    r.logo = row.value(1);
    r.hlogo300 = row.value(2);
    r.hlogo = row.value(3);
    return r;
}

}  // namespace

Row AirlineRow(const QString& prefix)
{
    return readRow(labels::Party::Airline, prefix, {"logo300", "Logo", "hLOGO300", "hLOGO"});
}

Row ForwarderRow(const QString& name)
{
    return readRow(labels::Party::Forwarder, name, {"logo300", "Logo", "HLogo300", "Hlogo"});
}

// ---- kinds -------------------------------------------------------------------

Kind KindOf(Size size, Run run)
{
    if (size == Size::S45) return run == Run::Print ? Kind::Print45 : Kind::Reprint45;
    return run == Run::Print ? Kind::Print165 : Kind::Reprint165;
}

// ---- the catalogue ---------------------------------------------------------------------

QString NameTooLarge(Kind kind, labels::Resolution pass, const Entry& e)
{
    const PassRules r = rulesOf(kind, pass == labels::Resolution::D300);
    if (!r.airlineOverflow.isEmpty() && e.titleOn && e.title.trimmed().size() > 30) return r.airlineOverflow;
    if (r.forwarder && !r.forwarderOverflow.isEmpty() && e.comName.trimmed().size() > 30)
        return r.forwarderOverflow;
    return QString();
}

Catalogue MasterCatalogue(Kind kind, labels::Resolution pass)
{
    const PassRules r = rulesOf(kind, pass == labels::Resolution::D300);
    Catalogue c;
    c.append({"@DENSITY", {Effect::density()}});
    c.append({"@AIRLINELOGO", {Effect::dropUnless(TitleOn), refuseWith(AirlineRefusal), Effect::replaceWith(r.sentLogo)}});
    if (!r.s45) c.append({"@COMLOGO", {Effect::replaceWith(r.forwarderLogo)}});
    Effect placeTitle = Effect::placeName("@COMNAMEPOS", Title, *r.airline, r.airlineOverflow);
    if (r.airlineBelowForwarder) {
        // The forwarder's name is printed when its row is found without a logo of
        // this pass (an empty name finds no row).
        const Effect below = Effect::placeName("@COMNAMEPOS", Title, *r.airlineBelowForwarder, r.airlineOverflow);
        placeTitle = Effect::when(ForwarderFound, {Effect::when(r.forwarderLogo, {placeTitle}, {below})}, {placeTitle});
    }
    c.append({"@COMNAMEPOS", {Effect::dropUnless(TitleOn), placeTitle, Effect::dropIf(r.posDrop)}});
    c.append({"@COMNAME",
              {Effect::dropUnless(TitleOn), Effect::fillText(r.airlineField, "@COMNAME0"), Effect::fill(Title),
               Effect::dropIf(r.nameDrop)}});
    // A short title would leave the marker in the command: it goes in every case.
    c.append({"@TITLEXR", {Effect::dropUnless(TitleOn), Effect::fillText(QString()), Effect::dropIf(r.xrDrop)}});

    if (r.newPrint) {
        // This print carries no forwarder: its commands are left out.
        for (const char* p : {"@COMLOGO", "@FORLOGO", "@FORNAMEPOS", "@FORNAME"}) c.append({p, {Effect::drop()}});
    } else if (r.s45) {
        c.append({"@FORLOGO", {forwarderLogo45(r.forwarderLogo)}});
        for (const QString& form : {ForwarderField45, ForwarderData45})
            c.append({form, {r.removeForwarderForms ? Effect::fillText(QString()) : removeWithoutForwarder(form)}});
        c.append({"@FORNAMEPOS",
                  {Effect::dropIf(NoForwarderName),
                   Effect::placeName("@FORNAMEPOS", ComName, *r.forwarder, r.forwarderOverflow),
                   Effect::dropIf(r.forwarderLogo)}});
        c.append({"@FORNAME",
                  {Effect::fillText(r.forwarderField, "@FORNAME0"), Effect::fill(ComName),
                   Effect::dropIf(r.forwarderLogo)}});
    } else {
        c.append({"@FORLOGO", {Effect::replaceWith(r.forwarderLogo)}});
        c.append({"@FORNAMEPOS",
                  {Effect::dropIf(NoForwarderName),
                   Effect::placeName("@FORNAMEPOS", ComName, *r.forwarder, r.forwarderOverflow),
                   Effect::dropUnless(ForwarderFound), Effect::dropIf(r.forwarderLogo)}});
        c.append({"@FORNAME",
                  {Effect::fillText(r.forwarderField, "@FORNAME0"), Effect::fill(ComName),
                   Effect::dropUnless(ForwarderFound), Effect::dropIf(r.forwarderLogo)}});
    }

    const Step total{"@TOTALPCS", {Effect::dropUnless(TotalOn), Effect::fill(Total)}};
    c.append({"@AWBNO", {Effect::fill(Awb)}});
    c.append({"@DEST", {Effect::fill(Dest)}});
    if (!r.totalLate) c.append(total);
    c.append({"@STARTFROM1", {refuseWith(PieceRefusal), Effect::fill(Barcode)}});
    c.append({"@STARTFROM2", {refuseWith(PieceRefusal), Effect::fill(Readable)}});
    if (r.totalLate) c.append(total);
    c.append({"@PQTY", {Effect::issue(Qty)}});
    return c;
}

// ---- the values ------------------------------------------------------------------------

namespace {

QString totalText(const Entry& e, Kind kind)
{
    const QString total = e.total.trimmed();
    const bool extra = Val(e.extra) > 0;
    switch (kind) {
    case Kind::Print165:
    case Kind::Reprint165: {
        if (!extra) return total;
        qint64 sum = values::RoundHalfEven(Val(e.total));
        if (e.extraShown) sum += values::RoundHalfEven(Val(e.extra));
        return values::Str(sum);
    }
    case Kind::NewPrint:
        return extra ? total + "+" + e.extra.trimmed() : total;
    case Kind::Print45:
    case Kind::Reprint45:
        break;
    }
    return extra && e.extraShown ? total + "+" + e.extra.trimmed() : total;
}

void setLogo(labels::LabelValues& v, const QString& key, const Row& row, const QVariant& column)
{
    const QString text = row.found ? labels::StoredLogoText(column) : QString();
    v.set(key, text).setFlag(key, !text.trimmed().isEmpty());
}

}  // namespace

labels::LabelValues JobValues(const Entry& e, Kind kind, const Row& airline, const Row& forwarder)
{
    labels::LabelValues v;
    const QString prefix = e.mawb.trimmed().left(3);
    v.set(Awb, labels::SpacedWaybill(e.mawb))
        .set(Dest, e.dest.trimmed())
        .set(Total, totalText(e, kind))
        .set(Qty, e.qty)
        .set(Title, e.title.trimmed())
        .set(ComName, e.comName.trimmed())
        .set(AirlineRefusal, e.titleOn && !airline.found ? "THE AIRLINE CODE " + prefix + " IS NOT EXIST" : QString())
        .setFlag(TitleOn, e.titleOn)
        .setFlag(TotalOn, e.totalOn)
        .setFlag(ForwarderFound, forwarder.found)
        .setFlag(NoForwarderName, e.comName.trimmed().isEmpty());

    const auto barcode = labels::PieceBarcodeData(e.mawb, e.startFrom);
    const auto readable = labels::ReadablePieceLine(e.mawb, e.startFrom);
    v.set(Barcode, barcode.value_or(QString())).set(Readable, readable.value_or(QString()));
    QString pieceRefusal;
    if (!barcode) {
        pieceRefusal = Val(e.startFrom) > 9999 ? QStringLiteral("CAN'T OVER 9999")
                                               : QStringLiteral("THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >");
    }
    v.set(PieceRefusal, pieceRefusal);

    setLogo(v, AirlineLogo300, airline, airline.logo300);
    setLogo(v, AirlineLogo, airline, airline.logo);
    setLogo(v, AirlineHLogo300, airline, airline.hlogo300);
    setLogo(v, AirlineHLogo, airline, airline.hlogo);
    setLogo(v, ForwarderLogo300, forwarder, forwarder.logo300);
    setLogo(v, ForwarderLogo, forwarder, forwarder.logo);
    setLogo(v, ForwarderHLogo300, forwarder, forwarder.hlogo300);
    setLogo(v, ForwarderHLogo, forwarder, forwarder.hlogo);
    return v;
}

labels::LabelValues JobValues(const Entry& e, Kind kind)
{
    // No airline look-up when the title is off, no forwarder for NewPrint.
    const Row airline = e.titleOn ? AirlineRow(e.mawb.trimmed().left(3)) : Row{};
    const Row forwarder = kind == Kind::NewPrint ? Row{} : ForwarderRow(e.comName.trimmed());
    return JobValues(e, kind, airline, forwarder);
}

}  // namespace master
