#include "CommandOutput.h"

namespace labels {

bool RoadOutput::OpenPrinterOutput(const TecRow& tec, PrintTalk& talk, bool readinessCheck)
{
    // Every job starts from a cleared port choice (a sheet run's rows go on to the
    // port the run chose: the hand-off reuses it).
    state.emplace(talk);
    return ::OpenPrinterOutput(*state, tec, readinessCheck);
}

// Asked only of an output that opened.
const road::PrinterDevice& RoadOutput::device() const { return state->job->device; }

// Asked of the job that holds the port.
bool RoadOutput::ComPrinterResponds() { return state->job->ComPrinterResponds(); }

bool RoadOutput::SendPrinterData(QString& command) { return ::SendPrinterData(*state, command); }

void RoadOutput::ClosePrinterPort()
{
    if (state) ::ClosePrinterPort(*state);
}

bool RoadOutput::OutputMayHoldPart() const { return state && state->job && state->job->outputMayHoldPart(); }

bool RoadOutput::OutputFailedAtClose() const { return state && state->job && state->job->closeFailed; }

HandOffResult RoadOutput::FinishPrinterOutput(const TecRow& tec, const std::function<bool()>& beforeCopy,
                                              QString* runPort)
{
    return ::FinishPrinterOutput(*state, tec, beforeCopy, runPort);
}

std::optional<QString> RoadOutput::SentNotice(NoticeForm form, const TecRow& tec) const
{
    if (!state) return std::nullopt;
    return SentNoticeText(form, tec, *state);
}

}  // namespace labels
