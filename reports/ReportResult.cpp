#include "ReportResult.h"

#include "ReportChoice.h"
#include "ReportWriteBack.h"
#include "ReporterCommon.h"

#include "core/Connections.h"

#include <QElapsedTimer>
#include <QTimer>

namespace reports {

namespace {
// Rows a filter copies before the grid shows them: more than a screen holds.
constexpr int FirstRowsShown = 500;
}  // namespace

ReportResult::ReportResult(ReportChoice& c, QObject* parent) : QObject(parent), choice(c) {}

ReportResult::~ReportResult() = default;

void ReportResult::takeWorkShape()
{
    ResultRecordset = std::make_shared<ClientRecordset>();
    CloneRecordsetShape(*choice.WorkRecordset, *ResultRecordset);
}

void ReportResult::stopCopy() { pendingCopy.reset(); }

void ReportResult::clear()
{
    pendingCopy.reset();
    ResultRecordset.reset();
}

void ReportResult::runResultSql()
{
    if (!ReportDataConnection || !ReportLocalConnection)
        throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    choice.makeWorkTable(choice.Report.definition.RESULT_SQL);
}

QString ReportResult::refill(const FilterClauses& clauses)
{
    {
        db::Transaction t(*ReportLocalConnection);
        if (ResultRecordset) ResultRecordset->stopReading();
        ReportLocalConnection->execute(QStringLiteral("DELETE FROM ") + QuoteIdentifier(choice.LocalTable.TableName));
        t.commit();
    }
    // The rows stream from the query into the local table: the first page
    // before the grid shows, the rest while the clerk works on.
    QString failure;
    std::unique_ptr<StreamedCopy> copy;
    try {
        copy = std::make_unique<StreamedCopy>(
            FilterRows(ReportDataConnection, choice.Report.definition.SQL_TABLE_NAME, clauses), ReportLocalConnection,
            choice.LocalTable, choice.FieldDefs);
        copy->copy(FirstRowsShown);
    } catch (const db::Error& e) {
        copy.reset();
        failure = e.description();
    }
    auto result = std::make_shared<ClientRecordset>();
    result->openTable(ReportLocalConnection, choice.LocalTable.TableName,
                      [this](qint64 id, int field, const QVariant& v) { return storeEdit(id, field, v); });
    ResultRecordset = result;
    if (copy && !copy->finished()) {
        copiedShown = copy->copied();
        pendingCopy = std::move(copy);
        QTimer::singleShot(0, this, &ReportResult::copyMore);
    }
    return failure;
}

// An edit of the grid goes into its row of the local table, in the form the
// column holds.
bool ReportResult::storeEdit(qint64 rowId, int field, const QVariant& value)
{
    try {
        finishCopy();
        const FieldDefinition* def =
            ResultRecordset ? FindFieldDefinition(choice.FieldDefs, ResultRecordset->field(field).name) : nullptr;
        if (!def || !ReportLocalConnection) return false;
        ReportLocalConnection->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                           .arg(QuoteIdentifier(choice.LocalTable.TableName), QuoteIdentifier(def->Name)),
                                       {LocalValue(value, def->Type), rowId});
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(ErrorText(e));
        return false;
    }
}

// The rest of a filter's rows go into the local table a stretch at a time while
// the window takes input; the grid shows each stretch as it lands.
void ReportResult::copyMore()
{
    if (!pendingCopy) return;
    try {
        QElapsedTimer spent;
        spent.start();
        bool more = true;
        while (more && spent.elapsed() < 40) more = pendingCopy->copy(500);
        // The grid learns of the rows landed by counting the local table, which
        // reads all of it: it counts again once the copy has added an eighth more,
        // so that all the counts of a copy read about nine times its rows, not the
        // whole table after every stretch.
        if (ResultRecordset && (!more || pendingCopy->copied() - copiedShown >= copiedShown / 8)) {
            ResultRecordset->tableGrew();
            copiedShown = pendingCopy->copied();
        }
        if (more) {
            QTimer::singleShot(0, this, &ReportResult::copyMore);
            return;
        }
    } catch (const std::exception& e) {
        pendingCopy.reset();
        if (ResultRecordset) ResultRecordset->requery();
        ui::MsgBox(QStringLiteral("The filter could not be run, so no row is shown:\n") + ErrorText(e));
    }
    pendingCopy.reset();
}

