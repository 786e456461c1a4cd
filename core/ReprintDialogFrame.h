#pragma once
// The frame the four reprint dialogs share: the reprint group (first piece, the
// derived last piece, quantity, and on two of them the copy count), the reset
// group, the key rule of the boxes, the idle close, and the checks of a range and
// of a counter reset. The checks are tables of rules that one routine reads; each
// dialog lists the rules of its own OK buttons.
#include <QDialog>
#include <QString>
#include <span>

#include "ReprintRequest.h"
#include "platform/ui/Ui.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace reprint {

// A place on the old form, in twips (1/1440 inch; 15 to a screen pixel).
struct Twips {
    int left, top, width, height;
};

// Where the dialogs differ in layout.
struct Layout {
    const char* name;     // window name in the registry
    const char* caption;
    bool fixedBorder;
    int designedWidth, designedHeight;
    Twips frame1, label1, label4, label2, frame2, recount, cmdOK2;
    bool hasCopyBox;
    Twips label5, copyBox;
    bool copySelectsOnFocus;
};

// What a typed key does in one of the boxes.
enum class KeyVerdict { Pass, Drop, MoveOn };
// The key rule: digits 1-9 always, "0" only after a non-blank text (so no number
// starts with a zero), Backspace and keys that type nothing pass; Enter and Tab
// move on to the next control; any other typed character is dropped. `before` is
// the box's text before the key takes effect.
KeyVerdict KeyRule(const QString& before, const QKeyEvent& key);

// True when the text, blanks around it aside, is a whole number ("12", "-3").
bool IsWholeNumber(const QString& text);

// One check of a range, read by ReprintDialogFrame::passes.
enum class Test {
    QtyZeroOrNotNumber,   // the quantity box holds exactly "0" or no whole number
    FromZeroOrNotNumber,  // the same for the first piece
    FromIsZero,           // the first-piece box holds exactly "0"
    FromBelowOne,         // the first piece is no whole number of at least 1
    QtyBelowOne,          // the quantity is no whole number of at least 1
    FromReachesMax,       // first piece >= intMaxNum (not printed yet)
    LastReachesMax,       // first + quantity - 1 >= intMaxNum
    FromOverTotal,        // first piece > total pieces
    QtyOverTotal,         // quantity > total pieces
    QtyOver9999,          // quantity beyond the printer's four-digit count
    RangeOverTotal,       // first + quantity > total + 1
};
// When a rule runs: always, or only where the served window's total box is
// ticked and the dialog checks that caller against its total.
enum class Gate { Always, WithTotal };
enum class Focus { Stay, From, Qty };

struct Rule {
    Test test;
    Gate gate;
    const char* message;  // LastReachesMax: intMaxNum follows the text
    ui::Icon icon;
    Focus focus;
};

// The six range checks against a master's total pieces, in their order. On a
// reprint the first two and the quantity limit run for every range (Gate::Always),
// the others only against a ticked total; in front of a counter reset all six run
// on the reprint boxes, and only against a ticked total.
inline constexpr Rule MasterRangeRules[] = {
    {Test::FromBelowOne, Gate::Always, "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >!", ui::Icon::None, Focus::From},
    {Test::QtyBelowOne, Gate::Always, "THE REPRINT QTY SHOULD NOT LESS THAN < 1 >", ui::Icon::None, Focus::Qty},
    {Test::FromOverTotal, Gate::WithTotal, "THE NUMBER OF THE STARTFORM SHOULD BE LESS THATN TOTAL PCS OF MASTER", ui::Icon::None, Focus::From},
    {Test::QtyOverTotal, Gate::WithTotal, "THE NUMBER OF THE PRINT QTY SHOULD BE LESS THATN TOTAL PCS OF MASTER", ui::Icon::None, Focus::Qty},
    {Test::QtyOver9999, Gate::Always, "CAN'T OVER 9999", ui::Icon::None, Focus::Qty},
    {Test::RangeOverTotal, Gate::WithTotal, "THE QTY OF PRINTING IS OVER THE TOTAL PCS", ui::Icon::None, Focus::Qty},
};

// The checks of a house range against the house's next piece number.
inline constexpr Rule HouseRangeRules[] = {
    {Test::FromBelowOne, Gate::Always, "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >!", ui::Icon::None, Focus::Stay},
    {Test::QtyBelowOne, Gate::Always, "THE REPRINT QTY SHOULD NOT LESS THAN < 1 >", ui::Icon::None, Focus::Qty},
    {Test::FromReachesMax, Gate::Always, "The labels are not printed!", ui::Icon::None, Focus::From},
    {Test::LastReachesMax, Gate::Always, "The printto NO must be less than ", ui::Icon::None, Focus::Stay},
    {Test::QtyOver9999, Gate::Always, "CAN'T OVER 9999", ui::Icon::None, Focus::Qty},
};

