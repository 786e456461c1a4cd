/*
 * Records a print, reprint or counter reset in the three history tables, driven by data instead of
 * by code per window. A RowWrite names its table, how the row is found, what a new row receives
 * and how a found one changes. WriteRun picks the list of writes for the family, run and road, and
 * WriteRows carries it out in list order through writeOne, inside one RowGroup, so the rows are
 * kept or undone together. Values are worked out as each write comes up, so a later write sees
 * what an earlier one stored. A rehearsal takes the same path but only reads, and still fills the
 * Outcome.
 */
#include "HistoryWriters.h"

#include "DriverHistory.h"
#include "HistoryLookups.h"
#include "PrintJournal.h"

#include "core/Values.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QStringList>

namespace history {

// ---- the row writes ------------------------------------------------------------------

namespace rows {

using V = Value;

// A house print's PRINTREC row, which its report row repeats.
static const QList<Column> housePrintColumns{
    {"MAWB", V::Blank},       {"HAWB", V::Hawb},           {"P_DATE", V::Today},
    {"printdate", V::Now},    {"Printed", V::Zero},        {"USER", V::User},
    {"MDEST", V::Blank},      {"HDEST", V::Hdest},         {"COM_NAME", V::ComName},
    {"PQTY", V::Pqty},        {"MTPCS", V::Mtpcs},         {"HTPCS", V::HtpcsNonZero},
    {"Label", V::SnTimesLength}, {"SN", V::Sn},            {"SCRHTPCS", V::ScrHtpcs},
    {"SCRHEXTRA", V::ScrHextra}, {"PRINTONLY_QTY", V::Sn},
};

// Appends, so a house has a row per print and no earlier row is touched. With 3 labels and a
// labelLength of 5.0, Label becomes 15 while SN and PRINTONLY_QTY become 3.
const RowWrite HousePrint{"HousePrint", "PRINTREC", Match::Append, housePrintColumns, {}};

// Counts by the record's MTPCS, not its SN: with MTPCS 10 and a length of 5.0 the row gets SN 10
// and Label 50, whatever SN the record has. That is why it has its own column list and does not
// share housePrintColumns.
const RowWrite HousePrintBackup{
    "HousePrintBackup", "PRINTRECBAK", Match::Append,
    {{"MAWB", V::Blank}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now},
     {"Printed", V::Zero}, {"USER", V::User}, {"MDEST", V::Blank}, {"HDEST", V::Hdest},
     {"COM_NAME", V::ComName}, {"PQTY", V::Pqty}, {"MTPCS", V::Mtpcs}, {"HTPCS", V::HtpcsNonZero},
     {"Label", V::MtpcsTimesLength}, {"SN", V::Mtpcs}},
    {}};

// Shares its column list with HousePrint, so a column changed there changes in both tables.
const RowWrite HousePrintReport{"HousePrintReport", "PRINTRECRPT", Match::Append, housePrintColumns, {}};

// A house reprint: the record's values as given.
static const QList<Column> reprintColumns{
    {"MAWB", V::MawbAsGiven},   {"HAWB", V::HawbAsGiven},       {"Printed", V::PrintedFlag},
    {"Label", V::Label},        {"USER", V::User},              {"MDEST", V::MdestAsGiven},
    {"HDEST", V::HdestAsGiven}, {"COM_NAME", V::ComNameAsGiven}, {"PQTY", V::Pqty},
    {"MTPCS", V::Mtpcs},        {"SN", V::Sn},                  {"reprint_qty", V::ReprintQty},
    {"SCRHTPCS", V::ScrHtpcs},  {"SCRHEXTRA", V::ScrHextra},    {"P_DATE", V::Today},
    {"printdate", V::Now},      {"HTPCS", V::HtpcsNonZero},
};

// Waybill, house, destinations and forwarder go in untrimmed here, unlike in HousePrint, and Label
// is the record's own figure, not one worked out from the label length.
const RowWrite HouseReprint{"HouseReprint", "PRINTREC", Match::Append, reprintColumns, {}};
// Differs from HouseReprint in the table alone; a window that must leave out the piece figure and
// house total uses HouseReprintReport instead.
const RowWrite ReprintReport{"ReprintReport", "PRINTRECRPT", Match::Append, reprintColumns, {}};

// The house windows' reprint report row carries neither the piece figure nor the
// house total of its PRINTREC row.
const RowWrite HouseReprintReport{
    "HouseReprintReport", "PRINTRECRPT", Match::Append,
    {{"MAWB", V::MawbAsGiven}, {"HAWB", V::HawbAsGiven}, {"Printed", V::PrintedFlag}, {"Label", V::Label},
     {"USER", V::User}, {"MDEST", V::MdestAsGiven}, {"HDEST", V::HdestAsGiven},
     {"COM_NAME", V::ComNameAsGiven}, {"PQTY", V::Pqty}, {"MTPCS", V::Zero}, {"SN", V::Sn},
     {"reprint_qty", V::ReprintQty}, {"SCRHTPCS", V::ScrHtpcs}, {"SCRHEXTRA", V::ScrHextra},
     {"P_DATE", V::Today}, {"printdate", V::Now}},
    {}};

// One report row per waybill, user and (when given) house: a new one starts its
// MTPCS at the waybill's highest piece, which already holds this print's pieces
// (the window's PRINTREC row is written first); a found one accumulates.
const RowWrite MasterReport{
    "MasterReport", "PRINTRECRPT", Match::ReportRow,
    {{"MAWB", V::Mawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"SN", V::Sn},
     {"Printed", V::Zero}, {"Label", V::FiveTimesSn}, {"USER", V::User}, {"MDEST", V::MdestAsGiven},
     {"HDEST", V::Hdest}, {"COM_NAME", V::ComNameAsGiven}, {"MTPCS", V::HighestPiece},
     {"SCRHEXTRA", V::ScrHextra}, {"HTPCS", V::Htpcs}, {"SCRMTPCS", V::ScrMtpcs},
     {"SCRHTPCS", V::ScrHtpcs}, {"SCRMEXTRA", V::ScrMextra}, {"reprint_qty", V::ReprintQty},
     {"HAWB", V::HawbWhenGiven}, {"PRINTONLY_QTY", V::PrintOnlyPieces}},
    {{"MTPCS", V::PrintedPieces, Op::Add}, {"SN", V::Sn, Op::Add}, {"SCRHEXTRA", V::ScrHextra},
     {"SCRMTPCS", V::ScrMtpcs}, {"SCRHTPCS", V::ScrHtpcs}, {"SCRMEXTRA", V::ScrMextra},
     {"HTPCS", V::Htpcs}, {"PRINTONLY_QTY", V::PrintOnlyPieces, Op::AddIfGiven},
     {"Label", V::FiveTimesSn, Op::Add}, {"reprint_qty", V::ReprintQty, Op::Add}}};

// A copy of a write under another name: the columns named in `values` take those
// values; with `missing` set, a run without the row to count on is refused.
static RowWrite variant(const RowWrite& w, const char* name, const QList<Column>& values,
                        Missing missing = Missing::Skip)
{
    // Table, match, day condition and counter flag are copied from `w`, which must be defined
    // above its variants in this file because these constants are built in order of definition.
    RowWrite v = w;
    v.name = name;
    v.missing = missing;
    // With a refusal set, writeOne throws before it would reach the insert list, so a variant that
    // refuses can only update.
    if (missing != Missing::Skip) v.insert.clear();
    // Replaces values by column name in both lists and keeps each column's operation. A name the
    // write does not have is ignored, not added. For DriverMasterReport this sets SCRMTPCS and
    // SCRMEXTRA to 0 in a new row and in a found one, while MDEST changes only in the insert list.
    for (QList<Column>* list : {&v.insert, &v.update})
        for (Column& col : *list)
            for (const Column& r : values)
                if (qstrcmp(col.name, r.name) == 0) col.value = r.value;
    return v;
}

// The drawn master-only print's report row carries no screen values.
const RowWrite DriverMasterReport = variant(
    MasterReport, "DriverMasterReport", {{"MDEST", V::Mdest}, {"SCRMTPCS", V::Zero}, {"SCRMEXTRA", V::Zero}});

// The pair's counter row holds the last piece printed for it.
const RowWrite PairPrint{
    "PairPrint", "PRINTREC", Match::FirstOfPair,
    {{"MAWB", V::Mawb}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now},
     {"SN", V::Sn}, {"Printed", V::Zero}, {"Label", V::FiveTimesSn}, {"USER", V::User},
     {"MDEST", V::Mdest}, {"HDEST", V::Hdest}, {"COM_NAME", V::ComName},
     {"HTPCS", V::HtpcsIfPrinted}, {"SCRHEXTRA", V::ScrHextraIfPrinted}, {"SCRMTPCS", V::ScrMtpcs},
     {"SCRHTPCS", V::ScrHtpcs}, {"PRINTONLY_QTY", V::Sn}, {"SCRMEXTRA", V::ScrMextraIfPrinted},
     {"MTPCS", V::PairLastPiece}},
    {{"SN", V::Sn, Op::Add}, {"Label", V::FiveTimesSn, Op::Add}, {"PRINTONLY_QTY", V::Sn, Op::Add},
     {"MTPCS", V::PairLastPiece}, {"SCRMTPCS", V::ScrMtpcs}, {"SCRHTPCS", V::ScrHtpcs},
     {"HTPCS", V::HtpcsIfPrinted, Op::SetIfGiven}, {"SCRHEXTRA", V::ScrHextraIfPrinted, Op::SetIfGiven},
     {"SCRMEXTRA", V::ScrMextraIfPrinted, Op::SetIfGiven}},
    When::Always, true};

