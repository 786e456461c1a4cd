#include "frmFullocx.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/FrmReprintocx.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/history/DriverHistory.h"
#include "labels/common/HouseEntry.h"
#include "labels/common/MasterEntry.h"
#include "labels/common/TypedMawbRules.h"
#include "labels/common/drawn/DrawnRun.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/families/MasterChecks.h"
#include "platform/printers/Printers.h"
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
    : LabelWindow(WindowName, StampPress | StampMove | StampRelease | StampKeys, parent)
{
    // The remembered values are saved by saveOnClose, which reports its own failure,
    // so the print menu and "Print Label" come back whatever happens to them.
    setClosing({true, false, true, false, " Save Control'Values is failse ", ui::Icon::None});
    setWindowTitle("Print Master And House");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    build();

    // Loading.
    SetTwipsGeometry(this, 0, 0, 7155, 6870);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    applyFamilySwitches();
    frmMDImain::EnablePrintCommand(false);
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
    // The remembered controls, in the order they are stored.
    for (QLineEdit* b : {txtTitle, txtAWBNO, txtCheckdigit, txtDEST, txtExtra, txtPQty, txtTotalPCS, txtCom_name,
                         txtDepa, txtGross, Txthawbno, txtHdest, Txthextra, txtHtpcs})
        remembered().add(b);
    remembered().add(chkTotalP).add(chkHTOTALP);
    connect(txtAWBNO, &QLineEdit::textChanged, this, [this](const QString& t) { awbChanged(t); });
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);

    connect(cmdPrintNew, &QPushButton::clicked, this, [this] { cmdPrintNew_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [] {
        MarkActivity();
        windows::unload(WindowName);
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        MarkActivity();
        entry::PickForwarder(txtCom_name, Txthawbno);
    });
    connect(OptPrint, &QRadioButton::clicked, this, [this] {
        MarkActivity();
        if (OptPrint->isChecked()) txtStartFrom->setEnabled(false);
    });
    connect(OptReprint, &QRadioButton::clicked, this, [] { MarkActivity(); });

    attachRules();
}

void frmFullocx::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;
    entry::AttachTypedMawbRules(this, mawb, [this] { return closing; });
    const struct {
        QLineEdit* box;
        const char* question;
    } codes[] = {{txtDEST, "DO YOU WANT TO ADD THIS DEST. ? "},
                 {txtHdest, "DO YOU WANT TO ADD THIS DEST. ? "},
                 {txtDepa, "DO YOU WANT TO ADD THIS DEPA. ? "}};
    for (const auto& c : codes) {
        FieldRules r;
        QLineEdit* box = c.box;
        const QString question = QString::fromLatin1(c.question);
        r.onLeave = [this, box, question](bool& cancel) {
            if (!closing) cancel = entry::CheckCode(this, WindowName, box, question);
        };
        entry::Attach(box, r);
    }
    for (QLineEdit* digits : {txtTotalPCS, txtExtra, txtPQty}) {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        entry::Attach(digits, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] { txtPQty->setText(txtHtpcs->text()); };
        entry::Attach(txtHtpcs, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] {
            if (shown(Txthextra)) entry::PresetQuantity(txtPQty, txtHtpcs, Txthextra);
        };
        entry::Attach(Txthextra, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::Gross;
        r.onLeave = [this](bool& c) { checkGross(c); };
        entry::Attach(txtGross, r);
    }
    {
        FieldRules r;
        r.onEnter = [this] {
            entry::ForwarderEnter(txtCom_name, cmdSelect);
            MarkActivity();
            return true;
        };
        entry::Attach(txtCom_name, r);
    }
    {
        // The house waybill does not narrow the look-up: every house of a master
        // shares one run of pieces.
        FieldRules r;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] {
            if (!IsBlank(Txthawbno->text())) SetNextStartPiece(this, txtAWBNO->text(), QString());
        };
        entry::Attach(Txthawbno, r);
    }
    {
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.selectAllOnFocus = false;
        for (QLineEdit* b : {txtTitle, txtCheckdigit, txtAWBNO}) entry::Attach(b, r);
    }
    entry::Attach(txtStartFrom, FieldRules{});
    for (QCheckBox* c : {chkTitlep, chkTotalP, chkHTOTALP}) {
        FieldRules r;
        r.selectAllOnFocus = false;
        entry::Attach(c, r);
    }
    stampFrame(Frame1);
}

// ---- waybill and leave-field checks ------------------------------------------------

void frmFullocx::awbChanged(const QString& text)
{
    const QString m = text.trimmed();
    if (history::PrintedAsMasterOnly(*MainConnection, m)) ui::MsgBox("This M.A.W.B# has been printed in Master only!");
    if (!m.isEmpty()) SetNextStartPiece(this, text, QString());
}

void frmFullocx::checkGross(bool&)
{
    if (closing) return;
    const std::optional<labels::EntryProblem> p = house::CheckGrossWeight(txtGross->text());
    if (!p) return;
    ui::MsgBox(p->message);
    MarkActivity();
    txtGross->setFocus(Qt::OtherFocusReason);
}

// ---- loading and closing ----------------------------------------------------------

