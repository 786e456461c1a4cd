/*
 * Finds the files that report definitions name, reads the catalogue or one report from INI text
 * into ReportRecords, and applies a report's column flags to a grid. Names pass through
 * ReportFilePath before a delivered file is read, and INI values come through readKey, which
 * answers a missing key with the default it is given. Saved criteria take a second path:
 * WriteFilterIni writes them to the file UserFilterFile names, and ReadFilterIni asks that file
 * first. The folder override decides where that copy and the local result database live, so it has
 * to be set before either is used.
 */
#include "ReportFiles.h"
#include "ReportTestSeams.h"

#include "platform/disk/FileModes.h"

#include "ReportEngine.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableView>

namespace reports {
namespace {

constexpr int ValueRoom = 1024;
const QString Missing = QStringLiteral("-");
// A default no INI value can hold: tells a key that is absent from one set to "-".
const QString Absent = QString(QChar(0x1));

// The static inside the function is built on the first call, so the override is usable even from
// code that runs before main.
QString& userFolderOverride()
{
    static QString folder;
    return folder;
}

// The default is trimmed along with the value; Absent survives this because U+0001 is not white
// space, so a caller can still compare with it.
QString readKey(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return ini::GetPrivateProfileString(section, key, def, ValueRoom, file).value.trimmed();
}

const char* const FilterParts[] = {"_FIELD", "_COND", "_VALUE", "_ORDER"};

// Row 3, part 2 gives "FILETER_3_VALUE". Reading and writing share this spelling, so changing it
// would lose the criteria in existing files.
QString filterKey(int n, int part) { return QStringLiteral("FILETER_%1%2").arg(n).arg(FilterParts[part]); }

// The order must match FilterParts. The pointer leads into `r`, so assigning through it changes
// the row itself.
QString* filterText(FilterRow& r, int part)
{
    QString* texts[] = {&r.Field, &r.Cond, &r.Value, &r.Order};
    return texts[part];
}

void readCatalogue(ReportRecords& records, const QString& file)
{
    ReportServerConfig& c = records.server;
    auto config = [&](const char* key) { return readKey(file, "CONFIG", key, Missing); };
    c.APPLICATION = config("APPLICATION");
    DatabaseKind = config("SERVER_TYPE");
    c.SERVER_NAME = config("SERVER_NAME");
    c.USER = config("USER");
    c.PASSWORD = config("PASSWORD");
    c.DATABASE = config("DATABASE");
    c.LANGUAGE = config("LANGUAGE");
    c.LV_COMMAND = config("LV_COMMAND");
    c.CLIENT_NAME = config("CLIENT_NAME");
    // A missing or zero setting takes the fallback: PACKET_SIZE "-" or "0" gives 4096.
    auto number = [](const QString& v, qint32 instead) {
        const qint32 n = ReportIniNumber(v);
        return n == 0 ? instead : n;
    };
    c.PACKET_SIZE = number(config("PACKET_SIZE"), 4096);
    c.CONNECTION_TIMEOUT = number(config("CONNECTION_TIMEOUT"), 15);
    c.COMMAND_TIMEOUT = number(config("COMMAND_TIMEOUT"), 30);
    c.TOTAL_REPOFT = number(readKey(file, "REPORT", "TOTAL_REPOFT", Missing), 30);

    auto list = std::make_shared<ClientRecordset>();
    for (const char* f : {"ReportID", "ReportDesc", "ReportINI"}) list->appendField(f, adType::VarWChar, 50);
    list->open();
    // TOTAL_REPOFT is the highest slot number tried, not a count of reports: gaps are skipped, and
    // with 30 a REPORT31 is not read.
    for (int i = 1; i <= c.TOTAL_REPOFT; ++i) {
        const QString slot = readKey(file, "REPORT", QStringLiteral("REPORT%1").arg(i), Missing);
        if (slot == Missing) continue;
        const QString report = ReportFilePath(slot);
        list->addNew();
        list->setValue(0, readKey(report, "REPORT", "REPORT_ID", Missing));
        list->setValue(1, readKey(report, "REPORT", "REPORT_DESC", Missing));
        list->setValue(2, slot);
    }
    list->requery();
    records.reportList = list;
}

// The records are filled before the table names are checked, so when a check throws they already
// hold this report's values and criteria.
void readReport(ReportRecords& records, const QString& iniFile)
{
    const QString file = ReportFilePath(iniFile);
    ReportDefinition& d = records.definition;
    struct Key { QString* into; const char* section; const char* key; };
    const Key keys[] = {
        {&d.ALLOW_UPDATE, "CONFIG", "ALLOW_UPDATE"}, {&d.ALLOW_SAVE, "CONFIG", "ALLOW_SAVE"},
        {&d.PRINT_OPTION, "CONFIG", "PRINT_OPTION"}, {&d.STRU_SQL, "SQL_TABLE", "STRU_SQL"},
        {&d.RESULT_SQL, "SQL_TABLE", "RESULT_SQL"}, {&d.SQL_TABLE_NAME, "SQL_TABLE", "SQL_TABLE_NAME"},
        {&d.ACCESS_TABLE_NAME, "SQL_TABLE", "ACCESS_TABLE_NAME"}, {&d.REPORT_NAME, "SQL_TABLE", "REPORT_NAME"},
        {&d.UPDATE_MAP, "SQL_TABLE", "UPDATE_MAP"}, {&d.DBNAME, "DATABASE", "DBNAME"},
        {&d.PASSWORD, "DATABASE", "PASSWORD"},
    };
    for (const Key& k : keys) *k.into = readKey(file, k.section, k.key, Missing);
    ReadFilterIni(records.filters, iniFile);
    // A missing name ("-") fails where the reporter uses it.
    if (d.SQL_TABLE_NAME != Missing)
        CheckTableName(d.SQL_TABLE_NAME, QStringLiteral("work table (SQL_TABLE_NAME)"), true);
    // False leaves out the test against the program's own tables: this table is created in the
    // user's local result database, not beside them.
    if (d.ACCESS_TABLE_NAME != Missing)
        CheckTableName(d.ACCESS_TABLE_NAME, QStringLiteral("local result table (ACCESS_TABLE_NAME)"), false);
}

}  // namespace

// Walks the name one part at a time and corrects the case of each from the disk, so
// "SQL\Stock.sql" can lead to "sql/stock.SQL". Empty parts are dropped, so a leading slash still
// starts at the program folder. That folder must end with "/", because the first part is appended
// directly.
QString ReportFilePath(const QString& name)
{
    QString path = ui::programFolder();
    const QStringList parts = name.trimmed().replace('\\', '/').split('/', Qt::SkipEmptyParts);
    bool found = true;
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        // An exact match wins and saves listing the folder. After the first part that is not
        // found, the rest is appended as given, since there is no folder left to search.
        if (found && part != "." && part != ".." && !QFileInfo::exists(path + part)) {
            found = false;
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    part = e;
                    found = true;
                    break;
                }
            }
        }
        path += part;
        if (i + 1 < parts.size()) path += '/';
    }
    return path;
}

