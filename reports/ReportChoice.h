#pragma once
// The report the user chose in the reporter, without widgets: its definition and
// saved criteria, its data connection and work table (the structure the criteria
// rows offer as keys), the key lists of the rows, and the local result tables the
// filter fills and the print reads.
#include "ClientRecordset.h"
#include "ReportEngine.h"
#include "ReportFiles.h"

#include <QString>
#include <QStringList>

namespace reports {

class ReportChoice {
public:
    ReportRecords Report;  // catalogue, ReportList, ReportDefinition, FilterTable
    RecordsetPtr WorkRecordset, CriteriaKeyList, FixedKeyList;
    FieldDefinitions FieldDefs;
    LocalTableRef LocalTable;
    QString ini;           // the chosen report's INI file ("" while none is chosen)
    QStringList captions;  // per work field, "" for none

    // Fresh, empty key list and work record set, before anything is chosen.
    void restart();
    // The key list's two fields, opened empty.
    void openKeyList();
    // The catalogue entry's description and INI file, trimmed.
    QString entryName(int entry) const;
    QString entryIni(int entry) const;

    // Reads the report's INI file and opens its data connection; when it names a
    // structure, makes the work table and opens it. False when it names none.
    // Throws db::Error and reports::ReportError.
    bool open(const QString& iniFile);
    // Runs a statement file of the report on its data connection, after dropping
    // the work table it makes again. Throws db::Error.
    void makeWorkTable(const QString& sqlFile) const;
    // Fills the key lists from the work table's fields and their captions; false
    // when the work table has no field.
    bool buildKeyLists();
    // The list a criteria row's key offers: the report's fields, the fixed keys
    // of the history reports, or nothing for their rows 5 to 10.
    RecordsetPtr keyListFor(int row) const;
    // CreateLocalDatabase: makes the local result database anew, with the local
    // table of the work table's fields and PRINT_REPORT of the same, and connects to it.
    void makeLocalTables();
    // Forgets the chosen report.
    void clear();

private:
    bool fixedKeys = false;
};

}  // namespace reports
