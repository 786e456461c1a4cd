#pragma once
// The installer's string table: every text it shows or logs, by number, as
// generated from strings.txt. A text may hold the placeholders "|1" and "|2".
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace instavo {

// A text number the table does not hold; the caller's own error handling applies.
class MissingText : public std::runtime_error {
public:
    explicit MissingText(int n);
    int number;
};

// Loads text `n` and replaces, pair by pair in order, every occurrence of each
// placeholder by its value ({"|1", value, "|2", value}); a lone last item is ignored.
QString LoadUiText(int n, const QStringList& pairs = {});

// Message parts are joined with line feeds.
inline constexpr char LF = '\n';

}  // namespace instavo
