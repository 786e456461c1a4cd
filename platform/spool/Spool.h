#pragma once
// The spool file of the printer-language road and its hand-off. A job's commands
// are written as raw bytes into temp.tmp (see SpoolFolder()); the hand-off then
// copies them to the device a parallel port maps to, or submits them as a raw job
// to the default printer queue of CUPS. No shell is involved: devices are opened
// directly and the queue is reached through the `lp` client with an argument list.
//
// A hand-off takes the spool file's bytes when it starts and works on that copy,
// so the next job may empty and rewrite the file while an earlier copy is still
// running. The start of a hand-off is checked at once (a device that cannot be
// opened, a client that cannot start); the copy itself goes on as the
// user-interface thread handles its events,
// counts as done only when the device took every byte (a pipe or terminal has
// also passed them all on), and can be stopped: after cancel() nothing more of it
// is written, and what a terminal still holds of it is discarded.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace spool {

// The folder temp.tmp stands in: the program folder where the user who prints may
// write there (the demo, a user's own installation); otherwise, as for the staff of
// an installation for every user in /opt, a folder of that user's own: "kelvane" in
// the runtime folder ($XDG_RUNTIME_DIR, when it is a folder of this user's that they
// may write), else in the cache folder ($XDG_CACHE_HOME, else ~/.cache).
QString SpoolFolder();
// temp.tmp in SpoolFolder().
QString SpoolPath();
// Makes SpoolFolder() ready for a job: the user's own folder is made 0700 where it
// is missing, and is refused when a link or another user's folder stands in its
// place. "" when ready, else a message that names the folder and says why not.
QString PrepareSpoolFolder();

// Characters as single bytes of the Windows ANSI code page (1252); characters the
// code page lacks become "?".
QByteArray AnsiBytes(const QString& text);

// Device of parallel port `number` (1 = Lpt1): Zorvic.ini DEVICES/LPTn, else
// /dev/lp<number-1>. Empty outside 1 to 4.
QString LptDevicePath(int number);
// The queue that stands for the default printer device: DEVICES/PRN, empty for
// the CUPS default destination.
QString DefaultPrinterQueue();

// Where a parallel port or the default printer device sends its jobs, as its key
// of the DEVICES section says:
// - a device: a character device (a link to one is followed) or a named pipe
//   outside the database folders (serial/PortDevice.h); LPTn's default
//   /dev/lp<n-1>; for PRN a value that starts with "/";
// - a network label printer "socket://HOST[:PORT]" (port 9100 by default): the
//   job on one TCP connection;
// - a CUPS queue "cups:QUEUE": the job as one raw job (`lp -o raw`); PRN's other
//   values name a queue as well, and no PRN at all the default destination.
struct Destination {
    enum class Kind { Device, Network, Queue };
    Kind kind = Kind::Device;
    QString key;        // "LPT1", "PRN"
    QString value;      // as the section gives it (or the default)
    QString device;     // Device
    QString host;       // Network
    quint16 port = 9100;
    QString queue;      // Queue; empty: the CUPS default destination
    QString problem;    // a value that names nothing usable, said so
    // "LPT1 at socket://10.0.0.5:9100", as messages name it.
    QString named() const;
};
Destination LptDestination(int number);
Destination DefaultPrinterDestination();
// Reads a value of the DEVICES section under `key` (tests, the printer page).
Destination ParseDestination(const QString& key, const QString& value);
// How long a device may take no byte of a hand-off before the hand-off is stopped
// as failed (DEVICES/HandOffWaitMs, default 5000).
int HandOffWaitMs();

class Transfer {
public:
    virtual ~Transfer() = default;
    virtual bool finished() const = 0;
    virtual bool succeeded() const = 0;
    virtual QString error() const = 0;
    // Bytes the device (or the spooler's client) has taken so far, of size().
    virtual qint64 taken() const = 0;
    virtual qint64 size() const = 0;
    // Bytes handed on towards the printer so far, what a pipe, a terminal or the
    // spooler's client still holds included: once above 0, the printer may print
    // them whatever becomes of the copy. 0 when the spooler refused the job.
    virtual qint64 written() const = 0;
    // Stops the transfer: nothing more of it is written. It then ends as failed
    // (unless it had already ended).
    virtual void cancel() = 0;
    // Still finding or reaching the printer, which the transfer bounds itself:
    // nothing can have been taken yet.
    virtual bool connecting() const { return false; }
    // Waits up to `ms` milliseconds, letting the user interface process its events,
    // for the transfer to end; true when it has ended (successfully or not).
    bool wait(int ms);
    // Called on the user-interface thread as the transfer ends; whoever waits for
    // the end sets it, so that it is told at once.
    std::function<void()> ended;
};
using TransferPtr = std::shared_ptr<Transfer>;

// Starts copying `data` to the device at `path`. Nothing when the device cannot be
// opened for writing or is no device a port may use (`error` says why); the device
// is never created. `key` names the port in messages, `dataFolders` are the
// database folders (serial/PortDevice.h).
TransferPtr CopyToDevice(const QString& path, const QByteArray& data, QString* error, const QString& key = {},
                         const QStringList& dataFolders = {});
// Starts a raw job of `data` on `queue` (empty: the default destination). The job
// counts as taken once CUPS returned its job id (`lp` ended well). `port` names
// the port in the failure's message, `where` (a sentence) where the port's queue is set.
TransferPtr SubmitRawJob(const QString& queue, const QByteArray& data, QString* error, const QString& port = {},
                         const QString& where = {});
// Starts sending `data` to a network label printer on one TCP connection: the
// host is looked up and connected within `waitMs` (else the printer does not
// answer, and nothing was sent); then every byte is written, the sending side
// shut down, and the transfer succeeds once the printer acknowledged every byte
// and the end. `port` names the port in messages, `where` (a sentence) where the
// printer is set, in a refusal.
TransferPtr SendToPrinter(const QString& host, quint16 tcpPort, const QByteArray& data, int waitMs,
                          const QString& port = {}, const QString& where = {});
// Starts the hand-off of `data` to `to`, by its kind.
TransferPtr StartHandOff(const Destination& to, const QByteArray& data, const QStringList& dataFolders,
                         QString* error);

// Marks a transfer as no longer awaited: a later failure is shown in a message box
// on the user-interface thread.
void release(const TransferPtr& transfer);

}  // namespace spool
