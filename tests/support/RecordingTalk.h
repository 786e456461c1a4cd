#pragma once
// A PrintTalk that records what a print tells and asks, for runs with no window:
// the problems told, the questions asked (answered from a queue, else No or
// Cancel), the port choices (answered from a queue, else cancelled), the waits of
// a parallel hand-off (as the printing window's text; cancelled from the
// `cancelAfterWaits`th on), the progress lines and the moved starts, each in the
// order they came. It shows nothing.
#include "core/PrintScreens.h"
#include "core/PrintTalk.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class RecordingTalk : public labels::PrintTalk {
public:
    labels::Problems told;
    QStringList questions;
    QList<ui::Answer> answers;             // taken from the front, one a question
    QList<std::optional<QString>> ports;   // taken from the front, one a choice
    int portChoices = 0;
    QStringList waits;         // one line a wait told
    int cancelAfterWaits = 0;  // > 0: the clerk cancels at that wait
    int waitsEnded = 0;
    QStringList lines;
    QList<qint64> starts;

    void tell(const labels::Problems& problems) override { told << problems; }
    ui::Answer ask(const labels::Problem& question, ui::Buttons buttons) override
    {
        questions << question.message;
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel ? ui::Answer::No
                                                                                      : ui::Answer::Cancel;
    }
    std::optional<QString> choosePort() override
    {
        ++portChoices;
        return ports.isEmpty() ? std::nullopt : ports.takeFirst();
    }
    bool handOffWaits(const QString& port, qint64 taken, qint64 size) override
    {
        waits << labels::PrintingText(port, taken, size);
        return cancelAfterWaits > 0 && waits.size() >= cancelAfterWaits;
    }
    void handOffEnded() override { ++waitsEnded; }
    void progress(const QString& line) override { lines << line; }
    void startMoved(qint64 next) override { starts << next; }

    // The messages told, in order.
    QStringList messages() const
    {
        QStringList m;
        for (const labels::Problem& p : told) m << p.message;
        return m;
    }
};
