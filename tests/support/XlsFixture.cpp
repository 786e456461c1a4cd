/*
 * Builds workbooks for tests by describing them in JSON and piping that to make_xls.py, which gets
 * the target path as its argument. One entry point turns Sheet values into the JSON, the other
 * reads a ready description from the samples folder; both end in runScript, which needs the
 * interpreter python() finds. Failures come back as false with the reason in the error string,
 * which may be null.
 */
#include "XlsFixture.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace xlsfixture {
namespace {

QJsonValue cell(const QVariant& v)
{
    // Tested before the switch because a null QVariant can still carry a type: a null one of type
    // Int would otherwise go out as 0 instead of an empty cell.
    if (v.isNull() || !v.isValid()) return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    // Integers go out as doubles, which are exact up to 2^53.
    case QMetaType::Int: case QMetaType::LongLong: return double(v.toLongLong());
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDate: return QJsonObject{{"date", v.toDate().toString(Qt::ISODate)}};
    case QMetaType::QVariantMap: return QJsonObject::fromVariantMap(v.toMap());
    default: return v.toString();
    }
}

QJsonArray row(const QVariantList& cells)
{
    QJsonArray a;
    for (const QVariant& c : cells) a.append(cell(c));
    return a;
}

// The script beside this file. Its folder is built in, so a test binary run by hand
// finds it as well as one run by ctest.
QString script() { return QStringLiteral(KELVANE_TEST_SOURCE_DIR "/tests/support/make_xls.py"); }

// What the script said, for a failure message: its error output, then its output.
QString outputOf(QProcess& proc)
{
    QString out = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
    const QString printed = QString::fromLocal8Bit(proc.readAllStandardOutput()).trimmed();
    if (!printed.isEmpty()) out += (out.isEmpty() ? "" : "\n") + printed;
    return out.isEmpty() ? QStringLiteral("(no output)") : out;
}

}  // namespace

QString python()
{
    // The search runs once per process, and an empty result is kept as well, so an xlwt installed
    // meanwhile is not noticed until the next run.
    static const QString found = [] {
        for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess proc;
            proc.start(p, {"-c", "import xlwt"});
            // The import is the test: an interpreter without xlwt ends with a non-zero status and
            // the next candidate is tried.
            if (proc.waitForFinished(20000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
                return p;
        }
        return QString();
    }();
    return found;
}

namespace {

// Runs the script on a description; false with the reason in `error`.
bool runScript(const QString& path, const QByteArray& description, QString* error)
{
    const QString py = python();
    if (py.isEmpty()) {
        if (error) *error = "no python3 with xlwt (install python3-xlwt)";
        return false;
    }
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString tool = script();
    if (!QFileInfo::exists(tool)) return fail("make_xls.py not found at " + tool);
    QProcess proc;
    proc.start(py, {tool, path});
    if (!proc.waitForStarted(20000))
        return fail(py + " " + tool + " did not start: " + proc.errorString());
    proc.write(description);
    // Ends the script's input; a script that reads to the end would otherwise wait until the
    // time-out below.
    proc.closeWriteChannel();
    if (!proc.waitForFinished(120000)) {
        // Taken before kill(), which would replace the time-out's message with that of a crash.
        const QString why = proc.errorString();
        proc.kill();
        proc.waitForFinished(5000);
        return fail(tool + " did not finish (" + why + "): " + outputOf(proc));
    }
    if (proc.exitStatus() != QProcess::NormalExit)
        return fail(tool + " crashed (" + proc.errorString() + "): " + outputOf(proc));
    if (proc.exitCode() != 0)
        return fail(tool + " exited with status " + QString::number(proc.exitCode()) + ": " + outputOf(proc));
    // A zero exit status is not enough: the workbook has to exist and hold something.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return fail(tool + " wrote no workbook at " + path + ": " + outputOf(proc));
    return true;
}

}  // namespace

bool write(const QString& path, const QList<Sheet>& sheets, QString* error)
{
    if (error) error->clear();
    QJsonArray list;
    for (const Sheet& s : sheets) {
        QJsonArray rows;
        for (const QVariantList& r : s.rows) rows.append(row(r));
        QJsonObject o{{"name", s.name}, {"rows", rows}};
        // The fill travels as one row and a count, so 60000 equal rows need hardly more JSON than
        // one.
        if (s.fillCount > 0) o["fill"] = QJsonObject{{"count", s.fillCount}, {"row", row(s.fillRow)}};
        QJsonArray after;
        for (const QVariantList& r : s.after) after.append(row(r));
        if (!after.isEmpty()) o["after"] = after;
        list.append(o);
    }
    return runScript(path, QJsonDocument(QJsonObject{{"sheets", list}}).toJson(QJsonDocument::Compact), error);
}

bool writeSample(const QString& name, const QString& path, QString* error)
{
    if (error) error->clear();
    QFile description(QStringLiteral(KELVANE_TEST_SOURCE_DIR "/samples/") + name + ".json");
    if (!description.open(QIODevice::ReadOnly)) {
        if (error) *error = description.fileName() + ": " + description.errorString();
        return false;
    }
    return runScript(path, description.readAll(), error);
}

}  // namespace xlsfixture
