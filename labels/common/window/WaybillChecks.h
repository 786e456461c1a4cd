#pragma once
// The shared waybill checks and look-ups (core/Public.h) as a label window uses
// them: what they give back is written into the window's own boxes, START FROM
// (txtStartFrom) and the airline title (txtTitle), found by name; a window without
// the box shows nothing of it.
#include <QString>

class QWidget;

namespace labelwindow {

// CheckMawbNumber; a waybill never printed shows start 1 in the window.
bool CheckMawbNumber(QWidget* window, const QString& mawb, bool duringSheetRun = false);
// The airline title of the prefix `code` in the window (AirlineTitleOf).
void ShowAirlineName(QWidget* window, const QString& code);
// The next start piece of the waybill (and house) in the window (NextStartFrom).
void SetNextStartPiece(QWidget* window, const QString& mawb, const QString& hawb);

}  // namespace labelwindow
