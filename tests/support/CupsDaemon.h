#pragma once
// A private CUPS daemon for tests: its own configuration folder, a Unix socket
// for clients (CUPS_SERVER is set for this process while it runs) and a default
// raw queue whose device is a loopback socket, usually a PrinterStandIn.
#include <QString>
#include <QTemporaryDir>

class QProcess;

class CupsDaemon {
public:
    CupsDaemon();
    ~CupsDaemon();
    // Starts cupsd and makes `queue` (socket://127.0.0.1:port, raw) the default.
    // False with a reason (cups not installed, daemon did not come up).
    bool start(quint16 port, const QString& queue = "kelvane", QString* error = nullptr);
    QString server() const { return dir.path() + "/run/cups.sock"; }

private:
    bool run(const QString& program, const QStringList& args, QString* error);
    QTemporaryDir dir;
    QProcess* daemon = nullptr;
    QByteArray previousServer;
    bool hadServer = false;
};
