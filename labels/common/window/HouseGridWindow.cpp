#include "HouseGridWindow.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/OutputRoad.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/frmReprint45.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/families/House45Print.h"
#include "labels/common/window/HouseCounter.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/families/Lookups.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

using values::IsBlank;
using values::Val;

namespace {

using labelwindow::place;
using labelwindow::px;
using labelwindow::textBox;

}  // namespace

HouseGridWindow::HouseGridWindow(const housegrid::Description& d, QWidget* parent)
    : LabelWindow(d.windowName, d.numbered ? StampMove | StampRelease | StampKeys : 0, parent), desc(d)
{
    // Closing saves the remembered values and shows the print menu; the print
    // command stays as the picker left it. A run is never cut off by closing.
    setClosing({false, true, false, true, " Svae Control'Values is failse ", ui::Icon::None});
    setWindowTitle(d.caption);
    if (d.numbered)
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    build();

    SetTwipsGeometry(this, 0, 0, 11430, 7320);
    try {
        InitalControlValues();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
    if (OptPrint) OptPrint->setChecked(true);
    // Edit mode starts cleared at every load: a row picked before the window was
    // closed is not changed by a Save after it opens again.
    houses->endEdit();
    // The numbering window reads its house's next piece before it empties the
    // fields, and numbers its queue from there.
    if (!d.numbered) {
        houses->ClearHouseFields();
    } else {
        try {
            LoadNextStartNumber();
            houses->ClearHouseFields();
            houses->RenumberStartFrom();
        } catch (const std::exception& e) {
            labelwindow::ShowFailure(e);
        }
    }
    houses->RefreshHouseGrid();
}

HouseGridWindow::~HouseGridWindow() = default;

void HouseGridWindow::build()
{
    const bool n = desc.numbered;
    Frame1 = place<QGroupBox>(this, "Frame1", 60, 30, 11220, 6000);
    QWidget* f = Frame1;
    auto label = [f](const char* name, const char* text, int left, int top, int width = 2160) {
        auto* l = place<QLabel>(f, name, left, top + 60, width, 255, QString::fromLatin1(text));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    constexpr int left = 2400, right = 8040;
    Label9 = label("Label9", "FORWARDERS NAME", 120, 300);
    txtCom_name = textBox(f, "txtCom_name", left, 300, 2295, 375);
    cmdSelect = place<QPushButton>(f, "cmdSelect", 4800, 300, 915, 375, "Select");
    Label10 = label("Label10", "H.A.W.B.#", 5760, 300);
    Txthawbno1 = textBox(f, "Txthawbno1", right, 300, 855, 375, 7);
    Txthawbno1->setEnabled(false);
    Txthawbno2 = textBox(f, "Txthawbno2", right + 900, 300, 1995, 375, 15);
    Txthawbno = textBox(f, "Txthawbno", right + 900, 780, 1995, 375, 15);
    Txthawbno->hide();

    LblHtotalpcs = label("LblHtotalpcs", "HOUSE TOTAL PCS", 120, 780);
    txtHtpcs = textBox(f, "txtHtpcs", left, 780, 735, 375, 4);
    LblHtpcsAdd = place<QLabel>(f, "LblHtpcsAdd", 3240, 780, 180, 375, "+");
    Txthextra = textBox(f, "Txthextra", 3480, 780, 615, 375, 4);
    chkHTOTALP = place<QCheckBox>(f, "chkHTOTALP", desc.printLeft, 780, 975, 375, "Print");
    Label13 = label("Label13", "HOUSE DESTINATION", 5760, 780);
    txtHdest = textBox(f, "txtHdest", right, 780, 735, 375, 3);

    if (n) {
        LblGross = label("LblGross", "GROSS WEIGHT", 120, 1260);
        txtGross = textBox(f, "txtGross", left, 1260, 735, 375, 4);
        LblGrossKg = place<QLabel>(f, "LblGrossKg", 3240, 1260, 375, 375, "Kg");
        Label7 = label("Label7", "DEPARTURE", 5760, 1260);
        txtDepa = textBox(f, "txtDepa", right, 1260, 735, 375, 3);
        Label1 = label("Label1", "Start From:", 120, 1740);
        txtStartFrom = textBox(f, "txtStartFrom", left, 1740, 1095, 375);
        txtStartFrom->setEnabled(false);
        txtStartFrom->setReadOnly(true);
        Label8 = label("Label8", "PRINT QTY:", 5760, 1740);
        txtPQty = textBox(f, "txtPQty", right, 1740, 1095, 375, desc.pqtyMaxLength);
    } else {
        Label7 = label("Label7", "DEPARTURE", 120, 1260);
        txtDepa = textBox(f, "txtDepa", left, 1260, 735, 375, 3);
        Label8 = label("Label8", "PRINT QTY:", 5760, 1260);
        txtPQty = textBox(f, "txtPQty", right, 1260, 1095, 375, desc.pqtyMaxLength);
    }

    cmdAdd = place<QPushButton>(f, "cmdAdd", 240, 2280, 1095, 435, "&Save");
    cmdCancel = place<QPushButton>(f, "cmdCancel", 1440, 2280, 1095, 435, "&Cancel");
    cmdDelete = place<QPushButton>(f, "cmdDelete", 2640, 2280, 1095, 435, "&Delete");
    gridHAWB = place<QTableView>(f, "gridHAWB", 120, 2820, 10980, 3060);

    cmdPrint = place<QPushButton>(this, "cmdPrint", 480, 6150, 1575, 495, "PRINT");
    if (n) {
        OptPrint = place<QRadioButton>(this, "OptPrint", 2280, 6240, 1000, 315, "Print");
        OptReprint = place<QRadioButton>(this, "OptReprint", 3360, 6240, 1200, 315, "Reprint");
    }
    cmdExit = place<QPushButton>(this, "cmdExit", 4920, 6150, 1575, 495, "RETURN");
    // A click on RETURN does not take the focus: the click itself runs the leave
    // check of the field it leaves, and a refusal keeps the window open.
    cmdExit->setFocusPolicy(Qt::TabFocus);
    LblStatus = place<QLabel>(this, "LblStatus", 6720, 6240, 3600, 315);
    QFont bold = LblStatus->font();
    bold.setBold(true);
    LblStatus->setFont(bold);

    QList<QWidget*> order{txtCom_name, cmdSelect, Txthawbno2, txtHtpcs, Txthextra, chkHTOTALP, txtHdest};
    if (n) order << txtGross;
    order << txtDepa << txtPQty << cmdAdd << cmdCancel << cmdDelete << gridHAWB << cmdPrint;
    if (n) order << OptPrint << OptReprint;
    order << cmdExit;
    entry::ChainTabOrder(order);
    setFirstBox(Txthawbno2);

    // Saved on closing in this order; the house destination's key is its box's name
    // whatever its case ("Txthdest").
    remembered().add(txtCom_name).add(txtDepa);
    if (txtGross) remembered().add(txtGross);
    remembered().add(Txthawbno1).add(Txthawbno2).add(txtHdest).add(Txthextra).add(txtHtpcs).add(txtPQty).add(chkHTOTALP);

    houses = new housequeue::HouseQueue(this, queuegrid::QueueBoxesOf(*this), gridHAWB, desc.queue);
    houses->setFieldsReader([this] { return entry(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { houses->Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { houses->Cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { houses->Delete(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (!entry::LeaveAllowed(focusWidget())) return;
        if (desc.returnStamps) MarkActivity();
        windows::unload(desc.windowName);
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        MarkActivity();
        entry::PickForwarder(txtCom_name, Txthawbno2);
    });
    attachRules();
}

void HouseGridWindow::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;
    // Entering the forwarder box leaves its text unselected, as the typed part's.
    entry::AttachForwarderBox(txtCom_name, cmdSelect, false);
    {
        // Takes every key and stamps no activity; leaving it joins the whole number
        // (and in the numbering window renumbers for it).
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.selectAllOnFocus = false;
        r.onLostFocus = [this] {
            houses->JoinHawb();
            if (desc.numbered) houses->HawbLeft();
        };
        entry::Attach(Txthawbno2, r);
    }
    entry::AttachHouseCounts(txtHtpcs, Txthextra, txtPQty, true);
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        entry::Attach(txtPQty, r);
    }
    entry::Attach(chkHTOTALP, FieldRules{});
    for (QLineEdit* code : {txtHdest, txtDepa}) entry::AttachCodeRule(code);
    {
        FieldRules r;
        r.onLeave = [this](bool& c) { validateCode(txtHdest, desc.destinationLead, "DO YOU WANT TO ADD THIS DEST. ? ", c); };
        entry::Attach(txtHdest, r);
    }
    {
        FieldRules r;
        r.onLeave = [this](bool& c) { validateCode(txtDepa, desc.departureLead, "DO YOU WANT TO ADD THIS DEPA. ? ", c); };
        entry::Attach(txtDepa, r);
    }
    if (txtGross) {
        FieldRules r;
        r.keys = KeyRule::Weight;
        r.onLeave = [this](bool& c) {
            const std::optional<house::EntryProblem> p = house::CheckGrossWeight(txtGross->text());
            if (!p) return;
            ui::MsgBox(p->message);
            c = true;
        };
        entry::Attach(txtGross, r);
    }
    if (desc.numbered) stampFrame(Frame1);
}

void HouseGridWindow::validateCode(QLineEdit* box, const QString& lead, const QString& addQuestion, bool& cancel)
{
    cancel = false;
    if (box->text().trimmed().isEmpty() || !isVisible()) return;
    try {
        cancel = entry::CheckCode(this, desc.windowName, box, addQuestion, lead);
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
}

// ---- loading ---------------------------------------------------------------------

void HouseGridWindow::InitalControlValues()
{
    remembered().restore();
    const entry::HouseSwitchBoxes house{LblHtotalpcs, txtHtpcs, Txthextra, LblHtpcsAdd, chkHTOTALP};
    entry::ApplyHouseSwitches(ReadPrintChecks(PrintCheckFamily(desc.windowName)), house, [this](const PrintSwitch& sw) {
        // Switch names that differ only in case name the same switch.
        if (!desc.numbered || sw.controlName.compare(QLatin1String("chkOptPrintFormat"), Qt::CaseInsensitive) != 0)
            return;
        blnOptPrintFormat = sw.on;
        if (sw.on) OptPrint->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(OptPrint), static_cast<QWidget*>(OptReprint),
                           static_cast<QWidget*>(txtStartFrom), static_cast<QWidget*>(Label1)})
            w->setVisible(!sw.on);
    });
    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) Txthawbno1->setText(st->hawbPrefix);
    Txthawbno2->setMaxLength(std::max(1, house::HawbNumberMaxLength(Txthawbno1->text())));
}

// ---- checks --------------------------------------------------------------------------

entry::HouseBoxes HouseGridWindow::boxes() const { return entry::HouseBoxesOf(this); }

house::HouseEntry HouseGridWindow::entry() const { return boxes().read(); }

bool HouseGridWindow::show(const std::optional<house::EntryProblem>& p) { return entry::ShowProblem(this, p); }

house::HouseEntry HouseGridWindow::fieldsHouse(house::HouseEntry e) const
{
    // A house waybill needs its typed part: the prefix alone is no house.
    if (!IsBlank(Txthawbno1->text()) && IsBlank(Txthawbno2->text())) e.hawb.clear();
    return e;
}

bool HouseGridWindow::Ch_house()
{
    try {
        return show(house::CheckHouse(fieldsHouse(entry())));
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex);
        return false;
    }
}

// ---- PRINT -------------------------------------------------------------------------

void HouseGridWindow::lockForRun(bool on)
{
    // One job at a time: nothing of the window can change the queue or the fields
    // while a run goes on, and the window does not close.
    setBusy(on);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdExit)})
        w->setEnabled(!on);
    for (QRadioButton* o : {OptPrint, OptReprint})
        if (o) o->setEnabled(!on);
}

