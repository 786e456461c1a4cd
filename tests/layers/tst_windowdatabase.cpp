// The label windows (labels/language/*, labels/driver/*) and the window base
// (labels/common/window) reach the database only through the family layer and the
// history writers below them: no window file names a connection, includes the
// database layer or holds a statement. The check reads the sources, so a window
// that takes the connection again fails here, naming the file and the line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folders of window code, relative to the source root.
const QStringList WindowFolders{"labels/language", "labels/driver", "labels/common/window"};

struct Rule {
    const char* what;
    QRegularExpression pattern;
};

const QList<Rule>& Rules()
{
    static const QList<Rule> rules{
        {"the main or company connection", QRegularExpression(R"(\b(MainConnection|CompanyConnection)\b)")},
        {"the database layer", QRegularExpression(R"(#\s*include\s*[<"]platform/db/)")},
        {"a connection, statement or record set",
         QRegularExpression(R"(\bdb::(Connection|ConnectionPtr|Transaction|Recordset|QueryModel|Statement)\b)")},
        {"a statement",
         QRegularExpression(R"re("[^"\n]*\b(SELECT\b[^"\n]*\bFROM|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM)\b)re")},
    };
    return rules;
}

// A line without its // comment (a comment may name what the code must not use).
QString code(const QString& line)
{
    bool inString = false;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (c == '\\' && inString) {
            ++i;
            continue;
        }
        if (c == '"') inString = !inString;
        if (!inString && c == '/' && line[i + 1] == '/') return line.left(i);
    }
    return line;
}

// "<file>:<line>: <what>" for every use of the database in the window code under `root`.
QStringList Faults(const QString& root)
{
    QStringList faults;
    for (const QString& folder : WindowFolders) {
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(root).relativeFilePath(path);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                faults << rel + ": unreadable";
                continue;
            }
            const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
            bool inComment = false;
            for (int n = 0; n < lines.size(); ++n) {
                QString line = lines[n];
                if (inComment) {
                    const int end = line.indexOf("*/");
                    if (end < 0) continue;
                    line = line.mid(end + 2);
                    inComment = false;
                }
                if (line.trimmed().startsWith("/*") && !line.contains("*/")) {
                    inComment = true;
                    continue;
                }
                line = code(line);
                for (const Rule& r : Rules())
                    if (line.contains(r.pattern)) faults << QStringLiteral("%1:%2: %3").arg(rel).arg(n + 1).arg(r.what);
            }
        }
    }
    return faults;
}

void write(const QString& path, const QByteArray& text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

class tst_windowdatabase : public QObject {
    Q_OBJECT

private slots:
    void theWindowsHoldNoDatabaseUse()
    {
        const QString root = qEnvironmentVariable("KELVANE_SOURCE_DIR");
        QVERIFY2(QDir(root + "/labels/language").exists(), "KELVANE_SOURCE_DIR is not the source tree");
        const QStringList faults = Faults(root);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A window folder (or the window base) that takes the connection, includes the
    // database layer or holds a statement fails the check; a comment naming them, a
    // family call and a history writer still on the known list do not.
    void aProbeWindowFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("faults");
        const QString lang = "labels/language/frmProbe/frmProbe.cpp";
        const QString drv = "labels/driver/frmProbeocx/frmProbeocx.h";
        const QString base = "labels/common/window/ProbeWindow.cpp";
        QTest::newRow("include") << drv << QByteArray("#pragma once\n#include \"platform/db/Database.h\"\n")
                                 << QStringList{drv + ":2: the database layer"};
        QTest::newRow("connection") << lang
                                    << QByteArray("void f()\n{\n    history::PairLabels(*MainConnection, m, h);\n}\n")
                                    << QStringList{lang + ":3: the main or company connection"};
        QTest::newRow("record set") << base << QByteArray("db::Recordset rs = open();\n")
                                    << QStringList{base + ":1: a connection, statement or record set"};
        QTest::newRow("statement") << lang
                                   << QByteArray("auto r = run(\"SELECT DEST FROM DEST WHERE DEST = ?\");\n"
                                                 "auto s = run(\"DELETE FROM tmp_hawb WHERE ID = ?\");\n")
                                   << QStringList{lang + ":1: a statement", lang + ":2: a statement"};
        QTest::newRow("comments and family calls pass")
            << lang
            << QByteArray("// never MainConnection here; no SELECT x FROM y\n"
                          "/* nor\n   #include \"platform/db/Database.h\" */\n"
                          "masterhouse::MasterOnlyNotice(m);\nui::MsgBox(\"Select the printer from the list\");\n")
            << QStringList{};
    }
    void aProbeWindowFails()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, faults);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        write(root.filePath(file), text);
        QCOMPARE(Faults(root.path()), faults);
    }
};

QTEST_MAIN(tst_windowdatabase)
#include "tst_windowdatabase.moc"
