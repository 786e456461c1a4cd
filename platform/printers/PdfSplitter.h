#pragma once
// A PDF document of several pages, as the label pages' writer makes it (one
// cross-reference table, no object streams, no encryption), split into one
// self-contained document a page. The objects that more than one page uses (embedded
// fonts with their font files, graphics states, colour spaces) and those of the
// document itself (its information) are serialised once, renumbered from 1, and
// copied byte for byte into every page's document; each page's document holds, after
// them, a catalog and a page tree of that one page, the page with its own objects (its
// content stream and length, its resources) and a cross-reference table of its own.
// Stream data is copied as it is; only the object numbers of references change.
//
// A document this cannot split safely (another structure than that writer's, a page
// that refers to another page, a reference to an object that is not there) is
// refused whole, with the reason: then nothing of it can be taken for a page.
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
