#pragma once
// What a sheet run shows while it goes: each row is written into the window's boxes,
// but the window is painted and pending events (clicks, timers, queued focus moves)
// are processed at a human rate, not after every row. Painting after every row of a
// long sheet costs more than checking and printing the rows; a clerk sees the rows
// go by just the same at a few frames a second. The last row written is painted
// when the run ends, whichever way it ends.
#include <QElapsedTimer>
#include <QPointer>

class QWidget;

namespace labels {

class SheetRunPacer {
public:
    static constexpr int IntervalMs = 250;
    explicit SheetRunPacer(QWidget* window);
    ~SheetRunPacer();
    SheetRunPacer(const SheetRunPacer&) = delete;
    SheetRunPacer& operator=(const SheetRunPacer&) = delete;

    // A row is in the boxes: paint it when the interval has passed (the first row at once).
    void rowWritten();
    // A row was printed: let pending events run when the interval has passed.
    void rowPrinted();
    // Paints now and lets pending events run.
    void show();

private:
    bool due() const;
    QPointer<QWidget> window;
    QElapsedTimer last;
};

}  // namespace labels
