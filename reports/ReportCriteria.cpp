/*
 * Checks the ten criteria rows before they are used for a query, and tells the user by message box
 * what has to be changed. The checks only read the table and do not depend on one another. The key
 * and order checks stop at the first problem and answer 0, while the condition check goes through
 * all rows and answers -1. Since -1 counts as true in C++, a caller has to compare the answer with
 * 1.
 */
#include "ReportCriteria.h"

#include "ReportEngine.h"
#include "ReportQuery.h"
#include "ReporterCommon.h"

#include <QAbstractItemModel>

namespace reports {

void ClearFilterTable(FilterTable& table)
{
    for (FilterRow& r : table.rows) r = FilterRow();
}

int GridHasColumn(const QAbstractItemModel* m, const QString& field)
{
    // A grid without a model has no columns, so any given key is then refused as invalid.
    if (!m) return 0;
    const QString wanted = field.trimmed().toUpper();
    for (int c = 0; c < m->columnCount(); ++c) {
        QVariant f = m->headerData(c, Qt::Horizontal, RecordsetModel::FieldNameRole);
        if (f.toString().trimmed().toUpper() == wanted) return 1;
    }
    return 0;
}

int CheckCriteriaKeys(const QAbstractItemModel* grid, const FilterTable& table, const ShownValues& shownValues)
{
    for (int n = 1; n <= 10; ++n) {
        const QString field = table.row(n).Field.trimmed();
        if (!IsGiven(field)) continue;
        if (field.toUpper() == QLatin1String("P_DATE")) {
            // Rows count from 1 and the shown values from 0: the box of row 3 is shownValues[2].
            const QString shown = shownValues[n - 1].trimmed();
            if (!IsGiven(shown)) {
                ui::MsgBox(QStringLiteral("P_DATE cnn't Null"));
                return 0;
            }
            if (!ReadCriteriaDate(shown).isValid()) {
                ui::MsgBox(QStringLiteral("Date format is invalid, Please check!"), ui::Buttons::Ok, ui::Icon::Critical,
                           QStringLiteral("Warning!"));
                return 0;
            }
        }
        if (GridHasColumn(grid, field) != 1) {
            ui::MsgBox(QStringLiteral("Key Field invalid"));
            return 0;
        }
    }
    return 1;
}

int CheckCriteriaConditions(const FilterTable& table, const ClientRecordset* work)
{
    bool failed = false;
    for (int n = 1; n <= 10; ++n) {
        const FilterRow& r = table.row(n);
        const QString cond = r.Cond.trimmed();
        if (cond.isEmpty() || cond == NotGiven) continue;
        if (!IsAcceptedCondition(cond)) {
            ui::MsgBox(QStringLiteral("Condition Criteria Invalid"), ui::Buttons::Ok, ui::Icon::Critical);
            failed = true;
            // The LIKE test is skipped for a refused condition, so a row brings up one message at
            // most.
            continue;
        }
        // A row with a condition and no key of the work table has nothing to test.
        const int field = work ? work->fieldIndex(r.Field.trimmed()) : -1;
        if (field < 0) continue;
        if (FieldTypeClass(work->field(field).type) == QLatin1String("NUMERIC") && cond == QLatin1String("LIKE")) {
            ui::MsgBox(QStringLiteral("Numeric field could not use 'LIKE' for the condition .."), ui::Buttons::Ok,
                       ui::Icon::Critical, ReporterCaption);
            failed = true;
        }
    }
    return failed ? -1 : 1;
}

int CheckOrderDuplicates(const FilterTable& table)
{
    for (int i = 1; i <= 10; ++i) {
        const FilterRow& a = table.row(i);
        if (a.Field.trimmed().isEmpty()) continue;
        for (int j = 1; j <= 10; ++j) {
            if (j == i) continue;
            const FilterRow& b = table.row(j);
            // Both rows must carry an order to clash. The same field in rows 2 and 5 passes when
            // only row 2 orders by it, which lets two conditions bound one field.
            if (a.Field.trimmed().toUpper() == b.Field.trimmed().toUpper() && IsGiven(a.Order) && IsGiven(b.Order)) {
                ui::MsgBox(QStringLiteral("Duplicate Ordering"));
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace reports
