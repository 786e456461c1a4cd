#pragma once
// The refusals of a sheet run's rows. A row refused for what it holds shows its
// message and the run goes on with the next row; but a sheet whose rows are all
// refused for one reason (a column of names too long, a wrong layout) would show
// the same box once a row, thousands of times. While every row so far was refused
// for one reason their message is held; the first row that goes another way shows
// the held ones as before, one a row, and a run that ends with all of its rows
// held shows the message once, with the number of rows.
#include <QString>
#include <functional>

namespace labels {

class SheetRefusals {
public:
    // `tell` shows one message to the clerk; the run itself shows none.
    explicit SheetRefusals(std::function<void(const QString&)> tell) : tell(std::move(tell)) {}
    // A row refused with `message`.
    void refused(const QString& message);
    // A row that goes any other way (printed, refused by a later check, stopping the
    // run): the held messages are shown first.
    void rowGoesOn();
    // The run is over.
    void finish();

private:
    std::function<void(const QString&)> tell;
    QString held;
    int rows = 0;
    bool mixed = false;
};

// The one message for `rows` rows all refused with `message`.
QString AllRowsRefused(const QString& message, int rows);

}  // namespace labels
