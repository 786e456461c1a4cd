#include "frmFullocx.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/PrintedBefore.h"

#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/WaybillChecks.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace {

constexpr const char* WindowName = "frmFullocx";

}  // namespace

// The Print box of a total stands after its extra box, or in its place.
frmFullocx::frmFullocx(QWidget* parent)
    : MasterHouseDriverWindow({.name = WindowName,
                               .member = masterhouse::Member::Fullocx,
                               .totalShown = 4170,
                               .totalAlone = 3240,
                               .houseShown = 4170,
                               .houseAlone = 3240,
                               .waitForRun = false,
                               .batchGrid = false},
                              parent)
{
    open({});
}

frmFullocx::~frmFullocx() = default;

void frmFullocx::nextStart() { labelwindow::SetNextStartPiece(this, txtAWBNO->text(), QString()); }

void frmFullocx::nextStartOnLoading()
{
    if (!values::IsBlank(Txthawbno->text())) nextStart();
}

// ---- checks -------------------------------------------------------------------------

bool frmFullocx::CH_MASTER(const masterhouse::Entry& e)
{
    // A master destination missing from DEST is named, as the master windows do.
    labels::MasterCheckRules rules = labels::MasterHouse45Family().masterCheck;
    rules.unknownDestinationSaid = true;
    return entry::ShowProblem(nullptr, labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, rules));
}

QString frmFullocx::NewPrint(const masterhouse::Entry& e)
{
    if (!CH_MASTER(e)) return "exit";
    if (!entry::InPrintPasses(this, masterhouse::Member::Fullocx, e)) return "exit";
    // The house codes and the forwarder, which a box left by a Superior user or a
    // remembered value may still hold unknown, are checked as a reprint checks them.
    if (!Ch_house(e)) return "exit";
    // Reprinted labels do not use up the pieces still to print.
    masterhouse::PrePrintFacts facts;
    facts.pairLabels = [&e] { return printed::PairNewLabels(e.mawb, e.hawb); };
    if (!entry::ShowProblem(this, masterhouse::CheckRule(masterhouse::Rule::PairWithinHouse, e, facts))) return "exit";
    return "";
}

QString frmFullocx::newRePrint(const masterhouse::Entry& e)
{
    if (!CH_MASTER(e)) return "exit";
    const QString name = e.comName.trimmed();
    if (name.size() > 2 && !entry::ForwarderKnown(name)) {
        ui::MsgBox("The company name: " + name + " is not existing in DATABASE !");
        txtCom_name->setFocus(Qt::OtherFocusReason);
        return "exit";
    }
    if (!Ch_house(e)) return "exit";
    return askReprintRange(e);
}

void register_labels_frmFullocx()
{
    windows::registerWindow(WindowName, [] { return new frmFullocx; });
    windows::markChild(WindowName);
}
