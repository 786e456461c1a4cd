#include "frmFullocx.h"
#include "labels/common/families/PrintedBefore.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/history/DriverHistory.h"
#include "core/history/HistoryLookups.h"
#include "core/Public.h"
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
using values::Val;
using values::ValInt;

namespace {

using labelwindow::place;
using labelwindow::px;
using labelwindow::textBox;

constexpr const char* WindowName = "frmFullocx";
// The Print box of a total stands after its extra box, or in its place.
constexpr int PrintBoxLeft = 4170;
constexpr int PrintBoxLeftAlone = 3240;

}  // namespace

frmFullocx::frmFullocx(QWidget* parent)
    : MasterHouseDriverWindow(WindowName, false, parent)
{
    setWindowTitle("Print Master And House");
    build();

    load(7155, 6870, printBoxPlaces());
}

frmFullocx::~frmFullocx() = default;

void frmFullocx::build()
{
    Frame1 = place<QGroupBox>(this, "Frame1", 90, 30, 6840, 5370);
    QWidget* f = Frame1;
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Frame1->setFont(font);
    QFont bold = font;
    bold.setBold(true);

    place<QLabel>(f, "Label1", 1440, 240, 852, 252, "AIRLINE");
    txtTitle = textBox(f, "txtTitle", 2520, 240, 2655, 360);
    txtTitle->setEnabled(false);
    chkTitlep = place<QCheckBox>(f, "chkTitlep", 5400, 240, 975, 375, "Print");
    chkTitlep->hide();
    place<QLabel>(f, "Label2", 1260, 645, 1035, 255, "M.A.W.B #");
    txtAWBNO1 = textBox(f, "txtAWBNO1", 2520, 600, 495, 375, 3);
    place<QLabel>(f, "Label4", 3045, 600, 135, 375, "_")->setFont(bold);
    txtAWBNO2 = textBox(f, "txtAWBNO2", 3240, 600, 1095, 375, 7);
    place<QLabel>(f, "Label5", 4365, 600, 135, 375, "_")->setFont(bold);
    txtAWBNO3 = textBox(f, "txtAWBNO3", 4560, 600, 270, 375, 1);
    place<QLabel>(f, "Label6", 4905, 660, 1155, 255, "Check Digit");
    txtCheckdigit = textBox(f, "txtCheckdigit", 6060, 600, 330, 375);
    txtCheckdigit->setAlignment(Qt::AlignCenter);
    txtCheckdigit->setEnabled(false);
    place<QLabel>(f, "Label3", 840, 1095, 1455, 255, "DESTINATION");
    txtDEST = textBox(f, "txtDEST", 2520, 1095, 615, 375, 3);
    txtAWBNO = textBox(f, "txtAWBNO", 4980, 1095, 1575, 375);
    txtAWBNO->hide();
    LblTotalPCS = place<QLabel>(f, "LblTotalPCS", 1080, 1500, 1215, 255, "TOTAL PCS");
    txtTotalPCS = textBox(f, "txtTotalPCS", 2520, 1500, 615, 375, 4);
    LblTotalPCSAdd = place<QLabel>(f, "LblTotalPCSAdd", 3240, 1500, 180, 255, "+");
    txtExtra = textBox(f, "txtExtra", 3450, 1500, 615, 375, 4);
    chkTotalP = place<QCheckBox>(f, "chkTotalP", PrintBoxLeft, 1500, 975, 375, "Print");
    place<QLabel>(f, "Label9", 240, 1920, 2175, 255, "FORWARDERS NAME");
    txtCom_name = textBox(f, "txtCom_name", 2520, 1920, 2655, 375);
    cmdSelect = place<QPushButton>(f, "cmdSelect", 5400, 1920, 972, 372, "Select");
    place<QLabel>(f, "Label10", 1320, 2340, 1095, 255, "H.A.W.B.#");
    Txthawbno = textBox(f, "Txthawbno", 2520, 2340, 2655, 375, 15);
    place<QLabel>(f, "Label11", 240, 2760, 2175, 255, "HOUSE DESTINATION");
    txtHdest = textBox(f, "txtHdest", 2520, 2760, 615, 375, 3);
    LblHtpcs = place<QLabel>(f, "LblHtpcs", 480, 3180, 1935, 255, "HOUSE TOTAL PCS");
    txtHtpcs = textBox(f, "txtHtpcs", 2520, 3180, 615, 375, 4);
    LblHtpcsAdd = place<QLabel>(f, "LblHtpcsAdd", 3240, 3180, 180, 255, "+");
    Txthextra = textBox(f, "Txthextra", 3450, 3180, 615, 375, 4);
    chkHTOTALP = place<QCheckBox>(f, "chkHTOTALP", PrintBoxLeft, 3180, 975, 375, "Print");
    place<QLabel>(f, "Label13", 1080, 3600, 1335, 255, "DEPARTURE");
    txtDepa = textBox(f, "txtDepa", 2520, 3600, 615, 375, 3);
    LblGross = place<QLabel>(f, "LblGross", 840, 4020, 1575, 255, "CROSS WEIGHT");
    txtGross = textBox(f, "txtGross", 2520, 4020, 615, 375, 4);
    txtGross->setAlignment(Qt::AlignCenter);
    LblGrossKg = place<QLabel>(f, "LblGrossKg", 3240, 4020, 375, 255, "Kg");
    place<QLabel>(f, "Label7", 840, 4440, 1455, 255, "START FROM:");
    txtStartFrom = textBox(f, "txtStartFrom", 2520, 4440, 615, 375);
    place<QLabel>(f, "Label8", 1080, 4860, 1215, 255, "PRINT QTY:");
    txtPQty = textBox(f, "txtPQty", 2520, 4860, 615, 375, 4);
    // Never seen: it only holds the gross-weight switch.
    chkCrossWeight = place<QCheckBox>(f, "chkCrossWeight", 5400, 4860, 1215, 375, "Visible");
    chkCrossWeight->hide();

    cmdPrintNew = place<QPushButton>(this, "cmdPrintNew", 480, 5520, 1575, 495, "PRINT");
    Frame2 = place<QGroupBox>(this, "Frame2", 2460, 5430, 2055, 545);
    OptPrint = place<QRadioButton>(Frame2, "OptPrint", 120, 120, 855, 315, "Print");
    OptReprint = place<QRadioButton>(Frame2, "OptReprint", 1020, 120, 975, 315, "RePrint");
    cmdExit = place<QPushButton>(this, "cmdExit", 4920, 5520, 1575, 495, "RETURN");

    const QList<QWidget*> order{txtTitle,    chkTitlep, txtAWBNO1,   txtAWBNO2,  txtAWBNO3,  txtCheckdigit,
                                txtDEST,     txtAWBNO,  txtTotalPCS, txtExtra,   chkTotalP,  txtCom_name,
                                cmdSelect,   Txthawbno, txtHdest,    txtHtpcs,   Txthextra,  chkHTOTALP,
                                txtDepa,     txtGross,  txtStartFrom, txtPQty,   cmdPrintNew, OptPrint,
                                OptReprint,  cmdExit,   chkCrossWeight};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); }, entry::MawbForm::Typed);
    entry::RememberMasterHouseBoxes(this, remembered(), false);
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { awbChanged(t); });

    connect(cmdPrintNew, &QPushButton::clicked, this, [this] { cmdPrintNew_Click(); });
    entry::AttachReturnButton(cmdExit, WindowName);
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno);
    entry::AttachPrintOptions(OptPrint, OptReprint, txtStartFrom);

    attachRules();
}

