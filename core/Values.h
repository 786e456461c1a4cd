#pragma once
// The value rules that the label windows rely on when they read and write their
// boxes: a box read as a number gives the number at the start of its text, a blank
// box is empty after trimming, whole numbers round half to even, and numbers are
// written back as plain numbers.
#include <QString>
#include <QVariant>

namespace values {

// The number at the start of the text, leading blanks skipped ("12 pcs" -> 12,
// "" -> 0, "abc" -> 0, " -3.5kg" -> -3.5, "1e3" -> 1000).
double Val(const QString& text);

// Val rounded to a whole number (half to even, as the old conversion did). Values
// outside the 32-bit range are clamped.
qint32 ValInt(const QString& text);

// Whole-number rounding, half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 RoundHalfEven(double v);

// A count made in 64 bits (a sum or product of quantities, starts, totals and
// extras) kept in a 32-bit field: past the range it saturates, never wraps.
qint32 Clamp32(qint64 v);

// True when the text is empty after removing surrounding blanks.
bool IsBlank(const QString& text);

// A number written as a plain number ("13", "2.5", never "13.0" or "1e+03").
QString Str(double v);
QString Str(qint64 v);
inline QString Str(int v) { return Str(qint64(v)); }

// True when the text, trimmed, is a number as a whole ("12", "-3.5"; not "12a", "").
bool IsNumeric(const QString& text);

// Field value as text: null -> "", numbers as plain numbers.
QString FieldText(const QVariant& v);
// Field value as a whole number: null -> 0, text by Val.
qint64 FieldInt(const QVariant& v);
// Field value as a flag: null -> false, numbers non-zero, "True"/"Yes" texts.
bool FieldBool(const QVariant& v);

// Left-pads a number with zeros to `width` digits ("7" -> "0007").
QString ZeroPad(qint64 v, int width);

}  // namespace values
