#pragma once
// Save and Delete of the reporter, without widgets: the result rows written back
// into the tables that a report's UPDATE section names, through the field and key
// sections of its write-back map. Table and column names come from the report's
// own files and are used only when they are plain names; every value is bound.
#include "ClientRecordset.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace reports {

// TOTAL_UPDATE of the report INI file with any fraction dropped; 0 when it is
// missing, no number or not above 0.
int WriteBackTableCount(const QString& reportIni);
// The name under "UPDATE_" followed by i, trimmed ("-" when missing).
QString WriteBackTableName(const QString& reportIni, int i);

enum class WriteBackOutcome {
    Done,        // the table's statements were committed
    NotATable,   // not a user table of the data database: skipped
    NoRows,      // the result holds no row
    NoKey,       // the key section maps no field of the result: nothing issued
};

// One UPDATE per result row that assigns at least one mapped field, limited by the
// key columns, in one transaction on `conn`. Throws db::Error after rolling back.
WriteBackOutcome WriteBackTable(db::Connection& conn, ClientRecordset& result, const QString& mapFile,
                                const QString& table);
// One DELETE per selected row (0-based positions of `result`), in one transaction.
// Throws db::Error after rolling back.
WriteBackOutcome DeleteSelectedRows(db::Connection& conn, ClientRecordset& result, const QString& mapFile,
                                    const QString& table, const QList<int>& selection);

// The message for a table whose key section maps no field of the result.
QString NoKeyMessage(const QString& table);

}  // namespace reports