void frmFullocx::attachRules()
{
    entry::MasterHouseDriverHooks hooks;
    hooks.closing = [this] { return closing; };
    // The house waybill does not narrow the look-up: every house of a master
    // shares one run of pieces.
    hooks.houseNumberEntered = [this] { SetNextStartPiece(this, txtAWBNO->text(), QString()); };
    entry::AttachMasterHouseDriverRules(this, WindowName, mawb, hooks);
    stampFrame(Frame1);
}

// ---- waybill and leave-field checks ------------------------------------------------

void frmFullocx::awbChanged(const QString& text)
{
    const QString m = text.trimmed();
    if (const std::optional<QString> notice = masterhouse::MasterOnlyNotice(m)) ui::MsgBox(*notice);
    if (!m.isEmpty()) SetNextStartPiece(this, text, QString());
}

// ---- loading and closing ----------------------------------------------------------

void frmFullocx::InitalControlValues()
{
    remembered().restore();
    if (const std::optional<QString> whole = remembered().restoredText("txtAWBNO")) mawb->restoreWhole(*whole);
    // No window writes rows under this window's own name; an installation may hold them.
    entry::ApplyMasterHouseOwnSwitches(this, WindowName, printBoxPlaces());
    if (!IsBlank(Txthawbno->text())) SetNextStartPiece(this, txtAWBNO->text(), QString());
}