void HouseGridWindow::cmdPrint_Click()
{
    if (running()) return;
    MarkActivity();
    if (desc.numbered) {
        // The fields' house total, before either option.
        if (shown(Txthextra) && Val(txtHtpcs->text()) + Val(Txthextra->text()) > 9999) {
            ui::MsgBox(labels::TotalPcsOver9999Message);
            return;
        }
        if (OptReprint->isChecked()) {
            reprintRoad();
            return;
        }
    }
    runQueue();
}

void HouseGridWindow::runQueue()
{
    houses->RunBatch(
        desc.pauseSeconds, [this](bool on) { lockForRun(on); },
        [this](const housequeue::QueuedHouse& h, const batchrun::TakenWriter& taken) { return PrintQueuedHouse(h, taken); },
        [this](const labels::PrintResult& r) { showRowResult(r); }, talk());
}

void HouseGridWindow::showRowResult(const labels::PrintResult& r)
{
    labelwindow::Show(r.problems, this);
    if (r.notice) ShowFrmMsgbox(*r.notice);
}

labels::PrintResult HouseGridWindow::PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                                      const batchrun::TakenWriter& taken)
{
    RunGuard run;
    try {
        if (desc.rowRereadsQueue && housequeue::ReadQueue(houses->scope()).isEmpty())
            return labels::PrintResult::Refusal({batchrun::EmptyQueueMessage()});
        labels::PrintResult r;
        if (desc.numbered) {
            house45::PrintOrder order{{fieldsHouse(houses->entryOf(row)), 0, blnOptPrintFormat},
                                      house45::Source::Queued, {}, taken, row.pqty};
            order.afterPasses = [this] { txtCom_name->setFocus(); };
            // The labels number from the house's counter as it stands when this job
            // starts, by its full key: the pieces printed and the pieces recorded are
            // one range even when an earlier row of the run was refused.
            r = entry::PrintHouse45(std::move(order), talk(), printedpcs, txtStartFrom);
        } else {
            smallhouse::LanguagePrint how;
            how.size = desc.label;
            how.from = smallhouse::From::QueueRow;
            how.taken = taken;
            how.queued = row.pqty;
            how.afterPasses = [this] { txtCom_name->setFocus(Qt::OtherFocusReason); };
            // The house as its queue row holds it, under the window's switches.
            r = smallhouse::PrintHouse({houses->entryOf(row), Txthawbno1->text(), Txthawbno2->text()}, how, talk());
        }
        LblStatus->hide();
        return r;
    } catch (const std::exception& ex) {
        return labels::PrintResult::Refusal({QString::fromUtf8(ex.what())});
    }
}