// One row per pair that accumulates: prints of 3 and then 4 labels leave SN 7, MTPCS 7 and Label
// 35. The update list has no date columns, so P_DATE and printdate stay those of the first print.
// HTPCS is replaced only when the house total was printed.
const RowWrite PairPrintBackup{
    "PairPrintBackup", "PRINTRECBAK", Match::FirstOfPair,
    {{"MAWB", V::Mawb}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now},
     {"SN", V::Sn}, {"Printed", V::Zero}, {"Label", V::FiveTimesSn}, {"MDEST", V::Mdest},
     {"HDEST", V::Hdest}, {"USER", V::User}, {"COM_NAME", V::ComName},
     {"HTPCS", V::HtpcsIfPrinted}, {"MTPCS", V::Sn}},
    {{"MTPCS", V::Sn, Op::Add}, {"SN", V::Sn, Op::Add}, {"Label", V::FiveTimesSn, Op::Add},
     {"HTPCS", V::HtpcsIfPrinted, Op::SetIfGiven}}};

// The 4"x1.65" label counts 2 per label in its back-up row.
const RowWrite PairPrintBackup165{
    "PairPrintBackup165", "PRINTRECBAK", Match::FirstOfPair,
    {{"MAWB", V::Mawb}, {"HAWB", V::Hawb}, {"P_DATE", V::Today}, {"printdate", V::Now},
     {"SN", V::Sn}, {"Printed", V::Zero}, {"Label", V::TwoTimesSn}, {"MDEST", V::Mdest},
     {"HDEST", V::Hdest}, {"USER", V::User}, {"COM_NAME", V::ComName},
     {"HTPCS", V::HtpcsIfPrinted}, {"MTPCS", V::Sn}},
    {{"MTPCS", V::Sn, Op::Add}, {"SN", V::Sn, Op::Add}, {"Label", V::TwoTimesSn, Op::Add},
     {"HTPCS", V::HtpcsIfPrinted, Op::SetIfGiven}}};

