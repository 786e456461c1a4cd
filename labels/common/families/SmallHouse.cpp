#include "SmallHouse.h"

#include "platform/sheet/Sheet.h"

#include "core/PrintHistory.h"
#include "core/Values.h"
#include "labels/common/drawn/SmallHouseLabels.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/families/ProcedureJob.h"
#include "labels/common/families/DrawnEntries.h"
#include "labels/common/families/HouseRecord.h"
#include "labels/common/families/NameBands.h"
#include "platform/printers/Printers.h"


namespace smallhouse {
namespace {

using labels::Effect;
using labels::Resolution;
using labels::Step;
using values::Str;
using values::Val;
using values::ValInt;

labels::FamilyDescription family(const char* window, const char* c300, const char* c200, double length)
{
    labels::FamilyDescription f;
    f.family = QLatin1String(window);
    f.column300 = QLatin1String(c300);
    f.column200 = QLatin1String(c200);
    f.sheet = QStringLiteral("house45");
    f.sheetColumns = 7;
    f.labelLength = length;
    return f;
}

// The 4"x2" window's layout; the 4"x1.65" window stands the same way.
constexpr Layout Layout42{7140, 5820, 4092, 360, 960, 1608, 2232, 2856, 3480, 615,
                          3120, 3360, 4320, 975, 1740, 3915, 4320, 795, 4920, 495};
constexpr Layout Layout41{7140, 5775, 4092, 360, 960, 1608, 2232, 2856, 3480, 615,
                          3120, 3360, 4320, 975, 1740, 3915, 4320, 795, 4920, 495};
constexpr Layout Layout43{7140, 5190, 3375, 360, 840, 1368, 1872, 2376, 2880, 735,
                          3240, 3480, 4320, 855, 1860, 4005, 3600, 1680, 4320, 375};

// The value key of one pass.
QString key(const char* name, Resolution pass)
{
    return QLatin1String(name) + (pass == Resolution::D300 ? QLatin1String("300") : QLatin1String("200"));
}

const char* sizeTag(Size size) { return size == Size::S41 ? "41" : size == Size::S42 ? "42" : "43"; }

// The value key of one placement value i (from 1) of a size's pass.
QString placeKey(const char* what, Size size, Resolution pass, int i)
{
    return key(what, pass) + QLatin1String(sizeTag(size)) + QStringLiteral("_%1").arg(i);
}

// The logo when the forwarder has one for the pass; its name otherwise; nothing
// without a forwarder row. A name too long for the bands refuses the job: the label
// would go out without its forwarder.
Step logoStep(Resolution pass) { return {"@COMLOGO", {Effect::replaceWith(key("comLogo", pass))}}; }

Effect refuseLongName(const QString& message)
{
    return Effect::stopIf(QStringLiteral("nameTooLong"), message);
}

QList<Effect> nameDrops(Resolution pass)
{
    return {Effect::dropUnless("forwarderFound"), Effect::dropIf(key("hasLogo", pass))};
}

Step namePosStep(Size size, Resolution pass, const QString& tooLarge)
{
    QList<Effect> effects{refuseLongName(tooLarge)};
    effects += nameDrops(pass);
    if (size == Size::S41 && pass == Resolution::D200) {
        for (int i = 1; i <= 3; ++i)
            effects << Effect::fill(placeKey("namePos", size, pass, i), QStringLiteral("@COMNAMEPOS%1").arg(i));
    } else {
        effects << Effect::fill(placeKey("namePos", size, pass, 1));
    }
    return {"@COMNAMEPOS", effects};
}

Step nameStep(Resolution pass)
{
    QList<Effect> effects = nameDrops(pass);
    effects << Effect::fill("comName");
    return {"@COMNAME", effects};
}

// The total's placement values, filled into @HTPCSPOS1..n while "Print" is ticked.
Step totalPosStep(Size size, Resolution pass)
{
    const int n = size == Size::S43 ? 5 : 2;
    QList<Effect> effects{Effect::dropUnless("printTotal")};
    for (int i = 1; i <= n; ++i)
        effects << Effect::fill(placeKey("totalPos", size, pass, i), QStringLiteral("@HTPCSPOS%1").arg(i));
    return {"@HTPCSPOS", effects};
}

labels::Catalogue catalogue(Size size, Resolution pass, bool rowPrint, const QString& tooLarge)
{
    const Step density{"@DENSITY", {Effect::density()}};
    const Step hawb{"@HAWBNO", {Effect::fill("hawbNo")}};
    const Step depa{"@DEPA", {Effect::fill("depa")}};
    const Step hdest{"@HDEST", {Effect::fill("hdest")}};
    const Step total{"@HTPCS", {Effect::dropUnless("printTotal"), Effect::fill("totalText")}};
    const Step issue{"@PQTY", {Effect::issue("pqty")}};
    const Step logo = logoStep(pass);
    const Step namePos = namePosStep(size, pass, tooLarge);
    const Step name = nameStep(pass);
    const Step totalPos = totalPosStep(size, pass);
    switch (size) {
    case Size::S41:
        return {density, logo, namePos, name, hawb, depa, hdest, totalPos, total, issue};
    case Size::S43: {
        // PRINT writes the total of the two waybill lines behind a sign position; a
        // sheet row's print writes it as a plain number.
        const char* row = rowPrint ? "Row" : "";
        return {density, logo, namePos, name,
                {"@HAWBNODESTPCS1", {Effect::fill(QLatin1String("hawbDestPcs1") + QLatin1String(row))}},
                {"@HAWBNODESTPCS2", {Effect::fill(QLatin1String("hawbDestPcs2") + QLatin1String(row))}},
                hawb, depa, hdest, totalPos, total, issue};
    }
    case Size::S42: {
        const Step barcode{"@BARCODE", {Effect::fill("barcode")}};
        const Step codeString{"@CODESTRING", {Effect::fill("codeString")}};
        // The two passes test the same placeholders in different orders; the
        // 300-dpi pass asks for the density twice.
        if (pass == Resolution::D300 && rowPrint)
            return {density, logo, namePos, barcode, codeString, name, density, hawb, depa, hdest, totalPos, total, issue};
        if (pass == Resolution::D300)
            return {density, logo, namePos, name, density, hawb, depa, hdest, barcode, codeString, totalPos, total, issue};
        return {density, logo, namePos, barcode, codeString, name, hawb, depa, hdest, totalPos, total, issue};
    }
    }
    return {};
}

// The five placement values of the 4"x3" total: x, y, the two sizes and the font.
QStringList totalPlace43(Resolution pass, bool extraCounts, bool long_)
{
    const bool p300 = pass == Resolution::D300;
    const QString v = p300 ? QStringLiteral("20") : QStringLiteral("15");
    const QString font = p300 ? QStringLiteral("K") : QStringLiteral("J");
    if (!extraCounts) return {"0022", "0701", v, v, font};
    return {"0017", "0698", long_ ? QStringLiteral("10") : QStringLiteral("15"), v, font};
}

}  // namespace

const Description& Describe(Size size)
{
    static const Description d41{Size::S41, "frmHouse41", "Print House Only 4\"x1.65\" Label", "LblHtpcs",
                                 "LblHtoalPcs", true, true, false, "THE AIRLINE NAME IS TOO LARGE", "THE AIRLINE NAME IS TOO LARGE",
                                 family("frmHouse41", "house41", "house41200", 1.65), Layout41};
    static const Description d42{Size::S42, "frmHouse42", "Print House Only 4\"x2\" Label", "LblHtpcsAdd",
                                 "LblHtotalpcs", false, false, true, "THE COMPANY NAME IS TOO LARGE", "THE COMPANY NAME IS TOO LARGE",
                                 family("frmHouse42", "house42", "house42200", 2.0), Layout42};
    static const Description d43{Size::S43, "frmHouse43", "Print House Only 4\"x3\" Label", "LblHtpcsAdd",
                                 "LblHtotalpcs", false, true, true, "THE AIRLINE NAME IS TOO LARGE", "THE COMPANY NAME IS TOO LARGE",
                                 family("frmHouse43", "house43", "house43200", 3.0), Layout43};
    switch (size) {
    case Size::S41: return d41;
    case Size::S42: return d42;
    case Size::S43: return d43;
    }
    return d43;
}

labels::Catalogue HouseCatalogue(Size size, Resolution pass, bool rowPrint)
{
    const Description& d = Describe(size);
    return catalogue(size, pass, rowPrint, rowPrint ? d.rowNameTooLarge : d.nameTooLarge);
}

QStringList NameBand(Size size, Resolution pass, const QString& name)
{
    const int i = labels::NameBandIndex(name);
    if (i < 0 || i > 8) return {};
    const QString family = QStringLiteral("smallhouse");
    if (size != Size::S41) return {labels::NameBands(family, QStringLiteral("forwarder"))[i][1]};
    if (pass == Resolution::D300) return {labels::NameBands(family, QStringLiteral("forwarder41.300"))[i][1]};
    // @COMNAMEPOS1 the x position, @COMNAMEPOS2 the character size, @COMNAMEPOS3 the y position.
    const labels::NameBand& b = labels::NameBands(family, QStringLiteral("forwarder41.200"))[i];
    return {b[1], b[3], b[2]};
}

labels::LabelValues JobValues(const house::HouseEntry& e, const house45::Forwarder& forwarder, bool signPlace)
{
    labels::LabelValues v;
    const QString name = e.comName.trimmed();
    const QString hawb = e.hawb.trimmed();
    const QString hdest = e.hdest.trimmed();
    v.set("comName", name).set("hawbNo", hawb).set("depa", e.depa.trimmed()).set("hdest", hdest);
    v.setFlag("forwarderFound", forwarder.found);
    v.set("comLogo300", forwarder.found ? forwarder.logo300 : QString());
    v.set("comLogo200", forwarder.found ? forwarder.logo200 : QString());
    v.setFlag("hasLogo300", !forwarder.logo300.trimmed().isEmpty());
    v.setFlag("hasLogo200", !forwarder.logo200.trimmed().isEmpty());
    v.setFlag("nameTooLong", name.size() > 30);
    v.setFlag("printTotal", e.printTotal);
    v.set("pqty", e.pqty.trimmed());

    const qint32 total = ValInt(e.htpcs);
    const qint32 extra = ValInt(e.hextra);
    const bool extraShownAboveZero = e.hextraShown && Val(e.hextra) > 0;
    // "Print" ticked: the total, with its extra pieces while their box is shown.
    v.set("totalText", extraShownAboveZero ? e.htpcs.trimmed() + QStringLiteral("+") + e.hextra.trimmed()
                                           : e.htpcs.trimmed());

    // The lengths of the two boxes' texts as they stand decide the narrower forms.
    const bool long_ = e.htpcs.size() + e.hextra.size() > 4;
    for (Resolution pass : {Resolution::D300, Resolution::D200}) {
        const bool p300 = pass == Resolution::D300;
        for (Size size : {Size::S41, Size::S42, Size::S43}) {
            // No band (an empty name, or one over 30 characters, which refuses the
            // job): nothing to place.
            const QStringList band = NameBand(size, pass, name);
            for (int i = 0; i < 3; ++i) v.set(placeKey("namePos", size, pass, i + 1), band.value(i));
        }
        // 4"x1.65": the extra pieces move the total left whenever the box holds more
        // than 0, shown or not.
        const bool extraAboveZero = Val(e.hextra) > 0;
        const QStringList pos41 = p300 ? QStringList{extraAboveZero ? "0531" : "0541", "15"}
                                       : QStringList{extraAboveZero ? "0561" : "0541", "10"};
        // 4"x2": narrower while the shown extra pieces make the two texts long.
        const QStringList pos42 = {extraShownAboveZero && long_ ? (p300 ? "10" : "05") : (p300 ? "15" : "10"),
                                   p300 ? "15" : "10"};
        const QStringList pos43 = totalPlace43(pass, extraShownAboveZero, long_);
        for (int i = 0; i < 2; ++i) {
            v.set(placeKey("totalPos", Size::S41, pass, i + 1), pos41[i]);
            v.set(placeKey("totalPos", Size::S42, pass, i + 1), pos42[i]);
        }
        for (int i = 0; i < 5; ++i) v.set(placeKey("totalPos", Size::S43, pass, i + 1), pos43[i]);
    }

    // 4"x3": the house, its destination and the total behind a sign position.
    const qint64 sum43 = qint64(total) + (e.hextraShown ? extra : 0);
    const QString plain43 = Str(sum43);
    const QString signed43 = (sum43 < 0 || !signPlace ? QString() : QStringLiteral(" ")) + plain43;
    v.set("hawbDestPcs1", hawb + hdest + signed43);
    v.set("hawbDestPcs2", hawb + QStringLiteral("  ") + hdest + QStringLiteral("    ") + signed43);
    v.set("hawbDestPcs1Row", hawb + hdest + plain43);
    v.set("hawbDestPcs2Row", hawb + QStringLiteral("  ") + hdest + QStringLiteral("    ") + plain43);

    // 4"x2": the barcode and its readable line end with the sum while the extra box
    // is shown, else with the total as typed.
    const QString number = e.hextraShown ? Str(qint64(total) + extra) : e.htpcs.trimmed();
    v.set("barcode", hawb + hdest + number);
    v.set("codeString", hawb + QStringLiteral("  ") + hdest + QStringLiteral("   ") + number);
    return v;
}

labels::PrintJobProfile JobProfile(Size size, bool rowPrint)
{
    const Description& d = Describe(size);
    labels::PrintJobProfile p;
    for (Resolution pass : {Resolution::D300, Resolution::D200})
        p.passes << labels::PrintPass{labels::PrinterText(pass), d.family.column(pass), HouseCatalogue(size, pass, rowPrint)};
    // A row's notice names the port its labels went to, as PRINT's does.
    p.notice = NoticeForm::A;
    return p;
}

labels::PrintJob MakeJob(Size size, const house::HouseEntry& e, bool rowPrint, bool signPlace)
{
    labels::PrintJob job;
    job.profile = JobProfile(size, rowPrint);
    // The forwarder row is read once, for its logos and for its name.
    job.values = JobValues(e, house45::LookUpForwarder(e.comName.trimmed()), signPlace);
    return job;
}

history::HistoryValues HistoryOf(const house::HouseEntry& e, double labelLength)
{
    history::HistoryValues h;
    h.labelLength = labelLength;
    h.MAWB = QStringLiteral(" ");
    h.MDEST = QStringLiteral(" ");
    h.COM_NAME = e.comName.trimmed();
    h.HAWB = e.hawb.trimmed();
    h.HDEST = e.hdest.trimmed();
    const qint32 qty = e.qtyValue();
    h.SN = qty;
    h.MTPCS = qty;
    h.SCRHTPCS = e.totalValue();
    h.SCRHEXTRA = e.printTotal && e.hextraShown ? ValInt(e.hextra) : 0;
    h.HTPCS = e.printedTotal();
    h.PQTY = 0;
    return h;
}

labels::PrintJobProfile BatchJobProfile(Size size)
{
    labels::PrintJobProfile p = JobProfile(size, true);
    for (labels::PrintPass& pass : p.passes)
        pass.catalogue = catalogue(size, pass.resolution == labels::PrinterText(Resolution::D300) ? Resolution::D300
                                                                                              : Resolution::D200,
                                   true, QStringLiteral("THE AIRLINE NAME IS TOO LARGE"));
    return p;
}

house::SheetRowTaken TakeSheetRow(const sheet::Table& t, int row, const QList<int>& col, const QString& prefix,
                                  int numberLength, house::HouseEntry now, bool extraRead)
{
    enum { Com, Hawb, Hdest, Total, Extra, PrintTotal, Depa, Qty };
    auto cell = [&](int i) { return t.text(row, col[i]); };
    house::SheetRowTaken r;
    r.prefix = prefix;
    house::HouseEntry& e = r.entry;
    e = std::move(now);
    e.comName = cell(Com);
    const QString hawb = cell(Hawb);
    e.hawb = labels::BoxText(hawb, house::HawbBoxLength);
    r.shown = house::ComBox | house::HawbBox;
    const qsizetype prefixLength = prefix.trimmed().size();
    if (hawb.trimmed().size() <= prefixLength + 4) {
        r.refusal = QStringLiteral("Invalid HAWB# with prefix!");
        return r;
    }
    // Never cut: a longer number would print and record another house.
    if (hawb.trimmed().size() > house::HawbBoxLength) {
        r.refusal = QStringLiteral("The HAWB# ") + hawb.trimmed() + QStringLiteral(" is longer than 15 characters !");
        return r;
    }
    r.number = labels::BoxText(hawb.trimmed().mid(prefixLength), numberLength);
    e.hdest = labels::CodeBoxText(cell(Hdest));
    const QString total = house::SheetNumber(cell(Total));
    const QString extra = extraRead ? house::SheetNumber(cell(Extra)) : e.hextra;
    const QString qty = house::SheetNumber(cell(Qty));
    const QString printTotal = cell(PrintTotal).trimmed();
    e.printTotal = printTotal.isEmpty() || printTotal == QLatin1String("1");
    e.depa = labels::CodeBoxText(cell(Depa));
    r.shown |= house::NumberBox | house::CodeBoxes | house::PrintTotalBox;
    QStringList numbers{"HOUSE_TOTAL_PCS1", "PRINT_QTY"};
    if (extraRead) numbers.insert(1, "TOTAL_PCS2");
    if (const std::optional<QString> bad = labels::NumberCellRefusal(t, row, numbers)) {
        r.refusal = *bad;
        return r;
    }
    // A count its four-digit box cannot hold is refused, never cut.
    if (total.size() > house::CountBoxLength || extra.size() > house::CountBoxLength) {
        r.refusal = QString::fromLatin1(labels::TotalPcsOver9999Message);
        return r;
    }
    if (qty.size() > house::CountBoxLength) {
        r.refusal = house::QtyOverIssueMessage(qty);
        return r;
    }
    e.htpcs = total;
    e.hextra = extra;
    e.pqty = qty;
    r.shown |= house::CountBoxes;
    return r;
}

namespace {

// The checks of a printer-language print in the order of where it comes from.
std::optional<labels::Problem> languageChecks(const HouseToPrint& h, From from)
{
    house::HouseEntry e = h.entry;
    if (!values::IsBlank(h.prefix) && values::IsBlank(h.number)) e.hawb.clear();
    if (auto p = house::CheckHouse(e)) return p;
    if (from == From::QueueRow) {
        if (auto p = house::CheckCommandCharacters(h.entry)) return p;
        return house::CheckLabelQuantities(h.entry);
    }
    if (auto p = house::CheckLabelQuantities(h.entry)) return p;
    return house::CheckCommandCharacters(h.entry);
}

}  // namespace

labels::PrintResult PrintHouse(const HouseToPrint& h, const LanguagePrint& how, labels::PrintTalk& talk)
{
    if (std::optional<labels::Problem> p = languageChecks(h, how.from)) return labels::PrintResult::Refusal(*p);
    const house::HouseEntry& e = h.entry;
    labels::PrintJob job = MakeJob(how.size, e, how.from != From::Typed);
    if (how.from == From::QueueRow) job.profile = BatchJobProfile(how.size);
    job.profile.afterPasses = how.afterPasses;
    job.runPort = how.from == From::SheetRow ? how.runPort : nullptr;
    const history::HistoryValues values = HistoryOf(e, Describe(how.size).family.labelLength);
    const history::Run run = how.from == From::SheetRow ? history::Run::SheetRow : history::Run::Print;
    job.history = [values, run, taken = how.taken, queued = how.queued] {
        // AddHousePrintRecord, then AddHousePrintReport, with the size's label length.
        RecordRun(history::Family::House, run, values);
        // A queued house leaves the queue with its history rows, or not at all.
        if (taken) taken(queued);
    };
    return labels::RunProcedureJob(std::move(job), talk);
}

std::optional<labels::Problem> CheckDrawnHouse(const house::HouseEntry& e, const DrawnSize& size)
{
    using labels::Problem;
    if (auto p = house::CheckHouse(e, QStringLiteral("Txthawbno"))) return p;
    // With the extra box hidden the total box alone has at most four digits.
    if (e.hextraShown && Str(qint64(ValInt(e.htpcs)) + qint64(ValInt(e.hextra))).size() > 4)
        return Problem{QStringLiteral("The Total PCS must less than 9999"), QStringLiteral("Txthextra")};
    const qint64 total = qint64(Val(e.htpcs)) + (e.hextraShown ? qint64(Val(e.hextra)) : 0);
    const std::optional<Problem> overTotal = house::CheckHouseQty(e, house::QtyBound::HouseTotal, double(total));
    if (size.printerBeforeQty) {
        const std::optional<Problem> missing = drawn::NoLabelPrinter(size.tag);
        if (overTotal) return overTotal;
        if (missing) return missing;
    } else {
        if (overTotal) return overTotal;
        if (auto missing = drawn::NoLabelPrinter(size.tag)) return missing;
    }
    if (e.pqty.isEmpty()) return Problem{QStringLiteral("Print QTY is Null !"), {}, QStringLiteral(" ")};
    // A run of no labels is no print: it is refused, and nothing is recorded.
    return house::CheckHouseQty(e, house::QtyBound::LeastOne);
}

labels::PrintResult PrintDrawnHouse(const house::HouseEntry& e, const DrawnSize& size, labels::PrintTalk& talk,
                                    const batchrun::TakenWriter& taken)
{
    try {
        if (std::optional<labels::Problem> p = CheckDrawnHouse(e, size)) return labels::PrintResult::Refusal(*p);
        const QList<drawn::LabelValues> labels(ValInt(e.pqty), drawn::SmallHouseLabelValues(house::DrawnSmallLabelOf(e)));
        drawn::PrinterOutput output(printers::CurrentPrinter());
        // The history of the labels the spooler takes, reserved before the first job.
        const drawn::DrawnHistory history = [&](int labelsTaken) {
            RecordRun(history::Family::House, history::Run::Print,
                      house::DrawnHistoryOf(e, size.labelLength, labelsTaken, labelsTaken, 0), history::Road::Drawn);
            if (taken) taken(labelsTaken);
        };
        return labels::ResultOfDrawnRun(drawn::RunDrawnLabels(size.layout(), labels, output, talk, history));
    } catch (const std::exception& ex) {
        labels::PrintResult r;
        r.problems = drawn::PrintErrorProblems(QString::fromUtf8(ex.what()));
        return r;
    }
}

}  // namespace smallhouse
