#pragma once
// Checks and look-ups every label window shares: the master waybill number, the
// airline of a prefix, the next start piece, the destination comparison, and a
// few small helpers (statement quoting, select-all on entry, a responsive pause).
// None of them writes a window's box: they give back what the window shows.
#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

// How the whole waybill number's check ended.
struct MawbChecked {
    bool accepted = false;
    // A waybill never printed (nor reserved) starts from piece 1: its window shows
    // this start. Nothing for a waybill printed before and for one refused.
    std::optional<qint64> start;
    explicit operator bool() const { return accepted; }
};
// The whole waybill number's check; a number already printed (or with pieces
// another workstation has reserved) is let through after a question, without one
// while a sheet run prints it (`duringSheetRun`).
MawbChecked CheckMawbNumber(const QString& mawb, bool duringSheetRun = false);
// The airline title of a prefix, which its window shows in txtTitle: the AIRLINE
// row's name; a code without a row says so and gives an empty title.
QString AirlineTitleOf(const QString& code);
// The next start piece of a waybill (and house), which its window shows in START
// FROM: after the highest piece printed or reserved for it.
qint64 NextStartFrom(const QString& mawb, const QString& hawb);
bool DestinationMismatchCancelled(const QString& masterDest, const QString& houseDest);
// No `SqlText` (apostrophes doubled for statement text): every value a user types
// reaches a statement as a bound parameter, so no text is ever quoted into one.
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
// The message of a wrong check digit, naming the number as given (trimmed).
QString MawbCheckDigitMessage(const QString& mawb);
// The rule with its messages: a number that is no eleven digits shows
// `notAWaybillMessage`, a wrong check digit MawbCheckDigitMessage; true when it passes.
bool MawbNumberAccepted(const QString& mawb, const QString& notAWaybillMessage);
// True when the text holds a character that would change a printer command
// ("{", "|", "}", a control character, C1 controls U+0080-U+009F included) or one
// the printer's single-byte code page (1252) cannot carry.
bool HasCommandCharacters(const QString& text);
