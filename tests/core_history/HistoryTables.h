#pragma once
// What the history writer tests share: fresh databases of the delivered schema in
// a temporary folder, a clock standing at 2026-03-04 10:20:30, the stored rows of
// a table as text, and the values of a master-with-house print.
#include "core/history/HistoryValues.h"
#include "db/DeliveredDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QTemporaryDir>

namespace historytables {

// The stored columns of a table's rows, each row as "COLUMN=value" pairs of its
// non-empty columns in table order, rows in insertion order.
inline QStringList stored(db::Connection& c, const QString& table)
{
    QStringList out;
    for (db::Recordset rs = c.query("SELECT * FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (!rs.value(i).isNull()) cols << rs.fieldName(i) + "=" + rs.value(i).toString();
        out << cols.join(' ');
    }
    return out;
}

// The dates the clock below stamps on a row.
inline const QString Stamp = "P_DATE=2026-03-04 printdate=2026-03-04 10:20:30";

// A master-with-house print of 5 labels of house H1, both totals printed.
inline history::HistoryValues pairPrint()
{
    history::HistoryValues v;
    v.MAWB = "16012345675";
    v.HAWB = "H1";
    v.MDEST = "HKG";
    v.HDEST = "SIN";
    v.COM_NAME = "ORIENT";
    v.USER = "Mary";
    v.SN = 5;
    v.Label = 25;
    v.MTPCS = 5;
    v.SCRMTPCS = 30;
    v.SCRMEXTRA = 2;
    v.SCRHTPCS = 7;
    v.SCRHEXTRA = 1;
    v.HTPCS = 8;
    return v;
}

// The clock held for the test object's life, and a new database for each call.
struct HistoryBench {
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))};
    ui::Clock* previous = ui::setClock(&clock);
    QTemporaryDir dir;
    int files = 0;

    HistoryBench() = default;
    HistoryBench(const HistoryBench&) = delete;
    HistoryBench& operator=(const HistoryBench&) = delete;
    ~HistoryBench() { ui::setClock(previous); }

    db::ConnectionPtr freshDatabase()
    {
        auto c = db::Connection::open(dir.filePath(QString("h%1.db").arg(++files)), {}, db::Connection::Mode::Create);
        c->executeScript(delivered::mainSchema());
        return c;
    }
};

}  // namespace historytables