// How a master dialog treats each window it serves.
struct CallerRule {
    const char* name;
    bool rangeOnReprint;  // reprint OK checks the range against a ticked total
    bool rangeOnReset;    // reset OK checks the reprint boxes against a ticked total
};
// The rule of `name` (compared without regard to case); nullptr for other windows.
const CallerRule* FindCallerRule(std::span<const CallerRule> rules, const QString& name);

}  // namespace reprint

class ReprintDialogFrame : public QDialog {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtReprintfrom;
    QLabel* Label4;
    QLineEdit* txtReprintTo;
    QLabel* Label2;
    QLineEdit* TxtreprintQTY;
    QLabel* Label5 = nullptr;        // the copy row, on the dialogs that have one
    QLineEdit* txtRpCopyQty = nullptr;
    QPushButton* cmdOK1;
    QPushButton* cmdCancel;
    QGroupBox* Frame2;
    QLabel* Label3;
    QLineEdit* txtRecount;
    QPushButton* CmdOK2;
    QTimer* TimerReprint;

    // The caller's next piece number not yet printed (as its facts tell it).
    qint32 intMaxNum = 0;
    // Whether the caller may print the range the dialog holds: set by an accepted
    // OK, cleared by every opening, Cancel and a counter reset. The caller reads
    // it from the dialog it opened, so no other window's reprint can change it.
    bool confirmed = false;
    // The reprint asked for: its caller set by every opening, its range and copies
    // by an accepted OK.
    ReprintRequest request;

    // One tick of TimerReprint: once the idle time has passed the dialog unloads
    // itself (never while a print or reprint run is going on).
    void TimerReprint_Timer();

    // Closes the dialog as the idle close does: forgotten by the window registry at
    // once (the next load starts from the designed texts), destroyed later.
    void unloadSelf();

    // The presets of every opener: txtReprintfrom and TxtreprintQTY "1" (the reset
    // box too when `presetRecount`), intMaxNum := the caller's next piece read as
    // a number, rounded; nothing confirmed yet; a new request for `caller`.
    void presetFor(QWidget* caller, bool presetRecount);
    // Shows `dialog` modally (ui::runModal); answers whether it is still loaded
    // afterwards (false after Cancel, the idle close or the title-bar close).
    static bool showModal(ReprintDialogFrame* dialog);

protected:
    explicit ReprintDialogFrame(const reprint::Layout& layout, QWidget* parent = nullptr);

    // Runs `rules` in order on the reprint boxes; the first failure shows its
    // message, moves the focus and answers false. `withTotal` opens the
    // Gate::WithTotal rules, against `total` pieces.
    bool passes(std::span<const reprint::Rule> rules, bool withTotal, double total);
    // The copy count: "0", nothing or no whole number becomes "1"; above 9999 is
    // refused with a message (answers 0).
    qint32 takeCopies();
    // The reset box as a piece number of at least 1, or 0 after a message.
    qint32 takeResetValue();

    // When strQTY is blank the waybill has not been printed: says so, empties the
    // quantity box and hides the dialog (answers true).
    bool refuseNotPrinted(const QString& strQTY, ui::Icon icon);
    // The master total of a caller: its total pieces plus its extra pieces, shown or not.
    static double masterTotal(QWidget* caller);
    // True when the caller named by the request is checked against its total
    // on this button and its master total's "Print" box is ticked.
    bool rangeAgainstTotal(QWidget* caller, std::span<const reprint::CallerRule> callers,
                                  bool onReset);

    // The reset OK of the master dialogs: after "Are you sure ?" (and the range
    // checks for the callers that have them) every PRINTREC row of the caller's
    // waybill continues at the typed number.
    void runMasterReset(std::span<const reprint::CallerRule> callers);
    // SN and MTPCS := n - 1 on the PRINTREC rows of the caller's waybill, in one
    // transaction, then the caller's counterReset(n). A waybill without rows, or a
    // failing statement, is reported and changes nothing (answers false).
    bool resetMasterCounter(QWidget* caller, qint32 n);
    // The reset OK of the house dialogs: the typed number becomes the next piece of
    // `target`'s house (a counter row in the history, then its fields).
    void runHouseReset(QWidget* target, bool showTargetAfter);

    // Hides the dialog and ends its modal show; it stays loaded.
    void hideDialog();
    // While a caller prints from inside an OK handler: the buttons are off and the
    // dialog cannot be closed.
    void setRunning(bool on);

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;  // Esc and the title-bar close end it as the idle close

private:
    void recomputeTo();
    QString windowName;
    bool copySelects = true;
    bool unloaded = false;
    bool running = false;
};
