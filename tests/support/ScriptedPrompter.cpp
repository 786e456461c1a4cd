/*
 * Stands in for the program's message boxes while it lives: the constructor puts its own prompter
 * in place and keeps the previous one, which the destructor restores. Boxes are recorded, then
 * answered from the queue in order.
 */
#include "ScriptedPrompter.h"
#include "platform/ui/UiTestSeams.h"

#include <QTest>

ScriptedPrompter::ScriptedPrompter()
{
    previous = ui::setPrompter([this](const ui::Box& b) { return answer(b); });
}

ScriptedPrompter::~ScriptedPrompter() { ui::setPrompter(previous); }

ScriptedPrompter& ScriptedPrompter::expect(const QString& textPart, ui::Answer a)
{
    queue.append({textPart, a});
    return *this;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList t;
    for (const auto& b : boxes) t << b.text;
    return t;
}

ui::Answer ScriptedPrompter::answer(const ui::Box& b)
{
    boxes.append(b);
    // Only the front entry is compared, so a box out of turn does not match a later entry.
    if (!queue.isEmpty() && b.text.contains(queue.first().part))
        return queue.takeFirst().answer;
    if (lenient)
        return b.buttons == ui::Buttons::YesNo || b.buttons == ui::Buttons::YesNoCancel
                   ? ui::Answer::Yes : ui::Answer::Ok;
    const QString want = queue.isEmpty() ? QStringLiteral("no box") : queue.first().part;
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\" (expected: %2)")
                                .arg(b.text, want)), __FILE__, __LINE__);
    return b.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
}