void frmFullocx::InitalControlValues()
{
    remembered().restore();
    if (const std::optional<QString> whole = remembered().restoredText("txtAWBNO")) mawb->restoreWhole(*whole);
    applyOwnSwitches();
    if (!IsBlank(Txthawbno->text())) SetNextStartPiece(this, txtAWBNO->text(), QString());
}

void frmFullocx::applyOwnSwitches()
{
    // No window writes rows under this window's own name; an installation may hold them.
    for (const PrintSwitch& sw : ReadPrintChecks(WindowName)) {
        const bool on = sw.on;
        auto is = [&](const char* n) { return sw.controlName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        if (is("txthExtra")) {
            Txthextra->setVisible(on);
            LblHtpcsAdd->setVisible(on);
        } else if (is("chkTitlep")) {
            chkTitlep->setChecked(on);
        } else if (is("chkTotalP")) {
            chkTotalP->setChecked(on);
            entry::ApplyPiecesSwitch(on, LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTotalP,
                                     px(PrintBoxLeftAlone));
        } else if (is("chkHTOTALP")) {
            chkHTOTALP->setChecked(on);
            entry::ApplyPiecesSwitch(on, LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra, chkHTOTALP,
                                     px(PrintBoxLeftAlone));
        } else if (is("chkCrossWeight")) {
            chkCrossWeight->setChecked(on);
            for (QWidget* w : QList<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(on);
        }
    }
}

void frmFullocx::applyFamilySwitches()
{
    // The switches the Screen Select page keeps for the master-with-house family; a
    // missing row keeps the layout as it is.
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkCrossWeight"))
        for (QWidget* w : QList<QWidget*>{txtGross, LblGross, LblGrossKg}) w->setVisible(*on);
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkTotalP")) {
        txtExtra->setVisible(*on);
        LblTotalPCSAdd->setVisible(*on);
        chkTotalP->move(px(*on ? PrintBoxLeft : PrintBoxLeftAlone), chkTotalP->y());
    }
    if (const std::optional<bool> on = ReadPrintCheck("frmFull", "chkHTOTALP")) {
        Txthextra->setVisible(*on);
        LblHtpcsAdd->setVisible(*on);
        chkHTOTALP->move(px(*on ? PrintBoxLeft : PrintBoxLeftAlone), chkHTOTALP->y());
    }
}

void frmFullocx::closeEvent(QCloseEvent* e)
{
    // The window closes without the check of the box it leaves.
    closing = true;
    LabelWindow::closeEvent(e);
}

void frmFullocx::showEvent(QShowEvent* e)
{
    closing = false;
    LabelWindow::showEvent(e);
}

void frmFullocx::saveOnClose()
{
    try {
        remembered().save();
    } catch (const std::exception& ex) {
        // The print menu and "Print Label" still come back: the user would otherwise
        // be left with no way to print.
        ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, " Save Control'Values is failse ");
    }
}

// ---- checks -------------------------------------------------------------------------

masterhouse::Entry frmFullocx::entryNow() const { return entry::ReadLabelEntry<masterhouse::Entry>(this); }

qint64 frmFullocx::masterTotal() const
{
    qint64 t = ValInt(txtTotalPCS->text());
    if (shown(txtExtra)) t += ValInt(txtExtra->text());
    return t;
}

qint64 frmFullocx::houseTotal() const
{
    qint64 t = ValInt(txtHtpcs->text());
    if (shown(Txthextra)) t += ValInt(Txthextra->text());
    return t;
}

bool frmFullocx::CH_MASTER()
{
    // A master destination missing from DEST is named, as the master windows do.
    labels::MasterCheckRules rules = labels::MasterHouse45Family().masterCheck;
    rules.unknownDestinationSaid = true;
    const masterhouse::Entry e = entryNow();
    return entry::ShowProblem(nullptr, labels::CheckMasterFields({e.mawb, e.dest, e.title, e.hawb}, rules));
}

bool frmFullocx::CH_MQTY() { return entry::ShowProblem(nullptr, masterhouse::CheckQuantity(entryNow())); }

bool frmFullocx::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(entryNow(), "Txthawbno")); }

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
    const std::optional<qint64> printed = history::PairNewLabels(*MainConnection, txtAWBNO->text(), Txthawbno->text());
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
    if (const std::optional<qint64> sn = history::PairLabels(*MainConnection, txtAWBNO->text(), Txthawbno->text())) {
        const qint64 house = houseTotal();
        printed = Str(house < *sn ? *sn : house - *sn);
    }
    FrmReprintocx* d = FrmReprintocx::Open(this, printed);
    if (!d || !ReprintConfirmed) return "exit";
    strRePrint = d->TxtreprintQTY->text();
    txtPQty->setText(strRePrint);
    return "";
}

