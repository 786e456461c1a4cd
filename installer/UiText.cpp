/*
 * Turns the generated string table into a hash on first use and serves texts from it by number.
 * LoadUiText fills placeholders in a copy, so the shared table never changes.
 */
#include "UiText.h"
#include "TestSeams.h"

#include <QHash>
#include <algorithm>

namespace instavo {

extern const char kStringTableText[];

namespace {

// A backslash followed by n becomes a line feed, and before another character it is dropped, so
// two backslashes give one. A lone backslash at the end stays.
QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += c == 'n' ? QChar('\n') : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

const QHash<int, QString>& table()
{
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> t;
        for (const QString& line : QString::fromUtf8(kStringTableText).split('\n')) {
            if (line.isEmpty() || line.startsWith('#')) continue;
            const int tab = line.indexOf('\t');
            bool ok = false;
            const int n = line.left(tab).toInt(&ok);
            // A line without a tab or with a non-numeric start is skipped; for a repeated number
            // the later line wins.
            if (tab > 0 && ok) t.insert(n, unescape(line.mid(tab + 1)));
        }
        return t;
    }();
    return texts;
}

}  // namespace

MissingText::MissingText(int n)
    : std::runtime_error("no text " + std::to_string(n) + " in the string table"), number(n) {}

QString LoadUiText(int n, const QStringList& pairs)
{
    const auto it = table().constFind(n);
    if (it == table().constEnd()) throw MissingText(n);
    QString text = *it;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        if (!pairs[i].isEmpty()) text.replace(pairs[i], pairs[i + 1], Qt::CaseSensitive);
    return text;
}

QList<int> UiTextNumbers()
{
    QList<int> n = table().keys();
    std::sort(n.begin(), n.end());
    return n;
}

}  // namespace instavo
