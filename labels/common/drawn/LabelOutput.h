#pragma once
// Where composed labels go: one label at a time, each as a print job of its own, with
// the proof that it was taken. The printer back-end draws the run's labels as the
// pages of one PDF document, splits it into one self-contained one-page document a
// label and hands each to an installed printer as a job of its own; tests put a
// recorder in its place.
#include "DrawnLabel.h"
#include "core/PrintTalk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace printers {
class PdfSplitter;
}

namespace drawn {

struct Handed {
    int jobId = 0;   // the spooler's job id (any positive number for other back-ends)
    QString error;   // why the label was not taken
    bool taken() const { return jobId > 0 && error.isEmpty(); }
};

class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    // The run's labels, every one composed, just before the first is handed on, in
    // the order they will be.
    virtual void begin(const QList<DrawnLabel>& run) { (void)run; }
    virtual Handed hand(const DrawnLabel& label) = 0;

    // What the labels taken are told through as the progress line while a run hands
    // them on; the run sets it for its length (none: no run, nothing to tell).
    void progressTo(labels::PrintTalk* talk) { progressTalk = talk; }

protected:
    labels::PrintTalk* progress() const { return progressTalk; }

private:
    labels::PrintTalk* progressTalk = nullptr;
};

// The label as a one-page PDF document of its size, drawn alone.
QByteArray LabelPdf(const DrawnLabel& label);

// Labels drawn as the pages of one PDF document, so that its fonts are embedded once
// for all of them, and split into one self-contained one-page document a label. A
// label of another page size or job title than the one before starts a document of
// its own. Every page is drawn whole before any document is given out.
class LabelPdfs {
public:
    // Labels first to first + count - 1 of the list (to its end for a count below 0).
    explicit LabelPdfs(const QList<DrawnLabel>& labels, qsizetype first = 0, qsizetype count = -1);
    ~LabelPdfs();
    LabelPdfs(const LabelPdfs&) = delete;
    LabelPdfs& operator=(const LabelPdfs&) = delete;

    qsizetype size() const { return labels.size(); }
    // Label k's document (k counted from `first`).
    QByteArray pdf(qsizetype k) const;
    // How many documents were drawn (each embeds the fonts it uses once).
    int documents() const { return int(parts.size()); }

private:
    struct Part {
        qsizetype first = 0;  // its first label
        QByteArray whole;     // a document of one page is its own
        std::shared_ptr<printers::PdfSplitter> pages;
    };
    QList<DrawnLabel> labels;
    QList<Part> parts;
};

// Installed printer back-end: one PDF job per label on the named queue. A long run
// stays within the spooler's limit of active jobs: while `window` of the jobs it
// handed on are still pending, it waits for the printer to take some before it
// hands on the next; a printer that takes none of them for `stallMs` refuses the
// label. The labels of a run it was told of are drawn together, up to RunPartLabels
// of them in one document, when the first of them is handed on. Each label the
// spooler took is counted on the progress line.
class PrinterOutput : public LabelOutput {
public:
    explicit PrinterOutput(QString queue, int window = 50, int stallMs = 120000);
    ~PrinterOutput() override;
    void begin(const QList<DrawnLabel>& run) override;
    Handed hand(const DrawnLabel& label) override;

    static constexpr qsizetype RunPartLabels = 500;

private:
    // False when the pending jobs did not get fewer than `window` in time.
    bool roomForOneMore();
    // The label's document: from the run's drawing when it is the run's next label,
    // else drawn alone.
    QByteArray pdfOf(const DrawnLabel& label);
    QString queue;
    int window;
    int stallMs;
    QList<int> pending;  // jobs handed on that the spooler may still hold
    QList<DrawnLabel> run;
    qsizetype next = 0;  // the run's label expected next
    qsizetype partFirst = 0;
    std::unique_ptr<LabelPdfs> part;  // the run's labels drawn so far, from partFirst
};

}  // namespace drawn
