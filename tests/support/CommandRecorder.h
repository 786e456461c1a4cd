#pragma once
// A printer-language back-end for tests: it takes the job's commands without a
// device, as the file output would, and notes every step the job ran on it.
#include "labels/common/engine/CommandOutput.h"

#include <QStringList>

class CommandRecorder : public labels::CommandOutput {
public:
    bool OpenPrinterOutput(const TecRow&, labels::PrintTalk&, bool) override
    {
        steps << "OpenPrinterOutput";
        return opens;
    }
    const road::PrinterDevice& device() const override { return road::DeviceFor(QStringLiteral("Temp.tmp")); }
    bool ComPrinterResponds() override
    {
        steps << "ComPrinterResponds";
        return true;
    }
    bool SendPrinterData(QString& command) override
    {
        if (refuseFrom > 0 && commands.size() + 1 >= refuseFrom) return false;
        commands << command;
        return true;
    }
    void ClosePrinterPort() override { ++closes; }
    HandOffResult FinishPrinterOutput(const TecRow&, const std::function<bool()>&, QString*) override
    {
        steps << "FinishPrinterOutput";
        ++closes;
        return HandOffResult::NotNeeded;
    }

    bool opens = true;
    int refuseFrom = 0;  // the first command refused, 0 for none
    QStringList commands;
    QStringList steps;
    int closes = 0;
};
