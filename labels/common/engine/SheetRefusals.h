#pragma once
// The refusals of a sheet run's rows. A row refused for what it holds shows its
// message and the run goes on with the next row; but rows refused one after
// another for one reason (a column of names too long, a wrong layout, the blank
// rows a sheet holds between its data) would show the same box once a row,
// thousands of times. Such refusals are held, and shown once with the number of
// rows when a row goes another way or the run ends: a run that ends with all of
// its rows held says that nothing was printed.
#include "Problem.h"

#include <QString>
#include <functional>

namespace labels {

class SheetRefusals {
public:
    // `tell` shows one message to the clerk; the run itself shows none.
    explicit SheetRefusals(std::function<void(const QString&)> tell) : tell(std::move(tell)) {}
    // `show`, when given, shows a refusal whole (its title and icon kept); `tell`
    // otherwise shows its message.
    SheetRefusals(std::function<void(const QString&)> tell, std::function<void(const Problem&)> show)
        : tell(std::move(tell)), show(std::move(show))
    {
    }
    // A row refused with `message`.
    void refused(const QString& message);
    // A row refused with `problem`: held with those of the same message, title and icon.
    void refused(const Problem& problem);
    // A row that goes any other way (printed, refused by a later check, stopping the
    // run): the held refusals are shown first.
    void rowGoesOn();
    // The run is over.
    void finish();

private:
    void showHeld(bool wholeSheet);
    std::function<void(const QString&)> tell;
    std::function<void(const Problem&)> show;
    Problem held;
    int rows = 0;
    bool mixed = false;  // a row went another way, or was refused for another reason
};

// The one message for `rows` rows all refused with `message`.
QString AllRowsRefused(const QString& message, int rows);
// The one message for `rows` rows, one after another, refused with `message`
// while other rows of the sheet went other ways.
QString RowsRefused(const QString& message, int rows);

}  // namespace labels
