#include "CommandOutput.h"

namespace labels {

bool RoadOutput::OpenPrinterOutput(const TecRow& tec, bool lptKind, bool readinessCheck)
{
    return ::OpenPrinterOutput(state, tec, lptKind, readinessCheck);
}

const road::PrinterDevice& RoadOutput::device() const { return road::DeviceOf(state); }

bool RoadOutput::ComPrinterResponds()
{
    return ::ComPrinterResponds(state.talk ? *state.talk : labels::ProgramTalk());
}

bool RoadOutput::SendPrinterData(QString& command) { return ::SendPrinterData(state, command); }

void RoadOutput::ClosePrinterPort() { ::ClosePrinterPort(state); }

HandOffResult RoadOutput::FinishPrinterOutput(const TecRow& tec, const std::function<bool()>& beforeCopy,
                                              QString* runPort)
{
    return ::FinishPrinterOutput(state, tec, beforeCopy, runPort);
}

}  // namespace labels