// MTPCS is left out on purpose of the update, since reprinted labels take no new pieces and must
// not move the next start piece. Reprinting 2 labels of a pair with SN 10 gives SN 12 and adds 10
// to Label. The empty insert list means a pair without a row is passed over.
const RowWrite PairReprint{
    "PairReprint", "PRINTREC", Match::FirstOfPair, {},
    {{"SN", V::Sn, Op::Add}, {"Label", V::FiveTimesSn, Op::Add}, {"Printed", V::One},
     {"reprint_qty", V::ReprintQty, Op::Add}}};

// Here MTPCS does grow with a reprint, because in the back-up row it counts labels alongside SN
// and is not the piece counter of the pair.
const RowWrite PairReprintBackup{
    "PairReprintBackup", "PRINTRECBAK", Match::FirstOfPair, {},
    {{"MTPCS", V::Sn, Op::Add}, {"SN", V::Sn, Op::Add}, {"reprint_qty", V::ReprintQty, Op::Add},
     {"Label", V::FiveTimesSn, Op::Add}}};

// The waybill's counter never goes below the last piece of a run nor back.
const RowWrite MasterPrint{
    "MasterPrint", "PRINTREC", Match::FirstMasterRow,
    {{"MAWB", V::Mawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"MTPCS", V::LastPiece},
     {"USER", V::User}, {"Label", V::FiveTimesSn}, {"COM_NAME", V::ComName}, {"MDEST", V::Mdest},
     {"SN", V::Sn}, {"SCRMTPCS", V::ScrMtpcs}, {"PRINTONLY_QTY", V::Sn}, {"SCRMEXTRA", V::ScrMextra},
     {"Printed", V::Zero}, {"reprint_qty", V::Zero}},
    {{"Label", V::FiveTimesSn, Op::Add}, {"MTPCS", V::LastPiece, Op::RaiseTo}, {"SN", V::Sn, Op::Add},
     {"COM_NAME", V::TypedComName}, {"SCRMTPCS", V::ScrMtpcs}, {"PRINTONLY_QTY", V::Sn, Op::Add},
     {"SCRMEXTRA", V::ScrMextra}},
    When::Always, true};

