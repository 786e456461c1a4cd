#pragma once
// What tests replace in the reporter, and nothing else does.
#include <QString>

namespace reports {

// Puts the user's own report files (saved criteria, the local result database)
// into `folder` instead of the user's folder; "" restores it.
void SetUserReportFolder(const QString& folder);

}  // namespace reports
