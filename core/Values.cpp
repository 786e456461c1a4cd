#include "Values.h"

#include <cmath>
#include <limits>

namespace values {

double Val(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit()) ++i;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit()) ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.')) return 0;
    // A whole number of plain digits, what a count or a quantity almost always is,
    // is its own value: below 10^15 it is exact as a double, as the parse makes it.
    if (const int digits = i - digitsStart; digits <= 15 && (i == n || (text[i] != 'e' && text[i] != 'E'))) {
        qint64 whole = 0;
        bool plain = true;
        for (int k = digitsStart; k < i && plain; ++k) {
            const char16_t c = text[k].unicode();
            plain = c >= u'0' && c <= u'9';
            whole = whole * 10 + (c - u'0');
        }
        if (plain) return text[start] == '-' ? -double(whole) : double(whole);
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        int j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        const int expDigits = j;
        while (j < n && text[j].isDigit()) ++j;
        if (j > expDigits) i = j;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

qint64 RoundHalfEven(double v)
{
    if (!std::isfinite(v)) return 0;
    // A number text such as "1E48" is far past any integer: it saturates, so the
    // checks that follow refuse it, instead of a cast with an undefined result.
    const double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
    if (r >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(r);
}

qint32 Clamp32(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return qint32(v);
}

qint32 ValInt(const QString& text) { return Clamp32(RoundHalfEven(Val(text))); }

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

QString Str(qint64 v) { return QString::number(v); }

QString Str(double v)
{
    if (std::floor(v) == v && std::fabs(v) < 1e15) return QString::number(qint64(v));
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

bool IsNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString FieldText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double) return Str(v.toDouble());
    return v.toString();
}

qint64 FieldInt(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    switch (v.typeId()) {
    case QMetaType::Double: return RoundHalfEven(v.toDouble());
    case QMetaType::QString: return RoundHalfEven(Val(v.toString()));
    default: return v.toLongLong();
    }
}

bool FieldBool(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare("true", Qt::CaseInsensitive) == 0 || t.compare("yes", Qt::CaseInsensitive) == 0)
            return true;
        return Val(t) != 0;
    }
    return v.toDouble() != 0;
}

QString ZeroPad(qint64 v, int width) { return QStringLiteral("%1").arg(v, width, 10, QChar('0')); }

}  // namespace values
