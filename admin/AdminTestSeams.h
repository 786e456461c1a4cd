#pragma once
// What tests replace in the administration windows, and nothing else does.
#include <QString>
#include <functional>

namespace admin {

enum class QueueState;  // AdminCommon.h
using QueueCheck = std::function<QueueState(const QString& queue)>;

// Replaces the check of the local printer queue behind "Lpt3"; an empty function
// restores the one asking CUPS. Gives back the check it replaces.
QueueCheck setQueueCheck(QueueCheck check);

}  // namespace admin
