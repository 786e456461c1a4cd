#pragma once
// What a family's print procedure gives back, whoever asked it (a window's PRINT,
// a row of a sheet run, a row of a batch run): how the print ended, passed on as
// it is, the problems it has to tell in the order they came (the checks'
// refusals, the job's failures), the labels the printer took and the start the
// entry's next print takes. The procedure shows none of it: the window shows a
// typed print's problems, a sheet run holds and groups its rows' refusals, a batch
// run tells them through the run's PrintTalk.
#include "PrintEnd.h"
#include "Problem.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace labels {

struct PrintResult {
    PrintEnd end = PrintEnd::NotPrinted;
    Problems problems = {};
    qint32 taken = 0;                   // labels the printer took (those in doubt included)
    std::optional<qint64> nextStart = {};  // the entry's next start after this print, when it moved
    std::optional<QString> notice = {};    // the sent notice of a print that went out, shown after the problems

    // Refused before anything went out, with something to say.
    bool refused() const { return end == PrintEnd::NotPrinted && !problems.isEmpty(); }
    static PrintResult Refusal(Problem p)
    {
        PrintResult r;
        r.problems << std::move(p);
        return r;
    }
};

}  // namespace labels
