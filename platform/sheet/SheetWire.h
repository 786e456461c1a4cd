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

QByteArray encodeError(const QString& description);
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
