/*
 * Fills a label template for one house and gives the printer commands of one pass. Compose cuts
 * the template after each "|}" and runs the handlers of the pass's table on each piece, in table
 * order. A handler fills its placeholder, replaces or drops the whole command, or leaves the
 * placeholder standing when no value fits. The handlers share a Context, which carries the
 * forwarder found by the latest @COMLOGO from one command to the next and keeps the first problem
 * met. The result can hold commands and a problem together, so the problem has to be looked at
 * before anything is sent.
 */
#include "House45Label.h"

#include "core/Globals.h"
#include "core/Values.h"

namespace house45 {
namespace {

using values::IsBlank;

// A command being filled: pieces of template text, which placeholders are searched
// in, and inserted values, which are never searched again.
struct Segment {
    QString text;
    bool value = false;
};

struct Command {
    QList<Segment> parts;
    bool dropped = false;

    // Inserted values are passed over, so a name or number that happens to hold placeholder text
    // is printed as it is.
    bool contains(const QString& ph) const
    {
        for (const Segment& s : parts)
            if (!s.value && s.text.contains(ph)) return true;
        return false;
    }
    // Splits the template text at each occurrence and puts the value between the pieces:
    // "A@DEPA,@DEPA" splits into "A", "," and "", and with HKG becomes A, HKG, ",", HKG. Empty
    // pieces and an empty value add no segment.
    void replace(const QString& ph, const QString& v)
    {
        QList<Segment> out;
        for (const Segment& s : parts) {
            if (s.value) { out << s; continue; }
            const QStringList pieces = s.text.split(ph);
            for (int i = 0; i < pieces.size(); ++i) {
                if (!pieces[i].isEmpty()) out << Segment{pieces[i], false};
                if (i + 1 < pieces.size() && !v.isEmpty()) out << Segment{v, true};
            }
        }
        parts = out;
    }
    // The text goes in as a value, so later handlers find no placeholder in it.
    void whole(const QString& v) { parts = {Segment{v, true}}; }
    // With no parts left, contains() is false from here on and the remaining handlers pass this
    // command by.
    void drop() { parts.clear(); dropped = true; }
    QString text() const
    {
        QString t;
        for (const Segment& s : parts) t += s.text;
        return t;
    }
};

struct Context {
    Pass pass;
    const Job& job;
    const Rules& rules;
    const ForwarderLookup& lookup;
    std::optional<Forwarder> forwarder;  // the row of the latest "@COMLOGO"
    // The first problem a handler meets; later ones do not replace it.
    QString problem;

