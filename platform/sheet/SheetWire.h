#pragma once
// The form in which the sheet reader process hands a workbook back: a short
// signature, one record (an error's description, the sheet names, or a table)
// and an end mark. Every length comes before what it counts, so the program
// reads only what the reader wrote, and anything that is not exactly that form
// (a reader that died half way, printed something else, or wrote nonsense) is
// refused as a whole.
#include "Sheet.h"

#include <QByteArray>
#include <optional>

namespace sheet::wire {

// One cell in the reader's form, appended to `out`.
void appendCell(QByteArray& out, const QVariant& cell);
// The cell that begins at `at` of a well-formed form.
QVariant cellAt(const QByteArray& bytes, qsizetype at);

// The first `most` characters of UTF-8 text as it is shown (an invalid byte is
// the replacement character it shows as, a character beyond the first 65,536 is
// one), how many that is, and whether the text has more. Only the bytes those
// characters can lie in are decoded, however long the text is.
struct Shown {
    QString text;
    qsizetype characters = 0;
    bool more = false;
};
Shown shown(QByteArrayView utf8, qsizetype most);

// The workbook's first sheet names, as many as a list of them shows in a message
// (SheetNamesLimit characters, each name in quotes, ", " between them).
QStringList namesThatFit(const QStringList& names);

QByteArray encodeError(const QString& description);
// The names that fit (namesThatFit).
QByteArray encodeNames(const QStringList& names);
QByteArray encodeTable(const Table& table);

// What a reader's output held; `ok` is false when it was not a well-formed record,
// or was one that holds more than a workbook can (`beyond` then says what, in words
// that follow "the sheet reader's answer holds"). Every count is checked as it is
// read, before anything is made for what it counts, so reading any output costs
// time and memory in proportion to its size.
struct Decoded {
    bool ok = false;
    enum class Kind { Error, Names, Table } kind = Kind::Error;
    QString error;
    QStringList names;
    Table table;
    QString beyond;
};
Decoded decode(const QByteArray& bytes);

}  // namespace sheet::wire
