#include "House45Windowocx.h"
#include "labels/common/families/DrawnEntries.h"
#include "labels/common/families/HouseRecord.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "core/frmReprint45ocx.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using values::Str;
using values::Val;
using values::ValInt;

namespace {

constexpr double LabelLength = 5.0;

// The gross weight box takes digits, "." and Backspace; after a lone zero only ".".
class GrossKeys : public QObject {
public:
    explicit GrossKeys(QLineEdit* box) : QObject(box), box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) return false;
        const QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : (k->text().isEmpty() ? QChar() : k->text().at(0));
        if (c.isNull()) return false;
        if (house::GrossKeyAccepted(box->text(), c)) return false;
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
        if (const std::optional<bool> f = ReadPrintCheck("frmHouse45", "chkOptPrintFormat")) blnOptPrintFormat = *f;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
    // "Total+ Extra" prints no piece numbers: no Start From and no reprint.
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartFrom, Label1, OptPrint, OptReprint})
        w->setVisible(!blnOptPrintFormat);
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

bool House45Windowocx::reprintChosen() const { return shown(OptReprint) && OptReprint->isChecked(); }

bool House45Windowocx::houseChecks(const house::HouseEntry& e)
{
    if (!Ch_house(e)) return false;
    blnPrint = false;
    if (auto p = house::CheckGrossWeight(e.gross)) {
        ui::MsgBox(p->message);
        txtGross->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool House45Windowocx::quantityChecks(const house::HouseEntry& e, bool reprintRun)
{
    if (!checkTotalDigits(e, true)) return false;
    if (!checkQtyAtLeastOne(e)) return false;
    if (!checkQtyWithinTotal(e)) return false;
    // The Start From range holds for new pieces only: under "Total+ Extra" the
    // labels carry no piece numbers, and a reprint draws pieces already printed.
    if (reprintRun || !shown(txtStartFrom)) return true;
    const qint64 total = houseTotal(e);
    const qint64 start = qint64(Val(e.startFrom));
    const qint64 qty = qint64(Val(e.pqty));
    if (total >= start + qty - 1) return true;
    ui::MsgBox("The Num of startfrom must be less than " + Str(total - qty + 1) + "\r\n" + " or Print QTY less than " +
               Str(total - start + 1));
    return false;
}

drawn::HouseLabel45Entry House45Windowocx::labelEntry(const house::HouseEntry& e)
{
    return house::DrawnLabel45Of(e, blnOptPrintFormat);
}

labels::PrintEnd House45Windowocx::printLabels(const house::HouseEntry& e,
                                               const std::function<void(int taken)>& alsoRecord)
{
    const qint32 start = printedpcs;
    const qint32 qty = ValInt(e.pqty);
    const drawn::HouseLabel45Entry label = labelEntry(e);
    // The piece mark: the piece number while Start From is shown, else one mark on
    // every label (the house total under "Total+ Extra").
    const qint64 base = blnOptPrintFormat ? label.total - 1 : qint64(start) - 1;
    QList<qint64> marks;
    for (qint32 i = 1; i <= qty; ++i) marks.append(shown(txtStartFrom) ? base + i : base + 1);
    // The history of the labels the spooler takes, taken before the first job: the
    // last piece is start + taken - 1.
    const drawn::DrawnHistory history = [&](int taken) {
        const qint64 next = qint64(start) + taken;
        writePrintRows(e, LabelLength, values::Clamp32(next - 1), taken, values::Clamp32(next));
        if (alsoRecord) alsoRecord(taken);
    };
    intHtpcs = e.printedTotal();
    const drawn::DrawnRunResult run =
        labelwindow::PrintDrawnLabels("4x5", drawn::HouseLabel45(), drawn::HouseLabel45Run(label, marks), history);
    if (run.status == labels::PrintEnd::HistoryRefused) return run.status;
    if (run.printed == 0) return run.status == labels::PrintEnd::Stopped ? run.status : labels::PrintEnd::NotPrinted;
    if (!run.recorded) return labels::PrintEnd::NotRecorded;
    const qint32 next = values::Clamp32(qint64(start) + run.printed);
    printedpcs = next;
    txtStartFrom->setText(Str(qint64(next)));
    return run.complete() ? run.status : labels::PrintEnd::Stopped;
}

void House45Windowocx::reprintRange(qint32 counter)
{
    MarkActivity();
    frmReprint45ocx::Open(this);
    if (!blnPrint) return;
    const house::HouseEntry e = entry();
    const qint32 from = intStrFrom, count = intRPQty;
    if (qint64(from) + count - 1 > houseTotal(e)) {
        ui::MsgBox("The reprint must not go beyond the house total pcs " + Str(houseTotal(e)) + " !");
        return;
    }
    const drawn::HouseLabel45Entry label = labelEntry(e);
    QList<qint64> marks;
    for (qint32 i = 0; i < count; ++i) marks.append(qint64(from) + i);
    intHtpcs = e.printedTotal();
    const qint32 mtpcs = values::Clamp32(qint64(ValInt(e.pqty)) + ValInt(e.startFrom));
    // The rows carry the counter as it stood when the job began, so the next piece
    // stays; they are taken before the first job, for the labels the spooler takes.
    const drawn::DrawnHistory history = [&](int taken) {
        history::HistoryValues v = house::DrawnHistoryOf(e, LabelLength, mtpcs, taken, counter);
        v.reprint_qty = taken;
        RecordRun(history::Family::House, history::Run::Reprint, v, history::Road::Drawn);
    };
    labelwindow::PrintDrawnLabels("4x5", drawn::HouseLabel45(), drawn::HouseLabel45Run(label, marks), history);
}

