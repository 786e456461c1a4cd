/*
 * Answers what a print tells and asks with the program's own message boxes, port dialog and print
 * screens. ProgramTalk hands out one shared object, so the window opened by handOffWaits is the
 * one handOffEnded closes.
 */
#include "PrintTalk.h"
#include "CoreTestSeams.h"

#include "PrintScreens.h"
#include "frmSelLpt.h"

namespace labels {

namespace {
class ProgramBoxes final : public PrintTalk {
public:
    void tell(const Problems& problems) override
    {
        for (const Problem& p : problems)
            if (!p.message.isEmpty()) ui::MsgBox(p.message, ui::Buttons::Ok, p.icon, p.title);
    }
    ui::Answer ask(const Problem& question, ui::Buttons buttons) override
    {
        return ui::MsgBox(question.message, buttons, question.icon, question.title);
    }
    std::optional<QString> choosePort() override { return ChooseLptPort(); }
    bool handOffWaits(const QString& port, qint64 taken, qint64 size) override
    {
        return printing.waits(port, taken, size);
    }
    void handOffEnded() override { printing.close(); }
    void progress(const QString& line) override { ShowStatusLine(line); }
    // A moved start has no box to show it here.
    void startMoved(qint64) override {}

private:
    HandOffWindow printing;
};
}  // namespace

PrintTalk& ProgramTalk()
{
    static ProgramBoxes boxes;
    return boxes;
}

}  // namespace labels
