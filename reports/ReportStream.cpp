#include "ReportStream.h"

#include "ReportEngine.h"
#include "ReportLines.h"
#include "platform/db/Database.h"

namespace reports {
namespace {

// Where a page begins: the row (its place in print order, from 1) whose lines
// open the page, how many of that row's lines are on the page before, and the
// state of the layout before that row. Past the last row, the lines are those
// of the report's end.
struct PageStart {
    qint64 row = 1;
    int skip = 0;
    LineState state;
};

class StreamedPages : public ReportPages {
public:
    // A note every this many pages: a page is laid out from at most this many
    // pages of rows before it.
    static constexpr int Every = 16;

    StreamedPages(db::ConnectionPtr c, const ReportLayout& l, int columns, bool grouped)
        : conn(std::move(c)), layout(l)
    {
        for (int i = 0; i < columns; ++i) at.column << i;
        at.group = grouped ? columns : -1;
        QStringList names;
        for (int i = 0; i < columns; ++i) names << QStringLiteral("c%1").arg(i);
        if (grouped) names << QStringLiteral("g");
        select = QStringLiteral("SELECT %1 FROM temp.report_rows WHERE n >= ? ORDER BY n").arg(names.join(','));
    }

    int count() const override { return total; }

    QList<ReportLine> lines(int page) override
    {
        QList<ReportLine> out;
        const bool goOn = page == nextPage;
        const int first = goOn ? page : page / Every * Every;
        walk(goOn ? next : marks.at(page / Every), first, true, [&](int on, const ReportLine& l, const PageStart& start, bool) {
            if (on > page) {
                // Where the next page begins, so that reading on costs nothing more.
                nextPage = on;
                next = start;
                return false;
            }
            if (on == page) out << l;
            return true;
        });
        return out;
    }

    // Counts the pages and notes where every Every-th page begins and where each
    // group's header is.
    void measure(QList<ReportGroup>& groups)
    {
        marks << PageStart{1, 0, fresh()};
        total = 1;
        walk(marks.first(), 0, false, [&](int on, const ReportLine& l, const PageStart& start, bool opens) {
            if (opens) {
                total = on + 1;
                if (on % Every == 0) marks << start;
            }
            if (l.kind == ReportLine::Kind::GroupHeader) groups.last().page = on;
            return true;
        }, &groups);
    }

private:
    LineState fresh() const
    {
        LineState s;
        s.sub = s.total = QList<double>(layout.columns.size(), 0);
        return s;
    }

    // Lays out from `start` (the beginning of page `page`), handing each line to
    // `visit` with its page (cell texts only when `texts`), until `visit` says stop. The statement is done with
    // before this returns: nothing stays open between two pages.
    template <class Visit>
    void walk(const PageStart& start, int page, bool texts, Visit visit, QList<ReportGroup>* groups = nullptr)
    {
        LineMaker maker(layout, at);
        maker.texts = texts;
        maker.state = start.state;
        Paginator pages(layout, page);
        QList<ReportLine> batch;
        qint64 row = start.row;
        int skip = start.skip;
        auto place = [&](const LineState& before) {
            for (int i = skip; i < batch.size(); ++i) {
                const bool opens = pages.place(batch[i]);
                if (!visit(pages.page, batch[i], PageStart{row, i, before}, opens)) return false;
            }
            skip = 0;
            batch.clear();
            return true;
        };
        {
            db::Recordset rs = conn->query(select, {start.row});
            QVariantList values(rs.fieldCount());
            for (; !rs.eof(); rs.moveNext(), ++row) {
                for (int i = 0; i < values.size(); ++i) values[i] = rs.value(i);
                const LineState before = maker.state;
                maker.row(values, batch, groups);
                if (!place(before)) return;
            }
        }
        const LineState before = maker.state;
        maker.finish(batch, groups);
        place(before);
    }