    const house::HouseEntry& e() const { return job.entry; }
    bool serialStyle() const { return job.intPrintPCS == 0; }
    bool totalFormat() const { return job.optPrintFormat; }
    QString H() const { return e().hawb.trimmed(); }
    QString D() const { return e().hdest.trimmed(); }
    qint32 T() const { return e().labelTotal(); }
    QString S() const { return e().startFrom; }
    bool reprint200() const { return rules.reprint && pass == Pass::Dpi200; }
    // The name is printed only in place of a missing logo. It is also unusable before any @COMLOGO
    // was handled, so the template has to hold @COMLOGO ahead of the name's commands.
    bool nameUnusable() const { return !forwarder || !forwarder->found || forwarder->hasLogo(); }
};

// Filling prefixes by the length of the number that follows them.
QString ReadablePrefix(int k)
{
    // Fills to four digits after one blank: for "37" the length 2 gives " 00", which makes "
    // 0037". Other lengths get no filling, so callers test FitsFour first.
    switch (k) {
    case 4: return QStringLiteral(" ");
    case 3: return QStringLiteral(" 0");
    case 2: return QStringLiteral(" 00");
    case 1: return QStringLiteral(" 000");
    default: return QString();
    }
}
// The same zeros without the leading blank.
QString BarcodePrefix(int k) { return ReadablePrefix(k).mid(1); }

// The start number filled to the size of the label total.
QString FillToTotal(const QString& s, qint32 total)
{
    // Start 7 becomes 07 for a total of 50, 007 for 250 and 0007 for 1000; below 10 it stays as
    // given.
    if (total < 10) return s;
    if (total < 100) return (QStringLiteral("0") + s).right(2);
    if (total < 1000) return (QStringLiteral("000") + s).right(3);
    return (QStringLiteral("0000") + s).right(4);
}

bool FitsFour(int k) { return k >= 1 && k <= 4; }

// A band takes lengths above lo up to and including hi; v fills @COMNAMEPOS0 to @COMNAMEPOS5 in
// order.
struct Band {
    int lo, hi;
    const char* v[6];
};
// Each hi is the next lo, so lengths 1 to 30 are covered without a gap: 7 falls in the first band,
// 8 in the second.
const Band Bands300[] = {
    {0, 7, {"PC001", "0081", "0170", "35", "25", "K"}},   {7, 10, {"PC001", "0081", "0170", "30", "30", "J"}},
    {10, 13, {"PC001", "0078", "0170", "20", "25", "K"}}, {13, 16, {"PC001", "0063", "0170", "20", "30", "J"}},
    {16, 19, {"PC001", "0083", "0170", "15", "25", "J"}}, {19, 22, {"PC001", "0066", "0170", "10", "20", "K"}},
    {22, 25, {"PC001", "0066", "0170", "10", "20", "K"}}, {25, 28, {"PC001", "0060", "0170", "10", "15", "K"}},
    {28, 30, {"PC001", "0076", "0170", "10", "20", "J"}},
};
const Band Bands200[] = {
    {0, 7, {"PC019", "0050", "0200", "25", "25", "K"}},   {7, 10, {"PC019", "0050", "0200", "20", "25", "K"}},
    {10, 13, {"PC019", "0050", "0200", "15", "25", "K"}}, {13, 16, {"PC019", "0050", "0200", "10", "25", "K"}},
    {16, 19, {"PC019", "0050", "0200", "10", "25", "K"}}, {19, 22, {"PC019", "0050", "0200", "10", "25", "J"}},
    {22, 25, {"PC019", "0050", "0200", "10", "25", "H"}}, {25, 28, {"PC019", "0050", "0200", "10", "25", "H"}},
    {28, 30, {"PC019", "0050", "0200", "10", "25", "Q"}},
};

void Gross(Command& c, Context& x)
{
    const bool shown = x.rules.grossNeedsShownBox ? x.e().grossShown : true;
    const bool ok = shown && !IsBlank(x.e().gross);
    c.replace(QStringLiteral("@GROSSWEIGHT"), ok ? x.e().gross + QStringLiteral(" ") + x.e().grossUnit : QString());
}
void GrossTitle(Command& c, Context& x)
{
    // The same condition as in Gross, so the heading and the weight come and go together; a change
    // to one belongs in both.
    const bool shown = x.rules.grossNeedsShownBox ? x.e().grossShown : true;
    const bool ok = shown && !IsBlank(x.e().gross);
    c.replace(QStringLiteral("@TGROSSWEIGHT"), ok ? QStringLiteral("GROSS WEIGHT") : QString());
}
// The marker prints nothing itself: it removes its whole command when there is no weight and
// otherwise just vanishes from it. The shown box plays no part here.
void GrossMarker(Command& c, Context& x)
{
    if (IsBlank(x.e().gross)) c.drop();
    else c.replace(QStringLiteral("@LGROSS"), QString());
}
void ComLogo(Command& c, Context& x)
{
    // Kept in the context because the commands for the name come later and depend on this row. A
    // row without a logo drops only this command and leaves the name usable.
    x.forwarder = x.lookup(x.e().comName.trimmed(), x.pass);
    if (x.forwarder->found && x.forwarder->hasLogo()) c.whole(x.forwarder->logo);
    else c.drop();
}
void ComNamePos(Command& c, Context& x)
{
    const int n = int(x.e().comName.trimmed().size());
    const auto& bands = x.pass == Pass::Dpi300 ? Bands300 : Bands200;
    for (const Band& b : bands) {
        if (n > b.lo && n <= b.hi) {
            for (int i = 0; i < 6; ++i)
                c.replace(QStringLiteral("@COMNAMEPOS%1").arg(i), QString::fromLatin1(b.v[i]));
            break;
        }
    }
    if (n > 30) {
        // A name that would be printed but fits no band leaves the label without
        // its forwarder: the job is refused before anything is sent.
        if (!x.nameUnusable() && x.problem.isEmpty()) x.problem = QStringLiteral("THE AIR NAME IS TOO LARGE");
        c.drop();
    }
    if (x.nameUnusable()) c.drop();
}
void ComName(Command& c, Context& x)
{
    // This has to come first: replacing @COMNAME would also match the start of @COMNAME0 and leave
    // a stray 0 behind the name.
    c.replace(QStringLiteral("@COMNAME0"), x.pass == Pass::Dpi300 ? QStringLiteral("RC01") : QStringLiteral("RC19"));
    c.replace(QStringLiteral("@COMNAME"), x.e().comName.trimmed());
    if (x.nameUnusable()) c.drop();
}
// One test for both @AUTOADDBAR and @AUTOADDTXT, so the two suffixes cannot disagree on a label.
bool Counting(const Context& x)
{
    return x.serialStyle() || (IsBlank(x.e().htpcs) && !x.e().printTotal);
}
void AutoAddBar(Command& c, Context& x)
{
    c.replace(QStringLiteral("@AUTOADDBAR"), Counting(x) ? QStringLiteral(",+0000000001,000,0,00") : QString());
}
void AutoAddTxt(Command& c, Context& x)
{
    c.replace(QStringLiteral("@AUTOADDTXT"), Counting(x) ? QStringLiteral(",+0000000001,Z00") : QString());
}

// The number of the readable line and the barcode: the total, or the first piece.
// Gives false when the number has no four-digit form (the placeholder stays).
bool PieceForm(const Context& x, bool readable, QString& out)
{
    const QString H = x.H(), D = x.D();
    const QString T = values::Str(qint64(x.T()));
    const QString sep = readable ? QStringLiteral("  ") : QString();
    // With H1, HKG and a label total of 12 the readable line is "H1  HKG  12" and the barcode
    // "H1HKG12", without filling.
    if (x.totalFormat()) {
        out = H + sep + D + sep + T;
        return true;
    }
    const QString total = x.e().htpcs.trimmed();
    const int kTotal = int(total.size());
    auto prefix = [readable](int k) { return readable ? ReadablePrefix(k) : BarcodePrefix(k); };
    // A house total of 25 gives "H1 HKG 0025" and "H1HKG0025". The filling follows the length of
    // the entered total. Serial style, a blank total or one over four characters goes on to the
    // start number below.
    if (!x.serialStyle() && FitsFour(kTotal)) {
        const QString number = x.rules.totalFormUsesLabelTotal ? T : total;
        out = H + (readable ? QStringLiteral(" ") : QString()) + D + prefix(kTotal) + number;
        return true;
    }
    if (x.reprint200()) {
        // The reprint's own forms at 200 dpi: the readable line keeps a small first
        // piece as it is, the barcode fills it to the size of the label total.
        const QString n = x.S().trimmed();
        // Start 3 with a label total of 250 reads 0003 on the line and 003 in the barcode; with a
        // total of 8 both show 3.
        if (readable)
            out = H + QStringLiteral(" ") + D + QStringLiteral(" ") +
                  (x.T() < 10 ? n : (QStringLiteral("0000") + n).right(4));
        else
            out = H + D + FillToTotal(n, x.T());
        return true;
    }
    const int kStart = int(x.S().trimmed().size());
    // A blank start or one over four characters ends here; Compose then finds the placeholder
    // still standing and reports it.
    if (!FitsFour(kStart)) return false;
    out = H + (readable ? QStringLiteral(" ") : QString()) + D + prefix(kStart) + x.S().trimmed();
    return true;
}
void TxtUnderBar(Command& c, Context& x)
{
    QString v;
    if (PieceForm(x, true, v)) c.replace(QStringLiteral("@TXTUNDERBAR"), v);
}
void TxtBar(Command& c, Context& x)
{
    QString v;
    if (PieceForm(x, false, v)) c.replace(QStringLiteral("@TXTBAR"), v);
}
void HawbNo(Command& c, Context& x) { c.replace(QStringLiteral("@HAWBNO"), x.H() + QStringLiteral("  ")); }
void Depa(Command& c, Context& x) { c.replace(QStringLiteral("@DEPA"), x.e().depa.trimmed()); }
void GrossHdest(Command& c, Context& x) { c.replace(QStringLiteral("@GROSSHDEST"), x.D() + QStringLiteral("  ")); }
void GrossHtpcs(Command& c, Context& x)
{
    QString v;
    if (x.e().printTotal) v = x.e().totalText() + (x.reprint200() ? QString() : QStringLiteral("  "));
    c.replace(QStringLiteral("@GROSSHTPCS"), v);
}
void GrossPcsX(Command& c, Context& x)
{
    // 0256 is used only in serial style without the total format, the one case in which @SLASH can
    // print its stroke.
    c.replace(QStringLiteral("@GROSSPCSLXPOS"),
              (!x.serialStyle() || x.totalFormat()) ? QStringLiteral("0150") : QStringLiteral("0256"));
}
void SerialPosX(Command& c, Context& x)
{
    if (IsBlank(x.e().htpcs)) {
        c.replace(QStringLiteral("@SERIALPOSX"), QStringLiteral("0130"));
        return;
    }
    // The position moves down as the total gets wider: 9 gives 0170, 10 gives 0130, 100 gives 0070
    // (0050 for a reprint at 200 dpi) and 1000 gives 0030.
    const qint32 t = x.T();
    if (t <= 0) return;  // no place for it: the placeholder stays and the label is refused
    QString v;
    if (t < 10) v = QStringLiteral("0170");
    else if (t < 100) v = QStringLiteral("0130");
    else if (t < 1000) v = x.reprint200() ? QStringLiteral("0050") : QStringLiteral("0070");
    else v = QStringLiteral("0030");
    c.replace(QStringLiteral("@SERIALPOSX"), v);
}
void SerialNum(Command& c, Context& x)
{
    const auto& e = x.e();
    bool on;
    // Both forms need the total printed. With the rule set, serial style is required and a shown
    // extra allows the number even in the total format; without it, the total format rules the
    // number out and a shown extra can stand in for serial style.
    if (x.rules.serialNumNeedsSerialStyle) on = e.printTotal && x.serialStyle() && (e.hextraShown || !x.totalFormat());
    else on = e.printTotal && !x.totalFormat() && (e.hextraShown || x.serialStyle());
    c.replace(QStringLiteral("@SERIALNUM"), on ? FillToTotal(x.S().trimmed(), x.T()) : QString());
}
void Slash(Command& c, Context& x)
{
    const bool on = x.e().printTotal && !x.totalFormat() && x.serialStyle();
    c.replace(QStringLiteral("@SLASH"), on ? QStringLiteral("/") : QString());
}
void Pqty(Command& c, Context& x)
{
    const QString q = x.e().pqty.trimmed();
    // IssueCommand keeps the last four characters, so 12345 would become 2345; the problem
    // recorded here marks the job before that quantity is used.
    if (q.size() > 4 && x.problem.isEmpty())
        x.problem = QStringLiteral("The print Qty ") + q + QStringLiteral(" must not be more than 9999 !");
    c.whole(IssueCommand(q, x.job.issue));
}

using Handler = void (*)(Command&, Context&);
struct Step {
    const char* name;
    Handler fn;
};

// @COMLOGO comes first so that the name handlers see its forwarder. @COMNAMEPOS has to precede
// @COMNAME, which is the beginning of it: the other way round the name would be put in and "POS0"
// left behind.
const Step Order300[] = {
    {"@GROSSWEIGHT", Gross},   {"@TGROSSWEIGHT", GrossTitle}, {"@LGROSS", GrossMarker},
    {"@COMLOGO", ComLogo},     {"@COMNAMEPOS", ComNamePos},   {"@COMNAME", ComName},
    {"@AUTOADDBAR", AutoAddBar}, {"@AUTOADDTXT", AutoAddTxt}, {"@TXTUNDERBAR", TxtUnderBar},
    {"@TXTBAR", TxtBar},       {"@HAWBNO", HawbNo},           {"@DEPA", Depa},
    {"@GROSSHDEST", GrossHdest}, {"@GROSSHTPCS", GrossHtpcs}, {"@GROSSPCSLXPOS", GrossPcsX},
    {"@SERIALPOSX", SerialPosX}, {"@SERIALNUM", SerialNum},   {"@SLASH", Slash},
    {"@PQTY", Pqty},
};
// Holds the same placeholders as the 300 dpi table. Compose fills and checks by the table of its
// pass alone, so a placeholder added to just one table would go out unfilled and unreported in the
// other pass.
const Step Order200[] = {
    {"@GROSSWEIGHT", Gross},   {"@TGROSSWEIGHT", GrossTitle}, {"@LGROSS", GrossMarker},
    {"@COMLOGO", ComLogo},     {"@COMNAMEPOS", ComNamePos},   {"@COMNAME", ComName},
    {"@GROSSPCSLXPOS", GrossPcsX}, {"@HAWBNO", HawbNo},       {"@DEPA", Depa},
    {"@GROSSHDEST", GrossHdest}, {"@GROSSHTPCS", GrossHtpcs}, {"@AUTOADDBAR", AutoAddBar},
    {"@AUTOADDTXT", AutoAddTxt}, {"@TXTUNDERBAR", TxtUnderBar}, {"@TXTBAR", TxtBar},
    {"@SERIALPOSX", SerialPosX}, {"@SERIALNUM", SerialNum},   {"@SLASH", Slash},
    {"@PQTY", Pqty},
};

// A piece number is left standing when the start does not fit, @SERIALPOSX when the label total is
// not above 0; other leftovers are reported by their own name.
QString UnfilledMessage(const QString& ph, const Context& x)
{
    if (ph == QLatin1String("@TXTBAR") || ph == QLatin1String("@TXTUNDERBAR"))
        return QStringLiteral("The piece number ") + x.S().trimmed() +
               QStringLiteral(" does not fit the 4 digits of the label !");
    if (ph == QLatin1String("@SERIALPOSX"))
        return QStringLiteral("The house total ") + x.e().htpcs.trimmed() +
               QStringLiteral(" can not be placed on the label !");
    return QStringLiteral("The label template holds ") + ph + QStringLiteral(" without a value !");
}

}  // namespace

QString TemplateColumn(Pass pass) { return pass == Pass::Dpi300 ? QStringLiteral("house45") : QStringLiteral("house45200"); }

// Blanks around the name and its case do not matter; any other name gives no pass, which the
// caller has to handle.
std::optional<Pass> PassOf(const QString& printer)
{
    const QString p = printer.trimmed().toUpper();
    if (p == QLatin1String("300DPI")) return Pass::Dpi300;
    if (p == QLatin1String("200DPI")) return Pass::Dpi200;
    return std::nullopt;
}

const QStringList& PlaceholderOrder(Pass pass)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList o300 = [] {
        QStringList l;
        for (const Step& s : Order300) l << QString::fromLatin1(s.name);
        return l;
    }();
    static const QStringList o200 = [] {
        QStringList l;
        for (const Step& s : Order200) l << QString::fromLatin1(s.name);
        return l;
    }();
    return pass == Pass::Dpi300 ? o300 : o200;
}

