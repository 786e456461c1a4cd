// The report definition files as an installation delivers them: the catalogue, a
// report's INI file and its criteria, SQL text files and the grid column rules.
#include "core/Globals.h"
#include "platform/ui/Ui.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFiles.h"
#include "reports/ReportTestSeams.h"
#include "platform/ui/UiTestSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

// Writes "name", "text" pairs below `folder`, making subfolders as needed.
void writeFiles(const QString& folder, const QStringList& files)
{
    // A trailing name without a text is skipped, because a pair is taken only while i + 1 is still
    // inside the list.
    for (int i = 0; i + 1 < files.size(); i += 2) {
        const QString path = folder + files[i];
        // QFile creates no folders, so the parent of a name such as "Reports/Sales.ini" has to
        // exist before the open.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failing QVERIFY returns only from this helper. The calling test is marked as failed
        // but still runs on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Without QIODevice::Text the bytes go out as given, so the \r\n and \n endings in the SQL
        // test reach the reader unchanged.
        f.write(files[i + 1].toLocal8Bit());
    }
}

// Joins the first three fields of each record with "|". A null list reads "no list" while a list
// without records reads "", so the catalogue rows can tell the two apart.
QString describeList(const RecordsetPtr& list)
{
    if (!list) return "no list";
    QStringList rows;
    for (const QVariantList& r : list->rows()) rows << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
    return rows.join(" ; ");
}

// The expected strings in reportIni_data follow this field order, so a field added or moved here
// must be changed there too.
QString describeDefinition(const ReportDefinition& d)
{
    return QStringList{d.ALLOW_UPDATE, d.ALLOW_SAVE, d.PRINT_OPTION, d.STRU_SQL, d.RESULT_SQL, d.SQL_TABLE_NAME,
                       d.ACCESS_TABLE_NAME, d.REPORT_NAME, d.UPDATE_MAP, d.DBNAME, d.PASSWORD}
        .join("|");
}

// Writes each row in use as "n:Field|Cond|Value|Order". A row counts as unused only when all four
// parts are "-"; an empty part is kept, so a row with just an empty condition reads "2:-||-|-".
QString describeFilters(const FilterTable& t)
{
    QStringList out;
    for (int n = 1; n <= 10; ++n) {
        const FilterRow& r = t.row(n);
        if (r.Field == "-" && r.Cond == "-" && r.Value == "-" && r.Order == "-") continue;
        // The four texts go in through one arg() call, which replaces them in a single pass, so a
        // criterion containing something like "%3" is not expanded again.
        out << QString("%1:%2|%3|%4|%5").arg(n).arg(r.Field, r.Cond, r.Value, r.Order);
    }
    return out.join(" ; ");
}

// Spaces around some keys and values check trimming, and "FILETER_1_COND==" checks that only the
// first equals sign separates, giving the condition "=". Criteria row 2 is absent, so rows 1 and 3
// must keep their own numbers.
const QString SalesIni =
    "[REPORT]\nREPORT_ID = S1\nREPORT_DESC=Sales by day\n"
    "[Config]\nallow_update=1\nALLOW_SAVE= 0 \nPRINT_OPTION=1\n"
    "[SQL_TABLE]\nSTRU_SQL=sql\\sales_stru.sql\nRESULT_SQL=sql\\sales.sql\nSQL_TABLE_NAME=WORK_SALES\n"
    "ACCESS_TABLE_NAME=LOCAL_SALES\nREPORT_NAME=sales.rpt\nUPDATE_MAP=Reports\\Sales.ini\n"
    "[DATABASE]\nDBNAME=sales.mdb\nPASSWORD=secret\n"
    "[FILTER]\nFILETER_1_FIELD=MAWB\nFILETER_1_COND==\nFILETER_1_VALUE=16012345675\nFILETER_1_ORDER=-\n"
    "FILETER_3_VALUE=O'Neil\n";

}  // namespace

class tst_reportfiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString program() const { return dir.path() + "/program/"; }
    QString user() const { return dir.path() + "/user/"; }

