#pragma once
// The rows of one table in a chosen order, read a page at a time as they are asked
// for: a grid over millions of rows reads what it shows, and memory holds a few
// pages whatever the size of the table. Reading on from the last row read goes on
// with the same statement, so a walk through every row reads each row once; a jump
// elsewhere starts a new one at that position.
#include "Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {

class PagedRows {
public:
    // `table` is a plain name of the connection's own tables, quoted here.
    PagedRows(ConnectionPtr connection, const QString& table, int pageRows = 256, int pagesKept = 8);
    ~PagedRows();
    PagedRows(const PagedRows&) = delete;
    PagedRows& operator=(const PagedRows&) = delete;

    const QStringList& columns() const { return names; }
    const QStringList& declaredTypes() const { return declared; }

    // Rows of the table, counted when first asked after a change.
    qint64 count() const;
    // The values of the row at a 0-based position in the order; db::Error past the end.
    const QVariantList& row(qint64 position) const;
    qint64 rowId(qint64 position) const;

    // The order's terms name the table's columns ("MAWB", "USER DESC"); the
    // insertion order breaks ties, and an empty list (as every table here is read)
    // is the insertion order itself. " ORDER BY ..." of the order, for statements
    // that read the table in it.
    QString orderClause() const;

    // Forgets what was read: the table changed.
    void forget();
    // Rows were added at the end of the table: in the insertion order the pages
    // already read stay as they are, but for a last one that was not full.
    void appended();
    // Rows read from the table so far.
    qint64 rowsRead() const { return read; }

private:
    struct Page {
        qint64 first = 0;
        QList<qint64> ids;
        QList<QVariantList> rows;
    };
    const Page& page(qint64 index) const;
    void readPage(Page& p, qint64 index) const;

    ConnectionPtr conn;
    QString quoted;
    int pageRows;
    int pagesKept;
    QStringList names, declared, terms;
    mutable std::optional<qint64> rowsInTable;
    mutable QList<Page> pages;  // most recently used last
    // The statement that read the last page, positioned after it.
    mutable std::unique_ptr<Recordset> reader;
    mutable qint64 readerAt = -1;  // the position the reader gives next
    mutable qint64 read = 0;
};

}  // namespace db