// What works on the whole result waits until every row is in the local table.
void ReportResult::finishCopy()
{
    if (!pendingCopy) return;
    WaitPointer wait;
    std::unique_ptr<StreamedCopy> copy = std::move(pendingCopy);
    try {
        while (copy->copy(5000)) {}
    } catch (...) {
        if (ResultRecordset) ResultRecordset->requery();
        throw;
    }
    if (ResultRecordset) ResultRecordset->tableGrew();
}

bool ReportResult::sortBy(int column)
{
    try {
        finishCopy();
        if (!ResultRecordset || ResultRecordset->recordCount() < 1) return false;
        if (column < 0 || column >= ResultRecordset->fieldCount()) return false;
        if (ResultRecordset->field(column).name == QLatin1String("REMARK")) return false;
        ResultRecordset->sortByField(column);
        ResultRecordset->moveFirst();
        return true;
    } catch (const std::exception&) {
        // A sort that fails leaves the grid as it was.
        return false;
    }
}

void ReportResult::Save()
{
    if (AskReporter(QStringLiteral("Are you sure to Save??")) != ui::Answer::Yes) return;
    const int tables = WriteBackTableCount(choice.ini);
    if (tables <= 0) {
        InformReporter(QStringLiteral("As 'TOTAL_UPDATE' contain 0, No table will be updated ..."));
        return;
    }
    if (!ResultRecordset || !ReportDataConnection) return;
    WaitPointer wait;
    try {
        finishCopy();
    } catch (const std::exception& e) {
        wait.release();
        ui::MsgBox(ErrorText(e));
        return;
    }
    const QString map = choice.Report.definition.UPDATE_MAP.trimmed();
    for (int i = 1; i <= tables; ++i) {
        const QString table = WriteBackTableName(choice.ini, i);
        try {
            const WriteBackOutcome outcome = WriteBackTable(*ReportDataConnection, *ResultRecordset, map, table);
            wait.release();
            if (outcome == WriteBackOutcome::NoKey) {
                InformReporter(NoKeyMessage(table));
                continue;
            }
            InformReporter(QStringLiteral("Data Update Successed ..."));
        } catch (const std::exception& e) {
            wait.release();
            ui::MsgBox(ErrorText(e));
        }
    }
}

bool ReportResult::Delete(const std::function<bool()>& confirmAdmin, const std::function<QList<int>()>& selected)
{
    try {
        finishCopy();
    } catch (const std::exception& e) {
        ui::MsgBox(ErrorText(e));
        return false;
    }
    if (!ResultRecordset || ResultRecordset->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("There is no record to delete!"));
        return false;
    }
    if (AskReporter(QStringLiteral("Are you sure to delete the selection??")) != ui::Answer::Yes) return false;
    // The confirmation authorises this delete only; the logged-in user stays.
    if (!confirmAdmin()) return false;
    const int tables = WriteBackTableCount(choice.ini);
    if (tables <= 0) {
        InformReporter(QStringLiteral("As 'TOTAL_UPDATE' contain 0, No table will be updated ..."));
        return false;
    }
    const QList<int> selection = selected();
    WaitPointer wait;
    const QString map = choice.Report.definition.UPDATE_MAP.trimmed();
    bool everyTable = true;
    for (int i = 1; i <= tables; ++i) {
        const QString table = WriteBackTableName(choice.ini, i);
        int status = -1;
        try {
            const WriteBackOutcome outcome =
                DeleteSelectedRows(*ReportDataConnection, *ResultRecordset, map, table, selection);
            wait.release();
            if (outcome == WriteBackOutcome::NoKey) InformReporter(NoKeyMessage(table));
            status = outcome == WriteBackOutcome::Done ? 0 : -1;
        } catch (const std::exception& e) {
            wait.release();
            ui::MsgBox(ErrorText(e));
        }
        if (status != 0) everyTable = false;
        InformReporter(status == -1 ? QStringLiteral("Data delete Failed ...") : QStringLiteral("Data delete Successed ..."));
    }
    // Rows leave the result only when every table let them go, so the grid never
    // hides rows that are still stored.
    if (!everyTable || selection.isEmpty()) return false;
    for (int k = int(selection.size()) - 1; k >= 0; --k) ResultRecordset->removeRow(selection[k]);
    ResultRecordset->moveFirst();
    return true;
}

}  // namespace reports
