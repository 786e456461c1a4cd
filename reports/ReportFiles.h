#pragma once
// The report definition files an installation delivers beside the program: the
// catalogue "PalvexReport.INI", each report's INI file, its SQL text files and its
// write-back map, and the records the reporter reads them into.
//
// Names read from these files are relative to the program folder, with "\" read
// as "/" and every part found without regard to case. The installed folder is
// read-only: the criteria a user saves go to that user's copy of the report's
// FILTER section, which is read over the delivered one.
#include "ClientRecordset.h"

#include <QString>
#include <array>

class QTableView;

namespace reports {

inline constexpr const char* CatalogueFile = "PalvexReport.INI";

// The catalogue's CONFIG values (SERVER_TYPE goes to DatabaseKind). USER and
// PASSWORD are kept only: nothing shows or logs them.
struct ReportServerConfig {
    QString APPLICATION, SERVER_NAME, USER, PASSWORD, DATABASE, LANGUAGE, LV_COMMAND, CLIENT_NAME;
    qint32 PACKET_SIZE = 0, CONNECTION_TIMEOUT = 0, COMMAND_TIMEOUT = 0;
    qint32 TOTAL_REPOFT = 0;
};

// The selected report's values; "-" for a missing key.
struct ReportDefinition {
    QString ALLOW_UPDATE, ALLOW_SAVE, PRINT_OPTION, STRU_SQL, RESULT_SQL, SQL_TABLE_NAME,
        ACCESS_TABLE_NAME, REPORT_NAME, UPDATE_MAP, DBNAME, PASSWORD;
};

struct FilterRow {
    QString Field, Cond, Value, Order;
};

// Criteria rows 1 to 10.
struct FilterTable {
    std::array<FilterRow, 10> rows;
    FilterRow& row(int n) { return rows.at(n - 1); }
    const FilterRow& row(int n) const { return rows.at(n - 1); }
};

// What ReadReportIni fills: the catalogue's records, or the selected report's.
struct ReportRecords {
    ReportServerConfig server;
    RecordsetPtr reportList;  // ReportID, ReportDesc, ReportINI
    ReportDefinition definition;
    FilterTable filters;
};

// The file a definition names: program folder, "\" as "/", found without case
// (the name as given when no such file exists).
QString ReportFilePath(const QString& name);

// Where the user's own report files live (saved criteria, the local result
// database); ends with "/".
QString UserReportFolder();
// The user's copy of a report INI file's criteria.
QString UserFilterFile(const QString& iniFile);
// The reporter's local result database in the user's folder.
QString LocalResultDatabase();

// Reads the catalogue when the trimmed name is exactly "PalvexReport.INI" (it sets
// DatabaseKind), else a report INI file and its criteria. A report naming a table
// it may not use throws db::Error with a clear message.
void ReadReportIni(ReportRecords& records, const QString& iniFile);
// The key's value without surrounding blanks, or "-"; also stored in `result`.
QString GetReportIniValue(const QString& section, const QString& key, QString& result, const QString& iniFile);
QString GetReportIniValue(const QString& section, const QString& key, const QString& iniFile);
// The number at the start of a value ("-", "" and letters: 0).
qint32 ReportIniNumber(const QString& value);

void ReadFilterIni(FilterTable& filters, const QString& iniFile);
// Writes all forty keys, trimmed, into the user's copy; throws db::Error when the
// copy cannot be written (the criteria saved before stay).
void WriteFilterIni(const FilterTable& filters, const QString& iniFile);

// Appends a blank and each line of the file to `statement`; returns its length.
// Throws db::Error when the file cannot be read.
int ReadSqlFile(const QString& fileName, QString& statement);

// Hides the grid's columns whose field has INVISIBLE "1".
void HideGridColumns(QTableView* grid, const QString& iniFile);
// Opens for edits the grid's columns whose field has EDITABLE "1"; the others
// stay locked.
void UnlockGridColumns(QTableView* grid, const QString& iniFile);

}  // namespace reports
