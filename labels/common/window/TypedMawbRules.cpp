/*
 * Hands each typed waybill box its key filter and its leave handler; MawbBoxes does the joining,
 * so the handlers here only decide when it runs.
 */
#include "TypedMawbRules.h"

#include "MasterEntry.h"
#include "WaybillBoxes.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"

namespace entry {

void AttachTypedMawbRules(QWidget* window, MawbBoxes* boxes, std::function<bool()> quiet,
                          std::function<void()> afterDigit)
{
    const auto isQuiet = [quiet] { return quiet && quiet(); };
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        r.onLeave = [boxes, isQuiet](bool&) {
            if (!isQuiet()) boxes->leavePrefix();
        };
        Attach(boxes->prefix(), r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        r.onLostFocus = [boxes] { boxes->leaveSerial(); };
        Attach(boxes->serial1(), r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::Digits;
        // The order matters: leaveDigit joins the three boxes first, and CheckMawbNumber then
        // reads the joined number from the whole box. Run the other way round, the check would see
        // the number as it stood before this digit.
        r.onLeave = [window, boxes, isQuiet, afterDigit](bool&) {
            if (isQuiet()) return;
            boxes->leaveDigit();
            labelwindow::CheckMawbNumber(window, boxes->whole()->text());
            if (afterDigit) afterDigit();
        };
        Attach(boxes->digit(), r);
    }
}

}  // namespace entry
