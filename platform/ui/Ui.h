#pragma once
// Seams between the program and the desktop: message boxes, modal dialogs, file
// choosers, the clock and the program folder. Tests replace each through
// UiTestSeams.h; the defaults talk to Qt and the real clock.
#include <QDateTime>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

// ---- waiting for the user --------------------------------------------------------
// What must not be held while the program waits for the user (a database's read
// lock) registers here; each box, modal dialog, file chooser and pause lets it go
// before it waits.
void onWaiting(std::function<void()> release);
// Runs every release registered (the seams below call it).
void waiting();

// ---- message boxes -------------------------------------------------------------
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Box {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;  // empty: the program's default title
};

// The program's default title of message boxes that give none.
QString defaultTitle();

// The label model (the engine and the families) shows no box: it returns what went
// wrong and the window shows it. Its libraries build with KELVANE_NO_BOXES, which
// leaves the boxes and the prompter out of this header, so a box there does not
// compile.
#ifndef KELVANE_NO_BOXES
// Shows a box and returns the answer; goes through the installed prompter.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString());
Answer ask(const Box& box);
#endif

// ---- modal dialogs -------------------------------------------------------------
// Shows `dialog` modally and returns its result code (QDialog::Accepted/Rejected).
int runModal(QDialog* dialog);

// ---- file choosers -------------------------------------------------------------
struct FileRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString folder;
    QString filter;
};
// The file chosen, "" when the choice is cancelled.
QString chooseOpenFile(const FileRequest& request);

// ---- clock -----------------------------------------------------------------
// The program's notion of now. pause() lets the user interface process its events
// for about `ms` milliseconds; a fake clock advances itself instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual void pause(int ms) = 0;
};
Clock& clock();
inline QDateTime now() { return clock().now(); }
inline QDate today() { return clock().now().date(); }

// ---- program folder ----------------------------------------------------------
// The folder of the executable (Zorvic.ini, temp.tmp, Excel/path.txt live there)
// unless a test set another one. Always ends with "/".
QString programFolder();
QString programFile(const QString& relative);

}  // namespace ui
