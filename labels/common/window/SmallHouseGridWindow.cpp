#include "SmallHouseGridWindow.h"

#include "core/Activity.h"
#include "core/WindowRegistry.h"
#include "labels/common/window/HouseQueue.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using labelwindow::px;
using smallhouse::Size;

// A control's designed place in twips: left, top, width, height.
struct Place {
    const char* name;
    int left, top, width, height;
};

// What tells the two windows apart beyond the batch window's own description.
struct SmallGrid {
    housegrid::Description window;
    // The "HOUSE TOTAL PCS" label and the "+" label go by these names.
    const char* totalLabel;
    const char* plusLabel;
    QList<Place> places;
    // The tab order, by control name.
    QStringList tabOrder;
    // Shown after the window closes.
    const char* showAfter;
    // Mouse moves and releases over the entry frame count as activity.
    bool frameStamps;
};

housequeue::QueueRules queueOf(const char* window)
{
    housequeue::QueueRules r;
    r.formName = QLatin1String(window);
    // These windows store neither a gross weight nor start pieces.
    r.gridColumns = housequeue::ColumnsWithoutGrossAndStart();
    return r;
}

const SmallGrid& describe(Size size)
{
    static const SmallGrid g42{
        {.windowName = "frmHouse42Grid",
         .caption = "Print House Only 4\"x2\" Label",
         .numbered = false,
         .departureLead = "The departure ",
         .pqtyMaxLength = 4,
         .pauseSeconds = 1,
         .printLeft = 4320,
         .queue = queueOf("frmHouse42Grid"),
         .destinationLead = "The destination ",
         .returnStamps = true,
         .label = Size::S42},
        "LblHtotalpcs",
        "LblHtpcsAdd",
        {{"Frame1", 120, 120, 11175, 5655},     {"Label9", 240, 360, 2115, 255},
         {"txtCom_name", 2400, 360, 2655, 375}, {"cmdSelect", 5280, 360, 972, 372},
         {"Label10", 6600, 390, 1035, 255},     {"Txthawbno1", 7680, 360, 855, 375},
         {"Txthawbno2", 8640, 360, 2055, 375},  {"Txthawbno", 9120, 960, 1575, 375},
         {"LblHtotalpcs", 360, 885, 1995, 255}, {"txtHtpcs", 2400, 885, 615, 375},
         {"LblHtpcsAdd", 3120, 885, 195, 375},  {"Txthextra", 3360, 885, 615, 375},
         {"chkHTOTALP", 4320, 885, 975, 375},   {"Label13", 5400, 915, 2235, 255},
         {"txtHdest", 7680, 915, 615, 375},     {"Label7", 960, 1410, 1395, 255},
         {"txtDepa", 2400, 1410, 615, 375},     {"Label8", 6480, 1440, 1155, 255},
         {"txtPQty", 7680, 1440, 615, 375},     {"cmdAdd", 3600, 1920, 1215, 375},
         {"cmdCancel", 5040, 1920, 1215, 375},  {"cmdDelete", 6480, 1920, 1215, 375},
         {"gridHAWB", 240, 2520, 10695, 2895},  {"LblStatus", 795, 4920, 5295, 495},
         {"cmdPrint", 4560, 5880, 1332, 495},   {"cmdExit", 6600, 5880, 1332, 495}},
        {"txtCom_name", "Txthawbno2", "txtHtpcs", "Txthextra", "chkHTOTALP", "txtHdest", "txtDepa", "txtPQty",
         "cmdAdd", "cmdCancel", "cmdDelete", "cmdPrint", "cmdExit", "cmdSelect", "gridHAWB"},
        "frmSelhouse",
        false};
    static const SmallGrid g41{
        {.windowName = "frmHouse41Grid",
         .caption = "Print House Only 4\"x1.65\" Label",
         .numbered = false,
         .departureLead = "The destinaton ",
         .pqtyMaxLength = 4,
         .pauseSeconds = 1,
         .printLeft = 4200,
         .queue = queueOf("frmHouse41Grid"),
         .destinationLead = "The destinaton ",
         .returnStamps = false,
         .label = Size::S41},
        "LblHtoalPcs",
        "LblHtpcs",
        {{"Frame1", 120, 120, 10815, 6015},     {"Label9", 240, 360, 2115, 255},
         {"txtCom_name", 2400, 360, 2655, 375}, {"cmdSelect", 5280, 360, 972, 372},
         {"Label10", 6960, 390, 1035, 255},     {"Txthawbno1", 8040, 360, 855, 375},
         {"Txthawbno2", 9000, 360, 1695, 375},  {"Txthawbno", 9000, 960, 1575, 375},
         {"LblHtoalPcs", 360, 900, 1995, 255},  {"txtHtpcs", 2400, 900, 735, 375},
         {"LblHtpcs", 3240, 900, 195, 375},     {"Txthextra", 3450, 900, 615, 375},
         {"chkHTOTALP", 4200, 900, 975, 375},   {"Label13", 5760, 915, 2235, 255},
         {"txtHdest", 8040, 915, 735, 375},     {"Label7", 960, 1425, 1395, 255},
         {"txtDepa", 2400, 1425, 735, 375},     {"Label8", 6720, 1440, 1275, 255},
         {"txtPQty", 8040, 1455, 735, 375},     {"cmdAdd", 3600, 1920, 1215, 375},
         {"cmdCancel", 5040, 1920, 1215, 375},  {"cmdDelete", 6480, 1920, 1215, 375},
         {"gridHAWB", 120, 2400, 10455, 3495},  {"LblStatus", 360, 4920, 4935, 375},
         {"cmdPrint", 4920, 6240, 1332, 495},   {"cmdExit", 6840, 6240, 1332, 495}},
        {"txtCom_name", "cmdSelect", "Txthawbno2", "txtHtpcs", "Txthextra", "chkHTOTALP", "txtHdest", "txtDepa",
         "txtPQty", "cmdAdd", "cmdCancel", "cmdDelete", "cmdPrint", "cmdExit", "gridHAWB"},
        "frmPrintmenu",
        true};
    return size == Size::S41 ? g41 : g42;
}

}  // namespace

