#include "frmHouse45ocxGrid.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/families/QueueStore.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

using values::Str;

namespace {

constexpr const char* GridWindowName = "frmHouse45ocxGrid";

const housewindow::HouseWindowSpec& specGrid()
{
    // Frame1: on the left the forwarder with "Select", the house total with its
    // extra box and "Print", the gross weight and Start From; on the right the house
    // waybill, its destination, the departure and the print quantity; then Save,
    // Cancel and Delete, and the queue across the frame.
    static const housewindow::HouseWindowSpec s{
        GridWindowName, "Print House Only \"4x5\" Label", 11430, 7320,
        /*frame*/ {120, 60, 11160, 5880}, /*captionsRight*/ true,
        {
            {"Label9", "FORWARDERS NAME", {120, 360, 2172, 252}},
            {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 880, 2175, 255}},
            {"Label14", "CROSS WEIGHT", {120, 1400, 2172, 252}},
            {"Label10", "H.A.W.B.#", {6240, 360, 1935, 252}},
            {"Label13", "HOUSE DESTINATION", {6240, 880, 1935, 252}},
            {"Label7", "DEPARTURE", {6240, 1400, 1935, 252}},
            {"Label8", "PRINT QTY:", {6240, 1920, 1935, 255}},
        },
        /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5160, 360, 972, 372},
        /*hawb*/ {8280, 360, 1575, 375}, /*htpcs*/ {2400, 880, 615, 375}, /*plus*/ {3240, 900, 135, 255},
        /*hextra*/ {3480, 880, 615, 375}, /*print*/ {4215, 875, 975, 375}, /*hdest*/ {8280, 880, 615, 375},
        /*depa*/ {8280, 1400, 615, 375}, /*pqty*/ {8280, 1920, 615, 375},
        /*cmdPrint*/ {780, 6120, 1332, 495}, /*cmdExit*/ {4920, 6120, 1332, 495},
        /*hawbMax*/ 15, /*pqtyMax*/ 0, "LblHtpcsAdd", 4215, 3105, "frmHouse45", "txthExtra",
        /*forwarderTyped*/ false, "The depature ",
        LabelWindow::StampMove | LabelWindow::StampRelease | LabelWindow::StampKeys, /*frameStamps*/ true,
        /*destinationLead*/ "The destination ", /*blankCodesPass*/ true};
    return s;
}

const housewindow::House45Places& placesGrid()
{
    static const housewindow::House45Places p{
        /*gross*/ {2400, 1400, 615, 375}, /*grossKg*/ {3120, 1400, 375, 255},
        /*startLabel*/ {120, 1920, 2175, 255}, /*startFrom*/ {2400, 1920, 615, 375},
        /*optPrint*/ {2340, 6240, 1095, 255}, /*optReprint*/ {3660, 6240, 1095, 255}};
    return p;
}

}  // namespace

