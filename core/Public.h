#pragma once
// Checks and look-ups every label window shares: the master waybill number, the
// airline of a prefix, the next start piece, the destination comparison, and a
// few small helpers (statement quoting, select-all on entry, a responsive pause).
#include <QString>
#include <QVariant>

class QWidget;
class QLineEdit;

bool CheckMawbNumber(QWidget* window, const QString& mawb);
void ShowAirlineName(QWidget* window, const QString& code);
void SetNextStartPiece(QWidget* window, const QString& mawb, const QString& hawb);
bool DestinationMismatchCancelled(const QString& masterDest, const QString& houseDest);
QString SqlText(const QVariant& value);
void SelectAllText(QLineEdit* box);
// Pauses for `seconds` whole clock seconds (at most 29, written back) while the
// user interface keeps processing its events.
void Delay(int& seconds);

// The check digit rule alone: eleven characters or more, the 11th being the
// 7-digit serial modulo 7. Sheet imports refuse rows that fail it.
bool MawbCheckDigitValid(const QString& mawb);
// True when the text holds a character that would change a printer command
// ("{", "|", "}", a control character, C1 controls U+0080-U+009F included) or one
// the printer's single-byte code page (1252) cannot carry.
bool HasCommandCharacters(const QString& text);