// Prefers the waybill's row without a house and falls back to its first house row, so a waybill
// printed only with houses still has its reprint counted. A row added here has no MTPCS, because a
// reprint by itself reserves no piece numbers.
const RowWrite MasterReprint{
    "MasterReprint", "PRINTREC", Match::FirstMasterFirst,
    {{"MAWB", V::Mawb}, {"SN", V::Sn}, {"Label", V::FiveTimesSn}, {"Printed", V::One},
     {"reprint_qty", V::ReprintQty}},
    {{"SN", V::Sn, Op::Add}, {"Label", V::FiveTimesSn, Op::Add}, {"Printed", V::One},
     {"reprint_qty", V::ReprintQty, Op::Add}}};

// The drawn windows' reprints refuse a waybill or pair without a row to count on.
const RowWrite DriverMasterReprint = variant(MasterReprint, "DriverMasterReprint", {}, Missing::RefuseWaybill);
// PairReprint already adds no row; the variant turns its silent pass into an error, which also
// undoes the other rows of the run.
const RowWrite DriverPairReprint = variant(PairReprint, "DriverPairReprint", {}, Missing::RefuseHouse);

// The older print keeps only the day's labels: a row of an earlier day stays.
const RowWrite MasterOlderPrint{
    "MasterOlderPrint", "PRINTREC", Match::FirstMasterRow,
    {{"MAWB", V::Mawb}, {"P_DATE", V::Today}, {"printdate", V::Now}, {"MTPCS", V::Sn},
     {"USER", V::User}, {"Label", V::Five}},
    {{"MTPCS", V::Sn, Op::Add}},
    When::SameDay, true};

// Every row of the waybill, house rows included, so the next start piece is the
// reset value in every window of the waybill.
const RowWrite CounterReset{
    "CounterReset", "PRINTREC", Match::EveryWaybillRow, {},
    {{"SN", V::ResetPiece}, {"MTPCS", V::ResetPiece}}};

}  // namespace rows

// The order within a list matters. MasterReport stands after the PRINTREC write because a new
// report row reads the waybill's highest piece: with 10 pieces printed and 5 more, it finds 15
// after PairPrint but would find 10 before it. The lists hold pointers, so the row writes must
// outlive the table, as these namespace constants do.
const QList<RunRows>& Runs()
{
    using namespace rows;
    static const QList<RunRows> table{
        {Family::MasterOnly, Run::Print, {&MasterPrint, &MasterReport}},
        {Family::MasterOnly, Run::SheetRow, {&MasterPrint, &MasterReport}},
        {Family::MasterOnly, Run::Reprint, {&MasterReprint, &MasterReport}},
        {Family::MasterOnly, Run::OlderPrint, {&MasterOlderPrint}},
        {Family::MasterOnly, Run::Reset, {&CounterReset}},
        {Family::MasterHouse, Run::Print, {&PairPrint, &PairPrintBackup, &MasterReport}},
        {Family::MasterHouse, Run::SheetRow, {&PairPrint, &PairPrintBackup, &MasterReport}},
        {Family::MasterHouse, Run::Reprint, {&PairReprint, &PairReprintBackup, &MasterReport}},
        {Family::MasterHouse, Run::Reset, {&CounterReset}},
        {Family::MasterHouse165, Run::Print, {&PairPrint, &PairPrintBackup165, &MasterReport}},
        {Family::MasterHouse165, Run::SheetRow, {&PairPrint, &PairPrintBackup165, &MasterReport}},
        {Family::MasterHouse165, Run::Reprint, {&PairReprint, &PairReprintBackup}},
        {Family::House, Run::Print, {&HousePrint, &HousePrintBackup, &HousePrintReport}},
        {Family::House, Run::SheetRow, {&HousePrint, &HousePrintBackup, &HousePrintReport}},
        {Family::House, Run::Reprint, {&HouseReprint, &HouseReprintReport}},
        // The house's counter row carries the reset value as its next piece.
        {Family::House, Run::Reset, {&HousePrint, &HousePrintBackup}},
        // The drawn windows' runs.
        {Family::MasterOnly, Run::Print, {&DriverMasterPrint, &DriverMasterReport}, Road::Drawn},
        {Family::MasterOnly, Run::Reprint, {&DriverMasterReprint, &MasterReport}, Road::Drawn},
        {Family::MasterHouse, Run::Print, {&DriverPairPrint, &PairPrintBackup, &MasterReport}, Road::Drawn},
        {Family::MasterHouse, Run::Reprint, {&DriverPairReprint, &MasterReport}, Road::Drawn},
        {Family::House, Run::Print, {&HousePrint, &HousePrintBackup, &HousePrintReport}, Road::Drawn},
        {Family::House, Run::Reprint, {&HouseDrawnReprint, &HouseDrawnReprintReport}, Road::Drawn},
    };
    // The table is built once, on the first call, so the returned reference stays valid between
    // calls.
    return table;
}

