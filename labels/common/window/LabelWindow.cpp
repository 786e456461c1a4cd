/*
 * Supplies what the label windows have in common: helpers that move text and switches between
 * boxes and entries, the display of problems and notices, and the LabelWindow base class. Print
 * results arrive as Problems and pass through Show(), which opens the message and then sets the
 * focus; WindowTalk routes a running job's messages the same way. LabelWindow keeps a busy flag
 * that runSinglePrint() holds for the length of a job and that closing can wait for. Closing saves
 * the remembered values together with the subclass's own, then shows the next window as the
 * Closing rules say.
 */
#include "LabelWindow.h"

#include "core/Activity.h"
#include "core/FrmReprint.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/PrintHistory.h"
#include "core/frmSelLpt.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QFont>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace labelwindow {

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength)
{
    auto* b = place<QLineEdit>(parent, name, left, top, width, height);
    if (maxLength > 0) b->setMaxLength(maxLength);
    // A box holds codes, numbers and names in Latin letters, which need no complex
    // text shaping: without it a box lays its text out several times faster, and a
    // sheet run sets a row's texts into the boxes many times a second. The font is
    // otherwise the one the box takes from its frame.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    b->setFont(unshaped);
    return b;
}

// The limit is raised first because setText() cuts a text at maxLength. A box limited to 3 that is
// given 5 characters gets a limit of 5, and that larger limit stays afterwards.
void writeBox(QLineEdit* box, const QString& text)
{
    // A box's length limit is for typing: the program's own text is shown whole.
    if (box->maxLength() < text.size()) box->setMaxLength(int(text.size()));
    if (box->text() != text) box->setText(text);
}

void showBox(QLineEdit* box, const QString& text)
{
    if (!box) return;
    // Blocks the box's signals until the function returns, so textChanged handlers do not run for
    // this change.
    const QSignalBlocker quiet(box);
    writeBox(box, text);
}

void showTicked(QAbstractButton* box, bool on)
{
    if (!box || box->isChecked() == on) return;
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

void readBox(const QLineEdit* box, QString& out)
{
    if (box) out = box->text();
}

void readTicked(const QAbstractButton* box, bool& out)
{
    if (box) out = box->isChecked();
}

// isVisibleTo() asks whether the box would be visible if the window were, so the answer holds even
// while the window itself is not on screen.
void readShown(const QWidget* box, const QWidget* window, bool& out)
{
    if (box) out = box->isVisibleTo(window);
}

void RunReprintCopies(ReprintRequest& request, const std::function<void()>& reprint)
{
    reprint();
    // Read only after the first reprint, which is what fills the request. With 3 copies the loop
    // runs for i = 1 and 2, three reprints in all; with 1 or less it does not run.
    const int copies = request.copies;
    for (int i = 1; i < copies; ++i) reprint();
    request = ReprintRequest{};
}

void ShowPrintError(const QString& description) { Show(drawn::PrintErrorProblems(description)); }

void ShowFailure(const std::exception& e, ui::Icon icon)
{
    ui::MsgBox(QString::fromUtf8(e.what()), ui::Buttons::Ok, icon);
}

QString StaffId() { return CurrentStaffId; }

QString StaffName() { return CurrentStaffName; }

// The focus moves after the message box, so it ends up in the named box. A problem with an empty
// message still moves the focus, and a name not found in the window is ignored.
void Show(const labels::Problem& problem, QWidget* window)
{
    if (!problem.message.isEmpty()) ui::MsgBox(problem.message, ui::Buttons::Ok, problem.icon, problem.title);
    if (window && !problem.focus.isEmpty())
        if (auto* box = window->findChild<QWidget*>(problem.focus)) box->setFocus(Qt::OtherFocusReason);
}

void Show(const labels::Problems& problems, QWidget* window)
{
    for (const labels::Problem& problem : problems) Show(problem, window);
}

// The window is held by a QPointer, which turns null when the window is destroyed. Messages are
// then still shown, only without a focus change.
void WindowTalk::tell(const labels::Problems& problems) { Show(problems, window); }

ui::Answer WindowTalk::ask(const labels::Problem& question, ui::Buttons buttons)
{
    return ui::MsgBox(question.message, buttons, question.icon, question.title);
}

std::optional<QString> WindowTalk::choosePort() { return ChooseLptPort(); }

bool WindowTalk::handOffWaits(const QString& port, qint64 taken, qint64 size)
{
    return printing.waits(port, taken, size);
}

void WindowTalk::handOffEnded() { printing.close(); }

void WindowTalk::progress(const QString& line) { labels::ShowStatusLine(line); }

void WindowTalk::startMoved(qint64 next)
{
    // Unlike showBox(), this leaves the signals on, so the box's change handlers run when the
    // start really changes.
    if (!window) return;
    // Shown whole, whatever the box's typing limit.
    if (auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtStartFrom"))) writeBox(box, QString::number(next));
}

// Empty when there is no window or it has been destroyed.
QString WindowTalk::windowName() const { return window ? window->objectName() : QString(); }

void ShowJobResult(const labels::PrintResult& result, const labels::PrintJobProfile& profile, QWidget* window)
{
    Show(result.problems, window);
    // Without a notice the function ends here, so afterNotice runs only after a notice was shown.
    if (!result.notice) return;
    if (profile.noticeAsMessageBox) ui::MsgBox(*result.notice);
    else ShowFrmMsgbox(*result.notice);
    if (profile.afterNotice) profile.afterNotice();
}

bool ChooseLabelPrinter(const QString& sizeTag)
{
    // An empty result means a printer was found; otherwise it holds the problem to show.
    const std::optional<labels::Problem> missing = drawn::NoLabelPrinter(sizeTag);
    if (missing) Show(*missing);
    return !missing;
}

}  // namespace labelwindow

FrmReprint* LabelWindow::reprintCopyDialog(const QString& printed, std::optional<qint32> bound)
{
    // A request for one copy goes through the dialog in the usual way. With any other count, the
    // range already kept in reprintRequest is filled in below.
    if (reprintRequest.copies == 1) return FrmReprint::Open(this, printed, false);
    // A further copy prints the range accepted for the first one.
    FrmReprint* d = windows::get<FrmReprint>("FrmReprint");
    if (!d) return nullptr;
    d->request = reprintRequest;
    d->txtReprintfrom->setText(values::Str(qint64(reprintRequest.from)));
    d->TxtreprintQTY->setText(values::Str(qint64(reprintRequest.qty)));
    d->strQTY = printed;
    if (bound) d->intMaxNum = *bound;
    // Marks the dialog as accepted without showing it, so the caller can go on as if the user had
    // pressed OK.
    d->confirmed = true;
    return d;
}

void LabelWindow::runSinglePrint(QWidget* print, const std::function<void()>& job)
{
    // Checks this window's flag and the program-wide one. It returns silently, and the job is
    // dropped rather than queued.
    if (running() || RunInProgress()) return;
    setBusy(true);
    print->setEnabled(false);
    // Runs when the function ends, also when the job throws, so the window cannot stay busy. The
    // print widget must outlive the job because the guard touches it again.
    auto done = qScopeGuard([this, print] {
        setBusy(false);
        print->setEnabled(true);
    });
    job();
}

namespace {

// Stamps activity for mouse moves and releases on a frame of the window.
class FrameStamps : public QObject {
public:
    // The frame is the parent of the filter and deletes it, so no pointer to it needs keeping.
    explicit FrameStamps(QWidget* frame) : QObject(frame) { frame->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Without mouse tracking, Qt sends move events only while a button is held down.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease) MarkActivity();
        // Returning false lets the event go on to the frame; the filter only watches.
        return false;
    }
};

}  // namespace

