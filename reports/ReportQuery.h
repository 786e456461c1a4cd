#pragma once
// The reporter's result query, without widgets: the WHERE and ORDER BY parts that
// the ten criteria rows ask for, with every value bound. A statement holds only
// column names of the report's local table, accepted conditions, AND, and "?".
#include "ReportEngine.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>

namespace reports {

// What the filter reads of one criteria row: the tags of its four controls.
struct CriteriaTags {
    QString key, cond, value, order;
};
using CriteriaRows = std::array<CriteriaTags, 10>;

enum class KeyClass { Number, Date, Text };

// The local field definition named `key` (trimmed, without regard to case), or
// nullptr.
const FieldDefinition* FindFieldDefinition(const FieldDefinitions& defs, const QString& key);
KeyClass KeyClassOf(const FieldDefinition& def);

// A criteria date: typed month first ("03/02/2026", "3/2/2026"), or ISO
// ("2026-03-02"). An invalid date for anything else.
QDate ReadCriteriaDate(const QString& text);

// "=", ">=", ">", "<=", "<", "<>", "LIKE", "=>" or "=<", without regard to case.
bool IsAcceptedCondition(const QString& cond);
// "-" and a blank text stand for a value not given.
bool IsGiven(const QString& text);

struct OrderTerm {
    QString column;  // quoted
    bool descending = false;
};

struct FilterClauses {
    QString where;    // terms joined by " AND "
    QString orderBy;  // orderings joined by ","
    QList<OrderTerm> orders;  // the same orderings, one by one
    QVariantList params;
    int dateRow = 0;    // first row whose value on a date key is no date (0: none)
    int numberRow = 0;  // first row whose value on a number key is not blank and no number
};

// The clauses of the ten rows: WHERE terms of rows 1 to 10, then their orderings.
FilterClauses BuildFilterClauses(const CriteriaRows& rows, const FieldDefinitions& defs);
// "SELECT * FROM table" with the clauses that are not empty.
QString FilterQuery(const QString& table, const FilterClauses& clauses);

// The rows of FilterQuery, read on `data`. A work table or view that names its own
// order in columns RPT_K1, RPT_K2, ... (its ORDER BY, a unique row last) is read a
// stretch at a time, each its own short read that takes up after the last row
// read, so that a long copy never holds the database's read lock for long and
// other workstations' commits go through meanwhile. Any other is read by one
// statement kept open to its last row.
std::unique_ptr<RowSource> FilterRows(const db::ConnectionPtr& data, const QString& table, const FilterClauses& clauses);

}  // namespace reports
