#pragma once
// What tests change and look at in the spool layer, and nothing else does.
#include <QString>
#include <functional>

namespace spool {

// Called on the user-interface thread when a transfer that nobody waits for any
// longer fails (the default shows the description in a message box); returns the
// handler it replaces.
using LateFailureHandler = std::function<void(const QString& description)>;
LateFailureHandler setLateFailureHandler(LateFailureHandler handler);
// Transfers still running (tests wait for them before they end).
int runningTransfers();

// The moment a parallel port's device is looked at and opened is watched as a
// serial port's is: serial::setDeviceWatch (platform/serial/SerialTestSeams.h).

}  // namespace spool
