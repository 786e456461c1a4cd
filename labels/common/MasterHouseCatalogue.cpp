/*
 * Turns one upper-cased template command at a time into the text to print for a master-with-house
 * label. A pass holds the entry, settings and lookups; expand runs a fixed series of placeholder
 * tests over the command, and a test that fails its condition empties it. Name lengths select rows
 * of position tables, while airline and forwarder rows, read when a command first needs them,
 * decide between logo and typed name. Values wait behind private marks until the tests are done.
 * The order of tests matters because some placeholder names begin with another's whole name, and
 * because a missing airline row halts the pass.
 */
#include "MasterHouseCatalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QStringList>

namespace masterhouse {

using values::Val;

// ---- band tables ---------------------------------------------------------------------

namespace {

// The row is the band of the title's length and the column is the digit after @AIRLINEPOS. A title
// of 12 characters falls in band 2, so @AIRLINEPOS0 becomes PV00 and @AIRLINEPOS3 becomes 0071.
const BandTable AirlinePrint300{{{"PV00", "0080", "0180", "0133", "0195", "A"},
                                 {"PV00", "0080", "0180", "0093", "0197", "A"},
                                 {"PV00", "0080", "0180", "0071", "0195", "A"},
                                 {"PV00", "0080", "0180", "0057", "0195", "A"},
                                 {"PV00", "0073", "0180", "0047", "0195", "A"},
                                 {"PV00", "0070", "0180", "0041", "0197", "A"},
                                 {"PV00", "0070", "0180", "0036", "0195", "A"},
                                 {"PV00", "0070", "0180", "0032", "0192", "A"},
                                 {"PV00", "0070", "0180", "0028", "0197", "A"}}};
const BandTable AirlinePrint200{{{"PC019", "0055", "0145", "25", "20", "K"},
                                 {"PC019", "0053", "0155", "20", "25", "A"},
                                 {"PC019", "0040", "0129", "15", "20", "K"},
                                 {"PC019", "0073", "0137", "10", "20", "K"},
                                 {"PC019", "0099", "0140", "10", "20", "K"},
                                 {"PC019", "0033", "0147", "10", "20", "J"},
                                 {"PC019", "0033", "0147", "10", "20", "H"},
                                 {"PC019", "0033", "0147", "10", "20", "H"},
                                 {"PC019", "0033", "0147", "10", "20", "Q"}}};
// Same layout for the forwarder's name: column 0 to 5 answers @COMNAMEPOS0 to @COMNAMEPOS5.
const BandTable ForwarderPrint300{{{"PC001", "0081", "0850", "35", "25", "K"},
                                   {"PC001", "0081", "0850", "30", "20", "J"},
                                   {"PC001", "0078", "0850", "20", "25", "K"},
                                   {"PC001", "0063", "0850", "20", "30", "J"},
                                   {"PC001", "0083", "0850", "15", "25", "J"},
                                   {"PC001", "0066", "0850", "15", "20", "J"},
                                   {"PC001", "0066", "0850", "10", "20", "K"},
                                   {"PC001", "0060", "0850", "10", "15", "K"},
                                   {"PC001", "0060", "0850", "10", "20", "J"}}};
const BandTable ForwarderPrint200{{{"PC019", "0100", "0870", "25", "25", "K"},
                                   {"PC019", "0100", "0870", "20", "25", "K"},
                                   {"PC019", "0100", "0870", "15", "25", "K"},
                                   {"PC019", "0100", "0870", "10", "25", "K"},
                                   {"PC019", "0100", "0870", "10", "25", "K"},
                                   {"PC019", "0100", "0870", "10", "25", "J"},
                                   {"PC019", "0100", "0870", "10", "25", "H"},
                                   {"PC019", "0050", "0870", "10", "25", "H"},
                                   {"PC019", "0030", "0870", "10", "25", "Q"}}};
// A reprint places some names differently: the cells where its tables differ.
struct Cell {
    // Both count from 0: band is the table row, column the digit of the numbered placeholder.
    int band, column;
    const char* value;
};

// The table comes in by value, so the print table it was copied from keeps its cells.
BandTable changed(BandTable table, std::initializer_list<Cell> cells)
{
    for (const Cell& c : cells) table[c.band][c.column] = c.value;
    return table;
}

// Band 5 covers names of 20 to 22 characters; for them @AIRLINEPOS1 is 0080 on a reprint and 0070
// on a print.
const BandTable AirlineReprint300 = changed(AirlinePrint300, {{5, 1, "0080"}});
const BandTable AirlineReprint200 = changed(AirlinePrint200, {{2, 1, "0083"}, {2, 4, "25"}, {3, 4, "25"}, {4, 4, "25"},
                                                              {5, 4, "25"}, {6, 4, "25"}, {7, 4, "25"}, {8, 4, "25"}});
const BandTable ForwarderReprint300 =
    changed(ForwarderPrint300, {{4, 3, "10"}, {5, 1, "0070"}, {5, 3, "20"}, {8, 1, "0076"}});
const BandTable ForwarderReprint200 = changed(ForwarderPrint200, {{2, 3, "10"}});

// The box that closes the gross-weight block, by run, resolution and house extra.
constexpr const char* Box0610 = "{XR;0610,1125,0612,1240,B|}";
constexpr const char* Box0630 = "{XR;0630,1125,0632,1240,B|}";
constexpr const char* Box0605 = "{XR;0605,1125,0607,1240,B|}";
constexpr const char* Box0615 = "{XR;0615,1125,0618,1240,B|}";

// A column name cannot be bound as a query parameter, so it is joined into the SQL text; it can be
// one of these two literals and nothing typed by the user.
QString logoColumn(Dpi dpi) { return dpi == Dpi::D300 ? "logo300" : "Logo"; }

}  // namespace

const BandTable& airlineBands(Dpi dpi, Run run)
{
    if (dpi == Dpi::D300) return run == Run::Print ? AirlinePrint300 : AirlineReprint300;
    return run == Run::Print ? AirlinePrint200 : AirlineReprint200;
}

const BandTable& forwarderBands(Dpi dpi, Run run)
{
    if (dpi == Dpi::D300) return run == Run::Print ? ForwarderPrint300 : ForwarderReprint300;
    return run == Run::Print ? ForwarderPrint200 : ForwarderReprint200;
}

// The limits are inclusive: 7 gives band 0, 8 gives band 1 and 30 gives band 8, which holds just
// the lengths 29 and 30. The result indexes a BandTable, so -1 must be caught before use.
int bandOf(int n)
{
    static const int upper[9] = {7, 10, 13, 16, 19, 22, 25, 28, 30};
    if (n <= 0) return -1;
    for (int i = 0; i < 9; ++i)
        if (n <= upper[i]) return i;
    return -1;
}

// ---- forms and built commands ---------------------------------------------------------

QString spacedWaybill(const QString& m) { return m.mid(0, 3) + " " + m.mid(3, 4) + " " + m.mid(7, 4); }

// Pads on the left and keeps the last four characters: an empty text gives 0000, and 12345 gives
// 2345.
QString fourDigits(const QString& number) { return ("0000" + number.trimmed()).right(4); }

// The settings follow one another without separators, so their order is part of the command. A
// quantity of 25 starts it as {XS;I,0025,000.
QString issueCommand(const QString& qty, const Settings& s)
{
    return "{XS;I," + fourDigits(qty) + ",000" + s.sensor + s.mode + s.speed + s.ribbon + "00|}";
}

QString densityCommand(const Settings& s) { return "{AY;" + s.density.trimmed() + ",0|}"; }

// ---- rows --------------------------------------------------------------------------

QString LogoRow::logoText() const
{
    if (logo.isNull() || !logo.isValid()) return QString();
    if (logo.typeId() == QMetaType::QByteArray) {
        // The company database keeps a logo's characters as two bytes each.
        const QByteArray b = logo.toByteArray();
        // The length is counted in characters, half the bytes, and passed explicitly, so a zero
        // character inside the logo does not end it.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
    }
    return logo.toString();
}

// The lambdas capture nothing and use the global connections when they are called, so building the
// Lookups reads no data.
Lookups Lookups::fromDatabase()
{
    Lookups l;
    l.airline = [](const QString& prefix, Dpi dpi) {
        LogoRow r;
        // The alias lets both resolutions be read under one name, and the order by rowid settles
        // which row counts when several share a code.
        db::Recordset rs = MainConnection->query(
            "SELECT " + logoColumn(dpi) + " AS LOGO FROM AIRLINE WHERE CODE = ? ORDER BY rowid", {prefix});
        // A row with an empty logo is still found. The pass treats that differently from no row at
        // all, so the two must stay apart.
        if (!rs.eof()) {
            r.found = true;
            r.logo = rs.value("LOGO");
        }
        return r;
    };
    l.forwarder = [](const QString& name, Dpi dpi) {
        LogoRow r;
        db::Recordset rs = CompanyConnection->query(
            "SELECT " + logoColumn(dpi) + " AS LOGO FROM COMNAME WHERE COM_NAME = ? ORDER BY rowid", {name});
        if (!rs.eof()) {
            r.found = true;
            r.logo = rs.value("LOGO");
        }
        return r;
    };
    l.message = [](const QString& text) { ui::MsgBox(text); };
    return l;
}

// ---- the pass ------------------------------------------------------------------------

// One command while the tests run over it. Inserted values stand in the text as
// private marks, so no later test finds a placeholder inside a value; they are put
// in when the command is done.
struct Pass::Filling {
    // The command with marks in it; the number inside a mark is the index of its value in
    // inserted.
    QString text;
    QStringList inserted;

