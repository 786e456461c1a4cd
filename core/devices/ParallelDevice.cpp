#include "ParallelDevice.h"

#include "SpoolFile.h"

#include "core/Connections.h"
#include "core/RunLookups.h"
#include "core/Values.h"
#include "platform/spool/Spool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace {

bool lptPrefix(const QString& s) { return s.trimmed().left(3).compare(QLatin1String("lpt"), Qt::CaseInsensitive) == 0; }

// A hand-off's failure `why` with what became of the job. The spool layer ends a
// failure that sent nothing with its own "Nothing was sent."; the job's end says
// that and what was recorded, so the sentence stands once.
QString failedHandOff(QString why, bool partSent)
{
    static const QLatin1String nothingSent(" Nothing was sent.");
    if (!partSent && why.endsWith(nothingSent)) why.chop(nothingSent.size());
    return why + QLatin1Char('\n') + road::FailureEnd(partSent);
}

// How soon the talk is told of a copy that has not ended yet (the printing window
// appears).
constexpr int PrintingWindowAfterMs = 150;

// Waits, letting the user interface work, until the device took every byte of
// `transfer`. From a short moment on the talk is told how far the copy is and may
// cancel it (the printing window offers Cancel); a device that takes no byte for
// the hand-off wait stops the copy.
HandOffResult awaitTransfer(const spool::TransferPtr& transfer, const QString& port, labels::PrintTalk& talk)
{
    const int stallMs = spool::HandOffWaitMs();
    QElapsedTimer started, sinceProgress;
    started.start();
    sinceProgress.start();
    qint64 lastTaken = transfer->taken();
    bool cancelled = false, stalled = false, told = false;
    // The loop ends as the copy ends (the transfer says so at once), on Cancel, or
    // when a look at the copy's progress finds the device stalled.
    QEventLoop loop;
    transfer->ended = [&loop] { loop.quit(); };
    QTimer look;
    look.setInterval(std::clamp(stallMs / 4, 1, 20));
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const qint64 taken = transfer->taken();
        // Finding and reaching a network printer is bounded by the transfer itself.
        if (taken != lastTaken || transfer->connecting()) {
            lastTaken = taken;
            sinceProgress.restart();
        }
        if (told || started.elapsed() >= PrintingWindowAfterMs) {
            told = true;
            if (talk.handOffWaits(port, taken, transfer->size())) {
                cancelled = true;
                loop.quit();
                return;
            }
        }
        if (sinceProgress.elapsed() > stallMs) {
            stalled = true;
            loop.quit();
        }
    });
    // The talk no longer shows a wait once the copy is over, whichever way.
    const auto waitEnded = [&talk, &told] {
        if (told) talk.handOffEnded();
        told = false;
    };
    if (!transfer->finished()) {
        look.start();
        loop.exec();
        look.stop();
    }
    transfer->ended = nullptr;
    if (!transfer->finished()) {
        // Cancelled, stalled, or the wait ended from outside (the program is
        // closing): the copy stops here. What already went out may still print.
        transfer->cancel();
        transfer->wait(2000);
        waitEnded();
        const bool partSent = transfer->written() > 0;
        road::Tell(talk,
                   cancelled ? HandOffCancelledMessage(port, partSent)
                   : stalled ? HandOffStalledMessage(port, (stallMs + 999) / 1000, partSent)
                             : HandOffInterruptedMessage(port, partSent),
                   ui::Icon::Warning);
        if (partSent) return HandOffResult::InDoubt;
        return cancelled ? HandOffResult::Cancelled : HandOffResult::Failed;
    }
    waitEnded();
    // Let the end notice run so the keep-alive is dropped.
    QCoreApplication::processEvents();
    if (!transfer->succeeded()) {
        // A device error part way leaves what went out before it with the printer;
        // the message says which it was.
        const bool partSent = transfer->written() > 0;
        const QString why = transfer->error().isEmpty() ? HandOffInterruptedMessage(port, partSent)
                                                         : failedHandOff(transfer->error(), partSent);
        road::Tell(talk, why);
        return partSent ? HandOffResult::InDoubt : HandOffResult::Failed;
    }
    return HandOffResult::HandedOn;
}

// A job on a parallel port: its commands go into the spool file, which is handed
// on once the job's output is closed.
class ParallelJob final : public road::SpoolJob {
public:
    using SpoolJob::SpoolJob;

