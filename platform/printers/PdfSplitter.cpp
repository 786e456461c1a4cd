#include "PdfSplitter.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QList>
#include <exception>

namespace printers {

struct PdfSplitter::Impl {
    QList<QByteArray> pages;
    QString error;
};

namespace {

QByteArray onePage(QPDF& whole, QPDFPageObjectHelper& page)
{
    QPDF one;
    one.setSuppressWarnings(true);
    one.emptyPDF();
    // The page brings the objects it uses (fonts, graphics states, its content) with
    // it; those several pages share arrive in each page's document whole.
    QPDFPageDocumentHelper(one).addPage(page, false);
    QPDFObjectHandle info = whole.getTrailer().getKey("/Info");
    if (info.isDictionary()) one.getTrailer().replaceKey("/Info", one.copyForeignObject(info));
    QPDFWriter writer(one);
    writer.setOutputMemory();
    // Stream data goes out as it came: no decoding, no compressing again, so the
    // font every label carries is the same bytes in each and the split costs little.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.setObjectStreamMode(qpdf_o_disable);
    // The same document gives the same bytes, whenever it is split.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
}

}  // namespace

PdfSplitter::PdfSplitter(const QByteArray& pdf) : d(std::make_unique<Impl>())
{
    try {
        QPDF whole;
        // A label document is taken as it was written or not at all: a document the
        // library would have to mend (a table that is not where it is said to be, a
        // stream whose length is off) is not one to guess a label's page from.
        whole.setSuppressWarnings(true);
        whole.setAttemptRecovery(false);
        whole.processMemoryFile("labels", pdf.constData(), size_t(pdf.size()));
        QList<QByteArray> pages;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(whole).getAllPages())
            pages.append(onePage(whole, page));
        if (whole.anyWarnings()) {
            const std::vector<QPDFExc> warnings = whole.getWarnings();
            d->error = warnings.empty() ? QStringLiteral("the document needed mending")
                                        : QString::fromStdString(warnings.front().getMessageDetail());
            return;
        }
        if (pages.isEmpty()) {
            d->error = QStringLiteral("the document has no page");
            return;
        }
        d->pages = std::move(pages);
    } catch (const std::exception& e) {
        d->error = QString::fromLocal8Bit(e.what());
        if (d->error.isEmpty()) d->error = QStringLiteral("the document cannot be read");
    }
}

PdfSplitter::~PdfSplitter() = default;

bool PdfSplitter::ok() const { return d->error.isEmpty(); }
QString PdfSplitter::error() const { return d->error; }
int PdfSplitter::pages() const { return int(d->pages.size()); }

QByteArray PdfSplitter::page(int k) const
{
    if (k < 0 || k >= pages()) return {};
    return d->pages[k];
}

}  // namespace printers
