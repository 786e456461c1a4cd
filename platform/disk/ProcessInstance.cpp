#include "ProcessInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace process {

namespace {

QString bootId()
{
    static const QString id = [] {
        QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("-");
        return QString::fromLatin1(f.readAll()).trimmed();
    }();
    return id;
}

// The start time of a process in clock ticks since boot (field 22 of its stat
// file), "" when there is no such process.
QString startTimeOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.readAll();
    // The command name (field 2) is in parentheses and may hold blanks.
    const int close = stat.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is field 3 (the state), so field 22 is fields[19].
    if (fields.size() < 20) return {};
    return QString::fromLatin1(fields.at(19));
}

}  // namespace

QString InstanceOf(qint64 pid)
{
    const QString start = startTimeOf(pid);
    if (start.isEmpty()) return {};
    return QStringLiteral("%1/%2/%3/%4").arg(QSysInfo::machineHostName(), bootId()).arg(pid).arg(start);
}

QString ThisInstance()
{
    static const QString self = InstanceOf(QCoreApplication::applicationPid());
    return self;
}

bool InstanceIsGone(const QString& instance)
{
    const QStringList parts = instance.split(QLatin1Char('/'));
    if (parts.size() != 4) return false;
    if (parts.at(0).compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0) return false;
    if (parts.at(1) != bootId()) return true;  // the computer was started again since
    bool ok = false;
    const qint64 pid = parts.at(2).toLongLong(&ok);
    if (!ok || pid <= 0) return false;
    return InstanceOf(pid) != instance;
}

}  // namespace process