    HandOffResult handOn(PortChoice& out, const TecRow& tec, const std::function<bool()>& beforeCopy,
                         QString* runPort) override
    {
        QString portName = tec.output.trimmed();
        if (portName.size() > 3 && lptPrefix(portName)) {
            bool ask = false;
            try {
                // The setting holds for a whole sheet run: read once a run.
                const std::optional<QVariantList> row = RunLookups::firstRow(
                    *MainConnection, QStringLiteral("SELECT SetatPrinting FROM tbl_Setting ORDER BY rowid LIMIT 1"),
                    {});
                ask = row && values::FieldBool(row->value(0));
            } catch (const db::Error& e) {
                road::Tell(talk, e.description());
                return HandOffResult::Failed;
            }
            if (ask) {
                if (runPort && !runPort->isEmpty()) {
                    portName = *runPort;
                    out.SelectedLptPort = *runPort;
                } else {
                    const std::optional<QString> chosen = talk.choosePort();
                    out.SelectedLptPort = chosen.value_or(QString());
                    out.LptSelectCancelled = !chosen || chosen->isEmpty();
                    if (out.LptSelectCancelled) {
                        out.SelectedLptPort.clear();
                        return HandOffResult::Cancelled;
                    }
                    portName = out.SelectedLptPort;
                    if (runPort) *runPort = out.SelectedLptPort;
                }
            }
        }
        // A port of the four goes to its device; another "lpt" value to the default
        // printer; any other name keeps the spool file where it is.
        const int lpt = LptPortNumber(portName);
        if (lpt == 0 && !lptPrefix(tec.output)) return HandOffResult::NotNeeded;

        QFile file(spool::SpoolPath());
        if (!file.open(QIODevice::ReadOnly)) {
            road::Tell(talk, file.errorString() + QLatin1Char('\n') + road::FailureEnd(false));
            return HandOffResult::Failed;
        }
        const QByteArray data = file.readAll();
        // Only the whole job is handed on.
        if (file.error() != QFileDevice::NoError || data.size() != file.size()) {
            road::Tell(talk, file.errorString() + QLatin1Char('\n') + road::FailureEnd(false));
            return HandOffResult::Failed;
        }
        file.close();

        if (beforeCopy && !beforeCopy()) return HandOffResult::Failed;
        QString error;
        const spool::Destination to = lpt ? spool::LptDestination(lpt) : spool::DefaultPrinterDestination();
        const spool::TransferPtr transfer = spool::StartHandOff(to, data, road::DataFolders(), &error);
        if (!transfer) {
            road::Tell(talk, failedHandOff(error, false));
            return HandOffResult::Failed;
        }
        // A printer reached through the network or a queue is named with the port.
        QString place = lpt ? QStringLiteral("Lpt%1").arg(lpt) : portName;
        if (to.kind != spool::Destination::Kind::Device && !to.value.isEmpty())
            place += QStringLiteral(" (%1)").arg(to.value);
        return awaitTransfer(transfer, place, talk);
    }
};

class Parallel final : public road::PrinterDevice {
public:
    Connection connection() const override { return Connection::Parallel; }
    // Every setting that names no other device.
    bool names(const QString&) const override { return true; }
    QString setting(const QString& typed) const override
    {
        static const QRegularExpression re("^LPT([1-4])$", QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(typed.trimmed());
        return m.hasMatch() ? "Lpt" + m.captured(1) : QString();
    }

    std::unique_ptr<road::PrinterJob> open(const TecRow& tec, labels::PrintTalk& talk, bool) const override
    {
        return road::OpenSpoolJob<ParallelJob>(*this, tec, talk);
    }
    bool handsOn() const override { return true; }
};

}  // namespace

const road::PrinterDevice& road::ParallelDevice()
{
    static const Parallel device;
    return device;
}

int LptPortNumber(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n.size() == 4 && n.startsWith(QStringLiteral("lpt")) && n[3] >= '1' && n[3] <= '4')
        return n[3].digitValue();
    return 0;
}

bool LptGoesToDevice(int number) { return spool::LptDestination(number).kind == spool::Destination::Kind::Device; }

QString HandOffCancelledMessage(const QString& port, bool partSent)
{
    return QStringLiteral("The print to %1 was cancelled before the printer took all of it.\n").arg(port)
           + road::FailureEnd(partSent);
}

QString HandOffStalledMessage(const QString& port, int seconds, bool partSent)
{
    return QStringLiteral("The printer at %1 took no data for %2 seconds (paper out or offline?).\n"
                          "The print was stopped. ").arg(port).arg(seconds)
           + road::FailureEnd(partSent);
}

QString HandOffInterruptedMessage(const QString& port, bool partSent)
{
    return QStringLiteral("The print to %1 was interrupted before the printer took all of it.\n").arg(port)
           + road::FailureEnd(partSent);
}
