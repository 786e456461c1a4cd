#pragma once
// How far a long run is. A sheet run or a batch run shows "Row n of N" on the
// progress line as it goes (no box that waits for a click), and when it ends,
// whichever way, leaves there a last line saying how many labels went to which
// port; a single print leaves there the same count ("Printed: ..."). The
// printer-language road counts the labels it sends (the quantity of each issue
// command of a job whose output was taken); the drawn road counts a label per
// page the print system accepted. Every line goes through the talk of the run or
// the job (PrintTalk::progress), which shows it (the program's and the label
// windows' talks: in the main window's status bar).
#include "core/PrintTalk.h"

#include <QString>

class RunProgress {
public:
    RunProgress(int total, labels::PrintTalk& talk);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;
    // Row n (from 1) of the run is being printed.
    void row(int n);

private:
    int total;
    labels::PrintTalk& talk;
};

namespace runprogress {
// A print job opens its output. Outside a run each job has a line of its own:
// the line of the print before goes at once (`talk` clears it), so a job that
// sends nothing, refused by its printer or its port, leaves no count of another.
void JobBegins(labels::PrintTalk& talk);
// Labels that reached `port`: counted for the run that goes on; outside a run
// `talk` is told at once how many of the job went out ("Printed: 2 labels to COM1").
void LabelsSent(int count, const QString& port, labels::PrintTalk& talk);
// The labels of the issue commands in a piece of printer language.
int IssuedLabels(const QString& commands);
}  // namespace runprogress
