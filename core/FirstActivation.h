#pragma once
// The once-per-opening work of a window (the login's automatic login, the main
// window's print menu, the settings window's reading): run at the window's first
// activation after loading, or at its first showing on a desktop that does not
// activate shown windows. The work is queued, so it runs after the code that
// showed the window has finished.
#include <QObject>
#include <functional>

class QWidget;

class FirstActivation : public QObject {
public:
    FirstActivation(QWidget* window, std::function<void()> work);
    bool pending() const { return !done; }
    // Runs the work now when it has not run yet.
    void run();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> work;
    bool done = false;
};
