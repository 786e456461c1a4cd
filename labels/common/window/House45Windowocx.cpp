#include "House45Windowocx.h"

#include "core/Activity.h"
#include "core/WindowRegistry.h"
#include "core/FormEntry.h"
#include "labels/common/window/HouseCounter.h"
#include "core/Values.h"
#include "core/frmReprint45ocx.h"
#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

using values::Str;

namespace {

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

House45Windowocx::House45Windowocx(const Design& d, QWidget* parent) : HouseWindowocx(d.spec, parent), design(d) {}

House45Windowocx::~House45Windowocx() = default;

void House45Windowocx::open()
{
    build();
    // The batch window keeps the house destination under this name.
    if (design.queue) txtHdest->setObjectName("txtHdest");
    build45();
    QList<QWidget*> order{cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtGross, txtDepa, txtPQty};
    if (design.queue) {
        buildQueue(*design.queue);
        // The fields in the single window's order, then the queue's buttons and grid.
        order << cmdAdd << cmdCancel << cmdDelete << gridHAWB;
    }
    order << cmdPrintNew << OptPrint << OptReprint << cmdExit;
    finish(order);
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
        labelwindow::ShowFailure(e);
    }
    // "Total+ Extra" prints no piece numbers: no Start From and no reprint.
    for (QWidget* w : std::initializer_list<QWidget*>{txtStartFrom, Label1, OptPrint, OptReprint})
        w->setVisible(!blnOptPrintFormat);
    OptPrint->setChecked(true);
    connect(cmdPrintNew, &QPushButton::clicked, this, &House45Windowocx::cmdPrintNew_Click);

