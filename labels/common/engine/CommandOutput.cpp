#include "CommandOutput.h"

#include "core/Globals.h"

namespace labels {

bool RoadOutput::OpenPrinterOutput(const TecRow& tec, bool lptKind, bool readinessCheck)
{
    return ::OpenPrinterOutput(tec, lptKind, readinessCheck);
}

QString RoadOutput::outputKind() const { return OutputKind; }

bool RoadOutput::ComPrinterResponds() { return ::ComPrinterResponds(); }

bool RoadOutput::SendPrinterData(QString& command) { return ::SendPrinterData(OutputKind, command); }

void RoadOutput::ClosePrinterPort() { ::ClosePrinterPort(); }

HandOffResult RoadOutput::FinishPrinterOutput(const TecRow& tec, const std::function<bool()>& beforeCopy,
                                              bool sheetRow)
{
    return ::FinishPrinterOutput(tec, beforeCopy, sheetRow);
}

}  // namespace labels