QString UserReportFolder()
{
    QString f = userFolderOverride();
    if (f.isEmpty())
        f = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kelvane");
    return f.endsWith('/') ? f : f + '/';
}

// An empty folder brings back the default location.
void SetUserReportFolder(const QString& folder) { userFolderOverride() = folder; }

QString UserFilterFile(const QString& iniFile)
{
    const QString shipped = ReportFilePath(iniFile);
    // Keeping the subfolder gives reports with the same file name in different folders separate
    // copies. A file outside the program folder keeps only its name, so that no ".." leads out of
    // criteria/.
    QString relative = QDir(ui::programFolder()).relativeFilePath(shipped);
    if (relative.startsWith(QLatin1String(".."))) relative = QFileInfo(shipped).fileName();
    return UserReportFolder() + QStringLiteral("criteria/") + relative;
}

QString LocalResultDatabase() { return UserReportFolder() + QStringLiteral("rpt/REPORT.MDB"); }

void ReadReportIni(ReportRecords& records, const QString& iniFile)
{
    // The comparison heeds case although the file search does not: "palvexreport.ini" is read as a
    // report.
    if (iniFile.trimmed() == QLatin1String(CatalogueFile)) readCatalogue(records, ReportFilePath(iniFile));
    else readReport(records, iniFile);
}