void frmFullocx::TakeReprintRange(qint32 from, qint32 qty)
{
    intFrom = from;
    intPQty = qty;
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
        const bool bothFilled = !IsBlank(txtExtra->text()) && !IsBlank(txtTotalPCS->text());
        if (chkTotalP->isChecked() && chkHTOTALP->isChecked()
            && (!IsBlank(txtExtra->text()) || !IsBlank(txtTotalPCS->text())) && houseTotal() > masterTotal()) {
            ui::MsgBox("The House Total PCS must less than the Master Total PCS.");
            return;
        }
        if (masterTotal() > 9999) {
            ui::MsgBox("The Total PCS must less than 9999");
            txtExtra->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!CheckMawbNumber(this, txtAWBNO->text())) {
            txtAWBNO3->setFocus(Qt::OtherFocusReason);
            return;
        }
        MarkActivity();
        intPQty = 0;
        intFrom = 0;
        const double qty = Val(txtPQty->text());
        if (OptPrint->isChecked()) {
            if (bothFilled && qty > double(masterTotal())) {
                ui::MsgBox("The Print Qty must less than the Master Total PCS.");
                return;
            }
            if (qty > double(houseTotal())) {
                ui::MsgBox("The Print Qty must less than House Total qty.");
                return;
            }
            if (NewPrint() == "exit") return;
        } else {
            if (qty > double(houseTotal())) {
                ui::MsgBox("The Print Qty must less than House Total qty.");
                return;
            }
            if (newRePrint() == "exit") return;
        }
        if (bothFilled && houseTotal() > masterTotal()) {
            ui::MsgBox("The House Total PCS must less than the Master Total PCS.");
            return;
        }
        if (!drawn::ChooseLabelPrinter("4x5")) return;
        if (txtPQty->text().isEmpty()) {
            ui::MsgBox("Print QTY is Null !", ui::Buttons::Ok, ui::Icon::None, "");
            return;
        }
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
    drawn::MasterHouseLabelEntry label;
    label.mawb = e.mawb;
    label.title = e.title;
    // The switches of the master-with-house family, read once for the run: no row, off.
    label.titleOn = ReadPrintCheck("frmFull", "chkTitlep").value_or(false);
    label.grossOn = ReadPrintCheck("frmFull", "chkCrossWeight").value_or(false);
    label.dest = e.dest;
    label.total = e.total;
    label.extra = e.extra;
    label.extraShown = e.extraShown;
    label.totalOn = e.totalOn;
    label.comName = e.comName;
    label.hawb = e.hawb;
    label.hdest = e.hdest;
    label.depa = e.depa;
    label.htpcs = e.htpcs;
    label.hextra = e.hextra;
    label.hextraShown = e.hextraShown;
    label.htotalOn = e.htotalOn;
    label.gross = e.gross;
    const qint32 first = intFrom;
    drawn::PrinterOutput output(printers::CurrentPrinter());
    const drawn::DrawnRunResult run =
        drawn::RunDrawnLabels(drawn::MasterHouseLabel45(), drawn::MasterHouseLabelRun(label, first, intPQty), output);
    // The history holds exactly the labels the spooler took.
    if (run.printed == 0) return;
    if (reprint) {
        history::HistoryValues v = reportValues(e, run.printed);
        v.Printed = true;
        v.reprint_qty = run.printed;
        WritePrintHistory([&] { history::WriteDriverPairReprint(*MainConnection, v); });
        return;
    }
    SavePrintRecord(e, first, run.printed);
}

history::HistoryValues frmFullocx::reportValues(const masterhouse::Entry& e, qint32 printed) const
{
    history::HistoryValues v;
    v.MAWB = e.mawb.trimmed();
    v.HAWB = e.hawb.trimmed();
    v.MDEST = e.dest.trimmed();
    v.HDEST = e.hdest.trimmed();
    v.COM_NAME = e.comName.trimmed();
    v.USER = CurrentStaffName;
    v.SN = printed;
    v.Label = printed * 5;
    v.MTPCS = printed;
    v.SCRMTPCS = ValInt(e.total);
    v.SCRHTPCS = ValInt(e.htpcs);
    if (e.htotalOn) {
        v.HTPCS = qint32(houseTotal());
        v.SCRHEXTRA = e.hextraShown ? ValInt(e.hextra) : 0;
    }
    if (e.totalOn) v.SCRMEXTRA = e.extraShown ? ValInt(e.extra) : 0;
    return v;
}

void frmFullocx::SavePrintRecord(const masterhouse::Entry& e, qint32 first, qint32 printed)
{
    const history::HistoryValues report = reportValues(e, printed);
    // The pair's rows keep the screen values as typed, whether the totals print or not.
    history::HistoryValues pair = report;
    pair.HTPCS = qint32(houseTotal());
    pair.SCRMEXTRA = e.extraShown ? ValInt(e.extra) : 0;
    pair.SCRHEXTRA = e.hextraShown ? ValInt(e.hextra) : 0;
    pair.houseTotalPrinted = e.htotalOn;
    // The run's pieces end at first + printed - 1, which the pair's counter holds.
    pair.startFrom = first;
    qint64 last = 0;
    if (!WritePrintHistory([&] { last = history::WriteDriverPairPrint(*MainConnection, pair, report); })) return;
    txtStartFrom->setText(Str(last + 1));
}

void register_labels_frmFullocx()
{
    windows::registerWindow(WindowName, [] { return new frmFullocx; });
    windows::markChild(WindowName);
}
