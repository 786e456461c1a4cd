#include "House45Label.h"

#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "labels/common/families/NameBands.h"
#include "labels/common/families/Lookups.h"

namespace house45 {
using labels::NameBandTable;

namespace {

using labels::Effect;
using values::IsBlank;

// The key of a value that differs by pass.
QString key(const char* name, Pass pass)
{
    return QLatin1String(name) + (pass == Pass::D300 ? QLatin1String("300") : QLatin1String("200"));
}

const NameBandTable& Bands300() { return labels::NameBands("house45", "forwarder.300"); }
const NameBandTable& Bands200() { return labels::NameBands("house45", "forwarder.200"); }

// Stops the job with the text of value `key` when it holds one: a label that
// cannot be filled whole is refused before anything is sent.
Effect stopWith(const QString& key)
{
    return Effect::customEffect(
        [key](labels::TemplateCommand&, const labels::ExpandContext& c) { return c.values.text(key); });
}

// A forwarder name that would be printed but fits no band leaves the label
// without its forwarder: the job is refused.
Effect refuseLongName()
{
    return Effect::customEffect([](labels::TemplateCommand&, const labels::ExpandContext& c) {
        return labels::NameBandIndex(c.values.text(QStringLiteral("comName"))) > 8 ? QString::fromLatin1(NameTooLarge)
                                                                                   : QString();
    });
}

labels::Catalogue Catalogue(Pass pass, Chain chain)
{
    const bool p300 = pass == Pass::D300;
    const labels::Catalogue gross{
        {"@GROSSWEIGHT", {Effect::fill(key("grossWeight", pass))}},
        {"@TGROSSWEIGHT", {Effect::fill("grossTitle")}},
        {"@LGROSS", {Effect::dropIf("grossBlank"), Effect::fillText("")}},
    };
    // The logo when the forwarder has one for this pass, else its name in its band;
    // nothing without a forwarder row.
    const labels::Catalogue forwarder{
        {"@COMLOGO", {Effect::replaceWith(key("comLogo", pass))}},
        {"@COMNAMEPOS", {Effect::dropUnless("forwarderFound"), Effect::dropIf(key("hasLogo", pass)), refuseLongName(),
                         Effect::placeName("@COMNAMEPOS", "comName", p300 ? Bands300() : Bands200())}},
        {"@COMNAME", {Effect::dropUnless("forwarderFound"), Effect::dropIf(key("hasLogo", pass)),
                      Effect::fillText(p300 ? "RC01" : "RC19", "@COMNAME0"), Effect::fill("comName")}},
    };
    const labels::Catalogue counting{
        {"@AUTOADDBAR", {Effect::fill("autoAddBar")}},
        {"@AUTOADDTXT", {Effect::fill("autoAddTxt")}},
        {"@TXTUNDERBAR", {stopWith(key("pieceProblem", pass)), Effect::fill(key("txtUnderBar", pass))}},
        {"@TXTBAR", {stopWith(key("pieceProblem", pass)), Effect::fill(key("txtBar", pass))}},
    };
    const labels::Catalogue place{
        {"@HAWBNO", {Effect::fill("hawbNo")}},
        {"@DEPA", {Effect::fill("depa")}},
        {"@GROSSHDEST", {Effect::fill("grossHdest")}},
    };
    const labels::Step total{"@GROSSHTPCS", {Effect::fill(key("grossHtpcs", pass))}};
    const labels::Step totalX{"@GROSSPCSLXPOS", {Effect::fill("grossPcsX")}};
    const labels::Step totalAgain{"@BGROSSHTPCS", {Effect::fill("bGrossHtpcs")}};
    const labels::Catalogue serial{
        {"@SERIALPOSX", {stopWith(key("serialPosProblem", pass)), Effect::fill(key("serialPosX", pass))}},
        {"@SERIALNUM", {Effect::fill("serialNum")}},
        {"@SLASH", {Effect::fill(key("slash", pass))}},
        {"@PQTY", {stopWith("pqtyProblem"), Effect::issue("pqty")}},
    };
    // The two passes test the same placeholders in different orders, and the batch
    // reprint in orders of its own.
    labels::Catalogue c = gross + forwarder;
    if (chain == Chain::BatchReprint) {
        if (p300) c += place + counting + labels::Catalogue{total, totalX, totalAgain};
        else c += labels::Catalogue{totalX} + place + counting + labels::Catalogue{total, totalAgain};
    } else if (p300) {
        c += counting + place + labels::Catalogue{total, totalX};
    } else {
        c += labels::Catalogue{totalX} + place + labels::Catalogue{total} + counting;
    }
    return c + serial;
}

// Filling prefixes by the length of the number that follows them.
QString ReadablePrefix(int k)
{
    switch (k) {
    case 4: return QStringLiteral(" ");
    case 3: return QStringLiteral(" 0");
    case 2: return QStringLiteral(" 00");
    case 1: return QStringLiteral(" 000");
    default: return QString();
    }
}
QString BarcodePrefix(int k) { return ReadablePrefix(k).mid(1); }

// The start number filled to the size of the label total.
QString FillToTotal(const QString& s, qint64 total)
{
    if (total < 10) return s;
    if (total < 100) return (QStringLiteral("0") + s).right(2);
    if (total < 1000) return (QStringLiteral("000") + s).right(3);
    return (QStringLiteral("0000") + s).right(4);
}

bool FitsFour(int k) { return k >= 1 && k <= 4; }

// What the values of one pass are worked out from.
struct Context {
    Pass pass;
    const Job& job;
    const Rules& rules;

