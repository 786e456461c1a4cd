#pragma once
// How far a long run is. A sheet run or a batch run shows "Row n of N" in the main
// window's status bar as it goes (no box that waits for a click), and when it
// ends, whichever way, leaves there a last line saying how many labels went to
// which port; a single print leaves there the same count ("Printed: ..."). The printer-language road counts the labels it sends (the quantity of
// each issue command of a job whose output was taken); the drawn road counts a
// label per page the print system accepted.
#include <QString>

class RunProgress {
public:
    explicit RunProgress(int total);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;
    // Row n (from 1) of the run is being printed.
    void row(int n);

private:
    int total;
};

namespace runprogress {
// A print job opens its output. Outside a run each job has a line of its own.
void JobBegins();
// Labels that reached `port`: counted for the run that goes on; outside a run the
// status line says at once how many of the job went out ("Printed: 2 labels to COM1").
void LabelsSent(int count, const QString& port);
// The same, leaving the line to the caller: the line to show now, or empty inside
// a run (its end says it) and for no labels.
QString CountSent(int count, const QString& port);
// Shows `line` in the main window's status bar now.
void ShowLine(const QString& line);
// The text of the status line now.
QString StatusText();
// The labels of the issue commands in a piece of printer language.
int IssuedLabels(const QString& commands);
}  // namespace runprogress