// ---- the numbering window's counter and reprint --------------------------------------

void HouseGridWindow::LoadNextStartNumber()
{
    printedpcs = house::NextHousePiece(houses->fieldsKey());
    txtStartFrom->setText(values::Str(qint64(printedpcs)));
}

void HouseGridWindow::reprintRoad()
{
    houses->JoinHawb();
    if (IsBlank(Txthawbno->text())) {
        ui::MsgBox("Invalid H.A.W.B!");
        return;
    }
    if (IsBlank(txtHdest->text()) || IsBlank(txtDepa->text())) {
        ui::MsgBox("Invalid HOUSE DESTINATION or DEPARTURE!");
        return;
    }
    qint32 recorded = 0;
    try {
        // A range may reach only the pieces recorded for the house, not those that
        // Start From plans for houses still queued.
        recorded = house::NextHousePiece(houses->fieldsKey());
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
        return;
    }
    frmReprint45::Open(this, recorded);
    // A counter reset in the dialog moved the house's next piece: its queued rows
    // and Start From count on from it.
    houses->RefreshStarts();
}

bool HouseGridWindow::RePrint(qint32 intFrom, qint32 intQty)
{
    if (running()) return false;
    RunGuard run;
    try {
        house45::ReprintOrder order{{fieldsHouse(entry()), 0, blnOptPrintFormat}, intFrom, intQty, printedpcs,
                                    house45::ReprintWindow::Batch};
        labels::PrintResult r;
        {
            lockForRun(true);
            const auto unlock = qScopeGuard([this] { lockForRun(false); });
            r = house45::Reprint(std::move(order), talk());
        }
        LblStatus->hide();
        entry::ShowPrintResult(r, house45::RoutineOf(house45::Source::Queued), this);
        return r.end == labels::PrintEnd::Printed;
    } catch (const std::exception& ex) {
        labelwindow::ShowFailure(ex);
    }
    return false;
}

