#pragma once
// What tests replace in the user interface's seams, and nothing else does.
#include "Ui.h"

#include <functional>

namespace ui {

#ifndef KELVANE_NO_BOXES
// Installs the prompter every box goes through; returns the one it replaces. An
// empty function restores Qt's.
using Prompter = std::function<Answer(const Box&)>;
Prompter setPrompter(Prompter p);
#endif

// Replaces what shows a modal dialog; an empty function restores QDialog::exec.
// Gives back the runner it replaces.
using ModalRunner = std::function<int(QDialog*)>;
ModalRunner setModalRunner(ModalRunner r);

// Replaces the file chooser behind chooseOpenFile; an empty function restores the
// file dialog. Gives back the chooser it replaces.
using FileChooser = std::function<QString(const FileRequest&)>;  // "" = cancelled
FileChooser setFileChooser(FileChooser c);

Clock* setClock(Clock* c);  // nullptr restores the real clock; returns the previous one

// A clock for tests: time moves only when told, or by each pause().
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start) : current(std::move(start)) {}
    QDateTime now() const override { return current; }
    void pause(int ms) override;
    void advance(qint64 ms) { current = current.addMSecs(ms); }
    void set(const QDateTime& t) { current = t; }
private:
    QDateTime current;
};

// Sets the program folder; empty: back to the executable's folder.
void setProgramFolder(const QString& folder);

}  // namespace ui
