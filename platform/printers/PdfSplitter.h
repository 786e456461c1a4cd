#pragma once
// A PDF document of several pages (the label pages of one run) split into one
// self-contained document a page, by the qpdf library. The objects that more than one
// page uses (the embedded fonts with their font files, graphics states) are copied
// into every page's document as they stand, stream data byte for byte, so each label's
// document carries the font made once for the whole run.
//
// A document the library cannot read as written (another structure, a page table or a
// stream length that would need mending) is refused whole, with the reason: then
// nothing of it can be taken for a page.
#include <QByteArray>
#include <QString>
#include <memory>

namespace printers {

class PdfSplitter {
public:
    explicit PdfSplitter(const QByteArray& pdf);
    ~PdfSplitter();
    PdfSplitter(const PdfSplitter&) = delete;
    PdfSplitter& operator=(const PdfSplitter&) = delete;

    bool ok() const;
    QString error() const;  // why the document cannot be split
    int pages() const;      // 0 when it cannot
    // Page `k` (0 for the first) as a one-page document of its own; empty when the
    // document cannot be split or has no such page.
    QByteArray page(int k) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace printers
