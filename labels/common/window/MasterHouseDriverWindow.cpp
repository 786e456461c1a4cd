#include "MasterHouseDriverWindow.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Public.h"
#include "core/FrmReprintocx.h"
#include "core/TwipsLayout.h"
#include "core/Values.h"
#include "core/frmMDImain.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/PrintedBefore.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseDrawn.h"
#include "labels/common/window/MasterHouseDriverRules.h"
#include "labels/common/window/MasterHouseGrid.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/WaybillBoxes.h"
#include "labels/common/window/WaybillChecks.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

MasterHouseDriverWindow::MasterHouseDriverWindow(const Design& d, QWidget* parent)
    : LabelWindow(QString::fromLatin1(d.name), StampPress | StampMove | StampRelease | StampKeys, parent), design(d)
{
    // The remembered values are saved by saveOnClose, which reports its own failure,
    // so the print menu and "Print Label" come back whatever happens to them.
    setClosing({true, false, true, d.waitForRun, " Save Control'Values is failse ", ui::Icon::None});
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle("Print Master And House");
    makeControls(this, designed());
    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); }, entry::MawbForm::Typed);
    entry::RememberMasterHouseBoxes(this, remembered(), false);
    // While the houses are drawn the window handles what is pending once per house:
    // nothing of it can change the queue or the fields meanwhile.
    if (d.batchGrid) {
        entry::MasterHouseControls& controls = *this;
        houses = std::make_unique<batch::MasterHouseGrid>(this, controls, batch::DriverQueueRules(),
                                                          QList<QWidget*>{Frame1, Frame2});
    }
}

MasterHouseDriverWindow::~MasterHouseDriverWindow() = default;

const layouttable::Layout& MasterHouseDriverWindow::designed() const { return masterhouse::LayoutOf(design.member); }

entry::PrintBoxPlaces MasterHouseDriverWindow::printBoxPlaces() const
{
    using labelwindow::px;
    return {px(design.totalShown), px(design.totalAlone), px(design.houseShown), px(design.houseAlone)};
}

void MasterHouseDriverWindow::open(entry::MasterHouseDriverHooks hooks)
{
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { waybillChanged(t); });
    connect(cmdPrintNew, &QPushButton::clicked, this, [this] { cmdPrintNew_Click(); });
    entry::AttachReturnButton(cmdExit, windowName());
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    hooks.closing = [this] { return closing; };
    hooks.houseNumberEntered = [this] { nextStart(); };
    entry::AttachMasterHouseDriverRules(this, windowName(), mawb, hooks);
    stampFrame(Frame1);

    load();
}

void MasterHouseDriverWindow::waybillChanged(const QString& whole)
{
    const QString m = whole.trimmed();
    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(m)) ui::MsgBox(*notice);
    if (!m.isEmpty()) nextStart();
}

void MasterHouseDriverWindow::load()
{
    SetTwipsGeometry(this, 0, 0, designed().width, designed().height);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    // The switches the Screen Select page keeps for the master-with-house family.
    entry::ApplyMasterHouseFamilySwitches(this, printBoxPlaces());
    frmMDImain::EnablePrintCommand(false);
    // Edit mode starts cleared at every load; the house part opens empty.
    if (houses) houses->startOnLoading();
}

masterhouse::Entry MasterHouseDriverWindow::entryNow() const { return readEntry(); }

bool MasterHouseDriverWindow::Ch_house(const masterhouse::Entry& e)
{
    return entry::ShowProblem(this, masterhouse::CheckHouse(e, QStringLiteral("Txthawbno")));
}

void MasterHouseDriverWindow::TakeReprintRange(qint32 from, qint32 qty)
{
    intFrom = from;
    intPQty = qty;
}

void MasterHouseDriverWindow::closeEvent(QCloseEvent* e)
{
    // The window closes without the check of the box it leaves (a run in progress
    // keeps it open, and its checks with it).
    if (!running()) closing = true;
    LabelWindow::closeEvent(e);
}

void MasterHouseDriverWindow::showEvent(QShowEvent* e)
{
    closing = false;
    LabelWindow::showEvent(e);
}