    const house::HouseEntry& e() const { return job.entry; }
    bool serialStyle() const { return job.intPrintPCS == 0; }
    bool totalFormat() const { return job.optPrintFormat; }
    QString H() const { return e().hawb.trimmed(); }
    QString D() const { return e().hdest.trimmed(); }
    qint64 T() const { return e().labelTotal(); }
    QString S() const { return e().startFrom; }
    bool reprint200() const { return rules.reprint && pass == Pass::D200; }
};

// The number of the readable line and the barcode: the total, or the first piece.
// Gives false when the number has no four-digit form.
bool PieceForm(const Context& x, bool readable, QString& out)
{
    const QString H = x.H(), D = x.D();
    const QString T = values::Str(qint64(x.T()));
    const QString sep = readable ? QStringLiteral("  ") : QString();
    if (x.totalFormat()) {
        out = H + sep + D + sep + T;
        return true;
    }
    if (x.rules.batch) {
        // The first piece filled to the digits of the house total.
        const QString n = x.S().trimmed();
        const QString blank = readable ? QStringLiteral(" ") : QString();
        out = H + blank + D + blank + FillToTotal(n, x.T());
        return x.T() < 10 || n.size() <= T.size();
    }
    const QString total = x.e().htpcs.trimmed();
    const int kTotal = int(total.size());
    auto prefix = [readable](int k) { return readable ? ReadablePrefix(k) : BarcodePrefix(k); };
    if (!x.serialStyle() && FitsFour(kTotal)) {
        // A ticked total is the label total on every road, so that every label of
        // the house is the one PRINT makes.
        const QString number = x.rules.totalFormUsesLabelTotal || x.e().printTotal ? T : total;
        out = H + (readable ? QStringLiteral(" ") : QString()) + D + prefix(kTotal) + number;
        return true;
    }
    if (x.reprint200()) {
        // The reprint's own forms at 200 dpi: the readable line keeps a small first
        // piece as it is, the barcode fills it to the size of the label total.
        const QString n = x.S().trimmed();
        if (readable)
            out = H + QStringLiteral(" ") + D + QStringLiteral(" ") +
                  (x.T() < 10 ? n : (QStringLiteral("0000") + n).right(4));
        else
            out = H + D + FillToTotal(n, x.T());
        return true;
    }
    const int kStart = int(x.S().trimmed().size());
    if (!FitsFour(kStart)) return false;
    out = H + (readable ? QStringLiteral(" ") : QString()) + D + prefix(kStart) + x.S().trimmed();
    return true;
}

// The serial's x position; false when the house total has no place.
bool SerialPosX(const Context& x, QString& out)
{
    if (IsBlank(x.e().htpcs) && !x.rules.batch) {
        out = QStringLiteral("0130");
        return true;
    }
    const qint32 t = x.T();
    if (t <= 0) return false;
    if (t < 10) out = QStringLiteral("0170");
    else if (t < 100) out = QStringLiteral("0130");
    else if (t < 1000) out = x.reprint200() ? QStringLiteral("0050") : QStringLiteral("0070");
    else out = QStringLiteral("0030");
    return true;
}

void PassValues(labels::LabelValues& v, const Context& x)
{
    const Pass p = x.pass;
    QString under, bar;
    const bool fits = PieceForm(x, true, under) && PieceForm(x, false, bar);
    v.set(key("txtUnderBar", p), under).set(key("txtBar", p), bar);
    const QString width = x.rules.batch ? QString::number(values::Str(qint64(x.T())).size()) : QStringLiteral("4");
    v.set(key("pieceProblem", p), fits ? QString()
                                       : QStringLiteral("The piece number ") + x.S().trimmed() +
                                             QStringLiteral(" does not fit the ") + width +
                                             QStringLiteral(" digits of the label !"));
    QString posX;
    const bool placed = SerialPosX(x, posX);
    v.set(key("serialPosX", p), posX);
    v.set(key("serialPosProblem", p), placed ? QString()
                                             : QStringLiteral("The house total ") + x.e().htpcs.trimmed() +
                                                   QStringLiteral(" can not be placed on the label !"));
    const house::HouseEntry& e = x.e();
    const bool extraShownAboveZero = e.hextraShown && values::Val(e.hextra) > 0;
    const bool serial = !x.totalFormat();
    QString total;
    if (e.printTotal && x.reprint200() && x.rules.batch) {
        // The batch reprint's own forms at 200 dpi, without trailing blanks.
        if (extraShownAboveZero) total = serial ? values::Str(qint64(e.houseSum())) : e.hextra.trimmed();
        else total = serial ? e.htpcs.trimmed() : QString();
    } else if (e.printTotal) {
        total = e.totalText() + (x.reprint200() ? QString() : QStringLiteral("  "));
    }
    v.set(key("grossHtpcs", p), total);

    const bool grossPrinted = (x.rules.grossNeedsShownBox ? e.grossShown : true) && !IsBlank(e.gross);
    const QString unitGap = x.reprint200() && x.rules.batch ? QString() : QStringLiteral(" ");
    v.set(key("grossWeight", p), grossPrinted ? e.gross + unitGap + e.grossUnit : QString());

    QString slash;
    if (x.rules.batch) {
        if (e.printTotal && serial) slash = QStringLiteral("/");
        else if (e.printTotal && x.reprint200() && extraShownAboveZero) slash = QStringLiteral("+");
    } else if (e.printTotal && !x.job.optPrintFormat && x.serialStyle()) {
        slash = QStringLiteral("/");
    }
    v.set(key("slash", p), slash);
}

}  // namespace

QString TemplateColumn(Pass pass) { return labels::House45Family().column(pass); }

labels::Catalogue HouseCatalogue(Pass pass, Chain chain) { return Catalogue(pass, chain); }

Forwarder LookUpForwarder(const QString& trimmedName)
{
    Forwarder f;
    if (trimmedName.isEmpty()) return f;
    const labels::PartyColumns row = labels::ReadPartyRow(labels::Party::Forwarder, trimmedName, {"HLogo300", "Hlogo"});
    if (!row.found) return f;
    f.found = true;
    // Stored two bytes a character, as every forwarder logo column.
    f.logo300 = StoredLogoText(row.value(0));
    f.logo200 = StoredLogoText(row.value(1));
    return f;
}

labels::LabelValues JobValues(const Job& job, const Rules& rules, const Forwarder& forwarder)
{
    const house::HouseEntry& e = job.entry;
    // The batch window has no print style of its own: serials unless "Total+ Extra".
    const bool serialStyle = rules.batch ? !job.optPrintFormat : job.intPrintPCS == 0;
    labels::LabelValues v;

    const bool grossShown = rules.grossNeedsShownBox ? e.grossShown : true;
    const bool grossPrinted = grossShown && !IsBlank(e.gross);
    v.set("grossTitle", grossPrinted ? QStringLiteral("GROSS WEIGHT") : QString());
    v.setFlag("grossBlank", IsBlank(e.gross));

    v.setFlag("forwarderFound", forwarder.found);
    v.set("comLogo300", forwarder.found ? forwarder.logo300 : QString());
    v.set("comLogo200", forwarder.found ? forwarder.logo200 : QString());
    v.setFlag("hasLogo300", !forwarder.logo300.trimmed().isEmpty());
    v.setFlag("hasLogo200", !forwarder.logo200.trimmed().isEmpty());
    v.set("comName", e.comName.trimmed());

    // The printer counts the serial up in the serial style, and in the total style
    // only while there is no total to print.
    const bool counting = serialStyle || (IsBlank(e.htpcs) && !e.printTotal && !rules.batch);
    v.set("autoAddBar", counting ? QStringLiteral(",+0000000001,000,0,00") : QString());
    const QString textCounts = QStringLiteral(",+0000000001,Z00");
    v.set("autoAddTxt", counting ? textCounts : QString());

    v.set("hawbNo", e.hawb.trimmed() + QStringLiteral("  "));
    v.set("depa", e.depa.trimmed());
    v.set("grossHdest", e.hdest.trimmed() + QStringLiteral("  "));

    bool serialOn;
    if (rules.batch) serialOn = e.printTotal && serialStyle;
    else if (rules.serialNumNeedsSerialStyle) serialOn = e.printTotal && serialStyle && (e.hextraShown || !job.optPrintFormat);
    else serialOn = e.printTotal && !job.optPrintFormat && serialStyle;
    // The total stands where the serial style puts it whenever a serial is printed
    // before it: at the total style's place it would be drawn over the serial.
    const bool totalAfterSerial = serialOn || (serialStyle && !job.optPrintFormat);
    v.set("grossPcsX", totalAfterSerial ? QStringLiteral("0256") : QStringLiteral("0150"));
    v.set("serialNum", serialOn ? FillToTotal(e.startFrom.trimmed(), e.labelTotal()) : QString());
    // The house total once more: the sum while the extra box is shown.
    v.set("bGrossHtpcs", e.hextraShown ? values::Str(qint64(e.houseSum())) : e.htpcs.trimmed());

    const QString q = e.pqty.trimmed();
    v.set("pqty", q);
    // Never cut to its last four digits.
    v.set("pqtyProblem", q.size() > 4 ? house::QtyOverIssueMessage(q) : QString());

    for (Pass p : {Pass::D300, Pass::D200}) PassValues(v, Context{p, job, rules});
    return v;
}

labels::PrintJob MakeJob(const Job& job, const Rules& rules, Chain chain, labels::PrintRoutine routine,
                         std::function<void()> history, std::function<void()> afterPasses)
{
    labels::PrintJob j;
    j.history = std::move(history);
    j.profile = labels::RoutineProfile(routine);
    for (const Pass pass : {Pass::D300, Pass::D200})
        labels::SetCatalogue(j.profile, TemplateColumn(pass), HouseCatalogue(pass, chain));
    j.profile.afterPasses = std::move(afterPasses);
    j.values = JobValues(job, rules, LookUpForwarder(job.entry.comName.trimmed()));
    return j;
}

history::HistoryValues HistoryOf(const house::HouseEntry& e, qint32 mtpcs, qint32 qty, qint32 nextPiece)
{
    history::HistoryValues h;
    h.labelLength = 5.0;
    h.MAWB = QStringLiteral(" ");
    h.MDEST = QStringLiteral(" ");
    h.COM_NAME = e.comName.trimmed();
    h.HAWB = e.hawb.trimmed();
    h.HDEST = e.hdest.trimmed();
    h.MTPCS = mtpcs;
    h.SCRHTPCS = e.totalValue();
    h.SCRHEXTRA = e.screenExtra();
    h.SN = qty;
    h.Label = values::Clamp32(qint64(h.labelLength * qty));
    h.HTPCS = e.printedTotal();
    h.PQTY = nextPiece;
    return h;
}

void RecordPrint(const history::HistoryValues& h, history::Run run) { RecordRun(history::Family::House, run, h); }

void RecordReprint(history::HistoryValues h)
{
    h.Printed = true;
    h.reprint_qty = h.SN;
    RecordRun(history::Family::House, history::Run::Reprint, h);
}

std::optional<labels::EntryProblem> CheckPieces(const Job& job)
{
    const house::HouseEntry& e = job.entry;
    // The total format prints the house total, never a piece number.
    if (job.optPrintFormat) return std::nullopt;
    const bool serialStyle = job.intPrintPCS == 0;
    if (serialStyle && !IsBlank(e.htpcs) && e.lastPiece() > e.labelTotal())
        return labels::EntryProblem{QString::fromLatin1(PiecesOverTotalMessage), QString()};
    // The printer counts the pieces up in the serial style, and in the total style
    // while there is no total to print (as the counting suffixes say).
    const bool counting = serialStyle || (IsBlank(e.htpcs) && !e.printTotal);
    if (counting && e.lastPiece() > house::MaxIssueQty)
        return labels::EntryProblem{QStringLiteral("CAN'T OVER 9999"), QStringLiteral("txtPQty")};
    return std::nullopt;
}

QString SheetPrefix() { return QStringLiteral("KVR-"); }

house::SheetRowTaken TakeSheetRow(const house::HouseEntry& read, house::HouseEntry now, int numberLength)
{
    house::SheetRowTaken r;
    r.prefix = SheetPrefix();
    house::HouseEntry& e = r.entry;
    e = std::move(now);
    e.comName = read.comName;
    const QString hawb = read.hawb;
    r.shown = house::ComBox | house::PrefixBox;
    if (hawb.trimmed().size() <= r.prefix.trimmed().size() + 4) {
        e.hawb = labels::BoxText(hawb, house::HawbBoxLength);
        r.shown |= house::HawbBox;
        r.refusal = QStringLiteral("Invalid HAWB# with prefix!");
        return r;
    }
    if (hawb.trimmed().size() > house::HawbBoxLength) {
        r.refusal = QStringLiteral("The HAWB# ") + hawb.trimmed() + QStringLiteral(" is longer than 15 characters !");
        return r;
    }
    e.hawb = labels::BoxText(hawb, house::HawbBoxLength);
    r.number = labels::BoxText(hawb.trimmed().mid(4), numberLength);
    r.shown |= house::HawbBox | house::NumberBox;
    if (values::IsBlank(read.hdest)) {
        r.refusal = QStringLiteral("The HOUSE_DEST of HAWB# ") + hawb.trimmed() + QStringLiteral(" is empty.");
        r.stops = true;
        r.critical = true;
        return r;
    }
    e.hdest = labels::CodeBoxText(read.hdest);
    // A count is never cut to the box's four digits: the row is refused instead.
    if (labels::CountOver9999(read.htpcs) || (e.hextraShown && labels::CountOver9999(read.hextra))) {
        r.refusal = QString::fromLatin1(labels::TotalPcsOver9999Message);
        return r;
    }
    e.htpcs = labels::BoxText(read.htpcs, house::CountBoxLength);
    if (e.hextraShown) e.hextra = labels::BoxText(read.hextra, house::CountBoxLength);
    e.printTotal = read.printTotal;
    e.depa = labels::CodeBoxText(read.depa);
    e.gross = labels::BoxText(read.gross, house::CountBoxLength);
    e.pqty = read.pqty;
    r.shown = house::AllRowBoxes;
    return r;
}

}  // namespace house45
