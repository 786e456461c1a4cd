// Each label window file is mostly mapping: it builds its boxes and maps them to
// and from an entry. The look-ups, settings reads and checks live in the family
// layer, the chrome in the label-window base; this test keeps them from coming
// back into the windows. (The print-history statements and the port code have a
// road of their own and are not looked at here.)
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString sourceDir() { return qEnvironmentVariable("KELVANE_SOURCE_DIR"); }

// The printer-language windows, and the master-only window the two master sizes share.
QStringList windowFiles()
{
    QStringList files;
    QDirIterator it(sourceDir() + "/labels/language", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files << sourceDir() + "/labels/common/window/MasterOnlyWindow.cpp" << sourceDir() + "/labels/common/window/MasterOnlyWindow.h";
    files.sort();
    return files;
}

QString read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The string literals of a source, adjacent pieces joined as the compiler joins them.
QStringList literals(const QString& text)
{
    static const QRegularExpression piece(R"re("(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*)re");
    static const QRegularExpression seam(R"re("\s*")re");
    QStringList out;
    for (auto m = piece.globalMatch(text); m.hasNext();) {
        QString s = m.next().captured(0);
        s.replace(seam, QString());
        out << s.mid(1, s.size() - 2);
    }
    return out;
}

}  // namespace

class tst_windowfiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "KELVANE_SOURCE_DIR is not set");
        QVERIFY(windowFiles().size() >= 8);
    }

    void theCheckerSeesStatements()
    {
        const QStringList l = literals("q(\"SELECT DEST \"\n   \"FROM DEST\"); x(\"a\\\"b\");");
        QCOMPARE(l, QStringList({"SELECT DEST FROM DEST", "a\\\"b"}));
    }

    // Reference look-ups, settings rows and remembered values are read through the
    // family layer and the window base: no statement in a window but a history one.
    void noStatementsButHistory()
    {
        static const QRegularExpression statement(R"(\b(SELECT|INSERT\s+INTO|UPDATE|DELETE\s+FROM)\b)");
        for (const QString& file : windowFiles())
            for (const QString& l : literals(read(file))) {
                if (!l.contains(statement) || l.contains("PRINTREC", Qt::CaseInsensitive)) continue;
                QFAIL(qPrintable(QDir(sourceDir()).relativeFilePath(file) + ": " + l));
            }
    }

    // Twips placing, the activity stamps of the window, closing and the reprint
    // copies come from the window base.
    void noChromeOfTheirOwn_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("twips conversion") << R"(\btwips\s*/\s*15\b|\b\w+\s*/\s*15\s*;|TwipsPerPixel)";
        QTest::newRow("text box helper") << R"(QLineEdit\s*\*\s*textBox\s*\()";
        QTest::newRow("close handling") << R"(::closeEvent\s*\()";
        QTest::newRow("mouse and key stamps") << R"(::(mousePressEvent|mouseMoveEvent|mouseReleaseEvent|keyPressEvent)\s*\()";
        QTest::newRow("reprint copies loop") << R"(i\s*<\s*copies)";
        QTest::newRow("a remembered-values store of their own") << R"(RememberedValues\s+\w+\s*[{(;])";
    }
    void noChromeOfTheirOwn()
    {
        QFETCH(QString, pattern);
        const QRegularExpression re(pattern);
        for (const QString& file : windowFiles()) {
            const QRegularExpressionMatch m = re.match(read(file));
            if (m.hasMatch()) QFAIL(qPrintable(QDir(sourceDir()).relativeFilePath(file) + ": " + m.captured(0)));
        }
    }
};

QTEST_MAIN(tst_windowfiles)
#include "tst_windowfiles.moc"
