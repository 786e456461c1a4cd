/*
 * Fills the commands of the master waybill label in two sizes, two resolutions and two kinds of
 * run, which together choose the tables, logo columns and field codes. Pass::expand takes one
 * command through the density, airline, forwarder and piece steps; each step edits a shared
 * Filling, and a step that empties it leaves the later ones nothing to match. Airline and
 * forwarder rows persist in the pass, so the order of the template's commands matters: a forwarder
 * logo command has to come before the name commands that depend on its row. An airline row missing
 * at the logo command halts the pass.
 */
#include "MasterCatalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QStringList>

namespace master {

using values::Val;

namespace {

// ---- band tables ---------------------------------------------------------------------

const BandTable Airline45Print300{{{"PV00", "0080", "0180", "0113", "0195", "A"},
                                   {"PV00", "0080", "0180", "0093", "0197", "A"},
                                   {"PV00", "0080", "0180", "0071", "0195", "A"},
                                   {"PV00", "0080", "0180", "0057", "0195", "A"},
                                   {"PV00", "0080", "0180", "0047", "0195", "A"},
                                   {"PV00", "0080", "0180", "0041", "0197", "A"},
                                   {"PV00", "0080", "0180", "0036", "0195", "A"},
                                   {"PV00", "0080", "0180", "0032", "0192", "A"},
                                   {"PV00", "0080", "0180", "0028", "0197", "A"}}};
// Equals the print table except for the fourth column of the first row, 0133 here and 0113 there.
const BandTable Airline45Reprint300{{{"PV00", "0080", "0180", "0133", "0195", "A"},
                                     {"PV00", "0080", "0180", "0093", "0197", "A"},
                                     {"PV00", "0080", "0180", "0071", "0195", "A"},
                                     {"PV00", "0080", "0180", "0057", "0195", "A"},
                                     {"PV00", "0080", "0180", "0047", "0195", "A"},
                                     {"PV00", "0080", "0180", "0041", "0197", "A"},
                                     {"PV00", "0080", "0180", "0036", "0195", "A"},
                                     {"PV00", "0080", "0180", "0032", "0192", "A"},
                                     {"PV00", "0080", "0180", "0028", "0197", "A"}}};
const BandTable Airline45Print200{{{"PC019", "0055", "0165", "25", "20", "K"},
                                   {"PC019", "0053", "0175", "20", "25", "K"},
                                   {"PC019", "0083", "0149", "15", "25", "K"},
                                   {"PC019", "0073", "0157", "10", "25", "K"},
                                   {"PC019", "0099", "0160", "10", "25", "K"},
                                   {"PC019", "0033", "0167", "10", "25", "J"},
                                   {"PC019", "0033", "0167", "10", "25", "H"},
                                   {"PC019", "0033", "0167", "10", "25", "H"},
                                   {"PC019", "0033", "0167", "10", "25", "Q"}}};
// Equals the 200-dpi print table except for the last column of the first row.
const BandTable Airline45Reprint200{{{"PC019", "0055", "0165", "25", "20", "A"},
                                     {"PC019", "0053", "0175", "20", "25", "K"},
                                     {"PC019", "0083", "0149", "15", "25", "K"},
                                     {"PC019", "0073", "0157", "10", "25", "K"},
                                     {"PC019", "0099", "0160", "10", "25", "K"},
                                     {"PC019", "0033", "0167", "10", "25", "J"},
                                     {"PC019", "0033", "0167", "10", "25", "H"},
                                     {"PC019", "0033", "0167", "10", "25", "H"},
                                     {"PC019", "0033", "0167", "10", "25", "Q"}}};
// The small label's 200-dpi title keeps the outline field of the 300-dpi pass; an
// outline field takes font A or B only, so the title is drawn in A.
const BandTable Airline165Print200{{{"PV00", "0080", "0180", "0113", "0195", "A"},
                                    {"PV00", "0080", "0180", "0093", "0197", "A"},
                                    {"PV00", "0080", "0180", "0071", "0195", "A"},
                                    {"PV00", "0080", "0180", "0057", "0195", "A"},
                                    {"PV00", "0080", "0180", "0047", "0195", "A"},
                                    {"PV00", "0080", "0180", "0041", "0197", "A"},
                                    {"PV00", "0080", "0180", "0036", "0195", "A"},
                                    {"PV00", "0080", "0180", "0032", "0192", "A"},
                                    {"PV00", "0080", "0180", "0028", "0197", "A"}}};
const BandTable Forwarder45_300{{{"PC001", "0081", "0850", "35", "25", "K"},
                                 {"PC001", "0081", "0850", "30", "20", "J"},
                                 {"PC001", "0078", "0850", "20", "25", "K"},
                                 {"PC001", "0063", "0850", "20", "30", "J"},
                                 {"PC001", "0083", "0850", "15", "25", "J"},
                                 {"PC001", "0066", "0850", "15", "20", "J"},
                                 {"PC001", "0066", "0850", "10", "20", "K"},
                                 {"PC001", "0060", "0850", "10", "15", "K"},
                                 {"PC001", "0060", "0850", "10", "20", "J"}}};
const BandTable Forwarder45Print200{{{"PC019", "0100", "0890", "25", "25", "K"},
                                     {"PC019", "0100", "0890", "20", "25", "K"},
                                     {"PC019", "0100", "0890", "15", "25", "K"},
                                     {"PC019", "0100", "0890", "10", "25", "K"},
                                     {"PC019", "0100", "0890", "10", "25", "K"},
                                     {"PC019", "0100", "0890", "10", "25", "J"},
                                     {"PC019", "0100", "0890", "10", "25", "H"},
                                     {"PC019", "0050", "0890", "10", "25", "H"},
                                     {"PC019", "0030", "0890", "10", "25", "Q"}}};
// Only the second column of rows 1 and 2, counted from 0, differs from the print table.
// forwarderBands does not return this table; forwarderSteps45 picks it itself.
const BandTable Forwarder45Reprint200{{{"PC019", "0100", "0890", "25", "25", "K"},
                                       {"PC019", "0050", "0890", "20", "25", "K"},
                                       {"PC019", "0060", "0890", "15", "25", "K"},
                                       {"PC019", "0100", "0890", "10", "25", "K"},
                                       {"PC019", "0100", "0890", "10", "25", "K"},
                                       {"PC019", "0100", "0890", "10", "25", "J"},
                                       {"PC019", "0100", "0890", "10", "25", "H"},
                                       {"PC019", "0050", "0890", "10", "25", "H"},
                                       {"PC019", "0030", "0890", "10", "25", "Q"}}};
const BandTable Forwarder165_300{{{"PC001", "0081", "0100", "35", "25", "K"},
                                  {"PC001", "0081", "0100", "30", "20", "J"},
                                  {"PC001", "0078", "0100", "20", "25", "K"},
                                  {"PC001", "0063", "0100", "20", "30", "J"},
                                  {"PC001", "0083", "0100", "15", "25", "J"},
                                  {"PC001", "0066", "0100", "15", "20", "J"},
                                  {"PC001", "0066", "0100", "10", "20", "K"},
                                  {"PC001", "0060", "0100", "10", "15", "K"},
                                  {"PC001", "0060", "0100", "10", "20", "J"}}};
const BandTable Forwarder165_200{{{"PC009", "0081", "0100", "15", "20", "H"},
                                  {"PC009", "0081", "0100", "15", "20", "H"},
                                  {"PC009", "0078", "0100", "15", "20", "H"},
                                  {"PC009", "0063", "0100", "15", "20", "H"},
                                  {"PC009", "0083", "0100", "15", "20", "H"},
                                  {"PC009", "0066", "0100", "10", "20", "H"},
                                  {"PC009", "0066", "0100", "10", "20", "H"},
                                  {"PC009", "0060", "0100", "10", "20", "H"},
                                  {"PC009", "0060", "0100", "10", "20", "H"}}};

// What a forwarder field and its data command of the 4"x5" templates become when
// the forwarder name is empty; removed before the command is sent.
constexpr const char* EmptyForwarderField = "{POS0;POS1,POS2,POS3,POS4,POS5,00,B|}";

}  // namespace

QString TemplateColumn(Size size, Dpi dpi)
{
    if (size == Size::S45) return dpi == Dpi::D300 ? "master" : "master200";
    return dpi == Dpi::D300 ? "master165" : "master165200";
}

// At 300 dpi the size plays no part and both labels share the 4"x5" tables. At 200 dpi only the
// small label's print has its own table; its reprint uses the 4"x5" reprint table. The first
// column must agree with the field code chosen for @COMNAME0 in airlineSteps.
const BandTable& airlineBands(Size size, Dpi dpi, Run run)
{
    const bool print = run == Run::Print;
    if (dpi == Dpi::D300) return print ? Airline45Print300 : Airline45Reprint300;
    if (size == Size::S165 && print) return Airline165Print200;
    return print ? Airline45Print200 : Airline45Reprint200;
}

// Has no run parameter, so the 4"x5" reprint at 200 dpi, which places names differently, is
// handled by the caller.
const BandTable& forwarderBands(Size size, Dpi dpi)
{
    if (size == Size::S165) return dpi == Dpi::D300 ? Forwarder165_300 : Forwarder165_200;
    return dpi == Dpi::D300 ? Forwarder45_300 : Forwarder45Print200;
}

// Borrows LogoRow for the conversion, so a stored logo becomes text by the same rule as on the
// labels that use that type directly.
QString LogoText(const QVariant& column)
{
    masterhouse::LogoRow r;
    r.logo = column;
    return r.logoText();
}

// A column holding only spaces counts as no logo, so the name is printed instead of a blank
// command.
bool HasLogo(const QVariant& column) { return !LogoText(column).trimmed().isEmpty(); }

// Works on the whole template and is not called by Pass, so it has to run before the commands are
// expanded. The removal is an exact, case-sensitive match; a command spelled or spaced differently
// stays in.
QString PrepareTemplate(Size size, Dpi dpi, Run run, QString text)
{
    // The 4"x5" reprint at 200 dpi prints the forwarder only through its logo
    // command, so the template's own forwarder commands are taken out first.
    if (size == Size::S45 && dpi == Dpi::D200 && run == Run::Reprint) {
        text.remove("{@FORNAMEPOS0;@FORNAMEPOS1,@FORNAMEPOS2,@FORNAMEPOS3,@FORNAMEPOS4,@FORNAMEPOS5,00,B|}");
        text.remove("{@FORNAME0;@FORNAME|}");
    }
    return text;
}

// Builds two commands in one text: a position whose placeholders 1 to 5 are still open, and the
// name itself. For "ABC" the second is "{RC05;ABC|}". Its field codes are fixed, so it needs no
// numbered 0 placeholder. A blank name gives an empty string, which the caller takes as a reason
// to drop the command.
QString ForwarderSegment(const QString& comName)
{
    const QString name = comName.trimmed();
    if (name.isEmpty()) return QString();
    return "{PC005;@FORNAMEPOS1,@FORNAMEPOS2,@FORNAMEPOS3,@FORNAMEPOS4,@FORNAMEPOS5,00,B|}{RC05;" + name + "|}";
}

namespace {

// The first row of `table` whose key column equals `key`, with its four logo
// columns in the order of Row.
Row readRow(db::Connection& connection, const QString& sql, const QString& key)
{
    Row r;
    // An empty key counts as not found without asking the database, so a row stored with a blank
    // key cannot match.
    if (key.isEmpty()) return r;
    db::Recordset rs = connection.query(sql, {key});
    if (rs.eof()) return r;
    r.found = true;
    QVariant* out[] = {&r.logo300, &r.logo, &r.hlogo300, &r.hlogo};
    const char* names[] = {"L1", "L2", "L3", "L4"};
    for (int i = 0; i < 4; ++i) *out[i] = rs.value(names[i]);
    return r;
}

}  // namespace

// All four logo columns are read at once, which lets the pass choose by size, resolution and run
// without a second query. The connections are used only when a callback runs, and rowid order
// settles duplicate keys.
Lookups Lookups::fromDatabase()
{
    Lookups l;
    l.airline = [](const QString& prefix) {
        return readRow(*MainConnection,
                       "SELECT logo300 AS L1, Logo AS L2, hLOGO300 AS L3, hLOGO AS L4 FROM AIRLINE "
                       "WHERE CODE = ? ORDER BY rowid", prefix);
    };
    l.forwarder = [](const QString& name) {
        return readRow(*CompanyConnection,
                       "SELECT logo300 AS L1, Logo AS L2, HLogo300 AS L3, Hlogo AS L4 FROM COMNAME "
                       "WHERE COM_NAME = ? ORDER BY rowid", name);
    };
    l.message = [](const QString& text) { ui::MsgBox(text); };
    return l;
}

// ---- the pass ------------------------------------------------------------------------

// One command while the steps run over it. A value put in stands in the text as a
// private mark, so no later step finds a placeholder inside a name; the marks are
// replaced when the command is done. Template text put in whole (the forwarder
// segment) is searched by the later steps, as its placeholders need.
struct Pass::Filling {
    // Template text with marks for the inserted values; empty once the command is dropped.
    QString text;
    // Indexed by the number in the mark, so clearing or replacing this list without the text would
    // leave marks that result() cannot resolve.
    QStringList values;

