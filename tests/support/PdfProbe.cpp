/*
 * Examines a PDF held in memory by writing it to a temporary directory, running poppler's command
 * line tools or zbarimg on it and parsing what they print. Text positions, rendered pages, bar
 * codes, document information and fonts come from those tools, while the cross-reference check and
 * the font extraction read the PDF's bytes directly. Each call uses its own directory, which is
 * removed on return, so results are loaded before that. A tool that fails mostly yields an empty
 * result, which looks the same as a document without the thing sought.
 */
#include "PdfProbe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace pdfprobe {

namespace {

// A PDF point is 1/72 inch, so 288 points are 101.6 mm.
constexpr double MmPerPoint = 25.4 / 72.0;

bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
{
    QProcess p;
    p.start(program, args);
    // This is also false when the program could not be started; the output arguments then keep
    // their former values.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return false;
    // Both streams are handed over before the exit code is judged, so a caller can still read the
    // complaints of a tool that failed.
    if (out) *out = p.readAllStandardOutput();
    if (err) *err = p.readAllStandardError();
    return p.exitCode() == 0;
}

// Runs a poppler tool on the document: its output and complaints; false when it failed.
bool runOn(const QString& program, const QByteArray& pdf, QByteArray* out, QByteArray* err)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("job.pdf");
    QFile f(file);
    // The file is closed before the tool starts, so that no bytes are left in QFile's buffer.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return false;
    f.close();
    return run(program, {file}, out, err);
}

// The number that follows `at` after blanks, or -1.
qint64 numberAt(const QByteArray& pdf, qsizetype at)
{
    while (at < pdf.size() && (pdf[at] == ' ' || pdf[at] == '\n' || pdf[at] == '\r')) ++at;
    qsizetype end = at;
    while (end < pdf.size() && pdf[end] >= '0' && pdf[end] <= '9') ++end;
    // Without digits, or with a number too large for 64 bits, the conversion fails and the result
    // is -1.
    bool ok = false;
    const qint64 n = pdf.mid(at, end - at).toLongLong(&ok);
    return ok ? n : -1;
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

const Word* Page::find(const QString& text) const
{
    // The pointer leads into this page's own list, so it holds only while the page lives and its
    // words are unchanged.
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
    // With -bbox pdftotext writes XHTML: page elements with their size and word elements with
    // their corners, all in points.
    if (!run("pdftotext", {"-bbox", dir.filePath("job.pdf"), dir.filePath("job.html")})) return {};
    QFile f(dir.filePath("job.html"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<Page> result;
    QXmlStreamReader xml(&f);
    // atEnd is also true after a parse error, so malformed output ends the loop with the pages
    // read so far.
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
            // Words follow the start of their page, so the last page in the list is the one they
            // belong to.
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
    // pdftoppm adds ".png" to the base name itself; -singlefile keeps it from adding a page number
    // as well.
    if (base.endsWith(".png")) base.chop(4);
    return run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", "-l", "1",
                            dir.filePath("job.pdf"), base});
}

QImage render(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!writePng(pdf, dir.filePath("page.png"), dpi)) return {};
    // The image is read into memory before the directory goes.
    return QImage(dir.filePath("page.png"));
}

QStringList barcodes(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!writePng(pdf, dir.filePath("page.png"), dpi)) return {};
    QByteArray out;
    // The result is ignored because zbarimg also exits with an error code when it finds no symbol;
    // the list is then simply empty.
    run("zbarimg", {"--quiet", "--raw", dir.filePath("page.png")}, &out);
    QStringList found;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) found.append(QString::fromUtf8(line));
    return found;
}

QStringList barcodes(const QList<QByteArray>& pdfs)
{
    QStringList codes;
    for (const QByteArray& pdf : pdfs) codes += barcodes(pdf);
    return codes;
}

Info info(const QByteArray& pdf)
{
    Info result;
    QByteArray out, err;
    const bool read = runOn("pdfinfo", pdf, &out, &err);
    // Complaints are kept even when the tool failed and no fields follow.
    result.complaints = QString::fromUtf8(err).trimmed();
    if (!read) return result;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Only the first colon separates, so a value such as a time of day keeps its own.
        if (colon > 0) result.fields.insert(QString::fromUtf8(line.left(colon)), QString::fromUtf8(line.mid(colon + 1)).trimmed());
    }
    return result;
}

QList<Font> fonts(const QByteArray& pdf, QString* complaints)
{
    QByteArray out, err;
    const bool read = runOn("pdffonts", pdf, &out, &err);
    if (complaints) *complaints = QString::fromUtf8(err).trimmed();
    QList<Font> result;
    if (!read) return result;
    // A heading, a line of dashes whose runs give the columns, then a font a line.
    const QList<QByteArray> lines = out.split('\n');
    if (lines.size() < 2) return result;
    QList<QPair<qsizetype, qsizetype>> columns;
    const QByteArray& dashes = lines[1];
    // A dash line "---- --" gives the columns (0, 4) and (5, 2). Cutting by position is needed
    // because a font type such as "CID TrueType" contains a blank.
    for (qsizetype i = 0; i < dashes.size();) {
        if (dashes[i] != '-') { ++i; continue; }
        qsizetype end = i;
        while (end < dashes.size() && dashes[end] == '-') ++end;
        columns.append({i, end - i});
        i = end;
    }
    // Column 3, whether the font is embedded, must exist before a row is read.
    if (columns.size() < 4) return result;
    for (qsizetype l = 2; l < lines.size(); ++l) {
        if (lines[l].trimmed().isEmpty()) continue;
        const auto column = [&](int c) {
            return QString::fromUtf8(lines[l].mid(columns[c].first, columns[c].second)).trimmed();
        };
        result.append({column(0), column(1), column(3) == "yes"});
    }
    return result;
}

