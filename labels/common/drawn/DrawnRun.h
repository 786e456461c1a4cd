#pragma once
// A printer-driver window's print run: the label printer chosen by its size tag, the
// hourglass and the run guard held, every label composed whole, then each label
// handed to the printer as its own job. Failures are shown here, once; the result
// says how many labels the printer took, so the window records exactly those.
#include "LabelLayout.h"
#include "LabelOutput.h"

#include <QList>
#include <QString>

namespace drawn {

// The mouse pointer shows the hourglass while one of these lives.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    void release();  // back to the normal pointer before the object ends
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool held = false;
};

struct DrawnRunResult {
    enum class Status {
        Printed,      // every label was taken
        NoPrinter,    // no installed printer carries the size tag: nothing drawn
        NotComposed,  // a label could not be composed: nothing printed
        Refused,      // the printer refused label printed + 1; the ones before were taken
    };
    Status status = Status::Printed;
    int printed = 0;       // labels taken, from the first
    QList<int> jobIds;     // their job ids, in order
    QString error;         // the description shown
    bool complete() const { return status == Status::Printed; }
};

// Makes the first installed printer holding the tag current; otherwise shows
// "Printer not exist" (title "printer error") and returns false.
bool ChooseLabelPrinter(const QString& sizeTag);

// Composes every label, then hands them to `output` one by one. A failure shows
// "print error,please check!" and then its description, both titled "print error".
DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels,
                              LabelOutput& output);

// The whole run on the installed printer whose name carries the size tag.
DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout,
                                const QList<LabelValues>& labels);

}  // namespace drawn
