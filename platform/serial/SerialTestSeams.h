#pragma once
// What tests and the benchmark change in the serial layer, and nothing else does.
#include "SerialPort.h"

namespace serial {

// The line model every printer port made from now on starts with (an empty one:
// the device's own count).
void SetLineModelForTests(PrinterPort::LineModel model);

// Called as a port's device is opened (PortDevice.h), with the path [DEVICES]
// names: right after the look at what stands there (Looked), and right after the
// open that follows, before what it opened is checked (Opened). A test swaps what
// stands at the path there, at the exact moment a swap race would. Returns the
// watch it replaces.
enum class DeviceStage { Looked, Opened };
using DeviceWatch = std::function<void(DeviceStage stage, const QString& path)>;
DeviceWatch setDeviceWatch(DeviceWatch watch);

}  // namespace serial
