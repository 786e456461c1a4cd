#include "SerialDevice.h"

#include "platform/serial/SerialPort.h"
#include "platform/spool/Spool.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {

// Status answers of TEC printers are 13 characters or more.
constexpr int StatusAnswerLength = 13;

// A job on a printer port of its own, which it opens and closes.
class SerialJob final : public road::PrinterJob {
public:
    using PrinterJob::PrinterJob;
    ~SerialJob() override { SerialJob::close(); }

    // Opens the printer port with a port number and "9600,N,8,1" settings. False
    // after the failure's description was told.
    bool OpenComPort(int portNumber, const QString& settings)
    {
        port.setCommPort(portNumber);
        port.setSettings(settings);
        port.setDataFolders(road::DataFolders());
        QString error;
        if (!port.open(&error)) {
            road::Tell(talk, error);
            return false;
        }
        return true;
    }

    // Sends the status question "{WS|}" and a carriage return and waits a bounded
    // time for the answer, which it takes out of the buffer; true when that answer
    // has 13 characters or more. A port found closed is opened again first; a
    // failure tells its description and counts as no answer.
    bool ComPrinterResponds() override
    {
        QString error;
        if (!port.isOpen() && !port.open(&error)) {
            road::Tell(talk, error);
            return false;
        }
        // Only the answer to this question counts: whatever came before is dropped.
        port.readInput();
        if (!port.output(QByteArrayLiteral("{WS|}\r"), &error) || !port.drain(port.drainMarginMs(), &error)) {
            road::Tell(talk, error);
            return false;
        }
        QByteArray answer;
        QDeadlineTimer deadline(serial::StatusWaitMs());
        while (answer.size() < StatusAnswerLength) {
            answer += port.readInput();
            if (answer.size() >= StatusAnswerLength || deadline.hasExpired()) break;
            port.waitForInput(int(qMax<qint64>(1, qMin<qint64>(20, deadline.remainingTime()))));
        }
        return answer.size() >= StatusAnswerLength;
    }

    // The printer's port may have gone and come back (a cable pulled and put
    // back): the next question opens it afresh.
    void reopenAtNextQuestion() { port.close(); }

    bool send(QString& text) override
    {
        // The labels' stream starts here: the status question's bytes before it
        // carry no label.
        if (!streaming) {
            streaming = true;
            streamFrom = port.bytesTaken();
        }
        QString error;
        // The port read its buffer size and margin from Zorvic.ini when the job opened it.
        while (!text.isEmpty()) {
            const int size = port.outBufferSize();
            const QString piece = text.left(size);
            text.remove(0, piece.size());
            const QByteArray bytes = spool::AnsiBytes(piece);
            // Time for the bytes at the baud rate, plus the margin of the setting.
            const int bound = int(port.lineTimeMs(bytes.size())) + port.drainMarginMs();
            if (!port.output(bytes, &error) || !port.drain(bound, &error)) {
                text.clear();
                // Nothing more goes out: the port is closed, what it still queued
                // dropped, before the message, whose dialog runs the event loop.
                port.close();
                // A stream of which the port took nothing sent nothing: the job says
                // so, as a hand-off that sent nothing does. Part of it is in doubt.
                if (!outputMayHoldPart()) error += QLatin1Char('\n') + road::FailureEnd(false);
                road::Tell(talk, error);
                return false;
            }
        }
        return true;
    }
    // Only bytes the device took may print: a stream whose first write failed
    // sent nothing.
    bool outputMayHoldPart() const override { return port.bytesTaken() > streamFrom; }

    void close() override
    {
        if (closed) return;
        closed = true;
        port.close();
    }

    serial::PrinterPort port;

private:
    bool closed = false;
    bool streaming = false;
    qint64 streamFrom = 0;
};

class Serial final : public road::PrinterDevice {
public:
    Connection connection() const override { return Connection::Serial; }
    bool names(const QString& output) const override
    {
        return output.trimmed().left(3).compare(QLatin1String("com"), Qt::CaseInsensitive) == 0;
    }
    QString setting(const QString& typed) const override
    {
        static const QRegularExpression re("^COM0*([1-9][0-9]*)$", QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(typed.trimmed());
        return m.hasMatch() ? "COM" + m.captured(1) : QString();
    }

    std::unique_ptr<road::PrinterJob> open(const TecRow& tec, labels::PrintTalk& talk,
                                           bool readinessCheck) const override
    {
        const QString settings = tec.baud.trimmed() + QStringLiteral(",N,8,1");
        // From here the job holds the port: declined as not ready, it closes it.
        auto job = std::make_unique<SerialJob>(*this, tec, talk);
        if (!job->OpenComPort(SerialPortNumber(tec.output), settings)) return nullptr;
        if (!readinessCheck || !tec.checkCom) return job;
        const labels::Problem notReady{QStringLiteral("The Printer Not Ready,Are You Retry? "), {}, {},
                                       ui::Icon::Question};
        while (!job->ComPrinterResponds()) {
            if (talk.ask(notReady, ui::Buttons::YesNo) != ui::Answer::Yes) return nullptr;
            job->reopenAtNextQuestion();
        }
        return job;
    }

    bool printsAsSent() const override { return true; }
};

}  // namespace

const road::PrinterDevice& road::SerialDevice()
{
    static const Serial device;
    return device;
}

int SerialPortNumber(const QString& output)
{
    static const QRegularExpression re(QStringLiteral("^\\s*com\\s*(\\d{1,6})\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

const serial::PrinterPort* road::SerialPortOf(const PrinterJob& job)
{
    const auto* serial = dynamic_cast<const SerialJob*>(&job);
    return serial ? &serial->port : nullptr;
}
