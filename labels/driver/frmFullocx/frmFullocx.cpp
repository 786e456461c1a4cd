#include "frmFullocx.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/PrintedBefore.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/history/DriverHistory.h"
#include "core/history/HistoryLookups.h"
#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/window/MasterHouseDrawn.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/MasterHouseDriverRules.h"
#include "labels/common/families/MasterChecks.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

using values::IsBlank;
using values::Str;
using values::ValInt;

namespace {

constexpr const char* WindowName = "frmFullocx";

}  // namespace

// The Print box of a total stands after its extra box, or in its place.
frmFullocx::frmFullocx(QWidget* parent)
    : MasterHouseDriverWindow({WindowName, masterhouse::Member::Fullocx, 4170, 3240, 4170, 3240, false}, parent)
{
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { awbChanged(t); });
    attachCommon();

    entry::MasterHouseDriverHooks hooks;
    hooks.closing = [this] { return closing; };
    // The house waybill does not narrow the look-up: every house of a master
    // shares one run of pieces.
    hooks.houseNumberEntered = [this] { labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString()); };
    entry::AttachMasterHouseDriverRules(this, WindowName, mawb, hooks);
    stampFrame(Frame1);

    load();
}

frmFullocx::~frmFullocx() = default;

void frmFullocx::awbChanged(const QString& text)
{
    const QString m = text.trimmed();
    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(m)) ui::MsgBox(*notice);
    if (!m.isEmpty()) labelwindow::SetNextStartPiece(this, text, QString());
}

void frmFullocx::nextStartOnLoading()
{
    if (!IsBlank(Txthawbno->text())) labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString());
}

// ---- checks -------------------------------------------------------------------------

bool frmFullocx::CH_MASTER()
{
    // A master destination missing from DEST is named, as the master windows do.
    labels::MasterCheckRules rules = labels::MasterHouse45Family().masterCheck;
    rules.unknownDestinationSaid = true;
    const masterhouse::Entry e = entryNow();
    return entry::ShowProblem(nullptr, labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, rules));
}

QString frmFullocx::NewPrint()
{
    if (!CH_MASTER()) return "exit";
    if (!entry::InPrintPasses(this, masterhouse::Member::Fullocx, entryNow())) return "exit";
    // The house codes and the forwarder, which a box left by a Superior user or a
    // remembered value may still hold unknown, are checked as a reprint checks them.
    if (!Ch_house()) return "exit";
    // Reprinted labels do not use up the pieces still to print.
    masterhouse::PrePrintFacts facts;
    facts.pairLabels = [this] { return printed::PairNewLabels(txtAWBNO->text(), Txthawbno->text()); };
    if (!entry::ShowProblem(this, masterhouse::CheckRule(masterhouse::Rule::PairWithinHouse, entryNow(), facts)))
        return "exit";
    return "";
}

QString frmFullocx::newRePrint()
{
    if (!CH_MASTER()) return "exit";
    const QString name = txtCom_name->text().trimmed();
    if (name.size() > 2 && !entry::ForwarderKnown(name)) {
        ui::MsgBox("The company name: " + name + " is not existing in DATABASE !");
        txtCom_name->setFocus(Qt::OtherFocusReason);
        return "exit";
    }
    if (!Ch_house()) return "exit";
    return askReprintRange(reprintCount(printed::PairLabels(txtAWBNO->text(), Txthawbno->text())));
}

// ---- PRINT ----------------------------------------------------------------------------

void frmFullocx::cmdPrintNew_Click()
{
    // One job at a time: a second PRINT while this one runs does nothing.
    runSinglePrint(cmdPrintNew, [this] {
        if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return;
        MarkActivity();
        try {
            masterhouse::DriverPrintSteps steps;
            steps.entry = [this] { return entryNow(); };
            steps.checkMawb = [this] { return mawbNumberPasses(); };
            steps.clearRange = [this] { intPQty = intFrom = 0; };
            steps.newPrint = [this] { return NewPrint(); };
            steps.newRePrint = [this] { return newRePrint(); };
            const bool reprintChosen = !OptPrint->isChecked();
            if (masterhouse::DriverPrintChecksPass(this, reprintChosen, steps) != masterhouse::DriverCheck::Pass) return;
            const bool reprint = intPQty != 0;
            if (!reprint) intPQty = ValInt(txtPQty->text());
            if (intFrom == 0) intFrom = ValInt(txtStartFrom->text());
            drawAndRecord(reprint);
        } catch (const std::exception& ex) {
            labelwindow::ShowPrintError(QString::fromUtf8(ex.what()));
        }
    });
}

void frmFullocx::drawAndRecord(bool reprint)
{
    masterhouse::DrawnRequest request;
    request.reprint = reprint;
    request.first = intFrom;
    request.count = intPQty;
    RunGuard run;
    showRun(masterhouse::PrintDrawn(entryNow(), talk(), request));
}

void register_labels_frmFullocx()
{
    windows::registerWindow(WindowName, [] { return new frmFullocx; });
    windows::markChild(WindowName);
}
