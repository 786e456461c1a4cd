#pragma once
// The chrome every label window shares, in one place: the remembered values, the
// activity stamps of the window and its frame, closing (save on close, what closing
// shows), the run guard, the reprint-copies loop, the first activation, and placing
// controls by the twips of the designed window. A window derives from LabelWindow,
// says which of these it uses, builds its boxes and maps them to and from an entry.
#include "core/FormEntry.h"
#include "core/PrintScreens.h"
#include "core/PrintTalk.h"
#include "core/ReprintRequest.h"
#include "core/TwipsLayout.h"
#include "core/WindowRegistry.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/PrintResult.h"
#include "platform/ui/Ui.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class FrmReprint;
class QAbstractButton;
class QLineEdit;

namespace labelwindow {

using layout::place;
using layout::px;

// A text box of the window at a place in twips, with its largest length (0: none).
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength = 0);

// Sets a box's text, as a sheet run's steps and the waybill's joins do. A box
// already showing that text is left as it is, caret and selection too: setting it
// again would run no change handler and only lay the text out anew, and a sheet
// sets the same values into most boxes on every row. A text longer than the box's
// typing limit is shown whole: the limit grows to it.
void writeBox(QLineEdit* box, const QString& text);

// Shows an entry's text or switch in a box (none: nothing) without running the
// box's change handlers: the entry already holds what they would work out.
void showBox(QLineEdit* box, const QString& text);
void showTicked(QAbstractButton* box, bool on);
// Reads a box's text or switch into an entry's field; a box the window does not
// have leaves the field as it is.
void readBox(const QLineEdit* box, QString& out);
void readTicked(const QAbstractButton* box, bool& out);
// Whether a box is shown in `window` (hidden boxes print nothing).
void readShown(const QWidget* box, const QWidget* window, bool& out);

// Places a control already made at twips `left`, `top`, `width`, `height` and names
// it (the designer's default size of a control is 1200 x 315 twips).
template <typename W>
W* placeAt(W* w, const char* name, int left, int top, int width = 1200, int height = 315)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

// Registers the label window `Window` by `name`, made when it is first asked for,
// as a child window of the main window.
template <class Window>
void RegisterChildWindow(const QString& name)
{
    windows::registerWindow(name, [] { return new Window; });
    windows::markChild(name);
}

// Runs one reprint, then as many more as the copies of `request` ask once the first
// has taken it from the reprint dialog (each further copy prints the range the
// first accepted), then forgets the request.
void RunReprintCopies(ReprintRequest& request, const std::function<void()>& reprint);

// An unexpected failure of a PRINT on the printer-driver road: "print error,please
// check!", then its description, both titled "print error".
void ShowPrintError(const QString& description);

// A failure a window's step did not foresee (a database error, say): its
// description in a box with `icon`, the step ended.
void ShowFailure(const std::exception& e, ui::Icon icon = ui::Icon::None);

// The staff member logged in: the number and name under which the windows keep
// their piece counters and store their queued rows.
QString StaffId();
QString StaffName();

// The one place that shows what the engine and the families return: a problem's
// message as a box with its title and icon (no box for an empty message), then the
// focus in the box it names, when `window` has one of that name.
void Show(const labels::Problem& problem, QWidget* window = nullptr);
void Show(const labels::Problems& problems, QWidget* window = nullptr);

// Shows what a label job gave back as a window's print shows it: its problems in
// the order they came, then its sent notice (FrmMsgbox, or a plain box where the
// job's profile says so), then the profile's afterNotice.
void ShowJobResult(const labels::PrintResult& result, const labels::PrintJobProfile& profile,
                   QWidget* window = nullptr);
// Makes the first installed printer holding the size tag current; false after
// "Printer not exist".
bool ChooseLabelPrinter(const QString& sizeTag);

// What a print tells and asks, answered in the window that prints: problems shown
// as Show shows them (the focus in the window's box), questions as boxes, the port
// choice in frmSelLpt, a hand-off's wait in the printing window, the progress line
// in the main window's status bar and a moved start in the window's START FROM box.
class WindowTalk : public labels::PrintTalk {
public:
    explicit WindowTalk(QWidget* window = nullptr) : window(window) {}
    void tell(const labels::Problems& problems) override;
    ui::Answer ask(const labels::Problem& question, ui::Buttons buttons) override;
    std::optional<QString> choosePort() override;
    bool handOffWaits(const QString& port, qint64 taken, qint64 size) override;
    void handOffEnded() override;
    void progress(const QString& line) override;
    void startMoved(qint64 next) override;
    QString windowName() const override;

private:
    QPointer<QWidget> window;
    labels::HandOffWindow printing;
};

}  // namespace labelwindow

