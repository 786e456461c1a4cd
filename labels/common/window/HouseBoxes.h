#pragma once
// The boxes of a house entry as the house windows name them, typed: the reader of
// the entry they hold and the one writer of a sheet row into them. A window that
// lacks a box leaves it null.
#include "core/FormEntry.h"
#include "core/PrintTalk.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/HouseEntry.h"

#include <QList>

#include <functional>
#include <optional>

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace entry {

// Tab and Enter go through `order`, one box after the other.
void ChainTabOrder(const QList<QWidget*>& order);
// A window's status line: disabled, in bold.
void MakeStatusLine(QLabel* status);

struct HouseBoxes {
    const QWidget* window = nullptr;
    QLineEdit* txtCom_name = nullptr;
    QLineEdit* Txthawbno1 = nullptr;
    QLineEdit* Txthawbno2 = nullptr;
    QLineEdit* Txthawbno = nullptr;
    QLineEdit* txtHtpcs = nullptr;
    QLineEdit* Txthextra = nullptr;
    QCheckBox* chkHTOTALP = nullptr;
    QLineEdit* txtHdest = nullptr;
    QLineEdit* txtDepa = nullptr;
    QLineEdit* txtGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QLineEdit* txtPQty = nullptr;
    // The gross weight counts while its box is shown; otherwise whenever the window
    // has the box.
    bool grossWhileShown = false;

    // The entry as the boxes hold it, texts as they stand (a box the window lacks
    // leaves the entry's own value). A job works on this copy, whatever the boxes
    // do later.
    house::HouseEntry read() const;
    // The boxes `r.shown` names show the row's entry, without the rules their
    // changes run when typed.
    void show(const house::SheetRowTaken& r) const;

    // What an event of a house box was, once the part every house window handles
    // alike is done: entering a box selects its text, a mouse release records
    // activity (not in the typed part of the house waybill), leaving the typed part
    // joins the whole house waybill.
    enum class BoxEvent {
        Done,          // handled here
        HawbLeft,      // the typed part was left; the whole waybill is joined
        LeftMovingOn,  // another box was left for a control of the window (Tab, a click, the program)
        LeftAside,     // another box was left as the window went away or another window took over
        Other,         // a key or anything else: the window's own
    };
    BoxEvent boxEvent(QLineEdit* box, const QEvent* event) const;
};

// The house boxes of a window that names them as members (a window without a
// gross weight or a start piece has no such member, or leaves it null).
template <class Window>
HouseBoxes HouseBoxesOf(const Window* w)
{
    HouseBoxes b;
    b.window = w;
    b.txtCom_name = w->txtCom_name;
    b.Txthawbno1 = w->Txthawbno1;
    b.Txthawbno2 = w->Txthawbno2;
    b.Txthawbno = w->Txthawbno;
    b.txtHtpcs = w->txtHtpcs;
    b.Txthextra = w->Txthextra;
    b.chkHTOTALP = w->chkHTOTALP;
    b.txtHdest = w->txtHdest;
    b.txtDepa = w->txtDepa;
    b.txtPQty = w->txtPQty;
    if constexpr (requires { w->txtGross; }) b.txtGross = w->txtGross;
    if constexpr (requires { w->LblGrossKg; }) b.LblGrossKg = w->LblGrossKg;
    if constexpr (requires { w->txtStartFrom; }) b.txtStartFrom = w->txtStartFrom;
    return b;
}

// A code box of a house window (destination, departure): its text upper-cased on
// every change, the caret at its end.
void AttachUpperCaseCode(QLineEdit* box);

// The controls of a house window that the house total's layout switches show and hide.
struct HouseSwitchBoxes {
    QWidget* totalCaption = nullptr;  // "HOUSE TOTAL PCS"; none in some windows
    QLineEdit* txtHtpcs = nullptr;
    QLineEdit* Txthextra = nullptr;
    QWidget* plus = nullptr;          // the "+" between the total and the extra pieces
    QCheckBox* chkHTOTALP = nullptr;
    // Where "Print" stands, in twips, in the extra box's place.
    int printLeftOff = 3240;
    // CHKHTOTALP off shows the total's caption and box all the same.
    bool totalShownWhenOff = false;
};

// The house total's layout switches of tblPrintCheck, applied as read (the later of
// two rows decides about the extra box): TXTHEXTRA shows or hides the extra pieces'
// box and its "+", "Print" moving into their place when they go; CHKHTOTALP on
// shows the total's caption and box with the extra box and its "+", off hides the
// extra box and its "+". Names compare without regard to case; a switch of the
// window's own goes to `own`.
void ApplyHouseSwitches(const QList<PrintSwitch>& switches, const HouseSwitchBoxes& boxes,
                        const std::function<void(const PrintSwitch&)>& own = {});

// The one place a house window of the small sizes, and the printer-driver 4"x5"
// window, shows what its print procedure gave back: each problem as a box with its
// title and icon, the focus then in the box it names (names compared without
// regard to case), and the sent notice last.
void ShowHouseResult(const labels::PrintResult& result, QWidget* window);

// Shows what a house print procedure gave back as a window shows a label job's
// outcome: its problems in order (the focus in the box a problem names), then the
// sent notice as the routine's profile says, then the profile's after-notice step.
void ShowPrintResult(const labels::PrintResult& r, labels::PrintRoutine routine, QWidget* window);

// The window's talk for a house print, which also hands the house counter the print
// read (its first piece) to the window's own counter.
class CounterTalk final : public labels::PrintTalk {
public:
    CounterTalk(labels::PrintTalk& talk, std::function<void(qint64)> counter)
        : inner(talk), counter(std::move(counter))
    {
    }
    void tell(const labels::Problems& problems) override { inner.tell(problems); }
    ui::Answer ask(const labels::Problem& question, ui::Buttons buttons) override { return inner.ask(question, buttons); }
    std::optional<QString> choosePort() override { return inner.choosePort(); }
    bool handOffWaits(const QString& port, qint64 taken, qint64 size) override
    {
        return inner.handOffWaits(port, taken, size);
    }
    void handOffEnded() override { inner.handOffEnded(); }
    void progress(const QString& line) override { inner.progress(line); }
    void startMoved(qint64 next) override
    {
        counter(next);
        inner.startMoved(next);
    }
    QString windowName() const override { return inner.windowName(); }

private:
    labels::PrintTalk& inner;
    std::function<void(qint64)> counter;
};

}  // namespace entry
