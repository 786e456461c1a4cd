#include "frmHouse45ocx.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmReprint45ocx.h"
#include "labels/common/MasterEntry.h"
#include "labels/common/drawn/DrawnRun.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

using values::Str;
using values::Val;
using values::ValInt;

namespace {

using labelwindow::px;
constexpr const char* WindowName = "frmHouse45ocx";
constexpr double LabelLength = 5.0;

const housewindow::HouseWindowSpec& spec45()
{
    static const housewindow::HouseWindowSpec s{
        WindowName, "Print House Only \"4x5\" Label", 7140, 6135,
        /*frame*/ {120, 120, 6852, 4515}, /*captionsRight*/ true,
        {
            {"Label9", "FORWARDERS NAME", {120, 360, 2172, 252}},
            {"Label10", "H.A.W.B.#", {120, 880, 2172, 252}},
            {"LblHtotalpcs", "HOUSE TOTAL PCS", {120, 1380, 2175, 255}},
            {"Label13", "HOUSE DESTINATION", {120, 1920, 2172, 252}},
            {"Label14", "CROSS WEIGHT", {120, 2440, 2172, 252}},
            {"Label7", "DEPARTURE", {120, 2960, 2172, 252}},
            {"Label8", "PRINT QTY:", {120, 3960, 2175, 255}},
        },
        /*comName*/ {2400, 360, 2655, 375}, /*select*/ {5280, 360, 972, 372},
        /*hawb*/ {2400, 880, 1575, 375}, /*htpcs*/ {2400, 1380, 615, 375}, /*plus*/ {3240, 1400, 135, 255},
        /*hextra*/ {3480, 1400, 615, 375}, /*print*/ {4215, 1395, 975, 375}, /*hdest*/ {2400, 1920, 615, 375},
        /*depa*/ {2400, 2960, 615, 375}, /*pqty*/ {2400, 3960, 615, 375},
        /*cmdPrint*/ {780, 4740, 1332, 495}, /*cmdExit*/ {4920, 4800, 1332, 495},
        /*hawbMax*/ 15, /*pqtyMax*/ 0, "LblHtpcsAdd", 4215, 3105, "frmHouse45", "txthExtra",
        /*forwarderTyped*/ false, "The depature ",
        LabelWindow::StampMove | LabelWindow::StampRelease | LabelWindow::StampKeys, /*frameStamps*/ true};
    return s;
}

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

}  // namespace

