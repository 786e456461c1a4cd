/*
 * Turns one template command at a time into the text to send for a label that pairs a master
 * waybill with a house waybill. Pass::expand runs its placeholder steps in a fixed order; a step
 * fills in a value, replaces the whole command or empties it, and an emptied command goes through
 * the remaining steps untouched. The airline and forwarder rows come through the Lookups callbacks
 * and stay in the pass between commands, so a row read for a logo command also decides whether
 * later name commands print. An airline row missing for a shown title sets halted, and expand then
 * returns nothing more.
 */
#include "MH43Catalogue.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QStringList>

namespace mh43 {

using values::Val;

namespace {

// One row per name-length band as bandOf numbers them, nine in all. The six columns fill the
// placeholders ending in 0 to 5, so the column order must follow the template's numbering.
const BandTable Airline300{{{"PV00", "0060", "0180", "0133", "0195", "A"},
                            {"PV00", "0060", "0180", "0093", "0197", "A"},
                            {"PV00", "0060", "0180", "0071", "0195", "A"},
                            {"PV00", "0070", "0180", "0057", "0195", "A"},
                            {"PV00", "0073", "0180", "0047", "0195", "A"},
                            {"PV00", "0070", "0180", "0041", "0197", "A"},
                            {"PV00", "0070", "0180", "0036", "0195", "A"},
                            {"PV00", "0070", "0180", "0032", "0192", "A"},
                            {"PV00", "0070", "0180", "0028", "0197", "A"}}};
// Differs from the 300-dpi table only in the second column, and there only in rows 2, 3 and 5 to 8
// counted from 0.
const BandTable Airline200{{{"PV00", "0060", "0180", "0133", "0195", "A"},
                            {"PV00", "0060", "0180", "0093", "0197", "A"},
                            {"PV00", "0055", "0180", "0071", "0195", "A"},
                            {"PV00", "0050", "0180", "0057", "0195", "A"},
                            {"PV00", "0073", "0180", "0047", "0195", "A"},
                            {"PV00", "0050", "0180", "0041", "0197", "A"},
                            {"PV00", "0060", "0180", "0036", "0195", "A"},
                            {"PV00", "0060", "0180", "0032", "0192", "A"},
                            {"PV00", "0060", "0180", "0028", "0197", "A"}}};
const BandTable Forwarder300{{{"PC000", "0081", "0508", "35", "25", "K"},
                              {"PC000", "0081", "0508", "30", "20", "J"},
                              {"PC000", "0078", "0508", "20", "25", "K"},
                              {"PC000", "0063", "0512", "20", "30", "J"},
                              {"PC000", "0063", "0514", "15", "25", "J"},
                              {"PC000", "0066", "0508", "15", "20", "J"},
                              {"PC000", "0081", "0512", "10", "20", "K"},
                              {"PC000", "0060", "0505", "10", "15", "K"},
                              {"PC000", "0060", "0502", "10", "20", "J"}}};
const BandTable Forwarder200{{{"PC000", "0081", "0508", "25", "20", "K"},
                              {"PC000", "0081", "0508", "20", "20", "J"},
                              {"PC000", "0078", "0508", "20", "25", "J"},
                              {"PC000", "0081", "0508", "15", "20", "J"},
                              {"PC000", "0060", "0512", "10", "20", "K"},
                              {"PC000", "0060", "0508", "10", "15", "K"},
                              {"PC000", "0060", "0508", "10", "15", "J"},
                              {"PC000", "0060", "0512", "05", "10", "M"},
                              {"PC000", "0060", "0502", "05", "10", "M"}}};

// One command while the tests run over it. Inserted values stand in the text as
// private marks, so no later test finds a placeholder inside a value; they are put
// in when the command is done.
struct Filling {
    // The command with marks in place of values. An empty text means the command is dropped, and
    // then has() finds nothing, so later steps need no check of their own.
    QString text;
    // The position of a value here is the number inside its mark, so text and list must be changed
    // together.
    QStringList inserted;

