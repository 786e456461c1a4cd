#pragma once
// The window side of a master-only print, shared by the master-only windows of both
// roads (frmMaster, frmMaster165, frmMasterocx): what the family's print procedure
// gave back, shown in the window that printed.
#include "labels/common/engine/PrintResult.h"

class QWidget;

namespace master {

// Shows `result` in `window`: its problems in order (the focus in the box a problem
// names), then its sent notice in FrmMsgbox, or in a plain box where
// `noticeAsBox` (the older print's).
void ShowResult(const labels::PrintResult& result, QWidget* window, bool noticeAsBox = false);

}  // namespace master