frmHouse45ocx::frmHouse45ocx(QWidget* parent) : HouseWindowocx(spec45(), parent)
{
    build();
    txtGross = layout::place<QLineEdit>(Frame1, "txtGross", 2400, 2440, 615, 375);
    txtGross->setMaxLength(4);
    LblGrossKg = layout::place<QLabel>(Frame1, "LblGrossKg", 3120, 2440, 375, 255, "Kg");
    Label1 = layout::place<QLabel>(Frame1, "Label1", 120, 3480, 2175, 255, "Start From:");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtStartFrom = layout::place<QLineEdit>(Frame1, "txtStartFrom", 2400, 3480, 615, 375);
    txtStartFrom->setEnabled(false);
    txtStartFrom->setReadOnly(true);
    OptPrint = layout::place<QRadioButton>(this, "OptPrint", 2340, 4860, 1095, 255, "Print");
    OptReprint = layout::place<QRadioButton>(this, "OptReprint", 3660, 4860, 1095, 255, "Reprint");
    OptPrint->setChecked(true);
    finish({cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtGross, txtDepa, txtPQty,
            cmdPrintNew, OptPrint, OptReprint, cmdExit});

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
    connect(cmdPrintNew, &QPushButton::clicked, this, &frmHouse45ocx::cmdPrintNew_Click);

    try {
        if (const std::optional<bool> f = ReadPrintCheck("frmHouse45", "chkOptPrintFormat")) blnOptPrintFormat = *f;
        for (QWidget* w : std::initializer_list<QWidget*>{txtStartFrom, Label1, OptPrint, OptReprint})
            w->setVisible(!blnOptPrintFormat);
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
    lookedUp.clear();  // the first leave of the house waybill looks up again
}

frmHouse45ocx::~frmHouse45ocx() = default;

QWidget* frmHouse45ocx::forwarderFocus() const { return cmdSelect; }

// Leaving the house waybill looks the house up when its key changed since the last
// look-up; the first leave after opening always does.
void frmHouse45ocx::hawbLeft() { houseKeyMayHaveChanged(); }

house::HouseEntry frmHouse45ocx::entry() const
{
    house::HouseEntry e = HouseWindowocx::entry();
    e.gross = txtGross->text();
    e.grossShown = true;
    e.grossUnit = LblGrossKg->text();
    e.startFrom = txtStartFrom->text();
    return e;
}

QString frmHouse45ocx::keyText() const
{
    const house::HouseKey k = house::KeyOf(entry(), CurrentStaffName);
    return QStringList{Txthawbno->text(), k.hdest, k.comName}.join(QChar(0));
}

void frmHouse45ocx::LoadNextStartNumber()
{
    const qint32 next = house::NextHousePiece(*MainConnection, house::KeyOf(entry(), CurrentStaffName));
    printedpcs = next;
    txtStartFrom->setText(Str(qint64(next)));
    lookedUp = keyText();
}

void frmHouse45ocx::houseKeyMayHaveChanged()
{
    if (keyText() == lookedUp) return;
    try {
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
}

// ---- PRINT --------------------------------------------------------------------------

bool frmHouse45ocx::quantityChecks(bool reprintRun)
{
    if (!checkTotalDigits(true)) return false;
    if (!checkQtyAtLeastOne()) return false;
    if (!checkQtyWithinTotal()) return false;
    // The Start From range holds for new pieces only: under "Total+ Extra" the
    // labels carry no piece numbers, and a reprint draws pieces already printed.
    if (reprintRun || !shown(txtStartFrom)) return true;
    const qint64 total = houseTotal();
    const qint64 start = qint64(Val(txtStartFrom->text()));
    const qint64 qty = qint64(Val(txtPQty->text()));
    if (total >= start + qty - 1) return true;
    ui::MsgBox("The Num of startfrom must be less than " + Str(total - qty + 1) + "\r\n" + " or Print QTY less than " +
               Str(total - start + 1));
    return false;
}

void frmHouse45ocx::cmdPrintNew_Click()
{
    // One job at a time: a second PRINT while this one runs does nothing.
    if (running() || RunInProgress()) return;
    setBusy(true);
    cmdPrintNew->setEnabled(false);
    auto done = qScopeGuard([this] {
        setBusy(false);
        cmdPrintNew->setEnabled(true);
    });
    try {
        if (!Ch_house()) return;
        blnPrint = false;
        if (auto p = house::CheckGrossWeight(txtGross->text())) {
            ui::MsgBox(p->message);
            txtGross->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The piece numbers of this job come from the history as it stands now.
        LoadNextStartNumber();
        const bool reprintRun = shown(OptReprint) && OptReprint->isChecked();
        if (!quantityChecks(reprintRun)) return;
        if (!shown(OptPrint) || OptPrint->isChecked()) newPrint();
        else if (reprintRun) reprint();
        else LoadNextStartNumber();
    } catch (const std::exception& e) {
        showPrintError(QString::fromUtf8(e.what()));
    }
}

void frmHouse45ocx::newPrint()
{
    const house::HouseEntry e = entry();
    const qint32 start = printedpcs;
    const qint32 qty = ValInt(e.pqty);
    drawn::HouseLabel45Entry label;
    label.comName = e.comName;
    label.hawb = e.hawb;
    label.hdest = e.hdest;
    label.depa = e.depa;
    label.gross = e.gross;
    label.total = drawn::HouseLabelTotal(e.htpcs, e.hextra, e.hextraShown);
    label.totalOn = e.printTotal;
    label.totalPlusExtra = blnOptPrintFormat;
    // The piece mark: the piece number while Start From is shown, else one mark on
    // every label (the house total under "Total+ Extra").
    const qint64 base = blnOptPrintFormat ? label.total - 1 : qint64(start) - 1;
    QList<qint64> marks;
    for (qint32 i = 1; i <= qty; ++i) marks.append(shown(txtStartFrom) ? base + i : base + 1);
    const drawn::DrawnRunResult run = drawn::PrintDrawnLabels("4x5", drawn::HouseLabel45(), drawn::HouseLabel45Run(label, marks));
    if (run.printed == 0) return;
    // The labels the spooler took are the print: its last piece is start + taken - 1.
    const qint32 next = start + run.printed;
    intHtpcs = e.printedTotal();
    if (!recordPrint(LabelLength, next - 1, run.printed, next)) return;
    printedpcs = next;
    txtStartFrom->setText(Str(qint64(next)));
    LoadNextStartNumber();
}

void frmHouse45ocx::reprint()
{
    MarkActivity();
    const qint32 counter = printedpcs;
    frmReprint45ocx::Open(this);
    if (!blnPrint) {
        LoadNextStartNumber();
        return;
    }
    const house::HouseEntry e = entry();
    const qint32 from = intStrFrom, count = intRPQty;
    if (qint64(from) + count - 1 > houseTotal()) {
        ui::MsgBox("The reprint must not go beyond the house total pcs " + Str(houseTotal()) + " !");
        return;
    }
    drawn::HouseLabel45Entry label;
    label.comName = e.comName;
    label.hawb = e.hawb;
    label.hdest = e.hdest;
    label.depa = e.depa;
    label.gross = e.gross;
    label.total = drawn::HouseLabelTotal(e.htpcs, e.hextra, e.hextraShown);
    label.totalOn = e.printTotal;
    label.totalPlusExtra = blnOptPrintFormat;
    QList<qint64> marks;
    for (qint32 i = 0; i < count; ++i) marks.append(qint64(from) + i);
    const drawn::DrawnRunResult run = drawn::PrintDrawnLabels("4x5", drawn::HouseLabel45(), drawn::HouseLabel45Run(label, marks));
    if (run.printed == 0) return;
    intHtpcs = e.printedTotal();
    const history::HouseReprintScreenValues screen{ValInt(e.htpcs), e.printTotal && e.hextraShown ? ValInt(e.hextra) : 0,
                                                   0, run.printed};
    const qint32 mtpcs = ValInt(e.pqty) + ValInt(e.startFrom);
    const QString com = e.comName.trimmed(), hawb = e.hawb.trimmed(), hdest = e.hdest.trimmed(), depa = e.depa.trimmed();
    // The rows carry the counter as it stood when the job began, so the next piece stays.
    if (!WritePrintHistory([&] {
            AddHousLocal(LabelLength, com, hawb, hdest, depa, mtpcs, screen, intHtpcs, counter);
            AddHousLocalRpt(LabelLength, com, hawb, hdest, depa, mtpcs, screen, intHtpcs, counter);
        }))
        return;
    LoadNextStartNumber();
}

namespace {
history::HouseDrawnReprint reprintRow(double labelLength, const QString& comName, const QString& hawb,
                                      const QString& hdest, qint32 mtpcs,
                                      const history::HouseReprintScreenValues& screen, qint32 htpcs, qint32 pqty)
{
    history::HouseDrawnReprint r;
    r.labelLength = labelLength;
    r.comName = comName;
    r.hawb = hawb;
    r.hdest = hdest;
    r.mtpcs = mtpcs;
    r.screen = screen;
    r.htpcs = htpcs;
    r.pqty = pqty;
    r.user = CurrentStaffName;
    return r;
}
}  // namespace

void frmHouse45ocx::AddHousLocal(double labelLength, const QString& comName, const QString& hawb, const QString& hdest,
                                 const QString& /*depart*/, qint32 mtpcs,
                                 const history::HouseReprintScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    history::WriteHouseDrawnReprint(*MainConnection,
                                    reprintRow(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty), false);
}

void frmHouse45ocx::AddHousLocalRpt(double labelLength, const QString& comName, const QString& hawb,
                                    const QString& hdest, const QString& /*depart*/, qint32 mtpcs,
                                    const history::HouseReprintScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    history::WriteHouseDrawnReprint(*MainConnection,
                                    reprintRow(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty), true);
}

void register_labels_frmHouse45ocx()
{
    windows::registerWindow(WindowName, [] { return new frmHouse45ocx; });
    windows::markChild(WindowName);
}