entry::PrintBoxPlaces frmFullocx::printBoxPlaces()
{
    return {px(PrintBoxLeft), px(PrintBoxLeftAlone), px(PrintBoxLeft), px(PrintBoxLeftAlone)};
}

// ---- checks -------------------------------------------------------------------------


qint64 frmFullocx::houseTotal() const { return masterhouse::HouseTotal(entryNow()); }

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
    if (chkTotalP->isChecked() && !CH_MQTY()) return "exit";
    if (chkHTOTALP->isChecked() && IsBlank(txtHtpcs->text())) {
        ui::MsgBox("THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
        return "exit";
    }
    if (!entry::ShowProblem(this, labels::CheckPrintQty(txtPQty->text(), false, std::nullopt))) return "exit";
    // The house codes and the forwarder, which a box left by a Superior user or a
    // remembered value may still hold unknown, are checked as a reprint checks them.
    if (!Ch_house()) return "exit";
    // Reprinted labels do not use up the pieces still to print.
    const std::optional<qint64> printed = printed::PairNewLabels(txtAWBNO->text(), Txthawbno->text());
    if (printed && double(houseTotal()) < double(*printed) + Val(txtPQty->text())) {
        ui::MsgBox("The Print qty Should not be more than the Master total PCS.");
        return "exit";
    }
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
    QString printed;
    if (const std::optional<qint64> sn = printed::PairLabels(txtAWBNO->text(), Txthawbno->text())) {
        const qint64 house = houseTotal();
        printed = Str(house < *sn ? *sn : house - *sn);
    }
    FrmReprintocx* d = FrmReprintocx::Open(this, printed);
    if (!d || !ReprintConfirmed) return "exit";
    strRePrint = d->TxtreprintQTY->text();
    txtPQty->setText(strRePrint);
    return "";
}

// ---- PRINT ----------------------------------------------------------------------------

void frmFullocx::cmdPrintNew_Click()
{
    // One job at a time: a second PRINT while this one runs does nothing.
    if (running() || RunInProgress()) return;
    setBusy(true);
    cmdPrintNew->setEnabled(false);
    auto done = qScopeGuard([this] {
        setBusy(false);
        cmdPrintNew->setEnabled(true);
    });
    if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return;
    MarkActivity();
    try {
        masterhouse::DriverPrintSteps steps;
        steps.checkMawb = [this] {
            if (CheckMawbNumber(this, txtAWBNO->text())) return true;
            txtAWBNO3->setFocus(Qt::OtherFocusReason);
            return false;
        };
        steps.clearRange = [this] { intPQty = intFrom = 0; };
        steps.newPrint = [this] { return NewPrint(); };
        steps.newRePrint = [this] { return newRePrint(); };
        if (masterhouse::DriverPrintChecksPass(this, !OptPrint->isChecked(), steps) != masterhouse::DriverCheck::Pass)
            return;
        const bool reprint = intPQty != 0;
        if (!reprint) intPQty = ValInt(txtPQty->text());
        if (intFrom == 0) intFrom = ValInt(txtStartFrom->text());
        drawAndRecord(reprint);
    } catch (const std::exception& ex) {
        ui::MsgBox("print error,please check!", ui::Buttons::Ok, ui::Icon::None, "print error");
        ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, "print error");
    }
}

void frmFullocx::drawAndRecord(bool reprint)
{
    const masterhouse::Entry e = entryNow();
    const qint32 first = intFrom;
    const drawn::DrawnRunResult run = masterhouse::DrawMasterHouseLabels(e, first, intPQty);
    // The history holds exactly the labels the spooler took.
    if (run.printed == 0) return;
    if (reprint) {
        masterhouse::SaveDriverPairReprint(e, run.printed);
        return;
    }
    SavePrintRecord(e, first, run.printed);
}

void frmFullocx::SavePrintRecord(const masterhouse::Entry& e, qint32 first, qint32 printed)
{
    if (const std::optional<qint64> last = masterhouse::SaveDriverPairPrint(e, first, printed))
        txtStartFrom->setText(Str(*last + 1));
}

void register_labels_frmFullocx()
{
    windows::registerWindow(WindowName, [] { return new frmFullocx; });
    windows::markChild(WindowName);
}