    bool has(const char* placeholder) const { return text.contains(QLatin1String(placeholder)); }
    // The closing character keeps mark 1 distinct from the beginning of mark 10. Both delimiters
    // lie in Unicode's private use area, which ordinary text does not use.
    static QString mark(qsizetype i) { return QChar(0xE000) + QString::number(i) + QChar(0xE001); }
    // Repeated placeholders share one mark. The value is added after the replacement, so the size
    // of the list before it is the new index.
    void fill(const char* placeholder, const QString& value)
    {
        if (!has(placeholder)) return;
        text.replace(QLatin1String(placeholder), mark(values.size()));
        values << value;
    }
    // Earlier values are dropped with the text they belonged to. What remains has no placeholder,
    // so the later steps pass over it.
    void replaceWhole(const QString& value)
    {
        values = QStringList{value};
        text = mark(0);
    }
    // The new text goes in unmarked so that the following steps can fill its placeholders; the
    // numbering of values starts again at 0.
    void replaceWithTemplate(const QString& commands)
    {
        values.clear();
        text = commands;
    }
    void drop()
    {
        text.clear();
        values.clear();
    }
    // The band of the name's length; `overflow` tells what a name above 30
    // characters does: false drops the command (after `message`), true takes the
    // last band.
    void fitBand(const QString& prefix, const QString& name, const BandTable& table, bool overflowTakesLast,
                 const std::function<void()>& message)
    {
        const int n = int(name.trimmed().size());
        int band = masterhouse::bandOf(n);
        // A title of 31 characters either shows the message and drops the command or is set with
        // row 8, the last of the nine. The length is judged here and not left to bandOf.
        if (n > 30) {
            if (!overflowTakesLast) {
                if (message) message();
                drop();
                return;
            }
            band = 8;
        }
        // An empty name has no band, so its placeholders remain for the caller to deal with.
        if (band < 0) return;
        for (int i = 0; i < 6; ++i) fill(qPrintable(prefix + QString::number(i)), table[band][i]);
    }
    void remove(const QString& piece) { text.remove(piece); }
    QString result() const
    {
        QString out = text;
        for (qsizetype i = values.size() - 1; i >= 0; --i) out.replace(mark(i), values[i]);
        return out;
    }
};

Pass::Pass(Entry entry, Settings settings, Dpi d, Size s, Run r, Lookups lookups)
    : e(std::move(entry)), set(std::move(settings)), dpi(d), size(s), run(r), look(std::move(lookups))
{
}

// Reads once per pass, unlike readForwarder. The key is the first three characters of the waybill,
// "123" for "12345678905"; a shorter waybill is used whole.
void Pass::readAirline()
{
    if (airlineRead) return;
    airlineRead = true;
    airline = look.airline(e.mawb.trimmed().left(3));
}

// Reads again for each logo command that calls it. The name steps do not call it, they judge by
// the row it last left.
void Pass::readForwarder()
{
    forwarderRead = true;
    forwarder = look.forwarder(e.comName.trimmed());
}

// Here @COMNAMEPOS and @COMNAME take the airline title, not the forwarder's name. The longer
// placeholder is handled first because the shorter one is contained in it.
void Pass::airlineSteps(Filling& f)
{
    const bool d300 = dpi == Dpi::D300;
    const bool s45 = size == Size::S45;
    const bool print = run == Run::Print;
    const QString title = e.title.trimmed();
    auto message = [this] {
        if (look.message) look.message(AirlineTooLarge);
    };
    // The logo column sent for the airline, and those that drop its name commands.
    const QVariant& sent = d300 ? airline.logo300 : airline.logo;
    // Which logo suppresses the title's position depends on the label: the 4"x5" looks at the logo
    // it sends, the small one at the house logo, except for its 300-dpi reprint, which looks at
    // logo300.
    auto posDrop = [&]() -> const QVariant& {
        if (s45) return sent;
        if (d300) return print ? airline.hlogo300 : airline.logo300;
        return airline.hlogo;
    };
    auto xrDrop = [&]() -> const QVariant& {
        if (s45) return sent;
        return d300 ? airline.logo300 : airline.hlogo;
    };

    if (f.has("@AIRLINELOGO")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            readAirline();
            // Only the logo command stops the run on a missing row. The return keeps the remaining
            // airline steps from working on a command that is already given up.
            if (!airline.found) {
                halted = true;
                f.drop();
                return;
            }
            if (HasLogo(sent)) f.replaceWhole(LogoText(sent));
            else f.drop();
        }
    }
    // On the small label this placeholder is the forwarder's logo, taken from the house logo
    // columns. The row read here also stays for the forwarder steps.
    if (!s45 && f.has("@COMLOGO")) {
        readForwarder();
        const QVariant& logo = d300 ? forwarder.hlogo300 : forwarder.hlogo;
        if (forwarder.found && HasLogo(logo)) f.replaceWhole(LogoText(logo));
        else f.drop();
    }
    if (f.has("@COMNAMEPOS")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            readAirline();
            // The small label at 200 dpi and every small reprint place a long title
            // in the last band; the others refuse it.
            const bool takesLast = !s45 && (!d300 || !print);
            f.fitBand("@COMNAMEPOS", title, airlineBands(size, dpi, run), takesLast, message);
            if (HasLogo(posDrop())) f.drop();
        }
    }
    if (f.has("@COMNAME")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            readAirline();
            QString field = "RV00";
            // Must match the position table from airlineBands: tables starting with PV00 go with
            // RV00, those with PC019 go with RC19. At 200 dpi only the small label's print uses
            // the PV00 form.
            if (!d300 && (s45 || !print)) field = "RC19";
            // Filled before the plain placeholder, which would otherwise match the start of
            // "@COMNAME0" and leave its "0" behind the title.
            f.fill("@COMNAME0", field);
            f.fill("@COMNAME", title);
            if (s45 && HasLogo(sent)) f.drop();
        }
    }
    if (f.has("@TITLEXR")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            readAirline();
            // A short title would leave the marker in the command: it goes too.
            f.fill("@TITLEXR", QString());
            if (HasLogo(xrDrop())) f.drop();
        }
    }
}

