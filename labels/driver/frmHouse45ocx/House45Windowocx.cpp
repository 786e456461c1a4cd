/*
 * Adds gross weight, start piece and the Print/Reprint choice to a house window and runs its drawn
 * prints and reprints. build45 has to run before finish45, which attaches rules to the controls
 * build45 made. A run packs a HouseEntry into a DrawnOrder and prints through counted, whose talk
 * keeps printedpcs up to date. A reprint also depends on blnPrint, intStrFrom and intRPQty, which
 * are read once the range dialog returns.
 */
#include "House45Windowocx.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "labels/common/window/HouseCounter.h"
#include "core/Values.h"
#include "core/frmReprint45ocx.h"
#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/SmallHouseWindow.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using values::Str;

namespace {

// The gross weight box takes digits, "." and Backspace; after a lone zero only ".".
class GrossKeys : public QObject {
public:
    // The box is the QObject parent and deletes this filter with itself, so finish45 can create it
    // without keeping a pointer.
    explicit GrossKeys(QLineEdit* box) : QObject(box), box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter and Tab carry a control character as their text, so they are let through before
        // the character test could refuse them.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) return false;
        // Backspace is given as character 8 whatever text the event holds. Keys without text, such
        // as the arrows, become a null character and pass.
        const QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : (k->text().isEmpty() ? QChar() : k->text().at(0));
        if (c.isNull()) return false;
        if (house::GrossKeyAccepted(box->text(), c)) return false;
        // A refused key is swallowed by returning true and never reaches the box, yet it still
        // counts as activity.
        MarkActivity();
        return true;
    }

private:
    QLineEdit* box;
};

using housewindow::put;

}  // namespace

House45Windowocx::House45Windowocx(const housewindow::HouseWindowSpec& spec, const housewindow::House45Places& p,
                                   QWidget* parent)
    : HouseWindowocx(spec, parent), places(p)
{
}

void House45Windowocx::build45()
{
    txtGross = put<QLineEdit>(Frame1, "txtGross", places.gross);
    txtGross->setMaxLength(4);
    LblGrossKg = put<QLabel>(Frame1, "LblGrossKg", places.grossKg, "Kg");
    Label1 = put<QLabel>(Frame1, "Label1", places.startLabel, "Start From:");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtStartFrom = put<QLineEdit>(Frame1, "txtStartFrom", places.startFrom);
    // The user can't type here; printHouse and reprintHouse write the start piece.
    txtStartFrom->setEnabled(false);
    txtStartFrom->setReadOnly(true);
    OptPrint = put<QRadioButton>(this, "OptPrint", places.optPrint, "Print");
    OptReprint = put<QRadioButton>(this, "OptReprint", places.optReprint, "Reprint");
    OptPrint->setChecked(true);
}

void House45Windowocx::finish45(const QList<QWidget*>& focusOrder)
{
    finish(focusOrder);
    {
        entry::FieldRules r;
        r.onLeave = [this](bool& cancel) {
            // A hidden or closing window lets the box go unchecked, so no message holds up the
            // closing.
            if (!isVisible() || closingDone) return;
            if (auto p = house::CheckGrossWeight(txtGross->text())) {
                ui::MsgBox(p->message);
                cancel = true;
            }
        };
        entry::Attach(txtGross, r);
        new GrossKeys(txtGross);
    }
    for (QRadioButton* o : {OptPrint, OptReprint}) connect(o, &QRadioButton::clicked, this, [] { MarkActivity(); });
    try {
        // With no stored choice, or when reading it throws, blnOptPrintFormat keeps its earlier
        // value and the set-up goes on.
        if (const std::optional<bool> f = ReadPrintCheck("frmHouse45", "chkOptPrintFormat")) blnOptPrintFormat = *f;
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
    // "Total+ Extra" prints no piece numbers: no Start From and no reprint.
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartFrom, Label1, OptPrint, OptReprint})
        w->setVisible(!blnOptPrintFormat);
    // When the pair is hidden the user has no way to change the choice, so it must rest on Print.
    OptPrint->setChecked(true);
}