    db::ConnectionPtr conn;
    ReportLayout layout;
    ReportFields at;
    QString select;
    QList<PageStart> marks;
    int total = 0;
    int nextPage = -1;
    PageStart next;
};

}  // namespace

ReportDocument StreamReport(const QString& dataFile, const ReportLayout& layout, const QString& selectionFormula,
                            const ReportParameters& parameters, const QDate& printDate)
{
    ReportDocument doc;
    doc.layout = layout;
    doc.parameters = parameters;
    doc.printDate = printDate;

    // The copy of a large print goes to a file, not into memory.
    db::ConnectionPtr conn = OpenLocalResult(dataFile);
    QStringList fields;
    {
        db::Recordset shape = conn->query(QStringLiteral("SELECT * FROM main.PRINT_REPORT LIMIT 0"));
        for (int i = 0; i < shape.fieldCount(); ++i) fields << shape.fieldName(i);
    }
    const ReportFields at = ResolveReportFields(layout, fields);
    const SelectionFormula formula = SelectionFormula::parse(selectionFormula, QStringLiteral("PRINT_REPORT"), fields);

    // The columns the pages show, by the names PRINT_REPORT gives them.
    QStringList shown, names;
    for (int i = 0; i < at.column.size(); ++i) {
        shown << QStringLiteral("p.") + QuoteIdentifier(fields[at.column[i]]);
        names << QStringLiteral("c%1").arg(i);
    }
    if (at.group >= 0) {
        shown << QStringLiteral("p.") + QuoteIdentifier(fields[at.group]);
        names << QStringLiteral("g");
    }
    conn->execute(QStringLiteral("CREATE TEMP TABLE report_rows (n INTEGER PRIMARY KEY, %1)").arg(names.join(',')));
    const QString into = QStringLiteral("INSERT INTO temp.report_rows (%1) SELECT %2 ").arg(names.join(','), shown.join(','));

    // One transaction for the copy, begun deferred: it reads PRINT_REPORT and writes
    // only this connection's own tables, so it takes no write lock on the file the
    // reporter keeps working in.
    conn->execute(QStringLiteral("BEGIN"));
    struct Undo {
        db::Connection& c;
        bool done = false;
        ~Undo()
        {
            if (!done) try { c.rollback(); } catch (...) {}
        }
    } undo{*conn};
    if (at.group < 0 && formula.isEmpty()) {
        conn->execute(into + QStringLiteral("FROM main.PRINT_REPORT p ORDER BY p.rowid"));
    } else {
        // The order is worked out here, where the formula and the comparison of
        // group values are: a key for every row kept, then the rows by that key.
        // The keys go into an index as they come, so the rows are read off it in
        // order: a sort of every row would hold them all in memory (the engine maps
        // its sort files), however large the print.
        conn->execute(QStringLiteral("CREATE TEMP TABLE report_order (k BLOB, src INTEGER)"));
        conn->execute(QStringLiteral("CREATE INDEX temp.report_order_k ON report_order (k, src)"));
        QList<int> read = formula.fieldsUsed();
        if (at.group >= 0 && !read.contains(at.group)) read << at.group;
        QStringList columns{QStringLiteral("rowid")};
        for (int f : read) columns << QuoteIdentifier(fields[f]);
        db::Recordset rs = conn->query(QStringLiteral("SELECT %1 FROM main.PRINT_REPORT ORDER BY rowid").arg(columns.join(',')));
        QVariantList row(fields.size());
        const QString keep = QStringLiteral("INSERT INTO temp.report_order (k, src) VALUES (?, ?)");
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < read.size(); ++i) row[read[i]] = rs.value(i + 1);
            if (!formula.selects(row)) continue;
            conn->execute(keep, {at.group >= 0 ? QVariant(GroupSortKey(row[at.group])) : QVariant(QByteArray()),
                                 rs.value(0)});
        }
        conn->execute(into + QStringLiteral("FROM temp.report_order o JOIN main.PRINT_REPORT p ON p.rowid = o.src "
                                            "ORDER BY o.k, o.src"));
        conn->execute(QStringLiteral("DROP TABLE temp.report_order"));
    }
    conn->commit();
    undo.done = true;
    doc.rowCount = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM temp.report_rows")).toInt();

    auto pages = std::make_shared<StreamedPages>(conn, doc.layout, int(at.column.size()), at.group >= 0);
    pages->measure(doc.groups);
    doc.pages = pages;
    return doc;
}

}  // namespace reports