// On this label a forwarder without a row still prints by name; only a row with a logo suppresses
// the text.
void Pass::forwarderSteps45(Filling& f)
{
    const bool d300 = dpi == Dpi::D300;
    const bool print = run == Run::Print;
    const QString name = e.comName.trimmed();
    auto message = [this, d300, print] {
        if (look.message) look.message((print || d300) ? CompanyTooLarge : CompanyTooLarge200);
    };

    if (f.has("@FORLOGO")) {
        readForwarder();
        const QVariant& logo = d300 ? forwarder.logo300 : forwarder.logo;
        if (forwarder.found && HasLogo(logo)) f.replaceWhole(LogoText(logo));
        else if (ForwarderSegment(name).isEmpty()) f.drop();
        else f.replaceWithTemplate(ForwarderSegment(name));
    }
    // Computed after the logo step so that it sees the row just read. For other commands it uses
    // the row of the last logo command, and nothing is suppressed before one has been read.
    const bool logoDrops = forwarder.found && HasLogo(d300 ? forwarder.logo300 : forwarder.logo);
    if (f.has("@FORNAMEPOS")) {
        const BandTable& table = (!print && !d300) ? Forwarder45Reprint200 : forwarderBands(size, dpi);
        f.fitBand("@FORNAMEPOS", name, table, false, message);
        if (logoDrops) f.drop();
    }
    if (f.has("@FORNAME")) {
        f.fill("@FORNAME0", (d300 || !print) ? "RC01" : "RC19");
        // With an empty name the band left its placeholders: they lose their
        // "@FORNAME" here and the leftover removal takes them out.
        f.text.replace("@FORNAMEPOS", "POS");
        f.fill("@FORNAME", name);
        if (logoDrops) f.drop();
    }
}