class LabelWindow : public QWidget {
    Q_OBJECT
public:
    // Which user actions on the window itself count as activity.
    enum Stamp { StampPress = 1, StampMove = 2, StampRelease = 4, StampKeys = 8 };

    // What closing does: the remembered values and the window's own values are
    // saved (once only, when `once`), the print menu (or `showAfter`) is shown again and, when
    // `enablePrintMenu`, the main window's print command comes back. A failed save
    // shows its description under `failTitle` and the window still closes. While a
    // run goes on and `waitForRun`, the window does not close.
    struct Closing {
        bool once = true;
        bool saveRemembered = true;
        bool enablePrintMenu = true;
        bool waitForRun = false;
        QString failTitle = {};
        ui::Icon failIcon = ui::Icon::None;
        // After a failed save the print menu is shown all the same (and its command
        // enabled, where closing enables it).
        bool menuAfterFailure = false;
        // The window shown after closing: the print menu, or a label-size picker.
        QString showAfter = QStringLiteral("frmPrintmenu");
    };

    // What this window's prints tell and ask (labelwindow::WindowTalk).
    labels::PrintTalk& talk() { return windowTalk; }

    // True while a print, reprint or sheet run of the window goes on.
    bool running() const { return busy; }

    const QString& windowName() const { return name; }
    // The reprint the window's dialog accepted, kept for its further copies; the
    // start values when none goes on.
    const ReprintRequest& acceptedReprint() const { return reprintRequest; }

    // The parallel port of the window's sheet run, chosen at its first printed row:
    // held by the run (SheetRunPort) for its length and passed to each row's job.
    QString RememberedLptPort;

protected:
    LabelWindow(const QString& windowName, int stamps, QWidget* parent = nullptr);
    ~LabelWindow() override;

    // The remembered controls, stored under the window's name.
    RememberedValues& remembered() { return *values; }
    void setClosing(const Closing& c) { closingRules = c; }
    // Saved on close after the remembered values (a failure is shown as theirs).
    virtual void saveOnClose() {}

    // Mouse moves and releases on `frame` count as activity too.
    void stampFrame(QWidget* frame);
    // Enter on the window itself moves the focus on, as Tab does.
    void setEnterMovesOn(bool on) { enterMovesOn = on; }

    // The first activation puts the focus into `box`; until then the window's field
    // handlers do not move the focus.
    void setFirstBox(QWidget* box);
    FirstActivation* firstActivation() const { return first; }

    // The run guard: held by a run for its whole length (also the program's).
    void setBusy(bool on) { busy = on; }
    // A PRINT of the one entry in the window: one job at a time (a second PRINT
    // while one runs, here or anywhere in the program, does nothing); the window is
    // busy and `print` disabled while `job` runs, and both come back however it ends.
    void runSinglePrint(QWidget* print, const std::function<void()>& job);
    // A sheet run of the window is printing its rows: their history is a sheet
    // row's, and the parallel port chosen at the first printed row serves the rest.
    bool sheetRunning = false;
    // Taken from the reprint dialog on its accepted OK; see RunReprintCopies.
    ReprintRequest reprintRequest;
    // The reprint dialog of a copy of a reprint, told `printed` labels were printed:
    // the first copy shows it; a further copy takes the range the first accepted,
    // unshown and confirmed (`bound`, when given, the last piece it may reach). Once
    // confirmed, the request is kept for the further copies. Null when the dialog
    // could not be loaded.
    FrmReprint* reprintCopyDialog(const QString& printed, std::optional<qint32> bound = std::nullopt);
    // What a row job of the running sheet run passes on: the run's port; nothing
    // outside a sheet run.
    QString* runPort() { return sheetRunning ? &RememberedLptPort : nullptr; }

    // A control of the window is shown (as it stands in the window, shown or not).
    bool shown(const QWidget* w) const { return w->isVisibleTo(this); }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString name;
    int stamps;
    std::unique_ptr<RememberedValues> values;
    Closing closingRules;
    bool closed = false;
    bool busy = false;
    bool enterMovesOn = false;
    FirstActivation* first = nullptr;
    labelwindow::WindowTalk windowTalk{this};
};
