#pragma once
// Where composed labels go: one label at a time, each as a print job of its own, with
// the proof that it was taken. The printer back-end draws each label on a PDF page of
// its size and hands it to an installed printer; tests put a recorder in its place.
#include "DrawnLabel.h"

#include <QByteArray>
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

// Installed printer back-end: one PDF job per label on the named queue.
class PrinterOutput : public LabelOutput {
public:
    explicit PrinterOutput(QString queue) : queue(std::move(queue)) {}
    Handed hand(const DrawnLabel& label) override;

private:
    QString queue;
};

}  // namespace drawn