// Family, run and road must all match; a drawn run does not fall back to the printer-language
// rows. An empty list means the combination is not recorded, which WriteRun turns into an error.
QList<const RowWrite*> RowsOf(Family family, Run run, Road road)
{
    for (const RunRows& r : Runs())
        if (r.family == family && r.run == run && r.road == road) return r.rows;
    return {};
}

// ---- carrying them out ---------------------------------------------------------------

RowGroup::RowGroup(db::Connection& c) : conn(c), own(!c.inTransaction())
{
    // Without an open transaction the group starts one of its own. Inside a caller's transaction
    // it sets a savepoint, so that undoing these rows leaves the caller's earlier work in place.
    if (own) conn.begin();
    else conn.execute(QStringLiteral("SAVEPOINT print_history"));
}

// Undoes the group unless commit() finished, which covers a db::Error thrown halfway through a
// list of writes.
RowGroup::~RowGroup()
{
    if (done) return;
    // The destructor may run while an exception is already on its way to the caller; a second one
    // leaving it would end the program, so errors of the undo are swallowed.
    try {
        if (own) {
            conn.rollback();
        } else {
            // ROLLBACK TO undoes the rows but leaves the savepoint open, so the RELEASE after it
            // is needed to close it.
            conn.execute(QStringLiteral("ROLLBACK TO print_history"));
            conn.execute(QStringLiteral("RELEASE print_history"));
        }
    } catch (...) {
    }
}

// Releasing the savepoint only merges the rows into the caller's transaction; they become
// permanent when the caller commits, and are lost if the caller rolls back.
void RowGroup::commit()
{
    if (own) conn.commit();
    else conn.execute(QStringLiteral("RELEASE print_history"));
    // Set last, so when the commit itself throws the destructor still undoes the group.
    done = true;
}

