/*
 * Shows the problems first and the optional notice last, so a result without a notice ends with
 * its problems.
 */
#include "MasterJob.h"

#include "core/OutputRoad.h"
#include "labels/common/window/LabelWindow.h"
#include "platform/ui/Ui.h"

namespace master {

void ShowResult(const labels::PrintResult& r, QWidget* window, bool noticeAsBox)
{
    labelwindow::Show(r.problems, window);
    if (!r.notice) return;
    if (noticeAsBox) ui::MsgBox(*r.notice);
    else ShowFrmMsgbox(*r.notice);
}

}  // namespace master