QStringList xrefFaults(const QByteArray& pdf)
{
    // The last startxref is the one in force, as an updated PDF appends further ones.
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return {"no startxref"};
    if (!pdf.trimmed().endsWith("%%EOF")) return {"does not end with %%EOF"};
    // 9 is the length of "startxref".
    const qint64 at = numberAt(pdf, start + 9);
    if (at < 0 || at >= pdf.size() || !pdf.mid(at).startsWith("xref")) return {"startxref does not lead to a table"};
    QStringList faults;
    QList<QByteArray> lines = pdf.mid(at, start - at).split('\n');
    qsizetype l = 1;
    qint64 size = 0;
    while (l < lines.size() && !lines[l].startsWith("trailer")) {
        // A section head "4 2" announces the entries of objects 4 and 5.
        const QList<QByteArray> head = lines[l++].trimmed().split(' ');
        bool first = false, count = false;
        const qint64 n0 = head.value(0).toLongLong(&first);
        const qint64 n = head.value(1).toLongLong(&count);
        if (head.size() != 2 || !first || !count) return faults << "a section head that cannot be read";
        for (qint64 i = 0; i < n; ++i, ++l) {
            // value() gives an empty entry past the end, so a count that is too high becomes a
            // fault and not an access out of range. In a good entry, ten digits of offset, a
            // blank, five of generation and a blank put the letter at index 17.
            const QByteArray entry = lines.value(l);
            // Every entry is 20 bytes with its end of line.
            if (entry.size() != 19 || (entry[17] != 'n' && entry[17] != 'f')) {
                faults << QString("entry %1 is not an entry: %2").arg(n0 + i).arg(QString::fromLatin1(entry));
                continue;
            }
            // A free entry leads to no object, so there is no offset to check.
            if (entry[17] == 'f') continue;
            const qint64 offset = entry.left(10).toLongLong();
            if (!pdf.mid(offset).startsWith(QByteArray::number(n0 + i) + " 0 obj"))
                faults << QString("entry %1 points at offset %2, not at the object").arg(n0 + i).arg(offset);
        }
        // /Size is the highest object number plus one: sections "0 1" and "4 2" make it 6.
        size = qMax(size, n0 + n);
    }
    if (l >= lines.size()) return faults << "no trailer";
    const qsizetype sizeAt = pdf.indexOf("/Size", at);
    if (sizeAt < 0 || numberAt(pdf, sizeAt + 5) != size) faults << "the trailer's /Size is not the table's";
    return faults;
}

QStringList onePageFaults(const QByteArray& pdf, QSizeF mm)
{
    QStringList faults = xrefFaults(pdf);
    const Info read = info(pdf);
    if (!read.complaints.isEmpty()) faults << "pdfinfo: " + read.complaints;
    if (read.fields.value("Pages") != "1") faults << "pages: " + read.fields.value("Pages");
    // "288 x 360 pts"
    const QStringList size = read.fields.value("Page size").split(' ');
    // The parts are width, "x", height, unit: 288 x 360 points is 101.6 x 127 mm. The 0.05 mm
    // allowed is about 0.14 point.
    if (size.size() < 3 || qAbs(size[0].toDouble() * MmPerPoint - mm.width()) > 0.05
        || qAbs(size[2].toDouble() * MmPerPoint - mm.height()) > 0.05)
        faults << "page size: " + read.fields.value("Page size");
    QString complaints;
    const QList<Font> used = fonts(pdf, &complaints);
    if (!complaints.isEmpty()) faults << "pdffonts: " + complaints;
    // A failed pdffonts gives an empty list and so is reported here too.
    if (used.isEmpty()) faults << "no font";
    for (const Font& f : used)
        if (!f.embedded) faults << f.name + " is not embedded";
    return faults;
}

QList<QByteArray> fontFiles(const QByteArray& pdf)
{
    QList<QByteArray> files;
    // Matches the references /FontFile, /FontFile2 and /FontFile3, whose objects hold the embedded
    // font programs.
    static const QRegularExpression named("/FontFile[23]? +([0-9]+) +0 +R");
    for (auto it = named.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        // The leading line break keeps object 12 from being found inside "112 0 obj".
        const QByteArray head = '\n' + it.next().captured(1).toLatin1() + " 0 obj";
        const qsizetype object = pdf.indexOf(head);
        const qsizetype stream = object < 0 ? -1 : pdf.indexOf("stream", object);
        // A missing line break makes this 0, not -1, hence the test for `data <= 0` next.
        const qsizetype data = stream < 0 ? -1 : pdf.indexOf('\n', stream) + 1;
        const qsizetype end = data <= 0 ? -1 : pdf.indexOf("endstream", data);
        // Each reference gets an entry, empty when its stream was not found; the bytes are as
        // stored, with no filter undone.
        files.append(end < 0 ? QByteArray() : pdf.mid(data, end - data));
    }
    return files;
}

}  // namespace pdfprobe