namespace {

QVariant given(const QString& text) { return text; }
// A null does two jobs: insertRow leaves the column out, and SetIfGiven or AddIfGiven keep what a
// found row holds.
QVariant orNull(bool present, qint64 value) { return present ? QVariant(value) : QVariant(); }

qint64 highestPiece(db::Connection& c, const HistoryValues& v) { return values::FieldInt(HighestPiece(c, v.MAWB)); }

// Turns a symbolic value into the figure to store. HighestPiece, and PairLastPiece when startFrom
// is below 1, query the history at the moment of the call, so what they return depends on the
// writes already done in the run.
QVariant valueOf(Value k, db::Connection& c, const HistoryValues& v)
{
    switch (k) {
    case Value::Null: return QVariant();
    case Value::Zero: return 0;
    case Value::One: return 1;
    case Value::Five: return 5;
    case Value::Blank: return QStringLiteral(" ");
    case Value::Today: return ui::today();
    case Value::Now: return ui::now();
    case Value::Mawb: return v.MAWB.trimmed();
    case Value::MawbAsGiven: return given(v.MAWB);
    case Value::Hawb: return v.HAWB.trimmed();
    case Value::HawbAsGiven: return given(v.HAWB);
    // A house of blanks alone counts as no house, and the report row then belongs to the waybill
    // as a whole.
    case Value::HawbWhenGiven: return v.HAWB.trimmed().isEmpty() ? QVariant() : given(v.HAWB);
    case Value::Mdest: return v.MDEST.trimmed();
    case Value::MdestAsGiven: return given(v.MDEST);
    case Value::Hdest: return v.HDEST.trimmed();
    case Value::HdestAsGiven: return given(v.HDEST);
    case Value::ComName: return v.COM_NAME.trimmed();
    case Value::ComNameAsGiven: return given(v.COM_NAME);
    case Value::TypedComName: return given(v.typedComName);
    case Value::User: return given(v.USER);
    case Value::Sn: return v.SN;
    case Value::Mtpcs: return v.MTPCS;
    case Value::Pqty: return v.PQTY;
    case Value::Label: return v.Label;
    case Value::PrintedFlag: return v.Printed ? 1 : 0;
    case Value::ReprintQty: return v.reprint_qty;
    case Value::ScrMtpcs: return v.SCRMTPCS;
    case Value::ScrMextra: return v.SCRMEXTRA;
    case Value::ScrHtpcs: return v.SCRHTPCS;
    case Value::ScrHextra: return v.SCRHEXTRA;
    case Value::Htpcs: return v.HTPCS;
    // A house total of 0 leaves the column empty instead of storing 0.
    case Value::HtpcsNonZero: return orNull(v.HTPCS != 0, v.HTPCS);
    // When the total was not printed, a new row has no HTPCS and a found row keeps its earlier
    // one, because the updates use SetIfGiven.
    case Value::HtpcsIfPrinted: return orNull(v.houseTotalPrinted, v.HTPCS);
    case Value::ScrHextraIfPrinted: return orNull(v.houseTotalPrinted, v.SCRHEXTRA);
    case Value::ScrMextraIfPrinted: return orNull(v.masterTotalPrinted, v.SCRMEXTRA);
    case Value::TypedMextra: return v.typedMextra;
    case Value::TypedHextra: return v.typedHextra;
    // Widened before multiplying, since five times an SN above 429,496,729 no longer fits in 32
    // bits.
    case Value::FiveTimesSn: return qint64(v.SN) * 5;
    case Value::TwoTimesSn: return qint64(v.SN) * 2;
    case Value::SnTimesLength: return double(v.SN) * v.labelLength;
    case Value::MtpcsTimesLength: return double(v.MTPCS) * v.labelLength;
    // Added to a found report row's MTPCS: a reprint adds 0 there, while its labels still count in
    // SN.
    case Value::PrintedPieces: return isReprint(v) ? 0 : v.SN;
    // Null instead of 0 for a reprint, so a new row leaves the column empty and AddIfGiven skips
    // it. Only reprint_qty decides here, not Printed.
    case Value::PrintOnlyPieces: return orNull(v.reprint_qty == 0, v.SN);
    case Value::LastPiece: return v.lastPiece;
    // A run of 3 labels from startFrom 4 prints pieces 4, 5 and 6, so 3 + 3 gives 6. With
    // startFrom 0 and a highest piece of 10 it gives 13. The sum is formed in 64 bits before it is
    // clamped.
    case Value::PairLastPiece:
        // The pieces of this run end at start + quantity - 1.
        return values::Clamp32((v.startFrom >= 1 ? qint64(v.startFrom) - 1 : highestPiece(c, v)) + v.SN);
    case Value::HighestPiece: return highestPiece(c, v);
    // The column holds the last piece used, so a reset to 8 stores 7 and the next print starts at
    // 8.
    case Value::ResetPiece: return qint64(v.resetTo) - 1;
    }
    return QVariant();
}

QString table(const RowWrite& w) { return QString::fromLatin1(w.table); }
QString columnName(const Column& col) { return QString::fromLatin1(col.name); }

// The WHERE clause and ORDER BY of a match, with its parameters.
QString matchClause(const RowWrite& w, const HistoryValues& v, QVariantList& params)
{
    // The parameters are positional, so each case must append its own in the order of the question
    // marks in its clause; the waybill comes first in all of them.
    const QString mawb = v.MAWB.trimmed();
    const QString hawb = v.HAWB.trimmed();
    params << mawb;
    switch (w.match) {
    case Match::FirstOfPair:
        params << hawb;
        return QStringLiteral("WHERE MAWB = ? AND HAWB = ? ORDER BY rowid LIMIT 1");
    // Only rows without a house qualify, with NULL and the empty string treated alike, so a
    // master-only print never counts on a house's row.
    case Match::FirstMasterRow:
        return QStringLiteral("WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '') ORDER BY rowid LIMIT 1");
    // The bracketed test yields 0 for a row without a house and 1 for one with a house, so the
    // former sort first and the lowest rowid decides among equals.
    case Match::FirstMasterFirst:
        return QStringLiteral("WHERE MAWB = ? ORDER BY (HAWB IS NOT NULL AND HAWB <> ''), rowid LIMIT 1");
    case Match::ReportRow:
        params << v.USER;
        // Without a house the row of any house of the waybill and user is found.
        if (hawb.isEmpty()) return QStringLiteral("WHERE MAWB = ? AND USER = ? ORDER BY rowid LIMIT 1");
        params << hawb;
        return QStringLiteral("WHERE MAWB = ? AND USER = ? AND HAWB = ? ORDER BY rowid LIMIT 1");
    // No LIMIT, because this clause goes straight into an UPDATE or a COUNT over all rows of the
    // waybill.
    case Match::EveryWaybillRow:
        return QStringLiteral("WHERE MAWB = ?");
    case Match::Append:
        break;
    }
    // An append looks for no row, so the waybill added above is taken out again to leave no
    // parameter without a placeholder.
    params.clear();
    return QString();
}

// Names, placeholders and parameters grow together, so skipping a null keeps them aligned. Returns
// the new rowid, which writeOne uses to read the counter back.
qint64 insertRow(db::Connection& c, const RowWrite& w, const HistoryValues& v)
{
    QStringList names, marks;
    QVariantList params;
    for (const Column& col : w.insert) {
        const QVariant value = valueOf(col.value, c, v);
        if (value.isNull()) continue;  // a column the row leaves empty
        names << columnName(col);
        marks << QStringLiteral("?");
        params << value;
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table(w), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
    return c.lastInsertId();
}

// What a column of a write's update becomes, `value` its value: an expression of
// the column as it is and one parameter; empty when the column stays as it is.
QString assignment(const Column& col, const QVariant& value)
{
    // Only the right-hand side of the assignment is built here; setList puts the column name
    // before it, and rehearsedPiece uses the same expression in a SELECT, so a rehearsal and a
    // real write cannot drift apart.
    const QString name = columnName(col);
    switch (col.op) {
    case Op::SetIfGiven:
        // The empty string tells the caller to leave the column out; a given value goes on to the
        // plain assignment below.
        if (value.isNull()) return QString();
        [[fallthrough]];
    case Op::Set:
        return QStringLiteral("?");
    case Op::AddIfGiven:
        if (value.isNull()) return QString();
        [[fallthrough]];
    // COALESCE is needed because NULL plus a number is NULL in SQL: an empty column plus 5 must
    // become 5.
    case Op::Add:
        return QStringLiteral("COALESCE(%1, 0) + ?").arg(name);
    // The larger of the two stays: a counter at 20 is still 20 after a run that ended at piece 12,
    // and becomes 25 after one that ended at 25. SQLite's MAX of two arguments gives NULL if
    // either is NULL, hence the COALESCE.
    case Op::RaiseTo:
        return QStringLiteral("MAX(COALESCE(%1, 0), ?)").arg(name);
    }
    return QString();
}

// The SET list of a write's update, with its parameters; empty when nothing changes.
QString setList(db::Connection& c, const RowWrite& w, const HistoryValues& v, QVariantList& params)
{
    // A skipped column adds neither an assignment nor a parameter, so the two stay in step. The
    // values are worked out before the UPDATE runs, so PairLastPiece still sees the highest piece
    // from before this write.
    QStringList sets;
    for (const Column& col : w.update) {
        const QVariant value = valueOf(col.value, c, v);
        const QString to = assignment(col, value);
        if (to.isEmpty()) continue;
        sets << columnName(col) + QStringLiteral(" = ") + to;
        params << value;
    }
    return sets.join(QStringLiteral(", "));
}

// A rehearsal's counter: the MTPCS that the write would leave in the found row
// `rowid` (`updated`: its update applies), read, not written.
QVariant rehearsedPiece(db::Connection& c, const RowWrite& w, const HistoryValues& v, const QVariant& rowid,
                        bool updated)
{
    // Without an update that applies, or without an MTPCS column in it, the row's present counter
    // is the answer.
    QString to = QStringLiteral("MTPCS");
    QVariantList params;
    for (const Column& col : w.update) {
        if (!updated || qstrcmp(col.name, "MTPCS") != 0) continue;
        const QVariant value = valueOf(col.value, c, v);
        if (const QString e = assignment(col, value); !e.isEmpty()) {
            to = e;
            params << value;
        }
    }
    // The parameter of the expression precedes the rowid, as in the statement. For a row at 10 and
    // an Add of 3 this selects COALESCE(MTPCS, 0) + 3 and answers 13.
    return c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(to, table(w)), params << rowid);
}

// A rehearsal's counter of a row it would add: the MTPCS of the new row.
QVariant rehearsedNewPiece(db::Connection& c, const RowWrite& w, const HistoryValues& v)
{
    // Takes the value the insert would have stored; null when the write gives a new row no MTPCS.
    for (const Column& col : w.insert)
        if (qstrcmp(col.name, "MTPCS") == 0) return valueOf(col.value, c, v);
    return QVariant();
}

// Carries out one write; a rehearsal reads what it would change and writes nothing.
void writeOne(db::Connection& c, const RowWrite& w, const HistoryValues& v, Outcome& out, bool rehearse)
{
    // Appended rows carry no running counter, so a rehearsal has nothing to report for them.
    if (w.match == Match::Append) {
        if (!rehearse) insertRow(c, w, v);
        return;
    }
    QVariantList whereParams;
    const QString where = matchClause(w, v, whereParams);
    if (w.match == Match::EveryWaybillRow) {
        // Counts with the same WHERE clause the UPDATE would use, so the rehearsal reports the
        // rows a real reset would rewrite.
        if (rehearse) {
            out.changed += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table(w), where), whereParams).toInt();
            return;
        }
        // The SET parameters must come before those of the WHERE clause, following the order of
        // their placeholders in the statement.
        QVariantList params;
        const QString sets = setList(c, w, v, params);
        out.changed += c.execute(QStringLiteral("UPDATE %1 SET %2 %3").arg(table(w), sets, where),
                                 params << whereParams);
        return;
    }
    QVariant rowid;
    QString day;
    {
        // The row is found first and then written by its rowid, so exactly this row changes even
        // when others match. The braces end the record set before the write starts.
        db::Recordset rs = c.query(QStringLiteral("SELECT rowid AS RID, P_DATE FROM %1 %2").arg(table(w), where),
                                   whereParams);
        if (!rs.eof()) {
            rowid = rs.value(0);
            day = values::FieldText(rs.value(1));
        }
    }
    bool inserted = false;
    QVariant piece;  // the counter's MTPCS as the write leaves it
    // No row was found. The refusals come before the check for an insert list and before any
    // rehearsal branch, so a rehearsal is refused just as the real run would be.
    if (rowid.isNull()) {
        if (w.missing == Missing::RefuseWaybill)
            throw db::Error(QStringLiteral("The waybill ") + v.MAWB.trimmed()
                            + QStringLiteral(" has no print history to add the reprint to."));
        if (w.missing == Missing::RefuseHouse)
            throw db::Error(QStringLiteral("The house ") + v.HAWB.trimmed()
                            + QStringLiteral(" has no print history to add the reprint to."));
        // A write that can only update leaves the tables and the Outcome as they are.
        if (w.insert.isEmpty()) return;
        // Set in a rehearsal as well, so that Outcome::added tells whether the real run would add
        // the counter row.
        inserted = true;
        if (rehearse) {
            if (w.counter) piece = rehearsedNewPiece(c, w, v);
        } else {
            rowid = insertRow(c, w, v);
        }
    } else {
        // For a same-day write the first ten characters of P_DATE must equal today's date in ISO
        // form. If they do not, the found row is left as it is and no new row is added in its
        // place.
        const bool updated = !w.update.isEmpty()
                             && (w.when == When::Always || day.left(10) == ui::today().toString(Qt::ISODate));
        if (rehearse) {
            if (w.counter) piece = rehearsedPiece(c, w, v, rowid, updated);
        } else if (updated) {
            QVariantList params;
            const QString sets = setList(c, w, v, params);
            if (!sets.isEmpty())
                c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table(w), sets), params << rowid);
        }
    }
    if (w.counter) {
        out.added = out.added || inserted;
        // Read back from the table and not worked out, so the figure is right for a new row, an
        // updated one and one left alone because of its day.
        if (!rehearse)
            piece = c.scalar(QStringLiteral("SELECT MTPCS FROM %1 WHERE rowid = ?").arg(table(w)), {rowid});
        // If a list held more than one counter write, the last one would set this figure.
        out.lastPiece = values::FieldInt(piece);
    }
}

}  // namespace

