#pragma once
// The device a port (COMn, LPTn, PRN) names in the [DEVICES] section of Zorvic.ini,
// opened so that a label job never writes over a file nor into a device that is no
// port's: only a port's kind of character device (a link to one is followed, as the
// names under /dev/serial/by-id are), and for a printer port also a named pipe, is
// taken. The kind is told by the device's numbers: a serial port or USB serial
// adapter, a pseudo-terminal of root or of this account (a printer's stand-in),
// and for a printer port also a parallel or USB printer. A regular file, a folder,
// any other device (memory, the kernel log, a watchdog, sound, input, another
// account's terminal) or anything in the database folder (where every member of
// the staff group may put a file or a link) is refused, naming the port, the path,
// what stands there and where the port's device is set, before a byte is written.
// The decision is made on what was opened, never on a look at the path before it,
// so nothing swapped in between is written to.
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace serial {

struct PortDevice {
    enum class Use { Serial, Printer };  // Serial: a character device only
    QString key;                         // "COM1", "LPT2", "PRN"; empty: only the path is named
    QString path;                        // as [DEVICES] names it, or the port's default
    Use use = Use::Printer;
    QStringList dataFolders;             // the database folders the program works in

    // "LPT1 at /dev/usb/lp0" (the path alone without a key), for messages.
    QString named() const;
};

// Opens the device for writing (`flags` besides the access mode: O_NONBLOCK,
// O_NOCTTY, ...). The descriptor, or -1 with `error` saying why.
int OpenPortDevice(const PortDevice& device, int flags, QString* error);

// Looks at what `device` names without opening it for any use: fills `seen` with
// what stands there. "" when the port may use it, else the refusal.
QString ProbePortDevice(const PortDevice& device, struct stat* seen);

// Checks a descriptor opened by someone else (the serial port library) on
// `device`: it must be what ProbePortDevice saw. "" or the refusal.
QString CheckOpenedDevice(const PortDevice& device, int fd, const struct stat& seen);

// Where someone else's open of `device` failed after ProbePortDevice saw `seen`:
// the cause, when it was what stands there (no port's device now, or not what was
// looked at, or, with `notATerminal`, something that refused a terminal's
// requests where a terminal was seen). "" when the failure's own words say it.
QString CheckFailedOpen(const PortDevice& device, const struct stat& seen, bool notATerminal);

}  // namespace serial