SmallHouseGridWindow::SmallHouseGridWindow(Size size, QWidget* parent)
    : HouseGridWindow(describe(size).window, parent), labelSize(size)
{
    const SmallGrid& g = describe(size);
    LblHtotalpcs->setObjectName(QLatin1String(g.totalLabel));
    LblHtpcsAdd->setObjectName(QLatin1String(g.plusLabel));
    placeControls();

    Closing closing;
    closing.once = false;
    closing.enablePrintMenu = false;
    closing.waitForRun = true;
    closing.failTitle = QStringLiteral(" Svae Control'Values is failse ");
    closing.showAfter = QLatin1String(g.showAfter);
    // The picker or the print menu comes back even when the values could not be
    // saved: the print command stays disabled, so it is the user's only way on.
    closing.menuAfterFailure = true;
    setClosing(closing);
    if (g.frameStamps) stampFrame(Frame1);

    // After the forwarder picker the focus moves on from "Select" in this window's
    // own tab order.
    disconnect(cmdSelect, &QPushButton::clicked, this, nullptr);
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        MarkActivity();
        entry::PickForwarder(txtCom_name, cmdSelect);
        entry::MoveFocusOn(cmdSelect);
    });
}

SmallHouseGridWindow::~SmallHouseGridWindow() = default;

void SmallHouseGridWindow::placeControls()
{
    const SmallGrid& g = describe(labelSize);
    for (const Place& p : g.places) {
        auto* w = findChild<QWidget*>(QLatin1String(p.name));
        if (!w) continue;
        // The "Print" box keeps its left: the design's, or the extra box's place
        // when the layout switch took that box away.
        const int left = w == chkHTOTALP ? chkHTOTALP->x() : px(p.left);
        w->setGeometry(left, px(p.top), px(p.width), px(p.height));
        if (auto* l = qobject_cast<QLabel*>(w); l && l != LblStatus) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    LblStatus->setEnabled(false);
    QFont status = LblStatus->font();
    status.setBold(true);
    status.setPointSizeF(13.5);
    LblStatus->setFont(status);

    QWidget* previous = nullptr;
    for (const QString& name : g.tabOrder) {
        auto* w = findChild<QWidget*>(name);
        if (previous && w) setTabOrder(previous, w);
        if (w) previous = w;
    }
}
