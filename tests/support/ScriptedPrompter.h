#pragma once
// A prompter for tests: records every message box and answers from a queue. A box
// the test did not expect fails the test (QTest::qFail) and is answered Cancel/No.
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QList>
#include <QString>

class ScriptedPrompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter();

    // Queues an expected box: its text must contain `textPart`; it gets `answer`.
    ScriptedPrompter& expect(const QString& textPart, ui::Answer answer = ui::Answer::Ok);
    // Every box shown so far.
    const QList<ui::Box>& shown() const { return boxes; }
    QStringList texts() const;
    // True when every expected box has been shown.
    bool done() const { return queue.isEmpty(); }
    int pending() const { return int(queue.size()); }
    // Lets any box through with OK/Yes (for set-up code that the test does not check).
    void setLenient(bool on) { lenient = on; }
    void clear() { boxes.clear(); queue.clear(); }

private:
    ui::Answer answer(const ui::Box& b);
    struct Expected { QString part; ui::Answer answer; };
    QList<Expected> queue;
    QList<ui::Box> boxes;
    ui::Prompter previous;
    bool lenient = false;
};
