#pragma once
// A printer-driver window's print run: the label job (LabelJob.h) on the drawn
// back-end. The label printer chosen by its size tag, the hourglass and the run
// guard held, every label composed whole, the run reserved (its pieces entered in
// the print journal in one short commit), then each label handed to the printer as
// its own job with no lock held. The rows are written after with the labels the
// printer took: all of them, or those before the one it refused. A database that
// cannot take the reservation refuses the run before the first job. Failures are
// told once, in the result; the window shows them.
#include "LabelJob.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/drawn/LabelOutput.h"

#include <functional>
#include <optional>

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
    // Printed (a run of no labels too), NotPrinted (no installed printer carries the
    // size tag, or a label could not be composed: nothing printed), Stopped (the
    // printer refused label printed + 1; the ones before were taken),
    // HistoryRefused (nothing printed), NotRecorded (taken, their history not
    // committed).
    labels::PrintEnd status = labels::PrintEnd::Printed;
    int printed = 0;       // labels taken, from the first
    QList<int> jobIds;     // their job ids, in order
    QString error;         // the description told
    bool recorded = false; // the history of the labels taken was committed
    labels::Problems problems;  // what the run has to tell, in order
    bool complete() const { return status == labels::PrintEnd::Printed; }
};

// Makes the first installed printer holding the tag current and returns nothing;
// without one, the problem "Printer not exist" (title "printer error").
std::optional<labels::Problem> NoLabelPrinter(const QString& sizeTag);

// An unexpected failure of a drawn print: "print error,please check!", then its
// description, both titled "print error".
labels::Problems PrintErrorProblems(const QString& description);

// Writes the history rows of `taken` labels on MainConnection (throwing db::Error);
// it may run more than once, each time in place of the rows of the time before.
using DrawnHistory = labels::JobHistory;

// The drawn back-end of the label job: each composed label handed to `output` as a
// job of its own, until the first the printer does not take. A failure tells
// PrintErrorProblems.
class DrawnBackend : public labels::LabelBackend {
public:
    DrawnBackend(const LabelLayout& layout, const QList<LabelValues>& labels, LabelOutput& output,
                 Hourglass& hourglass);
    labels::Composed compose() override;
    int labels() const override { return int(drawn.size()); }
    labels::HandOff hand(const std::function<bool()>& take) override;

    QList<int> jobIds;  // the jobs the printer took, in order
    QString error;      // the description told

private:
    const LabelLayout& layout;
    const QList<LabelValues>& values;
    LabelOutput& output;
    Hourglass& hourglass;
    QList<DrawnLabel> drawn;
};

// Composes every label, reserves the run, then hands them to `output` one by
// one. A failure tells PrintErrorProblems. Without a history the run records nothing.
// The run is the print of the window `talk` speaks for: its journal entry names
// that window, and `talk` is told a start that moved and the labels taken, on the
// progress line.
DrawnRunResult RunDrawnLabels(const LabelLayout& layout, const QList<LabelValues>& labels,
                              LabelOutput& output, labels::PrintTalk& talk, const DrawnHistory& history = {});

// The whole run on the installed printer whose name carries the size tag.
DrawnRunResult PrintDrawnLabels(const QString& sizeTag, const LabelLayout& layout,
                                const QList<LabelValues>& labels, labels::PrintTalk& talk,
                                const DrawnHistory& history = {});

}  // namespace drawn
