#pragma once
// The serial port of the printer-language road: each print job that goes to a
// serial port has a port object of its own, which it opens and closes. A port is
// chosen by its number, as "COMn" names it; the number maps to a device
// path through the DEVICES section of Zorvic.ini (COM1=/dev/ttyUSB0), by default
// /dev/ttyS0 for COM1 and up. Line settings come in the "9600,N,8,1" form.
//
// Nothing above this layer includes a serial library header.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace serial {

struct LineSettings {
    qint32 baud = 9600;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;   // 5 to 8
    int stopBits = 1;   // 1 or 2
    // Parses "9600,N,8,1"; nothing when the text is not of that form.
    static std::optional<LineSettings> parse(const QString& text);
};

// A value of the DEVICES section of Zorvic.ini beside the program, where the
// installation maps its ports to devices and sets the road's time limits.
QString DeviceSetting(const QString& key, const QString& defaultValue);

// "the [DEVICES] section of Zorvic.ini in /opt/kelvane": where the ports' devices
// are set, as messages name it.
QString DeviceSection();
// Where the device of port `key` ("LPT1", "COM2", "PRN") comes from, as a sentence
// of a message: "LPT1 is set in the [DEVICES] section of Zorvic.ini in /opt/kelvane."
// or, without a line of its own there, that its default is used.
QString DeviceSettingPlace(const QString& key);

// Device path of serial port `number` (1 = COM1): Zorvic.ini DEVICES/COMn, else
// /dev/ttyS<number-1>. Empty for numbers below 1.
QString DevicePath(int number);

class PrinterPort {
public:
    PrinterPort();
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    void setCommPort(int number) { port = number; }
    int commPort() const { return port; }
    void setSettings(const QString& text) { lineSettings = text; }
    QString settings() const { return lineSettings; }
    // The database folders, where no port's device may stand (PortDevice.h).
    void setDataFolders(const QStringList& folders) { dataFolders = folders; }

    // Opens the device of commPort() with settings(); false with a description.
    // Only a serial device is opened (PortDevice.h): a file, a folder or anything in
    // the database folders is refused before a byte goes out. The buffer size and
    // the drain margin of Zorvic.ini are read here, once per job.
    bool open(QString* error);
    // Closes the port; what is queued and not yet taken by the device is dropped.
    void close();
    bool isOpen() const;
    QString devicePath() const;
    // "COM1 at /dev/ttyUSB0": every failure of the port names it so.
    QString named() const;

    // Capacity of one write in characters (Zorvic.ini DEVICES/OutBufferSize,
    // default 512, as the old communications control had it), as read at open().
    int outBufferSize() const { return bufferSize; }
    // DrainMarginMs as read at open().
    int drainMarginMs() const { return margin; }
    // Milliseconds the line takes for `bytes` at the baud rate of settings().
    qint64 lineTimeMs(qint64 bytes) const;
    // Queues bytes for the line; false with a description when the port is closed
    // or refuses them.
    bool output(const QByteArray& bytes, QString* error);
    // Bytes written but not yet handed to the line.
    qint64 outBufferCount() const;
    // Bytes the device took since open() (the status question's among them): what
    // may have gone out on the line. Kept after close().
    qint64 bytesTaken() const;
    // Waits, letting the user interface process its events, until the queued bytes
    // have left, at most `ms` milliseconds. False with a description otherwise. It
    // sleeps for the time the queued bytes take on the line instead of asking again
    // and again, and returns while the last character or two are still going out, so
    // the next piece is queued before the line falls idle.
    bool drain(int ms, QString* error);

    // Where the device cannot tell what it still holds for the line (a pseudo-terminal
    // takes everything at once), tests and the benchmark model the line: the model is
    // given the bytes handed to the device so far and answers how many it still holds.
    using LineModel = std::function<qint64(qint64 handedOn)>;
    void setLineModel(LineModel model) { lineModel = std::move(model); }

    // Received bytes waiting to be read.
    qint64 inBufferCount() const;
    // Takes every waiting received byte out of the buffer.
    QByteArray readInput();
    // Waits up to `ms` milliseconds for more received bytes; true when some came.
    bool waitForInput(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    qint64 queuedOnLine() const;
    int port = 1;
    QString lineSettings = QStringLiteral("9600,N,8,1");
    QStringList dataFolders;
    QString openedDevice;  // the device path of the open port, as the port named it
    int bufferSize = 512;
    int margin = 2000;
    qint64 handedOn = 0;
    LineModel lineModel;
};


// Time limits of the road, from Zorvic.ini DEVICES: DrainMarginMs (default 2000)
// is added to the time the bytes take at the baud rate; StatusWaitMs (default 500)
// is how long the printer has to answer the status question.
int DrainMarginMs();
int StatusWaitMs();

}  // namespace serial
