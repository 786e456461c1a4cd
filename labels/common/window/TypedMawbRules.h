#pragma once
// The rules of the typed three-box master waybill (MawbForm::Typed) of the
// printer-driver master windows: digits only in the prefix, the serial and the
// check digit; leaving the prefix shows the airline name, leaving the serial joins
// the number, and leaving the check digit joins it, shows the computed digit and
// runs CheckMawbNumber, whose answer is not used there (PRINT asks again).
#include <functional>

class QWidget;

namespace entry {

class MawbBoxes;

// `quiet`, when given and true, keeps the leave checks from running (a window
// that is closing leaves its box without them). `afterDigit`, when given, runs
// after the check of the left check digit (a batch window reloads its queue).
void AttachTypedMawbRules(QWidget* window, MawbBoxes* boxes, std::function<bool()> quiet = {},
                          std::function<void()> afterDigit = {});

}  // namespace entry
