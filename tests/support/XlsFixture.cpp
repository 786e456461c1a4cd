#include "XlsFixture.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace xlsfixture {
namespace {

QJsonValue cell(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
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

QString script()
{
    const QString src = QProcessEnvironment::systemEnvironment().value("KELVANE_SOURCE_DIR");
    return src + "/tests/support/make_xls.py";
}

}  // namespace

QString python()
{
    static const QString found = [] {
        for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess proc;
            proc.start(p, {"-c", "import xlwt"});
            if (proc.waitForFinished(20000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
                return p;
        }
        return QString();
    }();
    return found;
}

bool write(const QString& path, const QList<Sheet>& sheets, QString* error)
{
    QJsonArray list;
    for (const Sheet& s : sheets) {
        QJsonArray rows;
        for (const QVariantList& r : s.rows) rows.append(row(r));
        QJsonObject o{{"name", s.name}, {"rows", rows}};
        if (s.fillCount > 0) o["fill"] = QJsonObject{{"count", s.fillCount}, {"row", row(s.fillRow)}};
        list.append(o);
    }
    const QString py = python();
    if (py.isEmpty()) {
        if (error) *error = "no python3 with xlwt (install python3-xlwt)";
        return false;
    }
    QProcess proc;
    proc.start(py, {script(), path});
    proc.write(QJsonDocument(QJsonObject{{"sheets", list}}).toJson(QJsonDocument::Compact));
    proc.closeWriteChannel();
    const bool ok = proc.waitForFinished(120000) && proc.exitStatus() == QProcess::NormalExit &&
                    proc.exitCode() == 0;
    if (!ok && error) *error = QString::fromLocal8Bit(proc.readAllStandardError());
    return ok;
}

}  // namespace xlsfixture
