#include "frmHouse45ocx.h"
#include "frmHouse45ocxGrid.h"

#include "core/Activity.h"
#include "core/FormEntry.h"
#include "labels/common/window/HouseCounter.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using values::Str;

namespace {

using labelwindow::px;
constexpr const char* WindowName = "frmHouse45ocx";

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

const housewindow::House45Places& places45()
{
    static const housewindow::House45Places p{
        /*gross*/ {2400, 2440, 615, 375}, /*grossKg*/ {3120, 2440, 375, 255},
        /*startLabel*/ {120, 3480, 2175, 255}, /*startFrom*/ {2400, 3480, 615, 375},
        /*optPrint*/ {2340, 4860, 1095, 255}, /*optReprint*/ {3660, 4860, 1095, 255}};
    return p;
}

}  // namespace

frmHouse45ocx::frmHouse45ocx(QWidget* parent) : House45Windowocx(spec45(), places45(), parent)
{
    build();
    build45();
    finish45({cmdSelect, Txthawbno, txtHtpcs, Txthextra, chkHTOTALP, txtHdest, txtGross, txtDepa, txtPQty,
              cmdPrintNew, OptPrint, OptReprint, cmdExit});
    connect(cmdPrintNew, &QPushButton::clicked, this, &frmHouse45ocx::cmdPrintNew_Click);
    try {
        LoadNextStartNumber();
    } catch (const std::exception& e) {
        labelwindow::ShowFailure(e);
    }
    lookedUp.clear();  // the first leave of the house waybill looks up again
}

frmHouse45ocx::~frmHouse45ocx() = default;

QWidget* frmHouse45ocx::forwarderFocus() const { return cmdSelect; }

// Leaving the house waybill looks the house up when its key changed since the last
// look-up; the first leave after opening always does.
void frmHouse45ocx::hawbLeft() { houseKeyMayHaveChanged(); }

QString frmHouse45ocx::keyText() const
{
    const house::HouseKey k = entry::StaffHouseKey(entry());
    return QStringList{Txthawbno->text(), k.hdest, k.comName}.join(QChar(0));
}

void frmHouse45ocx::LoadNextStartNumber()
{
    const qint32 next = entry::NextStaffHousePiece(entry());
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
        labelwindow::ShowFailure(e);
    }
}

// ---- PRINT --------------------------------------------------------------------------

void frmHouse45ocx::cmdPrintNew_Click()
{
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
}

void register_labels_frmHouse45ocx()
{
    windows::registerWindow(WindowName, [] { return new frmHouse45ocx; });
    windows::markChild(WindowName);
    // Its batch form, which the house size picker opens while batch printing is on.
    windows::registerWindow("frmHouse45ocxGrid", [] { return new frmHouse45ocxGrid; });
    windows::markChild("frmHouse45ocxGrid");
}