// ---- coming back -------------------------------------------------------------------

void HouseGridWindow::showEvent(QShowEvent* e)
{
    LabelWindow::showEvent(e);
    if (!desc.numbered) return;
    if (away) cameBack();
    // Within the main window: the user picks another of its windows and comes
    // back to this one.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area || areaWatched) return;
    areaWatched = true;
    connect(area, &QMdiArea::subWindowActivated, this, [this, frame = QPointer<QMdiSubWindow>(frame)](QMdiSubWindow* w) {
        if (!w || !frame) return;
        if (w != frame) {
            away = true;
        } else if (away) {
            cameBack();
        }
    });
}

void HouseGridWindow::hideEvent(QHideEvent* e)
{
    LabelWindow::hideEvent(e);
    if (desc.numbered) away = true;
}

void HouseGridWindow::changeEvent(QEvent* e)
{
    LabelWindow::changeEvent(e);
    if (!desc.numbered || e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        if (away) cameBack();
    } else if (!QApplication::activeWindow()) {
        // Another program took the focus (one of this program's own boxes leaves
        // an active window of its own).
        away = true;
    }
}

void HouseGridWindow::cameBack()
{
    away = false;
    if (backPending) return;
    backPending = true;
    QTimer::singleShot(0, this, [this] {
        backPending = false;
        if (running() || RunInProgress()) return;
        houses->RefreshStarts(true);
    });
}
