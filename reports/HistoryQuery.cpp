#include "HistoryQuery.h"

#include <QRegularExpression>

namespace reports {

void PrepareQueryTable(db::Connection& main)
{
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = 'RPT_PRINT'")).toInt() > 0)
        return;
    // The delivered table's own definition, so the user's copy has its columns,
    // types and collations in its order.
    QString ddl = main.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = 'RPT_PRINT' "
                                             "COLLATE NOCASE"))
                      .toString();
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!head.match(ddl).hasMatch()) throw db::Error(QStringLiteral("The table RPT_PRINT is missing from the database."));
    ddl.replace(head, QStringLiteral("CREATE TEMP TABLE RPT_PRINT"));
    main.execute(ddl);
}

void RunHistoryQuery(db::Connection& main, const HistoryFilter& f, const std::function<void(const QString&)>& state,
                     const std::function<void()>& afterStatement)
{
    auto run = [&](const QString& sql, const QVariantList& params = {}) {
        main.execute(sql, params);
        if (afterStatement) afterStatement();
    };
    db::Transaction t(main);
    if (state) state(QStringLiteral("State:Updating Records"));
    run(QStringLiteral("DELETE FROM temp.RPT_PRINT"));
    if (state) state(QStringLiteral("State:Filtering Records"));
    // A stored date is its day's ISO text, perhaps followed by a time: the days from
    // `from` to `to` are the texts from `from` up to, not including, the next day,
    // a range the history's date index serves.
    const QString from = f.from.toString(Qt::ISODate), to = f.to.addDays(1).toString(Qt::ISODate);
    // Rows are written as they are printed, so the days' rows mostly stand together
    // in the history: once the index has told where, they are read as one stretch
    // of it, where looking each up through the index takes longer the larger the
    // history grows. Rows of the range that lie far apart (written under another
    // clock, or copied in) are each looked up, as the plain range is.
    qint64 first = 0, last = 0, rows = 0;
    {
        const db::Recordset span = main.query(QStringLiteral("SELECT min(rowid), max(rowid), count(*) FROM main.PRINTRECBAK "
                                                             "WHERE P_DATE >= ? AND P_DATE < ?"),
                                              {from, to});
        first = span.value(0).toLongLong();
        last = span.value(1).toLongLong();
        rows = span.value(2).toLongLong();
    }
    const bool together = last - first < 2 * rows + 64;
    // "+P_DATE" keeps the engine off the date index when the stretch is read.
    run(QStringLiteral("INSERT INTO temp.RPT_PRINT (P_DATE, USER, COM_NAME, MDEST, HDEST, DEPART, PQTY, MAWB, HAWB) "
                       "SELECT P_DATE, USER, COM_NAME, MDEST, HDEST, DEPART, PQTY, MAWB, HAWB FROM main.PRINTRECBAK "
                       "WHERE %1 ORDER BY rowid")
            .arg(together ? QLatin1String("rowid BETWEEN ? AND ? AND +P_DATE >= ? AND +P_DATE < ?")
                          : QLatin1String("P_DATE >= ? AND P_DATE < ?")),
        together ? QVariantList{first, last, from, to} : QVariantList{from, to});
    run(QStringLiteral("UPDATE temp.RPT_PRINT SET "
                       "AIRLINE = (SELECT A.AIRLINE FROM main.AIRLINE A WHERE A.CODE = substr(RPT_PRINT.MAWB, 1, 3) ORDER BY A.rowid LIMIT 1), "
                       "CODE = (SELECT A.CODE FROM main.AIRLINE A WHERE A.CODE = substr(RPT_PRINT.MAWB, 1, 3) ORDER BY A.rowid LIMIT 1)"));
    // A null column never differs, so a filter keeps the rows it cannot judge.
    if (f.airline) run(QStringLiteral("DELETE FROM temp.RPT_PRINT WHERE AIRLINE <> ?"), {*f.airline});
    if (f.codes) {
        // The lower end is the one that sorts first by character codes.
        QString low = f.codes->first, high = f.codes->second;
        if (QString::compare(low, high, Qt::CaseSensitive) > 0) std::swap(low, high);
        run(QStringLiteral("DELETE FROM temp.RPT_PRINT WHERE CODE < ? COLLATE BINARY OR CODE > ? COLLATE BINARY"), {low, high});
    }
    const std::pair<const std::optional<QString>*, const char*> others[] = {
        {&f.user, "USER"}, {&f.company, "COM_NAME"}, {&f.masterDest, "MDEST"}, {&f.houseDest, "HDEST"}, {&f.depart, "DEPART"}};
    for (const auto& [value, column] : others)
        if (*value) run(QStringLiteral("DELETE FROM temp.RPT_PRINT WHERE %1 <> ?").arg(QLatin1String(column)), {**value});
    t.commit();
}

}  // namespace reports
