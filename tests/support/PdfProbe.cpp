#include "PdfProbe.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace pdfprobe {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return false;
    if (out) *out = p.readAllStandardOutput();
    return p.exitCode() == 0;
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

const Word* Page::find(const QString& text) const
{
    for (const Word& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

QString missingTool()
{
    for (const char* tool : {"pdftoppm", "pdftotext", "zbarimg"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
    return {};
}

QList<Page> pages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    if (!writeFile(dir.filePath("job.pdf"), pdf)) return {};
    if (!run("pdftotext", {"-bbox", dir.filePath("job.pdf"), dir.filePath("job.html")})) return {};
    QFile f(dir.filePath("job.html"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<Page> result;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            result.append({QSizeF(a.value("width").toDouble() * MmPerPoint,
                                  a.value("height").toDouble() * MmPerPoint),
                           {}});
        } else if (xml.name() == u"word" && !result.isEmpty()) {
            const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()) * MmPerPoint,
                             QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()) * MmPerPoint);
            result.last().words.append({xml.readElementText(), box});
        }
    }
    return result;
}

bool writePng(const QByteArray& pdf, const QString& file, int dpi)
{
    QTemporaryDir dir;
    if (!writeFile(dir.filePath("job.pdf"), pdf)) return false;
    QString base = file;
    if (base.endsWith(".png")) base.chop(4);
    return run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", "-l", "1",
                            dir.filePath("job.pdf"), base});
}

QImage render(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!writePng(pdf, dir.filePath("page.png"), dpi)) return {};
    return QImage(dir.filePath("page.png"));
}

QStringList barcodes(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!writePng(pdf, dir.filePath("page.png"), dpi)) return {};
    QByteArray out;
    run("zbarimg", {"--quiet", "--raw", dir.filePath("page.png")}, &out);
    QStringList found;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) found.append(QString::fromUtf8(line));
    return found;
}

}  // namespace pdfprobe