house::HouseEntry House45Windowocx::entry() const
{
    house::HouseEntry e = HouseWindowocx::entry();
    e.gross = txtGross->text();
    e.grossShown = true;
    e.grossUnit = LblGrossKg->text();
    e.startFrom = txtStartFrom->text();
    return e;
}

// A Reprint button that isn't shown counts as not chosen, whatever its checked state.
bool House45Windowocx::reprintChosen() const { return shown(OptReprint) && OptReprint->isChecked(); }

house45::DrawnOrder House45Windowocx::drawnOrder(const house::HouseEntry& e, const batchrun::TakenWriter& taken) const
{
    return {e, entry::CounterUser(), {blnOptPrintFormat, shown(txtStartFrom)}, taken};
}

// The counting talk lives only for this call, so `print` must finish its work before returning and
// must not keep the reference. The first piece reported arrives as 64 bits and is clamped before
// it is stored in printedpcs.
labels::PrintResult House45Windowocx::counted(const std::function<labels::PrintResult(labels::PrintTalk&)>& print)
{
    entry::CounterTalk counting(talk(), [this](qint64 first) { printedpcs = values::Clamp32(first); });
    return print(counting);
}

// Prints the entry handed in, not the one in the boxes, and returns the result without showing it,
// which is left to the caller.
labels::PrintResult House45Windowocx::printHouse(const house::HouseEntry& e, const batchrun::TakenWriter& taken)
{
    const labels::PrintResult r =
        counted([&](labels::PrintTalk& t) { return house45::PrintDrawn(drawnOrder(e, taken), t); });
    // A next start of 13 puts 13 into both printedpcs and the Start From box; without one the box
    // keeps its text.
    if (r.nextStart) {
        printedpcs = values::Clamp32(*r.nextStart);
        txtStartFrom->setText(Str(qint64(printedpcs)));
    }
    return r;
}

void House45Windowocx::reprintHouse()
{
    try {
        const house::HouseEntry e = entry();
        // An entry that fails its check is refused here, before the history is read or the dialog
        // opened.
        if (const std::optional<labels::Problem> p = house45::CheckDrawn(e, false)) {
            showResult(labels::PrintResult::Refusal(*p));
            return;
        }
        // The dialog's bound is the house's next piece as the history holds it now,
        // by its full key.
        printedpcs = entry::NextStaffHousePiece(e);
        txtStartFrom->setText(Str(qint64(printedpcs)));
        // Cleared first so that a confirmation left from an earlier reprint can't pass for this
        // one; if it is still false after the dialog, nothing prints.
        blnPrint = false;
        MarkActivity();
        frmReprint45ocx::Open(this);
        if (!blnPrint) return;
        const qint32 from = intStrFrom, count = intRPQty;
        // The idle time-out waits until the reprint's messages have been read.
        RunGuard guard;
        // The entry is read from the boxes again because `e` was taken before Start From was
        // rewritten and still holds the old start piece.
        showResult(counted([&](labels::PrintTalk& t) {
            return house45::ReprintDrawn(drawnOrder(entry()), from, count, t);
        }));
    } catch (const std::exception& ex) {
        labelwindow::ShowPrintError(QString::fromUtf8(ex.what()));
    }
}

void House45Windowocx::showResult(const labels::PrintResult& r)
{
    // Focus names are changed in a copy, as the caller's result is const. A problem on txtCom_name
    // moves to the widget forwarderFocus gives; when it gives none, the name stays.
    labels::PrintResult shownHere = r;
    // The forwarder is picked with its button where its box takes no typing.
    for (labels::Problem& p : shownHere.problems)
        if (p.focus == QLatin1String("txtCom_name") && forwarderFocus()) p.focus = forwarderFocus()->objectName();
    smallhousewindow::Show(shownHere, this);
}
