#pragma once
// The once-per-opening work of a top-level or shell window (the login's automatic
// login, the main window's print menu, the settings window's reading): run at the
// window's first activation after loading, or at its first showing on a desktop
// that does not activate shown windows. Unlike the label windows' FirstActivation
// the work is queued, so it runs after the code that showed the window (a login
// that unloads itself, a closing main window) has finished.
#include <QObject>
#include <functional>

class QWidget;

class FirstOpening : public QObject {
public:
    FirstOpening(QWidget* window, std::function<void()> work);
    bool pending() const { return !done; }
    // Runs the work now when it has not run yet.
    void run();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> work;
    bool done = false;
};
