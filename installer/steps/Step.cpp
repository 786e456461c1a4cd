/*
 * Drives queued operations through a position that survives between exec() calls and moves only
 * when an operation returns normally.
 */
#include "Step.h"

#include "basInstavo.h"

#include <exception>

namespace instavo {

Step::Step(QString n) : name(std::move(n)) {}

int Step::then(std::function<void()> operation)
{
    operations.append(std::move(operation));
    return int(operations.size()) - 1;
}

void Step::goTo(int operation) { jump = operation; }

StepResult Step::exec()
{
    while (next < operations.size()) {
        // Cleared before each run, so a goTo() from an attempt that then threw cannot steer the
        // retry.
        jump = -1;
        try {
            operations.at(next)();
        } catch (const InstallEnded&) {
            throw;
        } catch (const std::exception& e) {
            return {false, QString::fromUtf8(e.what()), name + ' ' + QString::number(next + 1)};
        }
        next = jump >= 0 ? jump : next + 1;
    }
    return {};
}

}  // namespace instavo
