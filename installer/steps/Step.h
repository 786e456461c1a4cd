#pragma once
// One step of the installation's order: a short name, its operations in order, and
// exec(), which runs them and answers with the outcome. An operation that fails ends
// exec() with the failure's message; the next exec() tries that operation again and
// goes on from there, so a Retry repeats only what failed. An end of the
// installation (InstallEnded) is no outcome: it passes through.
#include <QList>
#include <QString>
#include <functional>

namespace instavo {

struct StepResult {
    bool ok = true;
    QString message;  // what went wrong, as the error question shows it
    QString details;  // the step and the number of its operation that failed
};

class Step {
public:
    explicit Step(QString name);
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    const QString& prettyName() const { return name; }
    StepResult exec();

    // Appends an operation; gives its number.
    int then(std::function<void()> operation);
    int operationCount() const { return int(operations.size()); }
    // Called from an operation: the operation to run after it (a question asked
    // again, a check repeated) instead of the next one.
    void goTo(int operation);

private:
    QString name;
    QList<std::function<void()>> operations;
    int next = 0;
    int jump = -1;
};

}  // namespace instavo
