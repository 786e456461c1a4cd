/*
 * Reads and writes whole text files and cuts a path down to its folder; failures come back as
 * false or an empty string, so an unreadable file reads like an empty one.
 */
#include "TextFiles.h"

#include "platform/ui/Ui.h"

#include <QFile>
#include <QSaveFile>

bool WriteTextFile(const QString& path, const QString& text)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(true);  // a folder that takes no new files may still hold this one
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toLocal8Bit();
    // A short count is a failure too, so a partly written text is never committed.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString ReadWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString("");
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return QString("");
    return QString::fromLocal8Bit(bytes);
}

QString ExtractFolder(const QString& path)
{
    const QString p = path.trimmed();
    if (p.isEmpty()) return ui::programFolder() + QStringLiteral("Excel/");
    // The later separator wins: "D:\data/jobs.xls" is cut at index 7, giving "D:\data".
    const qsizetype cut = qMax(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0) return p;
    if (cut == 0) return p.left(1);  // a file in the root keeps the root
    return p.left(cut);
}