LabelWindow::LabelWindow(const QString& windowName, int stampSet, QWidget* parent)
    : QWidget(parent), name(windowName), stamps(stampSet), values(std::make_unique<RememberedValues>(windowName))
{
    // WindowTalk::windowName() reads the object name, so it must match the name the values are
    // stored under.
    setObjectName(windowName);
}

LabelWindow::~LabelWindow() = default;

void LabelWindow::stampFrame(QWidget* frame) { new FrameStamps(frame); }

void LabelWindow::setFirstBox(QWidget* box)
{
    // The QPointer covers a box destroyed before the first activation; the focus is then left
    // alone.
    first = new FirstActivation(this, [box = QPointer<QWidget>(box)] {
        if (box) box->setFocus(Qt::OtherFocusReason);
    });
}

// first is null in windows that never called setFirstBox(), and showing them moves no focus.
void LabelWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A child window of the main window is active once it is shown.
    if (first) first->activated();
}

void LabelWindow::closeEvent(QCloseEvent* e)
{
    if (closingRules.waitForRun && busy) {  // a job runs: it finishes first
        e->ignore();
        return;
    }
    // With once set, a second close goes straight to accept(). Without it, each close saves and
    // shows the next window again. The closed flag is set before saving, so a failed save is not
    // tried again under once.
    if (!(closingRules.once && closed)) {
        closed = true;
        try {
            // The remembered values and the window's own saves commit once.
            RememberedValues::saveTogether([this] {
                if (closingRules.saveRemembered) values->save();
                saveOnClose();
            });
            // Stands inside the try, so an exception from the save skips it. Whether the next
            // window still appears is then up to menuAfterFailure below.
            windows::show(closingRules.showAfter);
            if (closingRules.enablePrintMenu) frmMDImain::EnablePrintCommand(true);
        } catch (const std::exception& ex) {
            // The rest of closing is skipped; the window still closes.
            ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, closingRules.failIcon, closingRules.failTitle);
            if (closingRules.menuAfterFailure) {
                windows::show(closingRules.showAfter);
                if (closingRules.enablePrintMenu) frmMDImain::EnablePrintCommand(true);
            }
        }
    }
    // Reached after success and failure alike; only the wait for a run refuses to close.
    e->accept();
}

void LabelWindow::mousePressEvent(QMouseEvent* e)
{
    // stamps is a set of bits. StampPress | StampKeys is 9, so presses (9 & 1) and keys (9 & 8)
    // count as activity while moves (9 & 2 = 0) do not.
    if (stamps & StampPress) MarkActivity();
    QWidget::mousePressEvent(e);
}

void LabelWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (stamps & StampMove) MarkActivity();
    QWidget::mouseMoveEvent(e);
}

void LabelWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (stamps & StampRelease) MarkActivity();
    QWidget::mouseReleaseEvent(e);
}

void LabelWindow::keyPressEvent(QKeyEvent* e)
{
    // Enter is not used up here: the focus moves on and the event still reaches the stamp check
    // and the base handler. Both the main Enter key and the keypad one count.
    if (enterMovesOn && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) focusNextChild();
    if (stamps & StampKeys) MarkActivity();
    QWidget::keyPressEvent(e);
}
