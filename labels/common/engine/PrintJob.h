#pragma once
// The printer-language print job that every label routine runs: the printer
// settings row, the template of the configured resolution expanded through the
// routine's catalogue, the output opened, a serial printer's readiness, every
// command sent, the output closed, the spool file handed on and the sent notice.
// What differs between routines is a PrintJobProfile, data the one job reads.
//
// The job works on the values it was given when it started; one job runs at a
// time. It starts with no port choice of its own (a sheet run's rows go on to the
// parallel port the run chose at its first printed row, and the notice names it).
// It answers Sent only when the labels went out and their history was
// recorded. The run is reserved (the job's `history` writer worked out, its pieces
// entered in the print journal) in one short commit before the first byte goes to
// the printer, and its rows written in another once the printer took the bytes; a
// database that cannot take the reservation refuses the job before anything is
// sent. A send that stops before any byte went out records nothing; one that stops
// part way is recorded as printed and its pieces named.
// Every other
// end (no settings row, a resolution without a pass, an empty template, refused
// values, a port that cannot open, a printer declined as not ready, a failed
// send, a cancelled port choice, a refused hand-off) has one message (the
// not-ready question and the cancelled choice need none), closes what was opened
// and lets the caller record nothing. The job's own messages and its sent notice
// come back in its outcome; the window shows them. What the output road tells and
// asks while the job runs (a failure at the port, the not-ready question, the port
// choice, the progress line) and a start that moved go through the job's talk.
#include "CommandOutput.h"
#include "core/PrintTalk.h"
#include "LabelJob.h"
#include "LabelTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace labels {

// One resolution pass: the TEC.Printer value it answers to (compared trimmed and
// without regard to case), the template column, and its catalogue.
struct PrintPass {
    QString resolution;
    QString column;
    Catalogue catalogue;
};

struct PrintJobProfile {
    QList<PrintPass> passes;       // the first whose resolution matches runs
    bool readinessCheck = true;    // ask a serial printer with CheckCom set
    enum class ExtraStatus {
        None,
        AfterPasses,            // one more status question after the pass (answer not used)
        BeforeEachCommandFirst  // a status question before every command of the first pass listed
    };
    ExtraStatus extraStatus = ExtraStatus::None;
    bool handOff = true;                 // hand the spool file on
    NoticeForm notice = NoticeForm::A;   // which form of the sent notice
    bool noticeAsMessageBox = false;     // a plain OK box in place of FrmMsgbox (the window's)
    // Runs after the pass, before the output closes (a window's focus or status label).
    std::function<void()> afterPasses;
    // Shown in place of NoPassMessage when not empty.
    QString noPassMessage;
    // Shown in place of a database error's description when the template cannot be
    // read or expanded, when not empty (a routine whose builder has its own message).
    QString composeErrorMessage;
    // Run by the window once it has shown the sent notice (not when the notice is
    // left out): for a window that keeps its values only after a run that showed
    // the notice.
    std::function<void()> afterNotice;
};

// The routines that run the job, with their differences as data: passes
// (resolution and template column; the window sets each pass's catalogue),
// extra status questions, hand-off and notice form.
enum class PrintRoutine {
    PrintHouseRow,       // frmHouse45: house45 / house45200, status after the pass, form B
    MasterNoralPrint,    // frmMaster: master / master200, form A
    Master165NoralPrint, // frmMaster165: master165 / master165200, form A
    Master165RePrint,    // frmMaster165 reprint: status before each 300-dpi command, form A
    MasterNewPrint,      // the master-only windows' older print: master for 300DPI and B472,
                         // a plain message box as notice, no readiness check
    MasterRePrint,       // frmMaster reprint: master / master200, status before each 300-dpi
                         // command, form A
    Full43Print,         // frmFull43: MH43 / MH43200, form A
    MasterHouseRun,      // frmFull print, reprint and sheet row: masterhouse / masterhouse200, form A
    HousePrint,          // frmHouse45 PRINT and reprint: as PrintHouseRow with form A
};
PrintJobProfile RoutineProfile(PrintRoutine routine);
// Sets the catalogue of every pass that reads `column`.
void SetCatalogue(PrintJobProfile& profile, const QString& column, const Catalogue& catalogue);

struct PrintJob {
    PrintJobProfile profile;
    LabelValues values;
    // Writes the job's history rows on MainConnection (throwing db::Error on a
    // failure): once inside the reservation, whose rows are given back, and once
    // after the hand-off, for real. A job without one records nothing.
    std::function<void()> history;
    // A row of a sheet run: the run's RememberedLptPort, the parallel port chosen at
    // its first printed row, which serves its later rows (nothing for a job of its own).
    QString* runPort = nullptr;
};

// How a job ended (PrintEnd below), what it has to tell in order, and the sent
// notice of a job that Printed (none when its form leaves it out), which comes
// after them: FrmMsgbox, or a plain box where the profile says so.
struct PrintJobOutcome : LabelJobResult {
    std::optional<QString> notice;
};

// How the job ended (PrintEnd.h). HistoryRefused: nothing was sent because the
// database could not take the history rows (its message in the outcome); a run of
// rows ends there rather than meet the same refusal at every row. NotRecorded: the labels
// went out but the commit of their history failed (its message told); a run of
// rows must not go on from the pieces it printed. InDoubt: the printer or the copy
// stopped part way, so the labels may still come out; they are recorded as printed
// and the message names their pieces; a run of rows ends there.

// The printer-language back-end of the label job: the settings row, the pass of
// the configured resolution and its template expanded whole (compose), then the
// output opened, every command sent, the output closed and the spool file handed
// on (hand). The printer takes the command stream whole or not at all: one label
// job of one "label".
class CommandBackend : public LabelBackend {
public:
    // The output road tells and asks through `talk`.
    CommandBackend(const PrintJobProfile& profile, const LabelValues& values, CommandOutput& out, PrintTalk& talk,
                   QString* runPort = nullptr);
    Composed compose() override;
    int labels() const override { return 1; }
    HandOff hand(const std::function<bool()>& take) override;
    // The settings row the job composed with (after compose).
    const TecRow& tec() const { return *row; }

private:
    const PrintJobProfile& profile;
    const LabelValues& values;
    CommandOutput& out;
    PrintTalk& talk;
    QString* runPort;
    std::optional<TecRow> row;
    const PrintPass* pass = nullptr;
    Expansion expansion;
};

// Runs the job on a copy of `job`, for the window (or the run with no clerk) that
// `talk` speaks for: what the job tells and asks while it runs (the output road's
// failures and questions, the port choice, the progress line, a moved start) goes
// through it, and so does what the job has to say before its output opens while
// it goes on (a name too long for its band, dropped); the job's journal entry
// names its window. The refusals and
// failures of the history come back in the outcome. Printed: the labels went out
// and the history was recorded; the caller moves its counters on.
PrintJobOutcome RunPrintJob(PrintJob job, PrintTalk& talk);
// The same job on another back-end of the output seam.
PrintJobOutcome RunPrintJob(PrintJob job, PrintTalk& talk, CommandOutput& output);

// Messages of the job's own refusals.
QString NoSettingsMessage();
// `resolutions`: those the routine has passes for.
QString NoPassMessage(const QString& printer,
                      const QStringList& resolutions = {QStringLiteral("300DPI"), QStringLiteral("200DPI")});
QString EmptyTemplateMessage(const QString& column);
QString JobRunningMessage();
// Why a print whose file alone may hold part of it is in doubt.
QString FileInDoubtWhy();

}  // namespace labels