// Stricter than the 4"x5" steps: without a forwarder row the name commands are dropped too, so
// they depend on a logo command having read the row earlier in the template.
void Pass::forwarderSteps165(Filling& f)
{
    const bool d300 = dpi == Dpi::D300;
    const QString name = e.comName.trimmed();
    auto logoOf = [&]() -> const QVariant& { return d300 ? forwarder.hlogo300 : forwarder.hlogo; };
    if (f.has("@FORLOGO")) {
        readForwarder();
        if (forwarder.found && HasLogo(logoOf())) f.replaceWhole(LogoText(logoOf()));
        else f.drop();
    }
    const bool none = !forwarder.found;
    const bool logoDrops = forwarder.found && HasLogo(logoOf());
    if (f.has("@FORNAMEPOS")) {
        // At 200 dpi a name above 30 characters is set in the last band, at 300 dpi it shows the
        // message and the command is dropped.
        f.fitBand("@FORNAMEPOS", name, forwarderBands(size, dpi), !d300, [this] {
            if (look.message) look.message(CompanyTooLarge);
        });
        if (none || logoDrops) f.drop();
    }
    if (f.has("@FORNAME")) {
        // The code has to pair with the table's first column: RC01 with PC001 at 300 dpi, RC09
        // with PC009 at 200 dpi.
        f.fill("@FORNAME0", d300 ? "RC01" : "RC09");
        f.fill("@FORNAME", name);
        if (none || logoDrops) f.drop();
    }
}

