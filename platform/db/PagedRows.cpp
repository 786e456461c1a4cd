/*
 * Reads a table through a small cache of fixed-size pages, filled from one open statement. row()
 * and rowId() turn a position into a page number and an offset, page() finds or loads that page,
 * and readPage() pulls its rows from the statement. The row count, the pages and the statement are
 * kept between calls, so a change to the table must be followed by forget() or appended().
 */
#include "PagedRows.h"

namespace db {
namespace {

QString quote(const QString& name) { return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"'; }

}  // namespace

PagedRows::PagedRows(ConnectionPtr connection, const QString& table, int rowsAPage, int kept)
    : conn(std::move(connection)), quoted(quote(table)), pageRows(qMax(1, rowsAPage)), pagesKept(qMax(1, kept))
{
    // LIMIT 0 fetches no rows but still describes the columns, so an empty table has its names and
    // types too.
    Recordset shape = conn->query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted));
    for (int i = 0; i < shape.fieldCount(); ++i) {
        names << shape.fieldName(i);
        declared << shape.declaredType(i);
    }
}

PagedRows::~PagedRows() = default;

qint64 PagedRows::count() const
{
    if (!rowsInTable) rowsInTable = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted)).toLongLong();
    return *rowsInTable;
}

QString PagedRows::orderClause() const
{
    QStringList all = terms;
    // rowid as the last term leaves no ties, so a statement started at an offset agrees with one
    // read on to it.
    all << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + all.join(QStringLiteral(", "));
}

void PagedRows::forget()
{
    rowsInTable.reset();
    pages.clear();
    reader.reset();
    readerAt = -1;
}

void PagedRows::appended()
{
    if (!terms.isEmpty()) {
        forget();
        return;
    }
    rowsInTable.reset();
    // With 256 rows a page and 600 in the table, the page from 512 holds 88 and is dropped.
    pages.removeIf([this](const Page& p) { return p.rows.size() < pageRows; });
}

const QVariantList& PagedRows::row(qint64 position) const
{
    if (position < 0 || position >= count()) throw Error(QStringLiteral("No row at position %1.").arg(position));
    const Page& p = page(position / pageRows);
    const qint64 at = position - p.first;
    if (at >= p.rows.size()) throw Error(QStringLiteral("No row at position %1.").arg(position));
    return p.rows.at(at);
}

qint64 PagedRows::rowId(qint64 position) const
{
    // Called for its range check; it also leaves the page in the cache for the next line.
    row(position);
    const Page& p = page(position / pageRows);
    return p.ids.at(position - p.first);
}

const PagedRows::Page& PagedRows::page(qint64 index) const
{
    const qint64 first = index * pageRows;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].first == first) {
            // Moved to the end, so removeFirst() below drops the page unused for longest.
            if (i != pages.size() - 1) pages.move(i, pages.size() - 1);
            return pages.last();
        }
    }
    if (pages.size() >= pagesKept) pages.removeFirst();
    pages.append(Page{});
    readPage(pages.last(), index);
    return pages.last();
}

void PagedRows::readPage(Page& p, qint64 index) const
{
    p.first = index * pageRows;
    // After the page from 512 was read in full, readerAt is 768: only the page starting there
    // reads on.
    if (!reader || readerAt != p.first) {
        // A statement of its own from this position; the next page reads on.
        reader.reset();
        reader = std::make_unique<Recordset>(conn->query(
            QStringLiteral("SELECT rowid, * FROM %1%2 LIMIT -1 OFFSET ?").arg(quoted, orderClause()), {p.first}));
        readerAt = p.first;
    }
    for (int n = 0; n < pageRows && !reader->eof(); ++n) {
        QVariantList values;
        values.reserve(names.size());
        // Column 0 is the rowid, so the table's own columns start at 1.
        for (int i = 0; i < names.size(); ++i) values << reader->value(i + 1);
        p.ids << reader->value(0).toLongLong();
        p.rows << values;
        reader->moveNext();
        ++readerAt;
        ++read;
    }
    if (reader->eof()) {
        reader.reset();
        readerAt = -1;
    }
}

}  // namespace db
