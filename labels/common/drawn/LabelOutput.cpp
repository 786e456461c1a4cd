/*
 * Turns composed labels into one-page PDF documents and hands each to a named print queue as a job
 * of its own. For a run, begin() only stores the list; hand() then fetches the label's document
 * from a shared drawing, waits for room among the pending jobs and submits it. The run's position
 * and the drawing made so far carry over from one hand() to the next, so labels must come in the
 * order begin() got them to be served from it.
 */
#include "LabelOutput.h"

#include "core/RunProgress.h"
#include "platform/printers/PdfSplitter.h"
#include "platform/printers/Printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace drawn {

QByteArray LabelPdf(const DrawnLabel& label)
{
    printers::LabelPage page(label.pageMm, label.title);
    PaintLabel(page.painter(), page.dotsPerMm(), label);
    return page.finish();
}

LabelPdfs::LabelPdfs(const QList<DrawnLabel>& all, qsizetype first, qsizetype count)
{
    // Copied label by label: a list shared with the run's own would make the run copy
    // it whole as it hands its labels on.
    const qsizetype end = count < 0 ? all.size() : qMin(all.size(), first + count);
    labels.reserve(qMax<qsizetype>(0, end - first));
    for (qsizetype k = qMax<qsizetype>(0, first); k < end; ++k) labels.append(all[k]);
    for (qsizetype k = 0; k < labels.size();) {
        const DrawnLabel& head = labels[k];
        printers::LabelPage page(head.pageMm, head.title);
        qsizetype end = k;
        // Only neighbours share a document: titles in the order A, A, B, A give three parts, of
        // two, one and one labels.
        for (; end < labels.size() && labels[end].pageMm == head.pageMm && labels[end].title == head.title; ++end) {
            if (end > k) page.newPage();
            PaintLabel(page.painter(), page.dotsPerMm(), labels[end]);
        }
        Part part;
        part.first = k;
        part.whole = page.finish();
        if (end - k > 1) {
            part.pages = std::make_shared<printers::PdfSplitter>(part.whole);
            // A document the splitter cannot take leaves its labels to be drawn alone.
            if (!part.pages->ok() || part.pages->pages() != end - k) {
                qWarning("The label pages cannot be split (%s); each is drawn on its own.",
                         qPrintable(part.pages->error()));
                part.pages.reset();
            }
            // Emptied whether or not the split worked: pdf() takes a filled whole for a single
            // label's document and would give out all the pages for each label.
            part.whole.clear();
        }
        parts.append(part);
        k = end;
    }
}

LabelPdfs::~LabelPdfs() = default;

QByteArray LabelPdfs::pdf(qsizetype k) const
{
    if (k < 0 || k >= labels.size()) return {};
    // Parts stand in rising order of first and the opening one starts at 0, so the walk back from
    // the end stops at the part that holds k.
    qsizetype i = parts.size() - 1;
    while (parts[i].first > k) --i;
    const Part& part = parts[i];
    if (!part.whole.isEmpty()) return part.whole;
    if (part.pages) return part.pages->page(int(k - part.first));
    return LabelPdf(labels[k]);
}

bool PrinterOutput::roomForOneMore()
{
    // Below the window the spooler is not asked, so pending may still list finished jobs here.
    if (pending.size() < window) return true;
    QElapsedTimer stalled;
    stalled.start();
    for (;;) {
        const qsizetype before = pending.size();
        pending = printers::ActiveJobs(queue, pending);
        if (pending.size() < window) return true;
        if (pending.size() < before) stalled.restart();
        if (stalled.elapsed() >= stallMs) return false;
        QThread::msleep(100);
        // Painting and timers go on during the wait, while clicks and keys are held back so that
        // they cannot start something in the middle of hand().
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

PrinterOutput::PrinterOutput(QString queue, int window, int stallMs)
    : queue(std::move(queue)), window(window), stallMs(stallMs)
{
}

PrinterOutput::~PrinterOutput() = default;

namespace {

// The same label: what is drawn, where and how (a barcode's bars follow from its data).
bool sameLabel(const DrawnLabel& a, const DrawnLabel& b)
{
    if (a.pageMm != b.pageMm || a.title != b.title || a.items.size() != b.items.size()) return false;
    for (qsizetype i = 0; i < a.items.size(); ++i) {
        const DrawnItem& x = a.items[i];
        const DrawnItem& y = b.items[i];
        if (x.kind != y.kind || x.at != y.at || x.box != y.box || x.text != y.text || x.font != y.font
            || x.face != y.face)
            return false;
    }
    return true;
}

}  // namespace

void PrinterOutput::begin(const QList<DrawnLabel>& labels)
{
    run = labels;
    next = 0;
    part.reset();
}

QByteArray PrinterOutput::pdfOf(const DrawnLabel& label)
{
    if (next >= run.size() || !sameLabel(label, run[next])) {
        // Not the run's next label: the run's drawing no longer serves.
        run.clear();
        // With the run emptied, later labels are drawn alone too, until begin() is called again.
        part.reset();
        return LabelPdf(label);
    }
    // A run of 1200 labels is drawn in three parts, from 0, 500 and 1000, each when its first
    // label comes up.
    if (!part || next >= partFirst + part->size()) {
        partFirst = next;
        part = std::make_unique<LabelPdfs>(run, next, RunPartLabels);
    }
    // The position moves on before the job is submitted, so a label the printer refuses has still
    // used up its place.
    return part->pdf(next++ - partFirst);
}

Handed PrinterOutput::hand(const DrawnLabel& label)
{
    const QByteArray pdf = pdfOf(label);
    if (!roomForOneMore())
        return {0, QStringLiteral("the printer took none of the %1 labels before it for %2 seconds.")
                       .arg(pending.size())
                       .arg(stallMs / 1000)};
    const printers::JobResult job = printers::SubmitPdf(queue, label.title, pdf);
    if (job.taken()) {
        pending.append(job.id);
        if (labels::PrintTalk* talk = progress()) runprogress::LabelsSent(1, queue, *talk);
    }
    return {job.id, job.taken() ? QString() : job.error};
}

}  // namespace drawn
