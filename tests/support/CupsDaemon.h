#pragma once
// A private CUPS daemon for tests: its own configuration folder, a Unix socket
// for clients (CUPS_SERVER is set for this process while it runs) and a default
// raw queue whose device is a loopback socket, usually a PrinterStandIn. For the
// printer-driver road it also runs several named raw queues, each fed to its own
// loopback listener (a JobCatcher), with extra daemon settings such as a job limit.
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

    // Lines added to cupsd.conf; call before starting (e.g. "MaxJobsPerPrinter 2").
    void addConfig(const QByteArray& lines) { extraConfig += lines + "\n"; }
    // Starts the daemon with no queue.
    bool startDaemon(QString* error = nullptr);
    // A raw queue whose device is socket://127.0.0.1:port, enabled and accepting;
    // `uriOptions` are the socket backend's ("snmp=false&waiteof=false").
    bool addRawQueue(const QString& queue, quint16 port, QString* error = nullptr, const QString& uriOptions = {});
    bool setDefault(const QString& queue, QString* error = nullptr);
    // The queue stays but refuses every new job.
    bool rejectJobs(const QString& queue, QString* error = nullptr);
    // Cancels every job of the queue, those in progress too, and returns once the
    // queue lists none (false after 20 s).
    bool cancelJobs(const QString& queue, QString* error = nullptr);

private:
    bool run(const QString& program, const QStringList& args, QString* error);
    QTemporaryDir dir;
    QString tool(const char* name) const;
    QByteArray extraConfig;
    QProcess* daemon = nullptr;
    QByteArray previousServer;
    bool hadServer = false;
};