void MasterHouseDriverWindow::saveOnClose()
{
    try {
        remembered().save();
    } catch (const std::exception& ex) {
        // The print menu and "Print Label" still come back: the user would otherwise
        // be left with no way to print.
        ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, " Save Control'Values is failse ");
    }
}

void MasterHouseDriverWindow::InitalControlValues()
{
    remembered().restore();
    if (const std::optional<QString> whole = remembered().restoredText("txtAWBNO")) mawb->restoreWhole(*whole);
    // No window writes rows under this window's own name; an installation may hold
    // them: each total's and the cross weight's row ticks its check box too.
    entry::LayoutSwitches own;
    own.totalAlone = design.totalAlone;
    own.houseAlone = design.houseAlone;
    own.ticksTotals = true;
    own.crossWeight = entry::LayoutSwitches::CrossWeight::TicksAndShowsRow;
    applySwitches(ReadPrintChecks(windowName()), own);
    nextStartOnLoading();
}

bool MasterHouseDriverWindow::mawbNumberPasses()
{
    if (labelwindow::CheckMawbNumber(this, txtAWBNO->text())) return true;
    txtAWBNO3->setFocus(Qt::OtherFocusReason);
    return false;
}

QString MasterHouseDriverWindow::askReprintRange(const masterhouse::Entry& e)
{
    const QString count = reprintCount(printed::PairLabels(e.mawb, e.hawb));
    std::optional<qint32> highestPiece;
    if (design.batchGrid) highestPiece = qint32(printed::NextStartPiece(e.mawb.trimmed()));
    FrmReprintocx* d = FrmReprintocx::Open(this, count, highestPiece);
    if (!d || !d->confirmed) return "exit";
    strRePrint = d->TxtreprintQTY->text();
    txtPQty->setText(strRePrint);
    return "";
}

masterhouse::DriverPrintSteps MasterHouseDriverWindow::printSteps(std::function<masterhouse::Entry()> entry,
                                                                  std::function<bool()> checkMawb)
{
    masterhouse::DriverPrintSteps steps;
    steps.member = design.member;
    steps.entry = std::move(entry);
    steps.checkMawb = std::move(checkMawb);
    steps.clearRange = [this] { intPQty = intFrom = 0; };
    steps.newPrint = [this](const masterhouse::Entry& e) { return NewPrint(e); };
    steps.newRePrint = [this](const masterhouse::Entry& e) { return newRePrint(e); };
    return steps;
}

masterhouse::DrawnRequest MasterHouseDriverWindow::drawnRequest(const masterhouse::Entry& e, bool reprint)
{
    if (!reprint) intPQty = values::ValInt(e.qty);
    if (intFrom == 0) intFrom = values::ValInt(e.startFrom);
    masterhouse::DrawnRequest request;
    request.reprint = reprint;
    request.first = intFrom;
    request.count = intPQty;
    return request;
}

void MasterHouseDriverWindow::showRun(const labels::PrintResult& r)
{
    entry::ShowPrintResult(this, r);
    if (r.nextStart) txtStartFrom->setText(values::Str(*r.nextStart));
}

// ---- PRINT ----------------------------------------------------------------------------

void MasterHouseDriverWindow::cmdPrintNew_Click()
{
    // One job at a time: a second PRINT while this one runs does nothing.
    runSinglePrint(cmdPrintNew, [this] {
        // The boxes are read here, and again only where a check wrote them.
        masterhouse::Entry e = entryNow();
        if (DestinationMismatchCancelled(e.dest, e.hdest)) return;
        MarkActivity();
        try {
            const masterhouse::DriverPrintSteps steps =
                printSteps([this] { return entryNow(); }, [this] { return mawbNumberPasses(); });
            if (masterhouse::DriverPrintRefusal(this, !OptPrint->isChecked(), steps, e)) return;
            const masterhouse::DrawnRequest request = drawnRequest(e, intPQty != 0);
            RunGuard run;
            showRun(masterhouse::PrintDrawn(e, talk(), request));
        } catch (const std::exception& ex) {
            labelwindow::ShowPrintError(QString::fromUtf8(ex.what()));
        }
    });
}
