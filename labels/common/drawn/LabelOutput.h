#pragma once
// Where composed labels go: one label at a time, each as a print job of its own, with
// the proof that it was taken. The printer back-end draws each label on a PDF page of
// its size and hands it to an installed printer; tests put a recorder in its place.
#include "DrawnLabel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace drawn {

struct Handed {
    int jobId = 0;   // the spooler's job id (any positive number for other back-ends)
    QString error;   // why the label was not taken
    bool taken() const { return jobId > 0 && error.isEmpty(); }
};

class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    virtual Handed hand(const DrawnLabel& label) = 0;
};

// The label as a one-page PDF document of its size.
QByteArray LabelPdf(const DrawnLabel& label);

// Installed printer back-end: one PDF job per label on the named queue. A long run
// stays within the spooler's limit of active jobs: while `window` of the jobs it
// handed on are still pending, it waits for the printer to take some before it
// hands on the next; a printer that takes none of them for `stallMs` refuses the
// label.
class PrinterOutput : public LabelOutput {
public:
    explicit PrinterOutput(QString queue, int window = 50, int stallMs = 120000);
    Handed hand(const DrawnLabel& label) override;

private:
    // False when the pending jobs did not get fewer than `window` in time.
    bool roomForOneMore();
    QString queue;
    int window;
    int stallMs;
    QList<int> pending;  // jobs handed on that the spooler may still hold
};

}  // namespace drawn
