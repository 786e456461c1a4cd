#pragma once
// Checks and look-ups every label window shares: the master waybill number, the
// airline of a prefix, the next start piece, the destination comparison, and a
// few small helpers (statement quoting, select-all on entry, a responsive pause).
#include <QString>
#include <QVariant>

class QWidget;
class QLineEdit;

// The whole waybill number's check; a number already printed (or with pieces
// another workstation has reserved) is let through after a question, without one
// while a sheet run prints it (`duringSheetRun`).
bool CheckMawbNumber(QWidget* window, const QString& mawb, bool duringSheetRun = false);
void ShowAirlineName(QWidget* window, const QString& code);
// The airline title of a prefix as ShowAirlineName puts it into txtTitle: the
// AIRLINE row's name; a code without a row says so and gives an empty title.
QString AirlineTitleOf(const QString& code);
void SetNextStartPiece(QWidget* window, const QString& mawb, const QString& hawb);
bool DestinationMismatchCancelled(const QString& masterDest, const QString& houseDest);
QString SqlText(const QVariant& value);
void SelectAllText(QLineEdit* box);
// Pauses for `seconds` whole clock seconds (at most 29, written back) while the
// user interface keeps processing its events.
void Delay(int& seconds);

// The one master waybill number rule every window, sheet run and reprint applies:
// exactly eleven digits (blanks around ignored), the last being the seven-digit
// serial modulo 7.
enum class MawbProblem {
    None,
    NotAWaybill,  // empty, another length than eleven, or a character that is no digit
    CheckDigit,   // eleven digits whose last is not the serial modulo 7
};
MawbProblem MawbNumberProblem(const QString& mawb);
// True when the number passes the rule.
bool MawbNumberValid(const QString& mawb);
// The message of a wrong check digit, naming the number as given (trimmed).
QString MawbCheckDigitMessage(const QString& mawb);
// The rule with its messages: a number that is no eleven digits shows
// `notAWaybillMessage`, a wrong check digit MawbCheckDigitMessage; true when it passes.
bool MawbNumberAccepted(const QString& mawb, const QString& notAWaybillMessage);
// True when the text holds a character that would change a printer command
// ("{", "|", "}", a control character, C1 controls U+0080-U+009F included) or one
// the printer's single-byte code page (1252) cannot carry.
bool HasCommandCharacters(const QString& text);
