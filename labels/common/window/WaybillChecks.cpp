/*
 * Passes waybill numbers to the shared look-ups and puts the answers into boxes found by name;
 * setBox does nothing for a null window or a box it can't find.
 */
#include "WaybillChecks.h"

#include "core/NamedControls.h"
#include "core/Public.h"
#include "core/Values.h"

#include <QLineEdit>
#include <QWidget>

namespace labelwindow {

namespace {
void setBox(QWidget* window, const char* name, const QString& text)
{
    if (!window) return;
    if (auto* box = controls::find<QLineEdit>(window, QString::fromLatin1(name))) box->setText(text);
}
}  // namespace

bool CheckMawbNumber(QWidget* window, const QString& mawb, bool duringSheetRun)
{
    const MawbChecked checked = ::CheckMawbNumber(mawb, duringSheetRun);
    // The start box changes only when the check supplies a start, independently of whether the
    // number was accepted.
    if (checked.start) setBox(window, "txtStartFrom", values::Str(*checked.start));
    return checked.accepted;
}

void ShowAirlineName(QWidget* window, const QString& code) { setBox(window, "txtTitle", AirlineTitleOf(code)); }

void SetNextStartPiece(QWidget* window, const QString& mawb, const QString& hawb)
{
    setBox(window, "txtStartFrom", values::Str(NextStartFrom(mawb, hawb)));
}

}  // namespace labelwindow
