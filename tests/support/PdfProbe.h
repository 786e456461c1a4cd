#pragma once
// Looks into a printed PDF job with the poppler and zbar tools: its pages rendered
// (pdftoppm), its words with their boxes (pdftotext -bbox) and the barcodes on a page
// (zbarimg), what pdfinfo and pdffonts say of it, and whether its cross-reference
// table leads to its objects. Sizes and places are in millimetres from the page's
// top-left corner.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdfprobe {

struct Word {
    QString text;
    QRectF mm;
};

struct Page {
    QSizeF mm;
    QList<Word> words;
    // The first word with this text, or nullptr.
    const Word* find(const QString& text) const;
};

// The missing tool when pdftoppm, pdftotext or zbarimg is not installed; else empty.
QString missingTool();

// Every page of the document with its words; empty when pdftotext cannot read it.
QList<Page> pages(const QByteArray& pdf);
// The first page as an image at `dpi`; a null image when pdftoppm cannot render it.
QImage render(const QByteArray& pdf, int dpi = 300);
// The data of every barcode zbarimg finds on the first page, as it reads them.
QStringList barcodes(const QByteArray& pdf, int dpi = 300);
// The barcodes of each document in turn, as `barcodes` reads them.
QStringList barcodes(const QList<QByteArray>& pdfs);
// Writes the first page as a PNG file; false when it cannot.
bool writePng(const QByteArray& pdf, const QString& file, int dpi = 300);

// What pdfinfo says of the document: its fields by name ("Pages", "Page size" ...),
// and whatever it complained of on its error output (empty: nothing). No fields
// where it could not read the document.
struct Info {
    QMap<QString, QString> fields;
    QString complaints;
};
Info info(const QByteArray& pdf);

// The fonts pdffonts lists, as it names them, with whether each is embedded; and
// its complaints, as for info().
struct Font {
    QString name;
    QString type;
    bool embedded = false;
};
QList<Font> fonts(const QByteArray& pdf, QString* complaints = nullptr);

// Where the document's cross-reference table does not lead to the objects it names,
// read without any PDF library: an entry in use that points elsewhere than at
// "N 0 obj", a table or trailer that cannot be read. Empty when it does.
QStringList xrefFaults(const QByteArray& pdf);

// What keeps the document from being a valid one-page PDF of the page size (in
// millimetres, to 0.05 mm) with every font it uses embedded, as pdfinfo, pdffonts
// and xrefFaults find it; empty when nothing does.
QStringList onePageFaults(const QByteArray& pdf, QSizeF mm);

// The stored data of every embedded font file (the streams a font descriptor names
// with /FontFile, /FontFile2 or /FontFile3), in the order the descriptors stand.
QList<QByteArray> fontFiles(const QByteArray& pdf);

}  // namespace pdfprobe
