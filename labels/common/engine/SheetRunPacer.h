#pragma once
// What a sheet run shows while it goes: each row is written into the window's boxes,
// but the boxes are painted and pending events (clicks, timers, queued focus moves)
// are processed at a human rate, not after every row. Painting after every row of a
// long sheet costs more than checking and printing the rows; a clerk sees the rows
// go by just the same at a few frames a second. The last row written is painted
// when the run ends, whichever way it ends.
#include <QElapsedTimer>
#include <functional>

namespace labels {

class SheetRunPacer {
public:
    static constexpr int IntervalMs = 250;
    SheetRunPacer() = default;
    // `paint` first puts the run's entry into the boxes, each time the run is shown.
    explicit SheetRunPacer(std::function<void()> paint) : paint(std::move(paint)) {}
    ~SheetRunPacer();
    SheetRunPacer(const SheetRunPacer&) = delete;
    SheetRunPacer& operator=(const SheetRunPacer&) = delete;

    // A row is in the boxes: paint it when the interval has passed (the first row at once).
    void rowWritten();
    // A row was printed: the same, for the events the print left.
    void rowPrinted();
    // Paints now and lets pending events run.
    void show();

private:
    bool due() const;
    QElapsedTimer last;
    std::function<void()> paint;
};

}  // namespace labels
