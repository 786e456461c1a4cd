#pragma once
// What the administration and reference-data windows share: building their
// controls, the entry checks of values that end up in printer commands, and the
// check that the local printer queue behind "Lpt3" exists (AdminTestSeams.h
// replaces it in tests).
#include <QString>
#include <QVariant>
#include <functional>

class QEvent;

class QWidget;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QCheckBox;
class QObject;

namespace admin {

// ---- controls ------------------------------------------------------------------
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* makeLine(QWidget* parent, const QString& name, int maxLength = 0);
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption);
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption);

// Calls `onEnter` when Enter or Return is pressed in `target` (the key is then
// consumed), and `onKey` (if given) before every key press.
void onEnter(QObject* target, std::function<void()> onEnter, std::function<void()> onKey = {});
// Calls `f` whenever `target` receives the focus.
void onFocusIn(QObject* target, std::function<void()> f);
// Every event of `target` goes to `f` first; true swallows it. Hooks made later run first.
void onEvent(QObject* target, std::function<bool(QEvent*)> f);
// Stamps the activity time on every key press and mouse release over `target`.
void stampsActivity(QObject* target);

// Closes a window of the registry through it (its frame in the main window goes
// too); a window the registry does not hold is simply closed.
void closeByName(QWidget* window);

// ---- entry checks --------------------------------------------------------------
// Refuses a value that would change a printer command ("{", "|", "}" or a control
// character): shows a message naming `what` and returns true.
bool RefusedAsCommandText(const QString& text, const QString& what);

// ---- the local printer queue of "Lpt3" -------------------------------------------
enum class QueueState { Exists, Missing, Unknown };
// The name of the local queue that output "Lpt3" reaches.
inline constexpr const char* Lpt3Queue = "tec";
QueueState CheckPrinterQueue(const QString& queue);

}  // namespace admin
