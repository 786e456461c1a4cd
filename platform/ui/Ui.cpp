/*
 * Routes message boxes, modal dialogs, file choices and the clock through implementations that can
 * be swapped at run time. Each one sits in a function-local static that starts out as the real Qt
 * version; its setter installs another and hands back the old one, so a test can restore it.
 * ask(), runModal() and chooseOpenFile() first run the registered releases through waiting(), then
 * call whatever is installed. Separately, an event filter on the application object makes labels
 * without a chosen format show plain text.
 */
#include "Ui.h"
#include "UiTestSeams.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

namespace ui {
namespace {

QString& titleStore()
{
    static QString t = QStringLiteral("Zorvic PRINT");
    return t;
}

// exec() runs a nested event loop until the box closes, so timers and other events are still
// handled while the caller stands here.
Answer qtPrompter(const Box& b)
{
    QMessageBox box;
    // A message carries typed, sheet and stored values: shown as the text it is.
    box.setTextFormat(Qt::PlainText);
    box.setText(b.text);
    box.setWindowTitle(b.title.isEmpty() ? defaultTitle() : b.title);
    switch (b.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (b.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return b.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

Prompter& prompterStore()
{
    static Prompter p = qtPrompter;
    return p;
}

ModalRunner& modalStore()
{
    static ModalRunner r = [](QDialog* d) { return d->exec(); };
    return r;
}

FileChooser& chooserStore()
{
    static FileChooser c = [](const FileRequest& r) {
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.folder, r.filter);
    };
    return c;
}

class RealClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void pause(int ms) override
    {
        QElapsedTimer t;
        t.start();
        // The body runs before the test, so even pause(0) handles pending events once. The short
        // sleep keeps the loop from spinning when no events come.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (t.elapsed() < ms) QThread::msleep(qMin<qint64>(10, ms - t.elapsed()));
        } while (t.elapsed() < ms);
    }
};

// Gives a reference to the pointer itself, so that setClock() can redirect it.
Clock*& clockStore()
{
    static RealClock real;
    static Clock* c = &real;
    return c;
}

QList<std::function<void()>>& waitingStore()
{
    static QList<std::function<void()>> hooks;
    return hooks;
}

QString& folderStore()
{
    static QString f;
    return f;
}

// Labels show values from users, sheets and the database, and Qt takes a label's
// text for rich text when it looks like markup: a forwarder name holding
// <img src=...> or <b>PRINTED OK</b> would be drawn as such. So every label of the
// program that was not given a format shows plain text; the few that show the
// program's own markup say so with setTextFormat(Qt::RichText).
class PlainLabels : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Polish reaches a widget before it is first shown, after the code that built it could
        // choose a format; a label already set to RichText is left alone.
        if (e->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(o); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        }
        // False passes the event on, so the label still gets its own polishing.
        return false;
    }
};

void installPlainLabels()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The application object owns the filter as its parent and deletes it with itself.
    app->installEventFilter(new PlainLabels(app));
}
Q_COREAPP_STARTUP_FUNCTION(installPlainLabels)

}  // namespace

QString defaultTitle() { return titleStore(); }

void onWaiting(std::function<void()> release) { waitingStore().append(std::move(release)); }
void waiting()
{
    // Releases run in order of registration and are never removed, so what they capture must live
    // as long as boxes can be shown. They also run when nothing is held. None may call
    // onWaiting(), since appending can move the list under this loop.
    for (const auto& release : waitingStore()) release();
}

Answer ask(const Box& box)
{
    waiting();
    return prompterStore()(box);
}
Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return ask(Box{text, buttons, icon, title});
}
Prompter setPrompter(Prompter p)
{
    Prompter old = prompterStore();
    prompterStore() = p ? std::move(p) : Prompter(qtPrompter);
    return old;
}

int runModal(QDialog* dialog)
{
    waiting();
    return modalStore()(dialog);
}
ModalRunner setModalRunner(ModalRunner r)
{
    ModalRunner old = modalStore();
    // Repeats the default of modalStore(); change both together.
    modalStore() = r ? std::move(r) : ModalRunner([](QDialog* d) { return d->exec(); });
    return old;
}

QString chooseOpenFile(const FileRequest& request)
{
    waiting();
    return chooserStore()(request);
}
FileChooser setFileChooser(FileChooser c)
{
    FileChooser old = chooserStore();
    if (c) chooserStore() = std::move(c);
    else chooserStore() = [](const FileRequest& r) {
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.folder, r.filter);
    };
    return old;
}

void FakeClock::pause(int ms)
{
    // Events are handled before time moves, so their handlers still see the old time.
    QCoreApplication::processEvents();
    current = current.addMSecs(ms);
}

Clock& clock() { return *clockStore(); }
// The caller keeps ownership of `c`, which must outlive its use here.
Clock* setClock(Clock* c)
{
    static RealClock fallback;
    Clock* old = clockStore();
    clockStore() = c ? c : &fallback;
    return old;
}

QString programFolder()
{
    QString f = folderStore();
    if (f.isEmpty()) f = QCoreApplication::applicationDirPath();
    // "/opt/demo" becomes "/opt/demo/", so programFile("temp.tmp") can simply append and give
    // "/opt/demo/temp.tmp".
    if (!f.endsWith('/')) f += '/';
    return f;
}
void setProgramFolder(const QString& folder) { folderStore() = folder; }
QString programFile(const QString& relative) { return programFolder() + relative; }

}  // namespace ui
