#pragma once
// The reporter's result, without widgets: the rows a filter puts into the chosen
// report's local table, which ResultRecordset shows, the rest of a long filter
// copied while the clerk works on, the grid's edits stored into their rows, the
// sort by a column, and the rows written back into the report's tables (Save) or
// deleted from them (Delete).
#include "ClientRecordset.h"
#include "ReportEngine.h"
#include "ReportQuery.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace reports {

class ReportChoice;

class ReportResult : public QObject {
    Q_OBJECT
public:
    explicit ReportResult(ReportChoice& choice, QObject* parent = nullptr);
    ~ReportResult() override;

    RecordsetPtr ResultRecordset;

    // An empty result of the work table's shape.
    void takeWorkShape();
    // Stops a copy still under way, and forgets the result.
    void stopCopy();
    void clear();

    // The filter: runs the report's result statement on its data connection ...
    void runResultSql();
    // ... then empties the local table and copies the rows of `clauses` into it,
    // the first page now and the rest a stretch at a time. A new ResultRecordset
    // shows the table; the text of a failure of the copy, or "".
    QString refill(const FilterClauses& clauses);
    // Copies what is left of a filter's rows (whatever works on the whole result
    // calls it first); throws the copy's error.
    void finishCopy();

    // Sorts by the result's column; false when nothing was sorted.
    bool sortBy(int column);
    // Save: writes the rows back into each table of the report's UPDATE section,
    // after asking, with a notice per table.
    void Save();
    // Delete: after asking and `confirmAdmin`, deletes the rows `selection` gives
    // from each table of the UPDATE section; true when they left the result too.
    bool Delete(const std::function<bool()>& confirmAdmin, const std::function<QList<int>()>& selection);

private:
    void copyMore();
    bool storeEdit(qint64 rowId, int field, const QVariant& value);

    ReportChoice& choice;
    std::unique_ptr<StreamedCopy> pendingCopy;
    qint64 copiedShown = 0;  // the rows of the pending copy that the result counts
};

}  // namespace reports