void Pass::pieceSteps(Filling& f)
{
    const QString mawb = e.mawb;
    const QString digits = masterhouse::fourDigits(e.startFrom);
    // The two sizes write extras differently. For total 10 and a shown extra of 2 the small label
    // prints the sum 12 and the 4"x5" label prints "10+2". With no extra above 0 both print the
    // total as typed.
    auto total = [&] {
        if (!f.has("@TOTALPCS")) return;
        if (!e.totalOn) {
            f.drop();
        } else if (size == Size::S165) {
            if (Val(e.extra) > 0) {
                // Both numbers are rounded separately before adding, a half going to the even
                // neighbour, so 2.5 counts as 2. A hidden extra is left out, but the total is
                // still rounded.
                qint64 sum = values::RoundHalfEven(Val(e.total));
                if (e.extraShown) sum += values::RoundHalfEven(Val(e.extra));
                f.fill("@TOTALPCS", values::Str(sum));
            } else {
                f.fill("@TOTALPCS", e.total.trimmed());
            }
        } else if (Val(e.extra) > 0 && e.extraShown) {
            f.fill("@TOTALPCS", e.total.trimmed() + "+" + e.extra.trimmed());
        } else {
            f.fill("@TOTALPCS", e.total.trimmed());
        }
    };
    // The 200-dpi passes test the total after the piece lines, except the small
    // label's print.
    const bool totalLate = dpi == Dpi::D200 && !(size == Size::S165 && run == Run::Print);
    f.fill("@AWBNO", masterhouse::spacedWaybill(mawb));
    f.fill("@DEST", e.dest.trimmed());
    if (!totalLate) total();
    // The compact form joins waybill, "0" and the piece number: with digits "0007", waybill
    // "12345678905" gives "1234567890500007". The next placeholder carries the same parts in
    // spaced form for reading.
    f.fill("@STARTFROM1", mawb.trimmed() + "0" + digits);
    f.fill("@STARTFROM2", masterhouse::spacedWaybill(mawb) + " 0 " + digits);
    if (totalLate) total();
    // Comes last and replaces all of the command. One that an earlier step dropped no longer
    // contains @PQTY and stays dropped.
    if (f.has("@PQTY")) f.replaceWhole(masterhouse::issueCommand(e.qty, set));
}

// Returns an empty string for a command that must not be sent. The Filling lives for one command
// only, while the rows and the halted flag carry over to the next call.
QString Pass::expand(const QString& command)
{
    if (halted) return QString();
    Filling f{command, {}};
    // A density command becomes a single mark here, so none of the steps below finds anything to
    // change in it.
    if (f.has("@DENSITY")) f.replaceWhole(masterhouse::densityCommand(set));
    airlineSteps(f);
    // airlineSteps can set the flag during this very command, so it is tested again before the
    // forwarder is looked at.
    if (halted) return QString();
    if (size == Size::S45) forwarderSteps45(f);
    else forwarderSteps165(f);
    pieceSteps(f);
    if (size == Size::S45) {
        // Matches only when the band filled nothing, since a filled position holds marks instead
        // of POS0 to POS5. It has to run before result() puts the values back.
        f.remove(EmptyForwarderField);
        f.remove(dpi == Dpi::D300 ? "{RC01;|}" : "{RC19;|}");
    }
    return f.result();
}

}  // namespace master
