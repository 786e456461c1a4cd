#pragma once
// Reference look-ups kept for the length of a run over many rows. The reference
// tables (airlines, destinations) do not change while a sheet is printed, and a
// long sheet asks for the same few codes on every row: while a RunLookups lives,
// each question goes to the database once. Outside a run every question goes to
// the database, as typing in a window needs. A write to a reference table drops
// what the runs keep (forget()).
#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {
class Connection;
class ReadScope;
}  // namespace db

class RunLookups {
public:
    RunLookups();
    ~RunLookups();
    RunLookups(const RunLookups&) = delete;
    RunLookups& operator=(const RunLookups&) = delete;

    // The first row of `sql` with `params` on `connection` (nullopt without a row):
    // the answer the innermost run keeps, else the database's, then kept by it.
    // Database errors reach the caller and are not kept.
    static std::optional<QVariantList> firstRow(db::Connection& connection, const QString& sql,
                                                const QVariantList& params);
    // Drops what every run keeps.
    static void forget();

    // A row of the run starts: its reads of the main database share one read
    // transaction, which ends with the row, when the row's print job starts (a
    // RunGuard), at a write, or before anything waits for the user.
    void nextRow();
    // The same for the innermost run's look-ups, if a run keeps any: what a sheet run
    // calls at the top of each row.
    static void rowStarts();

private:
    RunLookups* outer;
    QHash<QString, std::optional<QVariantList>> kept;
    std::unique_ptr<db::ReadScope> rowReads;
};