frmHouse45ocxGrid::frmHouse45ocxGrid(QWidget* parent) : House45Windowocx(specGrid(), placesGrid(), parent)
{
    build();
    // The batch window keeps the house destination under this name.
    txtHdest->setObjectName("txtHdest");
    build45();
    cmdAdd = layout::place<QPushButton>(Frame1, "cmdAdd", 240, 2520, 1095, 435, "&Save");
    cmdCancel = layout::place<QPushButton>(Frame1, "cmdCancel", 1440, 2520, 1095, 435, "&Cancel");
    cmdDelete = layout::place<QPushButton>(Frame1, "cmdDelete", 2640, 2520, 1095, 435, "&Delete");
    gridHAWB = layout::place<QTableView>(Frame1, "gridHAWB", 120, 3060, 10920, 2700);
    // The fields in the single window's order, then the queue's buttons and grid.
    finish45({cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtGross, txtDepa, txtPQty, cmdAdd,
              cmdCancel, cmdDelete, gridHAWB, cmdPrintNew, OptPrint, OptReprint, cmdExit});

    houses = new housequeue::HouseQueue(this, queuegrid::QueueBoxesOf(*this), gridHAWB, housequeue::House45ocxGridRules());
    connect(cmdAdd, &QPushButton::clicked, this, [this] { houses->Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { houses->Cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { houses->Delete(); });
    connect(cmdPrintNew, &QPushButton::clicked, this, &frmHouse45ocxGrid::cmdPrintNew_Click);

    // Loading: of the remembered values only the forwarder and "Print" stay; a row
    // picked before the window was last closed is no longer being edited.
    houses->endEdit();
    houses->ClearHouseFields();
    houses->RenumberStartFrom();
    houses->RefreshHouseGrid();
}

frmHouse45ocxGrid::~frmHouse45ocxGrid() = default;

void frmHouse45ocxGrid::InitalControlValues()
{
    House45Windowocx::InitalControlValues();
    applyOwnSwitches();
    applyExtraSwitch();
}

// The window's own rows of tblPrintCheck.
void frmHouse45ocxGrid::applyOwnSwitches()
{
    entry::HouseSwitchBoxes house{LblHtotalpcs, txtHtpcs, Txthextra, plusLabel, chkHTOTALP};
    house.totalShownWhenOff = true;
    entry::ApplyHouseSwitches(ReadPrintChecks(GridWindowName), house);
}

// Leaving the house waybill: an apostrophe is refused; otherwise Start From shows
// where this house would start.
void frmHouse45ocxGrid::hawbLeft()
{
    if (!isVisible() || closingDone || running()) return;
    if (Txthawbno->text().contains('\'')) {
        ui::MsgBox("Single quotes not allowed here!Please clear it first.");
        Txthawbno->setFocus(Qt::OtherFocusReason);
        return;
    }
    showHouseStart();
}

// The destination or the forwarder changed the house's key: its start is shown anew.
void frmHouse45ocxGrid::houseKeyMayHaveChanged()
{
    if (running() || values::IsBlank(Txthawbno->text()) || Txthawbno->text().contains('\'')) return;
    showHouseStart();
}

// A house key other than the one last looked up takes its next piece from the
// history, by the full key (house waybill, destination, user, forwarder); then the
// queue is renumbered and Start From shows where a further row of the house would
// start, behind its queued rows.
void frmHouse45ocxGrid::showHouseStart()
{
    const house::HouseKey key = houses->fieldsKey();
    const QString keyText = QStringList{Txthawbno->text(), key.hdest, key.comName}.join(QChar(0));
    try {
        if (keyText != hawbTag) {
            printedpcs = house::NextHousePiece(key);
            txtStartFrom->setText(Str(qint64(printedpcs)));
            hawbTag = keyText;
        }
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
        return;
    }
    houses->RenumberStartFrom(Txthawbno->text());
}

// ---- PRINT ----------------------------------------------------------------------------

void frmHouse45ocxGrid::lockForRun(bool on)
{
    // One job at a time: nothing of the window can change the queue or the fields
    // while a run goes on, and the window does not close.
    setBusy(on);
    for (QWidget* w : QList<QWidget*>{Frame1, cmdPrintNew, OptPrint, OptReprint, cmdExit}) w->setEnabled(!on);
}

void frmHouse45ocxGrid::cmdPrintNew_Click()
{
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

labels::PrintResult frmHouse45ocxGrid::PrintQueuedHouse(const housequeue::QueuedHouse& row,
                                                        const batchrun::TakenWriter& taken)
{
    // The house prints as its queue row holds it, under the window's switches,
    // from the house's next piece as the history holds it when its job starts:
    // where the queue numbered the row unless a row before it failed. It leaves the
    // queue once all its labels were taken; one stopped part way keeps only the
    // labels not yet taken, and the houses after it wait for the next run.
    return printHouse(housequeue::EntryOf(row, entry()), taken);
}
