#pragma once
// Looks into a printed PDF job with the poppler and zbar tools: its pages rendered
// (pdftoppm), its words with their boxes (pdftotext -bbox) and the barcodes on a page
// (zbarimg). Sizes and places are in millimetres from the page's top-left corner.
#include <QByteArray>
#include <QImage>
#include <QList>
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
// Writes the first page as a PNG file; false when it cannot.
bool writePng(const QByteArray& pdf, const QString& file, int dpi = 300);

}  // namespace pdfprobe
