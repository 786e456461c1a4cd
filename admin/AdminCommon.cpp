/*
 * Builds named controls for the administration windows, attaches behaviour to them through event
 * filters, screens text bound for printer commands and tests whether a local printer queue exists.
 * The hook functions share one filter class and differ in the function they hand it.
 * CheckPrinterQueue asks lpstat unless setQueueCheck has put another check in place, which then
 * holds for the whole process.
 */
#include "AdminCommon.h"
#include "AdminTestSeams.h"

#include "core/Activity.h"
#include "core/Public.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace admin {
namespace {

// Being a child of the target, a hook is deleted with it, so callers keep no pointer. The result
// of fn is the filter result: true stops the event before the target sees it.
class EventHook : public QObject {
public:
    EventHook(QObject* target, std::function<bool(QEvent*)> f) : QObject(target), fn(std::move(f))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override { return fn(e); }

private:
    std::function<bool(QEvent*)> fn;
};

// Blocks the caller for up to about 14 seconds: 3 to start, 10 to finish, 1 after the kill.
// Missing needs an lpstat that ran to its end with a non-zero exit code; a failed start, a timeout
// or a crash gives Unknown.
QueueState askCups(const QString& queue)
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue});
    if (!p.waitForStarted(3000)) return QueueState::Unknown;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return QueueState::Unknown;
    }
    if (p.exitStatus() != QProcess::NormalExit) return QueueState::Unknown;
    return p.exitCode() == 0 ? QueueState::Exists : QueueState::Missing;
}

QueueCheck& queueCheck()
{
    static QueueCheck c;
    return c;
}

}  // namespace

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter, a key that onEnter gives its own
    // meaning.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeLine(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

void onEnter(QObject* target, std::function<void()> enter, std::function<void()> key)
{
    new EventHook(target, [enter = std::move(enter), key = std::move(key)](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        // Runs before the key is examined, so Enter itself also reaches it.
        if (key) key();
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        if (enter) enter();
        return true;
    });
}

void onEvent(QObject* target, std::function<bool(QEvent*)> f) { new EventHook(target, std::move(f)); }

void onFocusIn(QObject* target, std::function<void()> f)
{
    new EventHook(target, [f = std::move(f)](QEvent* e) {
        if (e->type() == QEvent::FocusIn) f();
        return false;
    });
}

void stampsActivity(QObject* target)
{
    new EventHook(target, [](QEvent* e) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonRelease) MarkActivity();
        return false;
    });
}

void closeByName(QWidget* window)
{
    const QString name = window->objectName();
    // The pointer is compared because another window may be registered under the same name and
    // must not be unloaded instead.
    if (windows::find(name) == window) windows::unload(name);
    else window->close();
}

bool RefusedAsCommandText(const QString& text, const QString& what)
{
    if (!HasCommandCharacters(text)) return false;
    ui::MsgBox(what + " must not hold \"{\", \"|\", \"}\" or control characters.", ui::Buttons::Ok,
               ui::Icon::Critical, "Error!");
    return true;
}

QueueState CheckPrinterQueue(const QString& queue)
{
    return queueCheck() ? queueCheck()(queue) : askCups(queue);
}

QueueCheck setQueueCheck(QueueCheck check)
{
    // Passing the returned check back in later restores the former state.
    QueueCheck old = std::move(queueCheck());
    queueCheck() = std::move(check);
    return old;
}

}  // namespace admin