    bool has(const char* placeholder) const { return text.contains(QLatin1String(placeholder)); }
    // Every occurrence of the placeholder gets the same mark. The match is on plain text, so a
    // placeholder that begins another one must be filled after the longer one.
    void fill(const QString& placeholder, const QString& value)
    {
        if (!text.contains(placeholder)) return;
        const QString mark = QChar(0xE000) + QString::number(inserted.size()) + QChar(0xE001);
        inserted << value;
        text.replace(placeholder, mark);
    }
    // Discards values filled earlier and restarts the numbering at 0. The text left holds only a
    // mark, so no later placeholder test matches it.
    void whole(const QString& value)
    {
        inserted = QStringList{value};
        text = QChar(0xE000) + QString("0") + QChar(0xE001);
    }
    void drop()
    {
        text.clear();
        inserted.clear();
    }
    // Fills prefix0..prefix5 from the band of the name's trimmed length; a name
    // too long for the label shows `tooLarge` and drops the command.
    void band(const char* prefix, const QString& name, const BandTable& table,
              const std::function<void(const QString&)>& message, const char* tooLarge)
    {
        const int n = int(name.trimmed().size());
        const int b = masterhouse::bandOf(n);
        // A negative band, as for an empty name, leaves the numbered placeholders in the text.
        if (b >= 0)
            for (int i = 0; i < 6; ++i) fill(QLatin1String(prefix) + QString::number(i), table[b][i]);
        // Counts trimmed characters: 30 still fit, 31 show the message and drop the command.
        if (n > 30) {
            if (message) message(tooLarge);
            drop();
        }
    }
    QString result() const
    {
        QString out = text;
        // The closing character of a mark keeps number 1 from matching the start of number 10.
        for (int i = int(inserted.size()) - 1; i >= 0; --i)
            out.replace(QChar(0xE000) + QString::number(i) + QChar(0xE001), inserted[i]);
        return out;
    }
};

// A column name cannot be bound as an SQL parameter, so it is joined into the statement and has to
// come from a fixed choice such as this one.
QString airlineLogoColumn(Dpi dpi) { return dpi == Dpi::D300 ? "logo300" : "Logo"; }
QString forwarderLogoColumn(Dpi dpi) { return dpi == Dpi::D300 ? "MH43LOGO300" : "MH43LOGO200"; }

// Takes the first row of the result and reads its LOGO alias, which the caller's statement must
// supply. Without a row, found keeps its default and the logo stays unset.
LogoRow readRow(db::Connection& c, const QString& sql, const QString& key)
{
    LogoRow r;
    db::Recordset rs = c.query(sql, {key});
    if (!rs.eof()) {
        r.found = true;
        r.logo = rs.value("LOGO");
    }
    return r;
}

}  // namespace

const BandTable& airlineBands(Dpi dpi) { return dpi == Dpi::D300 ? Airline300 : Airline200; }
const BandTable& forwarderBands(Dpi dpi) { return dpi == Dpi::D300 ? Forwarder300 : Forwarder200; }

// The waybill is taken untrimmed. A blank total adds nothing after the "0", and one longer than
// four digits is not cut: "12345" goes in whole.
QString masterBarcode(const QString& mawb, const QString& total)
{
    const QString t = total.trimmed();
    const QString pad = t.size() < 4 ? QString(4 - t.size(), '0') : QString();
    return mawb + "0" + (t.isEmpty() ? QString() : pad + t);
}

// Total "10" with a shown extra of "2" gives 12. With the extra hidden, blank or 0 the total is
// returned as typed, only trimmed, without passing through a number.
QString piecesWithExtra(const QString& total, const QString& extra, bool extraShown)
{
    if (extraShown && Val(extra) > 0) return values::Str(Val(total) + Val(extra));
    return total.trimmed();
}

// The callbacks capture nothing and use the global connections when they are called, so both
// connections must be open by the time a pass looks up a row. Ordering by rowid makes duplicate
// keys resolve to the same first row.
Lookups lookupsFromDatabase()
{
    Lookups l;
    // Column names come from the two fixed lists above; the keys are bound.
    l.airline = [](const QString& prefix, Dpi dpi) {
        return readRow(*MainConnection,
                       "SELECT " + airlineLogoColumn(dpi) + " AS LOGO FROM AIRLINE WHERE CODE = ? ORDER BY rowid",
                       prefix);
    };
    l.forwarder = [](const QString& name, Dpi dpi) {
        return readRow(*CompanyConnection,
                       "SELECT " + forwarderLogoColumn(dpi) +
                           " AS LOGO FROM COMNAME WHERE COM_NAME = ? ORDER BY rowid",
                       name);
    };
    l.message = [](const QString& text) { ui::MsgBox(text); };
    return l;
}

Pass::Pass(Entry entry, Settings settings, Dpi d, Lookups lookups)
    : e(std::move(entry)), set(std::move(settings)), dpi(d), look(std::move(lookups))
{
}

// Looks up by the first three characters of the trimmed waybill: "12345678905" asks for "123". It
// reads afresh on each call; callers that can use the stored row test airlineRead first.
void Pass::readAirline()
{
    airlineRead = true;
    airline = look.airline(e.mawb.trimmed().left(3), dpi);
}

// With the title switched off no airline row is needed, so nothing is read and the run may go on.
// Otherwise the row read here also serves the name commands that expand meets later.
bool Pass::titleRowMissing()
{
    if (!e.titleOn) return false;
    readAirline();
    halted = !airline.found;
    return halted;
}

// Several steps may act on one command. The numbered and longer placeholders come before the
// shorter ones they contain: @COMNAMEPOS before @COMNAME, and @COMNAME0 before @COMNAME.
QString Pass::expand(const QString& command)
{
    if (halted) return QString();
    Filling f{command, {}};
    const QString title = e.title.trimmed();
    const QString com = e.comName.trimmed();

    // 1-3: the airline title
    if (f.has("@AIRLINELOGO")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            // A logo command reads the row again even when titleRowMissing has read it, and can
            // therefore still stop the pass in the middle of a template.
            readAirline();
            if (!airline.found) {
                halted = true;
                return QString();
            }
            if (airline.hasLogo()) f.whole(airline.logoText());
            else f.drop();
        }
    }
    if (f.has("@AIRLINEPOS")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            if (!airlineRead) readAirline();
            f.band("@AIRLINEPOS", title, airlineBands(dpi), look.message, masterhouse::AirlineTooLarge);
            // The logo takes the place of the written title, so position and name commands are
            // dropped when one exists.
            if (airline.hasLogo()) f.drop();
        }
    }
    if (f.has("@AIRLINENAME")) {
        if (!e.titleOn) {
            f.drop();
        } else {
            if (!airlineRead) readAirline();
            // Must precede the next fill: "@AIRLINENAME" is the start of "@AIRLINENAME0", which
            // would otherwise become the title followed by a stray "0".
            f.fill("@AIRLINENAME0", "RV00");
            f.fill("@AIRLINENAME", title);
            if (airline.hasLogo()) f.drop();
        }
    }
    // 4-6: the master
    f.fill("@AWBNO", masterhouse::spacedWaybill(e.mawb));
    f.fill("@DESTINATION", e.dest.trimmed());
    if (f.has("@TTPCS")) {
        if (!e.totalOn) f.drop();
        else f.fill("@TTPCS", piecesWithExtra(e.total, e.extra, e.extraShown));
    }
    // 7-9: the forwarder, tested against the row its latest logo command read
    if (f.has("@COMLOGO")) {
        forwarderRead = true;
        forwarder = look.forwarder(com, dpi);
        if (forwarder.found && forwarder.hasLogo()) f.whole(forwarder.logoText());
        else f.drop();
    }
    // Reads the row only when no earlier command did, so name commands also work in a template
    // without a logo command before them.
    auto forwarderRow = [&] {
        if (forwarderRead) return;
        forwarderRead = true;
        forwarder = look.forwarder(com, dpi);
    };
    if (f.has("@COMNAMEPOS")) {
        forwarderRow();
        f.band("@COMNAMEPOS", com, forwarderBands(dpi), look.message, masterhouse::ForwarderTooLarge);
        // The name prints only for a forwarder that has a row without a logo; an unknown forwarder
        // prints neither.
        if (!forwarder.found || forwarder.hasLogo()) f.drop();
    }
    if (f.has("@COMNAME")) {
        forwarderRow();
        f.fill("@COMNAME0", "RC00");
        f.fill("@COMNAME", com);
        if (!forwarder.found || forwarder.hasLogo()) f.drop();
    }
    // 10-14: the house
    f.fill("@HAWBBARCODE", e.hawb.trimmed());
    f.fill("@HAWBNO", e.hawb.trimmed());
    f.fill("@DEPARTURE", e.depa.trimmed());
    f.fill("@HAWBDEST", e.hdest.trimmed());
    if (f.has("@HTPCS")) {
        if (!e.htotalOn) f.drop();
        else f.fill("@HTPCS", piecesWithExtra(e.htpcs, e.hextra, e.hextraShown));
    }
    // 15-16: the master barcode and the issue
    f.fill("@AWNBARCODE", masterBarcode(e.mawb, e.total));
    // Replaces the whole command, so anything else the template wrote around @PQTY is not sent.
    if (f.has("@PQTY")) f.whole(masterhouse::issueCommand(e.qty, set));
    return f.result();
}

}  // namespace mh43
