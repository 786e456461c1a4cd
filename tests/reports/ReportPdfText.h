#pragma once
// The text of a printed report as pdftotext gives it, page by page in reading
// order ("" pages when the tool is missing or cannot read the file).
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

inline QStringList ReportPdfPages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The words of a text with every run of blanks made one blank, line by line.
inline QStringList ReportLines(const QString& page)
{
    QStringList out;
    for (QString line : page.split('\n')) {
        line = line.simplified();
        if (!line.isEmpty()) out << line;
    }
    return out;
}
