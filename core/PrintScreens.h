#pragma once
// The program's own screens for what a print tells, shared by the talks that show
// them (labels::ProgramTalk and the label window's talk): the printing window of a
// parallel hand-off that waits, and the progress line in the main window's status
// bar. The output road, the runs and the label job reach them only through a talk.
#include <QString>
#include <memory>

class QLabel;
class QWidget;

namespace labels {

// The printing window of a hand-off that waits: frmPrinting, titled "Printing",
// modal to the whole program, its label lblPrinting saying "Printing to Lpt1 ... n
// of m bytes taken" and its button cmdCancel. It has no close button: the copy
// ends by itself or by Cancel, never unseen. Nothing shows in a program without
// windows.
class HandOffWindow {
public:
    HandOffWindow();
    ~HandOffWindow();
    HandOffWindow(const HandOffWindow&) = delete;
    HandOffWindow& operator=(const HandOffWindow&) = delete;
    // Shows the window (from the first call on) with what the copy took so far;
    // true once Cancel was pressed.
    bool waits(const QString& port, qint64 taken, qint64 size);
    // Closes the window; the next wait opens a new one.
    void close();

private:
    std::unique_ptr<QWidget> window;
    QLabel* status = nullptr;
    bool cancelled = false;
};

// The text of the printing window.
QString PrintingText(const QString& port, qint64 taken, qint64 size);

// Shows `line` in the main window's status bar now (empty: cleared).
void ShowStatusLine(const QString& line);

}  // namespace labels