    // The match is case sensitive, which is why the command must arrive upper-cased.
    bool has(const char* placeholder) const { return text.contains(QLatin1String(placeholder)); }
    // Replaces each occurrence, also where the placeholder is just the start of a longer one.
    // Callers therefore fill the longer name first.
    void fill(const char* placeholder, const QString& value)
    {
        if (!has(placeholder)) return;
        // The closing character keeps mark 1 from being found inside mark 10 when the values are
        // put in.
        const QString mark = QChar(0xE000) + QString::number(inserted.size()) + QChar(0xE001);
        inserted << value;
        text.replace(QLatin1String(placeholder), mark);
    }
    // Throws away the rest of the command and the values gathered so far. The text is then a
    // single mark, so the tests that follow find nothing in it.
    void replaceWhole(const QString& value)
    {
        inserted = QStringList{value};
        text = QChar(0xE000) + QString("0") + QChar(0xE001);
    }
    // Later tests simply find no placeholder in the empty text, so expand can run on to its end
    // and return an empty string.
    void drop()
    {
        text.clear();
        inserted.clear();
    }
    // Fills the six numbered placeholders of a position group from the row for the name's length.
    // A name over 30 characters has no row: the message is shown, if a handler is set, and the
    // command is dropped.
    void fitBand(const char* prefix, const QString& name, const BandTable& table,
                 const std::function<void(const QString&)>& message, const char* tooLarge)
    {
        const int n = int(name.trimmed().size());
        if (n > 30) {
            if (message) message(tooLarge);
            drop();
            return;
        }
        const int band = bandOf(n);
        if (band < 0) return;
        for (int i = 0; i < 6; ++i)
            fill(qPrintable(QString::fromLatin1(prefix) + QString::number(i)), table[band][i]);
    }
    QString result() const
    {
        QString out = text;
        for (int i = int(inserted.size()) - 1; i >= 0; --i)
            out.replace(QChar(0xE000) + QString::number(i) + QChar(0xE001), inserted[i]);
        return out;
    }
};

// No row is read here; the lookups run when a command first needs them.
Pass::Pass(Entry entry, Settings settings, Dpi d, Run r, Lookups lookups)
    : e(std::move(entry)), set(std::move(settings)), dpi(d), run(r), look(std::move(lookups))
{
}

// The flag is set before the lookup, so a waybill prefix without a row is also looked up just once
// per pass. The key is the first three characters of the trimmed waybill.
void Pass::airlineRow()
{
    if (airlineRead) return;
    airlineRead = true;
    airline = look.airline(e.mawb.trimmed().left(3), dpi);
}

// Fills the placeholders of a command that carried @GROSSYN. Names with POS at the end go before
// their shorter forms: filling @GROSSHDEST first would leave TITLEPOS or POS behind as printed
// text.
bool Pass::gross(Filling& f)
{
    const bool blank = e.gross.trimmed().isEmpty();
    const bool extraPositive = Val(e.hextra) > 0;
    const bool d300 = dpi == Dpi::D300;
    const bool print = run == Run::Print;

    // A print at 300 dpi places the title the opposite way round from a reprint: without a weight
    // 0050 against 0060, with one 0060 against 0050. A print at 200 dpi uses 0050 in both cases.
    auto titlePos = [&] {
        if (!print) return blank ? "0060" : "0050";
        if (d300) return blank ? "0050" : "0060";
        return "0050";
    };
    // The command stays, less its marker, when a weight is entered and shown; otherwise the whole
    // command goes.
    auto line = [&] {
        if (f.has("@GSLINE")) {
            if (!blank && e.grossShown) f.fill("@GSLINE", QString());
            else f.drop();
        }
    };
    if (d300) line();
    // A marker without a value: removed, so it never reaches the printer.
    f.fill("@GROSSQTYPOSPC022", QString());
    f.fill("@GROSSHDESTTITLEPOS", titlePos());
    // Testing the line before or after the title position gives the same text, because a drop
    // clears marks and values together.
    if (!d300) line();
    f.fill("@GROSSHDESTTITLE", (!d300 && blank) ? "HOUSE DESTINATION" : "HAWB DEST");
    f.fill("@GROSSHDESTPOS", blank ? "0060" : "0070");
    f.fill("@GROSSHDEST", e.hdest.trimmed());
    f.fill("@GROSSTOTALPCSTITLEPOS", (print && d300) ? "0320" : (blank ? "0570" : "0320"));
    // Without a shown weight the title becomes empty text, but its command is still sent.
    f.fill("@GROSSTOTALPCSTITLE", (!blank && e.grossShown) ? "GROSS WEIGHT" : "");
    // The position depends on whether there is a weight and a positive house extra. With both it
    // is 0620 at 300 dpi, 0638 for a print at 200 dpi and 0635 for a reprint there.
    if (f.has("@GROSSHTPCSPOS")) {
        if (!e.htotalOn) {
            f.drop();
        } else {
            QString pos;
            if (blank) pos = extraPositive ? "0640" : "0660";
            else if (!extraPositive) pos = "0640";
            else if (d300) pos = "0620";
            else pos = print ? "0638" : "0635";
            f.fill("@GROSSHTPCSPOS", pos);
        }
    }
    if (f.has("@GROSSHTPCS")) {
        // Pieces 10 with a shown extra of 2 print as 10+2, not as their sum.
        if (!e.htotalOn) f.drop();
        else if (extraPositive && e.hextraShown) f.fill("@GROSSHTPCS", e.htpcs.trimmed() + "+" + e.hextra.trimmed());
        else f.fill("@GROSSHTPCS", e.htpcs.trimmed());
    }
    // The box replaces the entire command. A 200 dpi print takes Box0630 with a positive house
    // extra and Box0605 without; a 300 dpi print takes Box0610 either way.
    if (f.has("@GROSSXR")) {
        QString box;
        if (print) box = d300 ? Box0610 : (extraPositive ? Box0630 : Box0605);
        else if (d300) box = extraPositive ? Box0610 : Box0605;
        else box = extraPositive ? Box0615 : Box0605;
        f.replaceWhole(box);
    }
    return true;
}

// Runs the tests in sequence on one command and puts the values in at the end. The halted flag is
// never cleared, so a new run needs a new Pass.
QString Pass::expand(const QString& command)
{
    if (halted) return QString();
    Filling f{command, {}};
    const bool print = run == Run::Print;
    const QString title = e.title.trimmed();
    const QString com = e.comName.trimmed();
    const QString houseSum = values::Str(Val(e.hextra) + Val(e.htpcs));
    // With the extra shown the house texts carry the sum, so 10 and 2 count as 12, unlike the 10+2
    // of the gross-weight block. With it hidden they carry the pieces as typed.
    const QString housePieces = e.hextraShown ? houseSum : e.htpcs.trimmed();

    // 1-2
    f.fill("@GROSSQTYTEXT", (e.grossShown && !e.gross.trimmed().isEmpty()) ? e.gross + " " + e.grossUnit : "");
    if (f.has("@DENSITY")) f.replaceWhole(densityCommand(set));
    // 3-6: the airline title
    if (f.has("@AIRLINELOGO")) {
        // The switch is tested before the row is read, so a label without an airline title cannot
        // be stopped by a missing airline.
        if (!e.titleOn) {
            f.drop();
        } else {
            airlineRow();
            if (!airline.found) {
                // The one place that halts the pass. The position, name and title-line tests below
                // treat a missing row as an airline without a logo.
                halted = true;
                return QString();
            }
            if (airline.hasLogo()) f.replaceWhole(airline.logoText());
            else f.drop();
        }
    }
    if (f.has("@AIRLINEPOS")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            airlineRow();
            // The length is checked before the logo, so the too-large message can appear for an
            // airline that has one.
            f.fitBand("@AIRLINEPOS", title, airlineBands(dpi, run), look.message, AirlineTooLarge);
            if (airline.hasLogo()) f.drop();
        }
    }
    if (f.has("@AIRLINENAME")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            airlineRow();
            // Must precede @AIRLINENAME, which would otherwise match here too and leave a 0 after
            // the title.
            f.fill("@AIRLINENAME0", dpi == Dpi::D300 ? "RV00" : "RC19");
            f.fill("@AIRLINENAME", title);
            if (airline.hasLogo()) f.drop();
        }
    }
    if (f.has("@TITLEXR")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            airlineRow();
            // The marker never reaches the printer, whatever the title's length.
            f.fill("@TITLEXR", QString());
            if (title.size() > 3) {
                // A print counts any non-null logo column as a logo, even one holding blanks; a
                // reprint wants visible text in it. Titles of up to three characters keep this
                // command in both cases.
                const bool logoThere = print ? !(airline.logo.isNull() || !airline.logo.isValid())
                                             : airline.hasLogo();
                if (logoThere) f.drop();
            }
        }
    }
    // 7-9: the master
    f.fill("@AWBNO", spacedWaybill(e.mawb));
    // The leading @ keeps this from matching inside @GROSSHDEST, which is left for the
    // gross-weight block.
    f.fill("@DEST", e.dest.trimmed());
    if (f.has("@TOTALPCS")) {
        if (!e.totalOn) f.drop();
        else if (Val(e.extra) > 0 && e.extraShown) f.fill("@TOTALPCS", e.total.trimmed() + "+" + e.extra.trimmed());
        else f.fill("@TOTALPCS", e.total.trimmed());
    }
    // 10-12: the forwarder
    auto forwarderRow = [&] {
        // Position and name commands share the row last read, so they agree with the logo command
        // before them.
        if (forwarderRead) return;
        forwarderRead = true;
        forwarder = look.forwarder(com, dpi);
    };
    if (f.has("@COMLOGO")) {
        forwarderRead = false;  // each logo command reads the row afresh
        forwarderRow();
        if (forwarder.found && forwarder.hasLogo()) f.replaceWhole(forwarder.logoText());
        else f.drop();
    }
    if (f.has("@COMNAMEPOS")) {
        forwarderRow();
        f.fitBand("@COMNAMEPOS", com, forwarderBands(dpi, run), look.message, ForwarderTooLarge);
        // Unlike the airline, a forwarder without a row loses its name and position commands, and
        // the pass goes on.
        if (!forwarder.found || forwarder.hasLogo()) f.drop();
    }
    if (f.has("@COMNAME")) {
        forwarderRow();
        f.fill("@COMNAME0", dpi == Dpi::D300 ? "RC01" : "RC19");
        f.fill("@COMNAME", com);
        if (!forwarder.found || forwarder.hasLogo()) f.drop();
    }
    // 13-16: the house
    f.fill("@HAWBNODESTPCS1", e.hawb.trimmed() + "  " + e.hdest.trimmed() + "   " + housePieces);
    f.fill("@HAWBNODESTPCS2", e.hawb.trimmed());
    // Has to follow the two longer names above, or DESTPCS1 would remain in the text. House H1 to
    // LHR with 10 pieces and the extra hidden gives H1LHR10.
    f.fill("@HAWBNO", e.hawb.trimmed() + e.hdest.trimmed() + housePieces);
    f.fill("@DEPA", e.depa.trimmed());
    // 17: the gross-weight block
    if (f.has("@GROSSYN")) {
        // The marker admits the command to the gross-weight block and is itself replaced by
        // nothing.
        f.fill("@GROSSYN", QString());
        gross(f);
    }
    // 18-20: pieces and issue
    f.fill("@STARTFROM1", e.mawb.trimmed() + "0" + fourDigits(e.startFrom));
    f.fill("@STARTFROM2", spacedWaybill(e.mawb) + " 0 " + fourDigits(e.startFrom));
    if (f.has("@PQTY")) f.replaceWhole(issueCommand(e.qty, set));
    return f.result();
}

}  // namespace masterhouse