QString IssueCommand(const QString& qty, const IssueSettings& s)
{
    // A quantity of 25 is sent as 0025, a blank one as 0000.
    return QStringLiteral("{XS;I,") + (QStringLiteral("0000") + qty.trimmed()).right(4) + QStringLiteral(",000") +
           s.sensor + s.mode + s.speed + s.ribbon + QStringLiteral("00|}");
}

// The name is compared as given, so it must come trimmed; among rows of the same name the lowest
// rowid wins.
Forwarder LookUpForwarder(const QString& trimmedName, Pass pass)
{
    // The column name comes from this fixed pair, never from input.
    const QString column = pass == Pass::Dpi300 ? QStringLiteral("HLogo300") : QStringLiteral("Hlogo");
    auto rs = CompanyConnection->query(
        QStringLiteral("SELECT %1 AS LOGO FROM COMNAME WHERE COM_NAME = ? ORDER BY rowid LIMIT 1").arg(column),
        {trimmedName});
    Forwarder f;
    if (rs.eof()) return f;
    f.found = true;
    const QVariant v = rs.value("LOGO");
    // Latin-1 turns each byte into one character, so a logo stored as bytes keeps every byte
    // value.
    if (v.typeId() == QMetaType::QByteArray) f.logo = QString::fromLatin1(v.toByteArray());
    else f.logo = db::text(v);
    return f;
}

