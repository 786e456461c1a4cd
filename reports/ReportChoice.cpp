/*
 * Takes a chosen report from its INI file to the tables a filter run needs. Opening reads the
 * definition and settles the data connection, then, when a structure script is named, makes the
 * work table and selects it into WorkRecordset. The key lists and the local result tables are both
 * derived from the fields of that record set, so they have to come after an open that returned
 * true. The key list also needs its two fields before rows are added to it.
 */
#include "ReportChoice.h"

#include "ReportQuery.h"
#include "ReporterCommon.h"

#include "core/Connections.h"
#include "core/Startup.h"
#include "core/Values.h"
#include "platform/disk/Secrets.h"
#include "core/KeyFile.h"

#include <QFileInfo>

namespace reports {

void ReportChoice::restart()
{
    CriteriaKeyList = std::make_shared<ClientRecordset>();
    WorkRecordset = std::make_shared<ClientRecordset>();
}

void ReportChoice::openKeyList()
{
    CriteriaKeyList->appendField(QStringLiteral("KeyField"), adType::VarWChar, 50);
    CriteriaKeyList->appendField(QStringLiteral("DataField"), adType::VarWChar, 50);
    CriteriaKeyList->open();
}

QString ReportChoice::entryName(int entry) const
{
    return values::FieldText(Report.reportList->rows().at(entry).at(1)).trimmed();
}

QString ReportChoice::entryIni(int entry) const
{
    return values::FieldText(Report.reportList->rows().at(entry).at(2)).trimmed();
}

bool ReportChoice::open(const QString& iniFile)
{
    ini = iniFile;
    ReadReportIni(Report, ini);
    const ReportDefinition& d = Report.definition;
    if (IsGiven(d.DBNAME)) {
        // The report's own data database, opened with the main database's
        // password (the key file), which is held only while it opens.
        const QString file = ReportFilePath(QStringLiteral("DB/") + d.DBNAME.trimmed());
        // Checked before the key file is read, so a missing database ends in its own message and
        // the password is not fetched for nothing.
        if (!QFileInfo(file).isFile())
            throw db::Error(QStringLiteral("The report's database %1 does not exist.").arg(file));
        const secrets::Wiped key(keyfile::read(KeyFilePath()));
        ReportDataConnection = db::Connection::open(file, key.get());
    } else {
        ReportDataConnection = MainConnection;
    }
    if (!ReportDataConnection) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
    // Without a structure script the data connection stays open, but WorkRecordset is not opened
    // and the key lists have no fields to draw on.
    if (!IsGiven(d.STRU_SQL)) return false;
    makeWorkTable(d.STRU_SQL);
    WorkRecordset->open(ReportDataConnection, QStringLiteral("SELECT * FROM ") + QuoteIdentifier(d.SQL_TABLE_NAME.trimmed()));
    return true;
}

void ReportChoice::makeWorkTable(const QString& sqlFile) const
{
    const ReportDefinition& d = Report.definition;
    QString script;
    ReadSqlFile(sqlFile.trimmed(), script);
    try {
        DropWorkTable(*ReportDataConnection, d.SQL_TABLE_NAME);
    } catch (const db::Error&) {
        // A failed drop is let pass, but a refused name is not: the check throws again here,
        // before the script can run against one of the program's own tables.
        CheckTableName(d.SQL_TABLE_NAME, QStringLiteral("work table (SQL_TABLE_NAME)"), true);
    }
    ReportDataConnection->executeScript(script);
}

bool ReportChoice::buildKeyLists()
{
    if (WorkRecordset->fieldCount() == 0) return false;
    captions.clear();
    for (const FieldInfo& f : WorkRecordset->fields()) {
        const QString caption = GetReportIniValue(QStringLiteral("CAPTION"), f.name, ini).trimmed();
        const bool none = caption.isEmpty() || caption == NotGiven;
        AddTextRow(CriteriaKeyList, {none ? f.name : caption, f.name});
        // The list shows the field's own name when there is no caption, while captions gets an
        // empty entry, so that position i still belongs to work field i.
        captions << (none ? QString() : caption);
    }
    CriteriaKeyList->requery();
    const QString lower = ini.trimmed().toLower();
    fixedKeys = lower == QLatin1String("userrpt.ini") || lower == QLatin1String("airlinerpt.ini") ||
                lower == QLatin1String("wrongrpt.ini");
    if (fixedKeys) {
        FixedKeyList = TextList({{"DataField", 50}});
        for (const char* k : {" MAWB", " MDEST", " MTPCS", " COM_NAME", " HAWB", " HDEST", " PRINT_BY", " P_DATE", " LABEL"})
            AddTextRow(FixedKeyList, {QString::fromLatin1(k)});
        FixedKeyList->requery();
    }
    return true;
}

RecordsetPtr ReportChoice::keyListFor(int row) const
{
    // Rows count from 0 here, so row 4 is the fifth criteria row; an empty list leaves it no key
    // to offer.
    if (fixedKeys && row >= 4) return TextList({{"DataField", 50}});
    return fixedKeys ? FixedKeyList : CriteriaKeyList;
}

void ReportChoice::makeLocalTables()
{
    FieldDefs = FieldDefinitions(WorkRecordset->fieldCount());
    LocalTable = LocalTableRef{LocalResultDatabase(), Report.definition.ACCESS_TABLE_NAME.trimmed()};
    MapFieldsToAccess(*WorkRecordset, FieldDefs);
    ReportLocalConnection.reset();  // the old file is deleted below
    CreateLocalTable(LocalTable, FieldDefs);
    ReportLocalConnection = OpenLocalResult(LocalTable.DatabaseFile);
    LocalTableRef print{LocalTable.DatabaseFile, QStringLiteral("PRINT_REPORT")};
    // The 1 keeps the file just made and adds a second table to it; replacing the file here would
    // take the first table away.
    CreateLocalTable(print, FieldDefs, 1);
}

void ReportChoice::clear()
{
    // WorkRecordset is null from here on, so restart() has to run before another report is opened.
    WorkRecordset.reset();
    ReportLocalConnection.reset();
    ini.clear();
}

}  // namespace reports
