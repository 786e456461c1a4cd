#pragma once
// Which running program a record names. Two programs on one computer (two staff
// accounts) share its host name, and a process id is used again after its process
// ended, so an instance is named by host, boot, process id and the process's start
// time: a process that is gone, or a new one that took its number, no longer
// answers to the name.
#include <QString>

namespace process {

// This process: "host/boot/pid/start".
QString ThisInstance();

// True only when the instance names a process of this host that is no longer
// running: another host's instance, or a name that is not one, is never taken for
// gone.
bool InstanceIsGone(const QString& instance);

// The instance name of another process of this computer ("" when it is not running).
QString InstanceOf(qint64 pid);

}  // namespace process
