// Workbooks read as tables, on workbooks generated for each case: cell forms, names
// without case, and files that are not, or no longer, workbooks; damaged workbooks
// that crash the spreadsheet library, and readers that crash, hang or talk nonsense,
// each giving a message while this process goes on.
#include "ChildProcessorTime.h"
#include "HostileReader.h"
#include "XlsFixture.h"
#include "platform/sheet/Sheet.h"
#include "platform/sheet/SheetTestSeams.h"
#include "platform/sheet/SheetWire.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>

using xlsfixture::Sheet;

namespace {
// The largest resident size of any reader process this test has waited for (MB).
long largestChildMB()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss / 1024;
}
// The processor time of every child process this test has waited for (ms).
qint64 childProcessorMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}
}  // namespace

class tst_sheet : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString make(const QString& name, const QList<Sheet>& sheets)
    {
        const QString path = dir.filePath(name);
        QString error;
        if (!xlsfixture::write(path, sheets, &error)) qFatal("fixture: %s", qPrintable(error));
        return path;
    }

    // A small valid house sheet.
    QString houseBook()
    {
        static QString path;
        if (path.isEmpty())
            path = make("house.xls", {{"house45",
                                       {{"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "PRINT_QTY"},
                                        {"ORIENT FREIGHT", "KVR-123456", "SIN", 3},
                                        {"BLUE SKY LOGISTICS", "KVR-654321", "HKG", 1}}}});
        return path;
    }

    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void initTestCase()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
    }

    void cellsReadAsTheImportsReadThem()
    {
        const QString path = make("cells.xls", {{"masterhouse",
            {{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "Print", "HAWB#",
              "HOUSE_DEST", "GROSS_WEIGHT", "DEPARTURE", "PRINT_QTY", "FLAG"},
             {qint64(16012345675), "  Orient Freight ", "hkg", 12, 2.5, 1, "0123", QVariant(),
              -3, QDate(2026, 1, 2), 1e20, true},
             {"16012345675", "", "SIN", "7 pcs", 0.1 + 0.2, "1", 40000, "LAX", 12.75, "TPE", 5, false}}}});
        const sheet::Table t = sheet::readSheet(path, "masterhouse");
        QCOMPARE(t.columnCount(), 12);
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.text(0, "MAWB#"), QString("16012345675"));    // a number, never 1.6E+10
        QCOMPARE(t.value(0, "MAWB#").toLongLong(), qint64(16012345675));
        QCOMPARE(t.text(0, "FORWARDERS_NAME"), QString("  Orient Freight "));  // as written
        QCOMPARE(t.text(0, "TOTAL_PCS1"), QString("12"));
        QCOMPARE(t.text(0, "TOTAL_PCS2"), QString("2.5"));
        QCOMPARE(t.text(0, 5), QString("1"));
        QCOMPARE(t.text(0, "HAWB#"), QString("0123"));         // text keeps its zero
        QVERIFY(t.isNull(0, "HOUSE_DEST"));
        QCOMPARE(t.text(0, "HOUSE_DEST"), QString(""));
        QCOMPARE(t.text(0, "GROSS_WEIGHT"), QString("-3"));
        QCOMPARE(t.text(0, "DEPARTURE"), QString("2026-01-02"));
        QCOMPARE(t.text(0, "PRINT_QTY"), QString("100000000000000000000"));
        QCOMPARE(t.text(0, "FLAG"), QString("1"));
        QCOMPARE(t.text(1, "MAWB#"), QString("16012345675"));
        QVERIFY(t.isNull(1, "FORWARDERS_NAME"));
        QCOMPARE(t.text(1, "TOTAL_PCS1"), QString("7 pcs"));
        QCOMPARE(t.text(1, "TOTAL_PCS2"), QString("0.3"));
        QCOMPARE(t.text(1, "HAWB#"), QString("40000"));
        QCOMPARE(t.text(1, "GROSS_WEIGHT"), QString("12.75"));
        QCOMPARE(t.text(1, "FLAG"), QString("0"));
        QVERIFY(t.value(5, 0).isNull());  // past the last row
        QVERIFY(t.value(0, 99).isNull());  // past the last column
    }

    // What a cell holds beyond its value: a date or a time, a TRUE/FALSE value (read as
    // 1 or 0), a formula (read as empty, xlwt stores no result), on the sheet asked
    // for and not on another; a number, a text and an empty cell are plain values.
    void cellKinds()
    {
        using K = sheet::CellKind;
        const QVariantMap formula{{"formula", "1+2"}};
        const QString path = make("kinds.xls", {{"other", {{"A", "B"}, {formula, true}, {formula, false}}},
                                                {"house45",
                                                 {{"DATE", "TIME", "FLAG", "SUM", "PLAIN"},
                                                  {QDate(2026, 12, 16), QVariantMap{{"time", "10:30"}}, false, formula, 7},
                                                  {"16/12/2026", 2.5, true, QVariant(), " 1 2 "}}}});
        const sheet::Table t = sheet::readSheet(path, "house45");
        QCOMPARE(t.rowCount(), 2);
        const QList<QList<K>> kinds = {{K::Date, K::Time, K::Boolean, K::Formula, K::Value},
                                       {K::Value, K::Value, K::Boolean, K::Value, K::Value}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c) QCOMPARE(t.kind(r, c), kinds[r][c]);
        QCOMPARE(t.text(0, "DATE"), QString("2026-12-16"));
        QCOMPARE(t.text(0, "TIME"), QString("10:30:00"));
        QCOMPARE(t.text(0, "FLAG"), QString("0"));
        QVERIFY(t.isNull(0, "SUM"));
        QCOMPARE(sheet::countText(t.value(1, "PLAIN")), QString("12"));  // blanks in a text number are passed over
        const sheet::Table other = sheet::readSheet(path, "other");
        QCOMPARE(other.kind(0, 0), K::Formula);
        QCOMPARE(other.kind(1, 1), K::Boolean);
        QCOMPARE(t.kind(5, 0), K::Value);  // past the last row
    }

    void countsAndFlags_data()
    {
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("flag");
        QTest::newRow("number") << QVariant(qint64(12)) << "12" << false;
        QTest::newRow("number 1") << QVariant(qint64(1)) << "1" << true;
        QTest::newRow("text 1") << QVariant("1") << "1" << true;
        QTest::newRow("empty") << QVariant() << "0" << true;
        QTest::newRow("text with unit") << QVariant("7 pcs") << "7" << false;
        QTest::newRow("blanks inside") << QVariant(" 1 2\t") << "12" << false;
        QTest::newRow("1 and a blank") << QVariant("1 ") << "1" << false;
        QTest::newRow("fraction") << QVariant(2.5) << "2.5" << false;
        QTest::newRow("negative") << QVariant(qint64(-3)) << "0" << false;
        QTest::newRow("letters") << QVariant("abc") << "0" << false;
        QTest::newRow("zero") << QVariant(qint64(0)) << "0" << false;
        QTest::newRow("eleven digits") << QVariant(qint64(16012345675)) << "16012345675" << false;
        QTest::newRow("two points") << QVariant("3.5.1") << "3.5" << false;
    }
    void countsAndFlags()
    {
        QFETCH(QVariant, cell);
        QFETCH(QString, count);
        QFETCH(bool, flag);
        QCOMPARE(sheet::countText(cell), count);
        QCOMPARE(sheet::flagTicked(cell), flag);
    }

    void namesWithoutCase()
    {
        const QString path = make("names.xls", {
            {"Summary", {{"x"}, {1}}},
            {"HOUSE45", {{" Hawb# ", "MAWB.", QVariant(), "PRINT_QTY", QString(300, QChar(0xe9))},
                         {"KVR-1", "160", "z", 2}}}});
        QCOMPARE(sheet::sheetNames(path), QStringList({"Summary", "HOUSE45"}));
        const sheet::Table t = sheet::readSheet(path, "house45");
        QCOMPARE(t.sheetName(), QString("HOUSE45"));
        // A header longer than a column's name keeps names its column with its first 255 characters.
        QCOMPARE(t.columnNames(), QStringList({"Hawb#", "MAWB#", "F3", "PRINT_QTY", QString(255, QChar(0xe9))}));
        QCOMPARE(t.text(0, "HAWB#"), QString("KVR-1"));
        QCOMPARE(t.text(0, "mawb#"), QString("160"));
        QCOMPARE(t.text(0, "print_qty"), QString("2"));
        QCOMPARE(t.columnIndex("f3"), 2);
    }

    void headerOnlyAndEmptySheets()
    {
        const QString path = make("empty.xls", {
            {"masteronly", {{"MAWB#", "FORWARDERS_NAME", "DESTINATION"}}},
            {"house45", {}}});
        const sheet::Table header = sheet::readSheet(path, "masteronly");
        QCOMPARE(header.columnCount(), 3);
        QVERIFY(header.isEmpty());
        try {
            header.requireRows();
            QFAIL("no error");
        } catch (const sheet::Error& e) {
            QCOMPARE(e.description(), QString("The sheet \"masteronly\" has no data rows below its header."));
        }
        const sheet::Table none = sheet::readSheet(path, "house45");
        QCOMPARE(none.columnCount(), 0);
        QCOMPARE(none.rowCount(), 0);
    }

    // Rows after the data that hold nothing, formatted cells or blanks only, are no
    // rows; such a row between data rows is one.
    void trailingFormattedRowsAreNoRows()
    {
        const QVariantMap blank{{"blank", true}};
        xlsfixture::Sheet s{"house45", {{"HAWB#", "PRINT_QTY"}, {"KVR-1", 1}, {"  ", blank}, {"KVR-2", 1},
                                        {blank, blank}, {" ", "\t"}}};
        s.fillCount = 3;
        s.fillRow = {QVariant(), blank, " "};
        const QString path = make("trailing.xls", {s});
        const sheet::Table t = sheet::readSheet(path, "house45");
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.text(1, "HAWB#"), QString("  "));
        QCOMPARE(t.text(2, "HAWB#"), QString("KVR-2"));
    }

    void aFullSheetOf65536Rows()
    {
        xlsfixture::Sheet s{"house45", {{"HAWB#", "PRINT_QTY"}}};
        s.fillCount = 65535;
        s.fillRow = {"KVR-{n}", 2};
        const QString path = make("full.xls", {s});
        const sheet::Table t = sheet::readSheet(path, "house45");
        QCOMPARE(t.rowCount(), 65535);
        QCOMPARE(t.text(0, "HAWB#"), QString("KVR-1"));
        QCOMPARE(t.text(65534, "HAWB#"), QString("KVR-65535"));
        QCOMPARE(t.text(65534, "PRINT_QTY"), QString("2"));
    }

    void anyPathOpens()
    {
        const QString odd = dir.filePath("jobs it's \"odd\"; DROP TABLE x; [house45$].xls");
        QVERIFY(QFile::copy(houseBook(), odd));
        const sheet::Table t = sheet::readSheet(odd, "house45");
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.text(1, "HAWB#"), QString("KVR-654321"));
    }

    void clearMessages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing" << "cannot be found";
        QTest::newRow("text file") << "text" << "is not an Excel 97-2003 workbook (.xls)";
        QTest::newRow("empty file") << "empty" << "is not an Excel 97-2003 workbook (.xls)";
        QTest::newRow("zip (xlsx)") << "zip" << "is not an Excel 97-2003 workbook (.xls)";
        QTest::newRow("truncated") << "truncated" << "is damaged or incomplete";
        QTest::newRow("corrupt") << "corrupt" << "is damaged or incomplete";
        QTest::newRow("missing sheet") << "sheet" << "has no sheet named \"masteronly\"";
        QTest::newRow("missing column") << "column" << "The sheet \"house45\" has no column named \"GROSS_WEIGHT\".";
        QTest::newRow("a folder") << "folder" << "cannot be found";
    }
    void clearMessages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QByteArray good = bytesOf(houseBook());
        QString path;
        QString sheetName = "house45";
        if (kind == "missing") path = dir.filePath("nothing-here.xls");
        else if (kind == "text") path = writeBytes("text.xls", "MAWB#,HAWB#\n16012345675,KVR-1\n");
        else if (kind == "empty") path = writeBytes("empty0.xls", "");
        else if (kind == "zip") path = writeBytes("book.xls", QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x'));
        else if (kind == "truncated") path = writeBytes("truncated.xls", good.left(good.size() / 2));
        else if (kind == "corrupt") {
            QByteArray bad = good;
            for (qsizetype i = 512; i < bad.size(); ++i) bad[i] = char(0xFF);
            path = writeBytes("corrupt.xls", bad);
        } else if (kind == "sheet") { path = houseBook(); sheetName = "masteronly"; }
        else if (kind == "column") path = houseBook();
        else if (kind == "folder") path = dir.path();
        try {
            const sheet::Table t = sheet::readSheet(path, sheetName);
            t.requireColumns({"HAWB#", "GROSS_WEIGHT"});
            QFAIL("no error");
        } catch (const sheet::Error& e) {
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
    }

    // Every workbook known to crash the library (and every input that ever crashed
    // the fuzz target) gives a message or a table, and this process goes on.
    void damagedWorkbooksGiveAMessage()
    {
        const QDir fixtures(qEnvironmentVariable("KELVANE_SOURCE_DIR") + "/tests/fixtures/damaged-xls");
        const QStringList files = fixtures.entryList({"*.xls"}, QDir::Files);
        QVERIFY(files.contains("crash-a.xls") && files.contains("crash-b.xls") && files.size() > 2);
        for (const QString& f : files) {
            const QString path = fixtures.filePath(f);
            // Each is read or refused within the reader's bounds.
            QElapsedTimer clock;
            clock.start();
            for (const QString& sheetName : {QString("house45"), QString("masteronly")}) {
                try {
                    sheet::readSheet(path, sheetName);
                } catch (const sheet::Error& e) {
                    QVERIFY2(!e.description().isEmpty(), qPrintable(f));
                }
            }
            try {
                sheet::sheetNames(path);
            } catch (const sheet::Error&) {
            }
            QVERIFY2(clock.elapsed() < 3 * 2000, qPrintable(f + ": " + QString::number(clock.elapsed())));
        }
        QVERIFY2(largestChildMB() < 256, qPrintable(QString::number(largestChildMB())));
        for (const QString& f : {QString("crash-a.xls"), QString("crash-b.xls")}) {
            try {
                sheet::readSheet(fixtures.filePath(f), "house45");
                QFAIL("no error");
            } catch (const sheet::Error& e) {
                // The library may crash on it or refuse it, depending on how it was built.
                QVERIFY2(e.description().startsWith(
                             QString("The workbook \"%1\" is damaged or incomplete and cannot be read").arg(fixtures.filePath(f))),
                         qPrintable(e.description()));
            }
        }
    }

    // A workbook that declares a sheet larger than its file can hold, or than the
    // largest sheet the imports read, is refused at once with the damaged-workbook
    // message: the spreadsheet library would make room for every declared cell.
    void oversizedWorkbooksAreRefusedQuickly_data()
    {
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<quint16>("columns");
        QTest::newRow("a whole sheet declared in 6 KB") << quint32(65536) << quint16(256);
        QTest::newRow("more cells than the file holds") << quint32(1000) << quint16(200);
        QTest::newRow("more rows than a sheet has") << quint32(0xFFFFFFF0) << quint16(2);
        QTest::newRow("more columns than a sheet has") << quint32(2) << quint16(0xFFFF);
    }
    void oversizedWorkbooksAreRefusedQuickly()
    {
        QFETCH(quint32, rows);
        QFETCH(quint16, columns);
        QByteArray bytes = bytesOf(houseBook());
        // The sheet's dimensions record: first and last row + 1 (four bytes each),
        // first and last column + 1 (two bytes each).
        const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
        QVERIFY(at > 0);
        qToLittleEndian<quint32>(rows, bytes.data() + at + 8);
        qToLittleEndian<quint16>(columns, bytes.data() + at + 14);
        const QString path = writeBytes("declared.xls", bytes);
        QVERIFY(bytes.size() < 10 * 1024);
        QElapsedTimer clock;
        clock.start();
        for (int call = 0; call < 2; ++call) {
            try {
                if (call == 0) sheet::readSheet(path, "house45");
                else sheet::sheetNames(path);
                QFAIL("no error");
            } catch (const sheet::Error& e) {
                QCOMPARE(e.description(),
                         QString("The workbook \"%1\" is damaged or incomplete and cannot be read.").arg(path));
            }
        }
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(largestChildMB() < 256, qPrintable(QString::number(largestChildMB())));
        QCOMPARE(sheet::readSheet(houseBook(), "house45").rowCount(), 2);
    }

    // Small workbooks that cost far more than their size: each is refused with one
    // message, or read within what it declares, and the reader stays within its
    // memory bound (the times are in scripts/bench).
    void craftedWorkbooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");  // empty: read
        // It declares 2 x 7 cells; the library would build thousands of columns.
        QTest::newRow("column bomb") << "column-bomb.xls" << "is damaged or incomplete and cannot be read.";
        // 30 MB of one shared 500-character text.
        QTest::newRow("long text") << "long-text.xls" << "is too large to be read.";
        // Its header counts one allocation-table sector; an unused slot holds
        // nonsense, which is never read, and the sheet declares more cells than
        // the file can hold.
        QTest::newRow("unused header slot") << "unwalkable-header.xls" << "is damaged or incomplete and cannot be read.";
        QTest::newRow("sound") << "sound-house45.xls" << "";
    }
    void craftedWorkbooks()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString path = qEnvironmentVariable("KELVANE_SOURCE_DIR") + "/tests/fixtures/workbooks/" + file;
        QVERIFY(QFile::exists(path));
        try {
            const sheet::Table t = sheet::readSheet(path, "house45");
            QVERIFY2(message.isEmpty(), qPrintable("read: " + QString::number(t.rowCount()) + " rows"));
            QCOMPARE(t.rowCount(), 3);
            QVERIFY(t.columnCount() <= 16);
        } catch (const sheet::Error& e) {
            QCOMPARE(e.description(), QString("The workbook \"%1\" %2").arg(path, message));
        }
        QVERIFY2(largestChildMB() < 256, qPrintable(QString::number(largestChildMB())));
    }

    // The compound file's own counts decide which of its sectors are read: a file
    // whose counted sectors lie outside it, or whose directory cannot be followed,
    // is refused before the library reads it without bounds.
    void structureThatCannotBeWalked_data()
    {
        QTest::addColumn<int>("offset");  // in the header
        QTest::addColumn<quint32>("value");
        QTest::newRow("first allocation sector outside the file") << 0x4C << quint32(0x00FFFFFF);
        QTest::newRow("more allocation sectors than the file has") << 0x2C << quint32(100000);
        QTest::newRow("no allocation sector") << 0x2C << quint32(0);
        QTest::newRow("directory outside the file") << 0x30 << quint32(0x00FFFFFF);
    }
    void structureThatCannotBeWalked()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QByteArray bytes = bytesOf(houseBook());
        qToLittleEndian<quint32>(value, bytes.data() + offset);
        const QString path = writeBytes("unwalkable.xls", bytes);
        try {
            sheet::readSheet(path, "house45");
            QFAIL("no error");
        } catch (const sheet::Error& e) {
            QCOMPARE(e.description(), QString("The workbook \"%1\" is damaged or incomplete and cannot be read.").arg(path));
        }
        // The same file with a nonsense value in a slot its header does not count reads.
        QByteArray unused = bytesOf(houseBook());
        QCOMPARE(qFromLittleEndian<quint32>(unused.constData() + 0x2C), quint32(1));
        qToLittleEndian<quint32>(0x00FFFFFF, unused.data() + 0x4C + 4 * 80);
        QCOMPARE(sheet::readSheet(writeBytes("unused-slot.xls", unused), "house45").rowCount(), 2);
    }

    // A real sheet whose used range holds many empty cells still reads.
    void sparseSheetWithinItsBoundsReads()
    {
        Sheet s("house45", {{"HAWB#", "PRINT_QTY"}});
        s.fillCount = 400;
        s.fillRow = {"KVR-{n}", 1};
        for (int c = 2; c < 120; ++c) s.fillRow << QVariant();
        s.fillRow << "far";
        const QString path = make("sparse.xls", {s});
        const sheet::Table t = sheet::readSheet(path, "house45");
        QCOMPARE(t.rowCount(), 400);
        QCOMPARE(t.columnCount(), 121);
        QCOMPARE(t.text(399, "HAWB#"), QString("KVR-400"));
        QCOMPARE(t.text(399, 120), QString("far"));
    }

    // The reader shut in around its workbook may read that file and write its answer,
    // nothing else: another file is neither read nor made, and a child process or a
    // socket ends the reader at once (a crafted workbook that took the library over
    // could try no more than this switch does).
    void readerIsShutInAroundItsWorkbook_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<bool>("killed");
        QTest::newRow("read another file") << "read" << false;
        QTest::newRow("make a file") << "write" << false;
        QTest::newRow("start a child process") << "child" << true;
        QTest::newRow("open a socket") << "network" << true;
    }
    void readerIsShutInAroundItsWorkbook()
    {
        QFETCH(QString, attempt);
        QFETCH(bool, killed);
        const QString secret = writeBytes("secret.txt", "the clerk's own file");
        const QString made = dir.filePath("made-by-the-reader.txt");
        QProcess reader;
        reader.start(sheet::readerProgram(),
                     {"--try-in-sandbox", attempt, houseBook(), attempt == "write" ? made : secret});
        QVERIFY(reader.waitForFinished(10000));
        const QByteArray answer = reader.readAllStandardOutput();
        if (killed) {
            QCOMPARE(reader.exitStatus(), QProcess::CrashExit);
            QCOMPARE(reader.exitCode(), SIGSYS);
            QVERIFY2(answer.isEmpty(), answer.constData());
        } else {
            QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
            QVERIFY2(answer.contains("refused") && !answer.contains("let"), answer.constData());
        }
        QVERIFY(!QFile::exists(made));
        QCOMPARE(bytesOf(secret), QByteArray("the clerk's own file"));
        // Shut in the same way, it still reads its own workbook.
        QCOMPARE(sheet::readSheet(houseBook(), "house45").rowCount(), 2);
    }

    // A reader that fails in any way gives one clear message; the program's own
    // reading goes on working after it.
    void readerFailures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        const QString damaged = "is damaged or incomplete and cannot be read.";
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << damaged;
        QTest::newRow("aborts") << QByteArray("kill -ABRT $$") << damaged;
        QTest::newRow("says nothing") << QByteArray("exit 0") << damaged;
        QTest::newRow("fails silently") << QByteArray("exit 3") << damaged;
        QTest::newRow("prints text") << QByteArray("echo 'Segmentation fault'") << damaged;
        QTest::newRow("half a record") << QByteArray("printf 'KVS1T\\005\\000\\000\\000hou'") << damaged;
        QTest::newRow("huge count") << QByteArray("printf 'KVS1N\\377\\377\\377\\377END.'") << damaged;
        QTest::newRow("record then a crash") << QByteArray("printf 'KVS1N\\000\\000\\000\\000END.'; kill -SEGV $$") << damaged;
        // Past the wall clock's bound, having stopped using the processor.
        QTest::newRow("hangs") << QByteArray("exec sleep 30")
                               << "reading it took longer than 1 seconds. The sheet reader had stopped working on it.";
        // At its processor bound, however long that takes on the wall clock; one that
        // ignores the kernel's first end (SIGXCPU) is killed at the second.
        const QString spins = "reading it needed more than 1 seconds of processor time, far more than any sheet an "
                              "import reads.";
        QTest::newRow("spins") << QByteArray("while :; do :; done") << spins;
        QTest::newRow("spins past the first end") << QByteArray("trap '' XCPU; while :; do :; done") << spins;
        QTest::newRow("missing") << QByteArray() << "the sheet reader";
        // The real reader, made to try a child process in its sandbox, is ended by it.
        QTest::newRow("stopped by its sandbox") << QByteArray("exec @READER@ --try-in-sandbox child \"$2\"")
                                                << "the sheet reader tried to start a program or use the network, "
                                                   "and was stopped.";
    }
    void readerFailures()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        const QString reader = dir.filePath("reader.sh");
        QFile::remove(reader);
        if (!script.isEmpty()) {
            script.replace("@READER@", QFile::encodeName(sheet::readerProgram()));
            writeBytes("reader.sh", "#!/bin/sh\n" + script + "\n");
            QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QString book = houseBook();
        sheet::setReaderProgram(reader);
        sheet::setReaderTimeLimit(1000);
        sheet::setReaderCpuLimit(1);
        const qint64 processorBefore = childProcessorMs();
        QElapsedTimer clock;
        clock.start();
        try {
            sheet::readSheet(book, "house45");
            sheet::setReaderProgram(QString());
            QFAIL("no error");
        } catch (const sheet::Error& e) {
            sheet::setReaderProgram(QString());
            QVERIFY2(e.description().startsWith(QString("The workbook \"%1\" ").arg(book)), qPrintable(e.description()));
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        sheet::setReaderTimeLimit(0);
        sheet::setReaderCpuLimit(0);
        const qint64 processor = childProcessorMs() - processorBefore;
        if (QByteArray(QTest::currentDataTag()).startsWith("spins")) {
            // Bounded by what it used, whatever the wall clock says on a busy machine:
            // its one second, and no more than the kernel's second end allows.
            QVERIFY2(processor >= 900 && processor < 2500, qPrintable(QString::number(processor)));
        } else {
            QVERIFY(clock.elapsed() < 10000);
        }
        QCOMPARE(sheet::readSheet(book, "house45").rowCount(), 2);
    }

    // A reader taken over may answer anything. An answer that holds more than a
    // sheet can (columns, rows, cells, a sheet's or a column's name, sheet names
    // past what a list of them shows) or a message longer than a box shows is
    // refused at once with the workbook's name, a long message with its beginning,
    // in a fraction of a second of this program's processor time however large the
    // answer. Every text is measured in the characters it shows, so a letter and
    // megabytes of bytes that only go on with a character is megabytes of
    // replacement characters, not one. At the bounds themselves a sheet reads as
    // ever, with duplicate and empty column names among them.
    void readerAnswersAreBounded_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("holds");  // what the refusal says the answer holds; "" for none
        QTest::addColumn<QString>("read");   // "columns x rows" of a table or "n names" read, or a message as given
        const QString columns = "%1 columns, more than the 256 an Excel 97-2003 sheet has";
        const QString rows =
            "%1 rows below its header, more than the 65,535 an Excel 97-2003 sheet has below its header";
        const QString message = "a message longer than the 1,024 characters a message shows, which begins \"%1\u2026\"";
        const QString sheetName = "a sheet name longer than the 255 characters a workbook keeps";
        const QString columnName = "a column name longer than 255 characters";
        const QByteArray continued = hostile::Continued('x', 2 << 20);
        QTest::newRow("60,000 column names") << hostile::Table("house45", 60000, 0) << columns.arg("60,000") << "";
        QTest::newRow("1,000,000 column names") << hostile::Table("house45", 1000000, 0) << columns.arg("1,000,000")
                                                << "";
        QTest::newRow("257 empty column names") << hostile::Table("house45", 257, 1, "") << columns.arg("257") << "";
        QTest::newRow("1.5 million rows") << hostile::Table("house45", 1, 1500000) << rows.arg("1,500,000") << "";
        QTest::newRow("65,536 rows below the header") << hostile::Table("house45", 1, 65536) << rows.arg("65,536")
                                                      << "";
        QTest::newRow("more cells than an import reads")
            << hostile::Table("house45", 17, 65535)
            << "1,114,095 cells, more than the 1,048,576 of the largest sheet an import reads" << "";
        QTest::newRow("a sheet name of 256 characters") << hostile::Table(QByteArray(256, 's'), 1, 1) << sheetName
                                                        << "";
        QTest::newRow("a sheet name of a letter and 2 MB going on")
            << hostile::Table(continued, 1, 1) << sheetName << "";
        QTest::newRow("a column name of 256 characters")
            << hostile::Table("house45", 2, 1, QByteArray(256, 'c')) << columnName << "";
        QTest::newRow("a column name of 40,000 characters")
            << hostile::Table("house45", 1, 1, QByteArray(40000, 'c')) << columnName << "";
        QTest::newRow("a column name of a letter and 2 MB going on")
            << hostile::Table("house45", 1, 1, continued) << columnName << "";
        QTest::newRow("2 MB message") << hostile::Message(QByteArray(2 << 20, 'x')) << message.arg(QString(1024, 'x'))
                                      << "";
        QTest::newRow("20 MB message") << hostile::Message(QByteArray(20000000, 'x'))
                                       << message.arg(QString(1024, 'x')) << "";
        QTest::newRow("a message of a letter and 2 MB going on")
            << hostile::Message(continued) << message.arg('x' + QString(1023, QChar::ReplacementCharacter)) << "";
        const QByteArray e = "\xc3\xa9";  // two bytes, one character
        QTest::newRow("1,025 characters of two bytes") << hostile::Message(e.repeated(1025))
                                                       << message.arg(QString(1024, QChar(0xe9))) << "";
        QTest::newRow("1,024 characters of two bytes") << hostile::Message(e.repeated(1024)) << ""
                                                       << QString(1024, QChar(0xe9));
        const QByteArray face = "\xf0\x9f\x98\x80";  // four bytes, one character beyond the first 65,536
        QTest::newRow("1,024 characters of four bytes") << hostile::Message(face.repeated(1024)) << ""
                                                        << QString::fromUtf8(face.repeated(1024));
        QTest::newRow("1,023 continuation bytes and a letter")
            << hostile::Message(QByteArray(1023, '\x80') + 'x') << ""
            << QString(1023, QChar::ReplacementCharacter) + 'x';
        QList<QByteArray> many;
        for (int i = 1; i <= 100000; ++i) many << "Sheet" + QByteArray::number(i);
        QTest::newRow("100,000 sheet names")
            << hostile::Names(many) << "100,000 sheet names, more than fit in the 1,024 characters a list of them shows"
            << "";
        // Six names of 167 characters fill a list of 1,024: six quoted, five ", " between.
        QList<QByteArray> full;
        for (char c = 'a'; c < 'g'; ++c) full << QByteArray(167, c);
        QTest::newRow("sheet names filling their list") << hostile::Names(full) << "" << "6 names";
        full.last() += 'f';
        QTest::newRow("sheet names one past their list")
            << hostile::Names(full) << "6 sheet names, more than fit in the 1,024 characters a list of them shows" << "";
        QTest::newRow("256 duplicate column names") << hostile::Table("house45", 256, 2, "HAWB#") << "" << "256 x 2";
        QTest::newRow("256 empty column names") << hostile::Table("house45", 256, 1, "") << "" << "256 x 1";
        QTest::newRow("65,535 rows of 16 columns") << hostile::Table("house45", 16, 65535) << "" << "16 x 65535";
        QTest::newRow("a sheet name of 255 characters") << hostile::Table(QByteArray(255, 's'), 1, 1) << ""
                                                        << "1 x 1";
        QTest::newRow("a column name of 255 characters")
            << hostile::Table("house45", 2, 1, QByteArray(255, 'c')) << "" << "2 x 1";
    }
    void readerAnswersAreBounded()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, holds);
        QFETCH(QString, read);
        const QString book = houseBook();
        const QString reader = hostile::StandIn(dir.path(), answer);
        QVERIFY(!reader.isEmpty());
        sheet::setReaderProgram(reader);
        const bool names = answer.at(4) == 'N';
        const qint64 before = ownProcessorMs();
        QString said;
        QString got;
        try {
            if (names) {
                got = QString("%1 names").arg(sheet::sheetNames(book).size());
            } else {
                const sheet::Table t = sheet::readSheet(book, "house45");
                got = QString("%1 x %2").arg(t.columnCount()).arg(t.rowCount());
                QCOMPARE(t.columnIndex(t.columnNames().last()), t.columnNames().indexOf(t.columnNames().last()));
            }
        } catch (const sheet::Error& e) {
            said = e.description();
        }
        const qint64 spent = ownProcessorMs() - before;
        sheet::setReaderProgram(QString());
        QFile::remove(reader + ".answer");
        if (!holds.isEmpty()) {
            QVERIFY2(spent < 1000, qPrintable(QString::number(spent)));
            const QString refusal = "The workbook \"%1\" cannot be read: the sheet reader's answer holds %2.";
            QCOMPARE(said, refusal.arg(book, holds));
        } else if (read.contains(" x ") || read.endsWith(" names")) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
            QCOMPARE(got, read);
        } else {
            QVERIFY2(spent < 1000, qPrintable(QString::number(spent)));
            QCOMPARE(said, read);
        }
        QCOMPARE(sheet::readSheet(book, "house45").rowCount(), 2);
    }

    // What the reader's answer is measured by: the characters a text shows, as
    // this program's own decoding shows them, whatever bytes it is made of. The
    // first characters of any text, and whether it has more, are those of the
    // whole text decoded.
    void textsAreMeasuredAsShown()
    {
        QRandomGenerator bytes(95);
        const QByteArray pieces[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80", "\xbf", "\xc3",
                                     "\xe2\x82", "\xf0\x9f\x98", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80",
                                     "\xf8\x88\x80\x80\x80", "\xfe", "\xef\xbb\xbf", QByteArray(1, '\0')};
        for (int round = 0; round < 2000; ++round) {
            QByteArray u;
            const int length = int(bytes.bounded(60));
            for (int i = 0; i < length; ++i) u += pieces[bytes.bounded(int(std::size(pieces)))];
            const qsizetype most = bytes.bounded(20);
            const QList<uint> whole = QString::fromUtf8(u).toUcs4();
            const sheet::wire::Shown s = sheet::wire::shown(u, most);
            QCOMPARE(s.text.toUcs4(), whole.first(std::min(most, whole.size())));
            QCOMPARE(s.characters, std::min(most, whole.size()));
            QCOMPARE(s.more, whole.size() > most);
        }
    }

    // A table made of a great many column names is indexed in one pass: looking a
    // name up (blanks and case aside) costs the same however many there are.
    void manyColumnNamesAreIndexedOnce()
    {
        QStringList names;
        for (int c = 0; c < 100000; ++c) names << QString("Column %1").arg(c);
        names << "  Print_Qty " << "PRINT_QTY";
        const qint64 before = ownProcessorMs();
        const sheet::Table t("house45", names, QList<QVariantList>{});
        QCOMPARE(t.columnIndex("print_qty"), 100000);
        // Spelt as a later header spells it, a name is still its first column.
        QCOMPARE(t.columnIndex("PRINT_QTY"), 100000);
        QCOMPARE(t.columnIndex(" COLUMN 99999 "), 99999);
        QCOMPARE(t.columnIndex("Column 100000"), -1);
        const qint64 spent = ownProcessorMs() - before;
        QVERIFY2(spent < 1000, qPrintable(QString::number(spent)));
    }

    // A sheet the workbook lacks is refused with the names of the sheets it has (a
    // workbook converted from a text file names its one sheet after that file), as
    // many as the message holds whole, the rest counted.
    void missingSheetNamesTheSheetsThere_data()
    {
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("has");  // what the message says of them; "" for the long list
        QTest::newRow("converted from CSV") << QStringList{"masteronly.csv"}
                                            << "Its only sheet is named \"masteronly.csv\".";
        QTest::newRow("three sheets") << QStringList{"Summary", "house45", "Notes"}
                                      << "Its sheets are named \"Summary\", \"house45\", \"Notes\".";
        QStringList many;
        for (int i = 1; i <= 80; ++i) many << QString("Sheet of labels number %1 ....").arg(i, 2, 10, QChar('0'));
        QTest::newRow("eighty sheets of 31 characters") << many << "";
    }
    void missingSheetNamesTheSheetsThere()
    {
        QFETCH(QStringList, sheets);
        QFETCH(QString, has);
        QList<Sheet> book;
        for (const QString& name : sheets) book << Sheet(name, {{"MAWB#"}, {"16012345675"}});
        const QString path = make("no-masteronly.xls", book);
        QString said;
        try {
            sheet::readSheet(path, "masteronly");
        } catch (const sheet::Error& e) {
            said = e.description();
        }
        const QString missing = QString("The workbook \"%1\" has no sheet named \"masteronly\". ").arg(path);
        const QString mend = " Name the sheet that holds the labels \"masteronly\" and try again.";
        if (!has.isEmpty()) {
            QCOMPARE(said, missing + has + mend);
            return;
        }
        QVERIFY2(said.startsWith(missing + "Its sheets are named \"" + sheets[0] + "\", \"" + sheets[1] + "\", "),
                 qPrintable(said));
        QVERIFY2(said.size() <= sheet::ReaderMessageLimit, qPrintable(QString::number(said.size())));
        // Those named and those counted are all of them.
        const QRegularExpression counted(" and (\\d+) more\\." + QRegularExpression::escape(mend) + "$");
        const QRegularExpressionMatch more = counted.match(said);
        QVERIFY2(more.hasMatch(), qPrintable(said));
        const int left = more.captured(1).toInt();
        int named = 0;
        for (const QString& s : sheets) named += said.contains('"' + s + '"') ? 1 : 0;
        QVERIFY2(named > 10 && left > 0 && named + left == sheets.size(), qPrintable(said));
        // The reader hands back as many sheet names as fit in a list of 1,024
        // characters: 30 quoted names of 30 characters and 29 ", " take 1,018.
        QCOMPARE(sheet::sheetNames(path), sheets.first(30));
    }

    // A reader still at work when the wall clock's bound has passed is not ended by
    // it: on a busy machine a reader gets less of the processor each second, and
    // reads as on a quiet one. The stand-in works (about half a second of the
    // processor) past a bound of a fifth of a second, then reads as the reader.
    void readerAtWorkPastTheWallClockReads()
    {
        writeBytes("working.sh", "#!/bin/sh\ni=0; while [ $i -lt 500000 ]; do i=$((i+1)); done\nexec "
                       + QFile::encodeName(sheet::readerProgram()) + " \"$@\"\n");
        const QString reader = dir.filePath("working.sh");
        QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sheet::setReaderProgram(reader);
        sheet::setReaderTimeLimit(200);
        const qint64 processorBefore = childProcessorMs();
        QElapsedTimer clock;
        clock.start();
        QString failure;
        int rows = -1;
        try {
            rows = sheet::readSheet(houseBook(), "house45").rowCount();
        } catch (const sheet::Error& e) {
            failure = e.description();
        }
        sheet::setReaderProgram(QString());
        sheet::setReaderTimeLimit(0);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(rows, 2);
        // It did outlast the bound, at work.
        QVERIFY2(childProcessorMs() - processorBefore > 200 && clock.elapsed() > 200,
                 qPrintable(QString::number(childProcessorMs() - processorBefore)));
    }
};

QTEST_GUILESS_MAIN(tst_sheet)
#include "tst_sheet.moc"