QString GetReportIniValue(const QString& section, const QString& key, QString& result, const QString& iniFile)
{
    result = readKey(ReportFilePath(iniFile), section, key, Missing);
    return result;
}

QString GetReportIniValue(const QString& section, const QString& key, const QString& iniFile)
{
    QString result;
    return GetReportIniValue(section, key, result, iniFile);
}

qint32 ReportIniNumber(const QString& value) { return values::ValInt(value == Missing ? QString() : value); }

void ReadFilterIni(FilterTable& filters, const QString& iniFile)
{
    const QString shipped = ReportFilePath(iniFile);
    const QString own = UserFilterFile(iniFile);
    for (int n = 1; n <= 10; ++n) {
        for (int part = 0; part < 4; ++part) {
            const QString key = filterKey(n, part);
            // The choice is made for each key, not for the whole section: a user's "-" hides a
            // delivered value, while a key absent from the user's copy still shows the delivered
            // one.
            QString v = readKey(own, "FILTER", key, Absent);
            if (v == Absent) v = readKey(shipped, "FILTER", key, Missing);
            *filterText(filters.row(n), part) = v;
        }
    }
}

void WriteFilterIni(const FilterTable& filters, const QString& iniFile)
{
    const QString own = UserFilterFile(iniFile);
    // The copy's folder may not exist before the first save, and the writes below need it.
    filemodes::makeFolder(QFileInfo(own).absolutePath());
    for (int n = 1; n <= 10; ++n) {
        // A copy, because filterText hands out a pointer that can change the row and `filters` is
        // const.
        FilterRow row = filters.row(n);
        for (int part = 0; part < 4; ++part) {
            if (!ini::WritePrivateProfileString("FILTER", filterKey(n, part), filterText(row, part)->trimmed(), own))
                throw db::Error(QStringLiteral("The criteria of the report could not be saved in %1.").arg(own));
        }
    }
    // The criteria are the user's own: not for the other users of the computer.
    filemodes::keepCreated(own);
}

// The text is added to what `statement` already holds, and the length returned counts that too.
// Lines "SELECT a" and "FROM t" added to an empty statement give " SELECT a FROM t", 16
// characters. As no line break remains, a "--" comment in the file would run to the end of the
// statement.
int ReadSqlFile(const QString& fileName, QString& statement)
{
    const QString path = ReportFilePath(fileName);
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The SQL file %1 cannot be read.").arg(path));
    QStringList lines = QString::fromLocal8Bit(f.readAll()).split('\n');
    // The line break that ends the file leaves an empty last piece, which would add a stray blank.
    // An empty file adds nothing.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        statement += ' ' + line;
    }
    return int(statement.size());
}

namespace {

// Each grid column whose field has `section` "1".
template <typename Act>
void forMarkedColumns(QTableView* grid, const QString& section, const QString& iniFile, Act act)
{
    QAbstractItemModel* m = grid ? grid->model() : nullptr;
    if (!m) return;
    const QString file = ReportFilePath(iniFile);
    for (int c = 0; c < m->columnCount(); ++c) {
        // Flags are keyed by field name; the heading stands in only when the model gives no field
        // name.
        QVariant field = m->headerData(c, Qt::Horizontal, RecordsetModel::FieldNameRole);
        if (!field.isValid()) field = m->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        if (readKey(file, section, field.toString(), Missing) == QLatin1String("1")) act(c);
    }
}

}  // namespace

// Call this after the grid has its model, whose columns it walks. It only hides: a column hidden
// earlier is not shown again.
void HideGridColumns(QTableView* grid, const QString& iniFile)
{
    forMarkedColumns(grid, QStringLiteral("INVISIBLE"), iniFile, [grid](int c) { grid->setColumnHidden(c, true); });
}

void UnlockGridColumns(QTableView* grid, const QString& iniFile)
{
    RecordsetModel* m = BoundModel(grid);
    if (!m) return;
    forMarkedColumns(grid, QStringLiteral("EDITABLE"), iniFile, [m](int c) { m->setColumnLocked(c, false); });
}

}  // namespace reports