private slots:
    // Qt Test runs this before every test function and every data row, so each starts with an
    // empty program folder. The user folder is not created, which means a successful save has to
    // make it.
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(program());
        ui::setProgramFolder(program());
        SetUserReportFolder(user());
        // This global outlives a test. The catalogue row that expects "" would otherwise see the
        // "-" or "SQL7.0" left by an earlier row.
        DatabaseKind.clear();
    }
    void cleanupTestCase()
    {
        ui::setProgramFolder({});
        SetUserReportFolder({});
    }

    // The catalogue and the records it gives.
    void catalogue_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("numbers");  // packet, connection, command timeouts, slots
        QTest::addColumn<QString>("kind");

        // "abc" yields 4096 and a timeout of 0 yields 30, the same as absent keys, while "20s"
        // yields 20. Slot 2 holds "-" and slot 3 lies past the count of 2, so neither gives a
        // record.
        QTest::newRow("two slots, second empty; report file found without case")
            << QStringList{"PalvexReport.INI",
                           "[CONFIG]\nSERVER_TYPE=SQL7.0\nPACKET_SIZE=abc\nCONNECTION_TIMEOUT=20s\nCOMMAND_TIMEOUT=0\n"
                           "USER=sa\nPASSWORD=pw\n[REPORT]\nTOTAL_REPOFT=2\nREPORT1= Reports\\Sales.ini \nREPORT2=-\nREPORT3=x.ini\n",
                           "reports/SALES.INI", SalesIni}
            << "PalvexReport.INI" << "S1|Sales by day|Reports\\Sales.ini" << "4096,20,30,2" << "SQL7.0";
        // Slot 30 names a file that does not exist, yet it keeps its record, with "-" for id and
        // description. Slot 31 is not read.
        QTest::newRow("no slot count: slots 1 to 30")
            << QStringList{"PalvexReport.INI", "[report]\nreport30=last.ini\nREPORT31=beyond.ini\nREPORT1=first.ini\n",
                           "first.ini", "[REPORT]\nREPORT_ID=F\nREPORT_DESC=First\n"}
            << "PalvexReport.INI" << "F|First|first.ini ; -|-|last.ini" << "4096,15,30,30" << "-";
        QTest::newRow("catalogue found without case") << QStringList{"palvexreport.ini", "[REPORT]\nTOTAL_REPOFT=1\nREPORT1=a.ini\n"}
                                                      << "PalvexReport.INI" << "-|-|a.ini" << "4096,15,30,1" << "-";
        // The list exists but is empty, and the server numbers take their defaults.
        QTest::newRow("missing catalogue") << QStringList{} << "PalvexReport.INI" << "" << "4096,15,30,30" << "-";
        // Only the exact spelling "PalvexReport.INI" is read as the catalogue. Any list, server
        // number or DatabaseKind set here would show that the wrong branch was taken.
        QTest::newRow("named in other capitals: a report file")
            << QStringList{"PALVEXREPORT.INI", "[REPORT]\nTOTAL_REPOFT=1\nREPORT1=a.ini\n"} << "PALVEXREPORT.INI"
            << "no list" << "0,0,0,0" << "";
    }
    void catalogue()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        writeFiles(program(), files);
        ReportRecords r;
        ReadReportIni(r, name);
        QTEST(describeList(r.reportList), "list");
        QTEST(QString("%1,%2,%3,%4").arg(r.server.PACKET_SIZE).arg(r.server.CONNECTION_TIMEOUT)
                  .arg(r.server.COMMAND_TIMEOUT).arg(r.server.TOTAL_REPOFT), "numbers");
        QTEST(DatabaseKind, "kind");
    }

    // A report's INI file: its values and its last criteria.
    void reportIni_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("filters");
        QTest::newRow("every key") << SalesIni
                                   << "1|0|1|sql\\sales_stru.sql|sql\\sales.sql|WORK_SALES|LOCAL_SALES|sales.rpt|Reports\\Sales.ini|sales.mdb|secret"
                                   << "1:MAWB|=|16012345675|- ; 3:-|-|O'Neil|-";
        QTest::newRow("empty file") << "" << "-|-|-|-|-|-|-|-|-|-|-" << "";
        // A key that is present but empty gives "", whereas a missing key gives "-".
        QTest::newRow("criteria keys in other capitals, empty values")
            << "[filter]\nfileter_10_order=HAWB\nFILETER_2_COND=\n" << "-|-|-|-|-|-|-|-|-|-|-"
            << "2:-||-|- ; 10:-|-|-|HAWB";
    }
    void reportIni()
    {
        QFETCH(QString, text);
        // The file is written with a forward slash and read with a backslash, so the reader has to
        // accept both separators.
        writeFiles(program(), {"Reports/Sales.ini", text});
        ReportRecords r;
        ReadReportIni(r, "Reports\\Sales.ini");
        QTEST(describeDefinition(r.definition), "definition");
        QTEST(describeFilters(r.filters), "filters");
        QVERIFY(!r.reportList);
    }

    // A report may not name a table of the program's own as its work table, nor
    // anything but a plain name as any table.
    void reportTableNames_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        // The lower-case name must be recognised as a program table, and the message must quote it
        // as the file spells it.
        QTest::newRow("program table as work table") << "SQL_TABLE_NAME=staff\nACCESS_TABLE_NAME=L"
                                                     << "the program's own table \"staff\" as its work table";
        QTest::newRow("statement as work table") << "SQL_TABLE_NAME=W; DROP TABLE TEC\nACCESS_TABLE_NAME=L"
                                                 << "names \"W; DROP TABLE TEC\" as its work table";
        QTest::newRow("quoted local table") << "SQL_TABLE_NAME=W\nACCESS_TABLE_NAME=[L]"
                                            << "names \"[L]\" as its local result table";
        QTest::newRow("plain names") << "SQL_TABLE_NAME=WORK_1\nACCESS_TABLE_NAME=PRINTREC" << "";
    }
    void reportTableNames()
    {
        QFETCH(QString, keys);
        QFETCH(QString, message);
        writeFiles(program(), {"r.ini", "[SQL_TABLE]\n" + keys + "\n"});
        ReportRecords r;
        QString error;
        try {
            ReadReportIni(r, "r.ini");
        } catch (const db::Error& e) {
            error = e.description();
        }
        // Every string contains the empty string, so the accepted case needs its own comparison to
        // prove that no error was raised.
        if (message.isEmpty()) QCOMPARE(error, QString());
        else QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Saved criteria go to the user's copy, which is read over the delivered one;
    // the delivered file is never written.
    void criteriaSaveToTheUsersCopy()
    {
        writeFiles(program(), {"Reports/Sales.ini", SalesIni});
        const QString shipped = program() + "Reports/Sales.ini";
        FilterTable t;
        ReadFilterIni(t, "reports\\sales.ini");
        // The surrounding spaces are expected to be gone in the saved text.
        t.row(1).Value = "  99912345674 ";
        t.row(2) = {"HAWB", "LIKE", "", "-"};
        WriteFilterIni(t, "reports\\sales.ini");

        QFile own(UserFilterFile("reports\\sales.ini"));
        QVERIFY(own.fileName().startsWith(user()));
        QVERIFY(own.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(own.readAll());
        // All ten rows are saved with four keys each, unused ones included: 10 * 4 = 40.
        QCOMPARE(text.count("FILETER_"), 40);
        QVERIFY(text.contains("FILETER_1_VALUE=99912345674\r\n"));
        QVERIFY(text.contains("FILETER_2_VALUE=\r\n"));
        QFile s(shipped);
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(s.readAll()), SalesIni);

        FilterTable back;
        // The path is spelled differently from the one used for saving, and both must lead to the
        // same user copy.
        ReadFilterIni(back, "Reports/Sales.ini");
        QCOMPARE(describeFilters(back), QString("1:MAWB|=|99912345674|- ; 2:HAWB|LIKE||- ; 3:-|-|O'Neil|-"));
        ReportRecords r;
        ReadReportIni(r, "Reports\\Sales.ini");
        QCOMPARE(describeFilters(r.filters), describeFilters(back));
    }

    // A user folder that cannot take the copy: the save says so and the criteria
    // read afterwards are those of the delivered file.
    void criteriaThatCannotBeSavedSaySo()
    {
        writeFiles(program(), {"r.ini", SalesIni});
        // A plain file stands where the criteria folder should be, so the folder cannot be made
        // whatever rights the test runs with.
        writeFiles(user(), {"criteria", "not a folder"});
        FilterTable t;
        ReadFilterIni(t, "r.ini");
        t.row(1).Field = "HAWB";
        QString error;
        try {
            WriteFilterIni(t, "r.ini");
        } catch (const db::Error& e) {
            error = e.description();
        }
        QVERIFY2(error.contains("The criteria of the report could not be saved in " + user() + "criteria/r.ini"),
                 qPrintable(error));
        FilterTable back;
        ReadFilterIni(back, "r.ini");
        QCOMPARE(back.row(1).Field, QString("MAWB"));
    }

    // Each line is added with a space in front and without its line end, so the blank line leaves
    // two spaces before WHERE. The length is 17 + 7 + 1 + 12 = 37, and the final newline adds
    // nothing.
    void sqlFileOfSeveralLines()
    {
        writeFiles(program(), {"SQL/Sales.sql", "SELECT a, 'x''y'\r\nFROM b\r\n\r\nWHERE c = 1\n"});
        QString statement;
        const int length = ReadSqlFile(" sql\\sales.SQL ", statement);
        QCOMPARE(statement, QString(" SELECT a, 'x''y' FROM b  WHERE c = 1"));
        QCOMPARE(length, 37);
        writeFiles(program(), {"one.sql", "SELECT 1"});
        statement.clear();
        ReadSqlFile("one.sql", statement);
        QCOMPARE(statement, QString(" SELECT 1"));
    }

    // Covers a missing file and a folder bearing the file's name; in both cases the caller's
    // statement must stay empty.
    void unreadableSqlFileIsAnError()
    {
        QString statement;
        QVERIFY_THROWS_EXCEPTION(db::Error, ReadSqlFile("missing.sql", statement));
        QDir().mkpath(program() + "folder.sql");
        QVERIFY_THROWS_EXCEPTION(db::Error, ReadSqlFile("folder.sql", statement));
        QCOMPARE(statement, QString());
    }

    // INVISIBLE hides and EDITABLE unlocks by the column's field name, whatever
    // heading the column shows.
    void gridColumnRules()
    {
        // Only the value "1" after trimming switches a rule on: "0", "yes" and "11" do not. Key
        // case is ignored, and MAWB is both hidden and editable to show that the two sections work
        // independently.
        writeFiles(program(), {"g.ini", "[INVISIBLE]\nmawb= 1 \nHAWB=0\nPCS=yes\n[EDITABLE]\nhdest=1\nMAWB=1\nPCS=11\n"});
        auto rs = std::make_shared<ClientRecordset>();
        for (const char* f : {"MAWB", "HAWB", "HDEST", "PCS"}) rs->appendField(f, adType::VarWChar, 20);
        rs->open();
        rs->addNew();
        QTableView grid;
        QCOMPARE(BindGridControl(nullptr, rs, &grid), 1);
        // Changing the heading before the rules are applied means column 0 can be matched only
        // through its field name.
        BoundModel(&grid)->setHeaderData(0, Qt::Horizontal, "Master AWB");
        HideGridColumns(&grid, "G.INI");
        QCOMPARE((QList<bool>{grid.isColumnHidden(0), grid.isColumnHidden(1), grid.isColumnHidden(2), grid.isColumnHidden(3)}),
                 (QList<bool>{true, false, false, false}));
        RecordsetModel* m = BoundModel(&grid);
        // Every column is locked after binding; UnlockGridColumns is what opens the listed ones.
        for (int c = 0; c < 4; ++c) QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
        UnlockGridColumns(&grid, "g.ini");
        QCOMPARE((QList<bool>{m->isColumnLocked(0), m->isColumnLocked(1), m->isColumnLocked(2), m->isColumnLocked(3)}),
                 (QList<bool>{false, true, false, true}));
        // An edit in an unlocked column must reach the recordset behind the grid, while a locked
        // column refuses the value.
        QVERIFY(m->setData(m->index(0, 2), "HKG"));
        QVERIFY(!m->setData(m->index(0, 1), "H1"));
        QCOMPARE(rs->value(rs->fieldIndex("HDEST")).toString(), QString("HKG"));
    }
};

// QTableView needs a QApplication, which this macro creates when the widgets module is in use. The
// .moc include follows because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_reportfiles)
#include "tst_reportfiles.moc"