// A trigger can abort a write that would otherwise succeed. The temporary schema is asked too,
// since a temporary trigger can sit on an ordinary table. The answer covers triggers on any table,
// not just those of the history.
bool RowsCanBeRefused(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger') "
                                   "OR EXISTS (SELECT 1 FROM sqlite_temp_master WHERE type = 'trigger')"))
        .toBool();
}

// Carries out the writes in the order given, as one group: an error in one of them undoes those
// before it and reaches the caller. In a rehearsal no group is opened, since nothing is written.
Outcome WriteRows(db::Connection& c, const QList<const RowWrite*>& writes, const HistoryValues& values)
{
    Outcome out;
    if (Rehearsing()) {
        for (const RowWrite* w : writes) writeOne(c, *w, values, out, true);
    } else {
        RowGroup group(c);
        for (const RowWrite* w : writes) writeOne(c, *w, values, out, false);
        group.commit();
    }
    // Reached in a rehearsal and after a real commit, but not when a write threw, so rows that
    // were undone are not noted.
    NoteWrite(writes, values, out);
    return out;
}

Outcome WriteRun(db::Connection& c, Family family, Run run, const HistoryValues& values, Road road)
{
    const QList<const RowWrite*> writes = RowsOf(family, run, road);
    // Refused before the database is touched, so an unrecorded combination cannot pass as a run
    // that wrote nothing.
    if (writes.isEmpty()) throw db::Error(QStringLiteral("This label family keeps no history of such a run."));
    return WriteRows(c, writes, values);
}

}  // namespace history
