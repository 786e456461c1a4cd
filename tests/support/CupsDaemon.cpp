/*
 * Runs a private cupsd out of a temporary folder and drives it with the CUPS command-line tools.
 * start() chains three steps and stops at the first that fails: daemon up, raw queue added, queue
 * made the default. The tools are child processes that find the daemon through CUPS_SERVER, which
 * startDaemon() puts in this process's environment, so the queue calls belong after it. The
 * destructor ends the daemon and puts the variable back.
 */
#include "CupsDaemon.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

CupsDaemon::CupsDaemon()
{
    // qgetenv gives an empty array for an unset variable as well as an empty one, so the flag
    // tells the destructor whether to restore or to unset.
    hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer = qgetenv("CUPS_SERVER");
}

CupsDaemon::~CupsDaemon()
{
    if (daemon) {
        daemon->terminate();
        if (!daemon->waitForFinished(5000)) daemon->kill();
        daemon->waitForFinished(2000);
        delete daemon;
    }
    if (hadServer) qputenv("CUPS_SERVER", previousServer);
    else qunsetenv("CUPS_SERVER");
}

bool CupsDaemon::run(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot be started, such as the empty path tool() gives for a missing one,
    // also ends here, with the reason in errorString().
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = program + ": " + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return false;
    }
    return true;
}

QString CupsDaemon::tool(const char* name) const
{
    // Given a folder list, findExecutable looks there and not in PATH, which often lacks the sbin
    // folders for ordinary users.
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/usr/bin"});
}

bool CupsDaemon::start(quint16 port, const QString& queue, QString* error)
{
    return startDaemon(error) && addRawQueue(queue, port, error) && setDefault(queue, error);
}

bool CupsDaemon::startDaemon(QString* error)
{
    const QString cupsd = tool("cupsd");
    if (cupsd.isEmpty() || tool("lpadmin").isEmpty()) {
        if (error) *error = "cupsd or lpadmin not installed";
        return false;
    }
    // QTemporaryDir creates its folder for the owner alone; 0755 lets a process under another
    // account, such as lp, pass through to what lies below.
    const QString d = dir.path();
    ::chmod(QFile::encodeName(d).constData(), 0755);
    const passwd* lp = ::getpwnam("lp");
    const group* lpg = ::getgrnam("lp");
    for (const char* sub : {"spool", "spool/tmp", "cache", "log", "state", "run", "ppd"}) {
        QDir().mkpath(d + "/" + sub);
        // The umask trims the mode mkpath gives, but not that of an explicit chmod.
        const QByteArray p = QFile::encodeName(d + "/" + sub);
        ::chmod(p.constData(), 0777);
        if (lp && lpg) [[maybe_unused]] int r = ::chown(p.constData(), lp->pw_uid, lpg->gr_gid);
    }
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(d + "/" + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    };
    // A Listen value that starts with a slash is a Unix socket path. The extra lines come last,
    // outside the Location block.
    write("cupsd.conf", "Listen " + QFile::encodeName(server()) + "\nLogLevel warn\n"
                        "Browsing Off\nWebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            + extraConfig);
    const QByteArray dd = QFile::encodeName(d);
    write("cups-files.conf", "ServerRoot " + dd + "\nRequestRoot " + dd + "/spool\nCacheDir " + dd
                                 + "/cache\nStateDir " + dd + "/state\nTempDir " + dd + "/spool/tmp\nErrorLog "
                                 + dd + "/log/error_log\nAccessLog " + dd + "/log/access_log\nPageLog " + dd
                                 + "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n");
    qputenv("CUPS_SERVER", QFile::encodeName(server()));
    daemon = new QProcess;
    // With -f cupsd stays in the foreground, so the process held here is the daemon itself and
    // terminate() reaches it.
    daemon->start(cupsd, {"-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf", "-f"});
    if (!daemon->waitForStarted(5000)) {
        if (error) *error = "cupsd: " + daemon->errorString();
        return false;
    }
    // waitForStarted only tells that the program was launched; the socket file shows that it has
    // begun to listen.
    QDeadlineTimer deadline(15000);
    while (!QFile::exists(server())) {
        if (deadline.hasExpired() || daemon->state() != QProcess::Running) {
            if (error) *error = "cupsd did not come up: " + QString::fromLocal8Bit(daemon->readAllStandardError());
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

bool CupsDaemon::addRawQueue(const QString& queue, quint16 port, QString* error, const QString& uriOptions)
{
    QString device = QString("socket://127.0.0.1:%1").arg(port);
    if (!uriOptions.isEmpty()) device += "/?" + uriOptions;
    // The socket appears a moment before the daemon answers; retry briefly.
    QString why;
    for (int i = 0; i < 50; ++i) {
        // -E must follow -p: there it enables the queue and accepts jobs, while before it asks for
        // encryption.
        if (run(tool("lpadmin"), {"-p", queue, "-E", "-v", device, "-m", "raw"}, &why)) return true;
        QThread::msleep(100);
    }
    if (error) *error = why;
    return false;
}

bool CupsDaemon::setDefault(const QString& queue, QString* error)
{
    return run(tool("lpadmin"), {"-d", queue}, error);
}

bool CupsDaemon::cancelJobs(const QString& queue, QString* error)
{
    const QString cancel = tool("cancel"), lpstat = tool("lpstat");
    if (cancel.isEmpty() || lpstat.isEmpty()) {
        if (error) *error = "cancel or lpstat not installed";
        return false;
    }
    if (!run(cancel, {"-a", queue}, error)) return false;
    QElapsedTimer t;
    t.start();
    // The limit is checked between polls, so a slow lpstat can stretch the wait beyond 20 s.
    while (t.elapsed() < 20000) {
        QProcess p;
        p.start(lpstat, {"-o", queue});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(50);
    }
    if (error) *error = "jobs of " + queue + " still listed after cancel";
    return false;
}

bool CupsDaemon::rejectJobs(const QString& queue, QString* error)
{
    const QString reject = tool("cupsreject");
    if (reject.isEmpty()) {
        if (error) *error = "cupsreject not installed";
        return false;
    }
    return run(reject, {queue}, error);
}