    if (design.queue) {
        openQueue(queuegrid::QueueBoxesOf(*this), housequeue::House45ocxGridRules());
        // Loading: of the remembered values only the forwarder and "Print" stay; a row
        // picked before the window was last closed is no longer being edited.
        houses->endEdit();
        houses->ClearHouseFields();
        houses->RenumberStartFrom();
        houses->RefreshHouseGrid();
        return;
    }
    try {
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
    lookedUp.clear();  // the first leave of the house waybill looks up again
}

void House45Windowocx::build45()
{
    const housewindow::House45Places& places = design.places;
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

void House45Windowocx::InitalControlValues()
{
    HouseWindowocx::InitalControlValues();
    if (!design.queue) return;
    // The batch window's own rows of tblPrintCheck, then the family's switch.
    entry::HouseSwitchBoxes house{LblHtotalpcs, txtHtpcs, Txthextra, plusLabel, chkHTOTALP};
    house.totalShownWhenOff = true;
    entry::ApplyHouseSwitches(ReadPrintChecks(windowName()), house);
    applyExtraSwitch();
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

house45::DrawnOrder House45Windowocx::drawnOrder(const house::HouseEntry& e, const batchrun::TakenWriter& taken) const
{
    return {e, labelwindow::StaffName(), {blnOptPrintFormat, shown(txtStartFrom)}, taken};
}

labels::PrintResult House45Windowocx::counted(const std::function<labels::PrintResult(labels::PrintTalk&)>& print)
{
    entry::CounterTalk counting(talk(), [this](qint64 first) { printedpcs = values::Clamp32(first); });
    return print(counting);
}

labels::PrintResult House45Windowocx::printHouse(const house::HouseEntry& e, const batchrun::TakenWriter& taken)
{
    const labels::PrintResult r =
        counted([&](labels::PrintTalk& t) { return house45::PrintDrawn(drawnOrder(e, taken), t); });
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
        if (const std::optional<labels::Problem> p = house45::CheckDrawn(e, false)) {
            showResult(labels::PrintResult::Refusal(*p));
            return;
        }
        // The dialog's bound is the house's next piece as the history holds it now,
        // by its full key.
        printedpcs = entry::NextStaffHousePiece(e);
        txtStartFrom->setText(Str(qint64(printedpcs)));
        blnPrint = false;
        MarkActivity();
        frmReprint45ocx::Open(this);
        if (!blnPrint) return;
        const qint32 from = intStrFrom, count = intRPQty;
        // The idle time-out waits until the reprint's messages have been read.
        RunGuard guard;
        showResult(counted([&](labels::PrintTalk& t) {
            return house45::ReprintDrawn(drawnOrder(entry()), from, count, t);
        }));
    } catch (const std::exception& ex) {
        labelwindow::ShowPrintError(QString::fromUtf8(ex.what()));
    }
}

QWidget* House45Windowocx::forwarderFocus() const
{
    return design.queue ? static_cast<QWidget*>(txtCom_name) : static_cast<QWidget*>(cmdSelect);
}

// ---- the house's counter -------------------------------------------------------------

QString House45Windowocx::keyText() const
{
    const house::HouseKey k = entry::StaffHouseKey(entry());
    return QStringList{Txthawbno->text(), k.hdest, k.comName}.join(QChar(0));
}

void House45Windowocx::LoadNextStartNumber()
{
    const qint32 next = entry::NextStaffHousePiece(entry());
    printedpcs = next;
    txtStartFrom->setText(Str(qint64(next)));
    lookedUp = keyText();
}

// Leaving the house waybill: the single window looks the house up when its key
// changed since the last look-up (the first leave after opening always does); the
// batch window refuses an apostrophe, otherwise Start From shows where this house
// would start.
void House45Windowocx::hawbLeft()
{
    if (!design.queue) {
        houseKeyMayHaveChanged();
        return;
    }
    if (!isVisible() || closingDone || running()) return;
    if (refusedQuote()) return;
    showHouseStart();
}

// The destination or the forwarder changed the house's key: its start is shown anew.
void House45Windowocx::houseKeyMayHaveChanged()
{
    if (design.queue) {
        if (running() || values::IsBlank(Txthawbno->text()) || Txthawbno->text().contains('\'')) return;
        showHouseStart();
        return;
    }
    if (keyText() == lookedUp) return;
    try {
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
}

void House45Windowocx::showHouseStart()
{
    const house::HouseKey key = houses->fieldsKey();
    const QString keyText = QStringList{Txthawbno->text(), key.hdest, key.comName}.join(QChar(0));
    try {
        if (keyText != lookedUp) {
            printedpcs = house::NextHousePiece(key);
            txtStartFrom->setText(Str(qint64(printedpcs)));
            lookedUp = keyText;
        }
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
        return;
    }
    houses->RenumberStartFrom(Txthawbno->text());
}

// ---- PRINT ----------------------------------------------------------------------------

void House45Windowocx::lockForRun(bool on)
{
    // One job at a time: nothing of the window can change the queue or the fields
    // while a run goes on, and the window does not close.
    setBusy(on);
    for (QWidget* w : QList<QWidget*>{Frame1, cmdPrintNew, OptPrint, OptReprint, cmdExit}) w->setEnabled(!on);
}

void House45Windowocx::cmdPrintNew_Click()
{
    if (!design.queue) {
        runSinglePrint([this] {
            if (!reprintChosen()) {
                // The idle time-out waits until the print's messages have been read.
                RunGuard guard;
                // The pieces of this job come from the history as it stands now; Start
                // From then shows the house's next piece.
                showResult(printHouse(entry()));
                return;
            }
            reprintHouse();
            // A reprint, or the dialog's counter reset, leaves Start From at the house's
            // counter as it stands now.
            try {
                LoadNextStartNumber();
            } catch (const std::exception& e) {
                labelwindow::ShowPrintError(QString::fromUtf8(e.what()));
            }
        });
        return;
    }
    if (running() || RunInProgress()) return;
    RunGuard run;
    if (OptPrint->isChecked()) {
        houses->RunBatch(
            0, [this](bool on) { lockForRun(on); },
            [this](const housequeue::QueuedHouse& row, const batchrun::TakenWriter& taken) {
                return PrintQueuedHouse(row, taken);
            },
            [this](const labels::PrintResult& r) { showResult(r); }, talk());
        return;
    }
    lockForRun(true);
    auto unlock = qScopeGuard([this] { lockForRun(false); });
    reprintHouse();
}

labels::PrintResult House45Windowocx::PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                                       const batchrun::TakenWriter& taken)
{
    // The house prints as its queue row holds it, under the window's switches,
    // from the house's next piece as the history holds it when its job starts:
    // where the queue numbered the row unless a row before it failed. It leaves the
    // queue once all its labels were taken; one stopped part way keeps only the
    // labels not yet taken, and the houses after it wait for the next run.
    return printHouse(housequeue::EntryOf(row, entry()), taken);
}