Composition Compose(const QString& templ, Pass pass, const Job& job, const Rules& rules, const ForwarderLookup& lookup)
{
    Composition out;
    Context x{pass, job, rules, lookup, std::nullopt, QString()};
    const auto& steps = pass == Pass::Dpi300 ? Order300 : Order200;
    QString rest = templ;
    const QString delimiter = QStringLiteral("|}");
    for (;;) {
        const int at = int(rest.indexOf(delimiter));
        // Text after the last delimiter is no command and is left out.
        if (at < 0) break;
        Command c;
        // Upper-cased before any value goes in: placeholders match in either case, while names and
        // numbers keep theirs.
        c.parts = {Segment{rest.left(at + 2).toUpper(), false}};
        rest.remove(0, at + 2);
        // Tested anew before each handler, since an earlier one may have dropped or replaced the
        // command.
        for (const Step& s : steps)
            if (c.contains(QString::fromLatin1(s.name))) s.fn(c, x);
        if (c.dropped) continue;
        // Once a problem is known no further leftovers are looked for, so the message names the
        // earliest one.
        if (out.problem.isEmpty() && x.problem.isEmpty()) {
            for (const Step& s : steps) {
                const QString ph = QString::fromLatin1(s.name);
                if (c.contains(ph)) {
                    out.problem = UnfilledMessage(ph, x);
                    break;
                }
            }
        }
        const QString t = c.text();
        if (!t.isEmpty()) out.commands << t;
    }
    // A leftover recorded earlier stands; a handler's problem is taken only when there was none.
    if (out.problem.isEmpty()) out.problem = x.problem;
    return out;
}

}  // namespace house45
