#include "frmMaintence.h"

#include "FunctionsPage.h"
#include "PrinterPage.h"
#include "ScreenSelectPage.h"
#include "StaffPage.h"
#include "AdminCommon.h"

#include "core/Activity.h"
#include "core/ProgramSettings.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
enum PageTab { StaffTab, PrinterTab, ScreenSelectTab, FunctionsTab };
}

QString frmMaintence::windowName(Mode mode)
{
    switch (mode) {
    case Mode::Staff: return QStringLiteral("frmStaff");
    case Mode::PrinterSettings: return QStringLiteral("frmPrnSetting");
    case Mode::Configuration: break;
    }
    return QStringLiteral("frmMaintence");
}

frmMaintence::frmMaintence(Mode mode, QWidget* parent) : QWidget(parent), windowMode(mode)
{
    setObjectName(windowName(mode));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFont(QFont("Tahoma", 9));
    switch (mode) {
    case Mode::Staff: setWindowTitle("Staff Login"); break;
    case Mode::PrinterSettings: setWindowTitle("Printer Settings"); break;
    case Mode::Configuration: setWindowTitle("Configuration"); break;
    }
    setProperty("fixedFrame", true);
    SetTwipsGeometry(this, 0, 0, 9360, mode == Mode::Configuration ? 6900 : 6720);

    STabMaintence = new QTabWidget(this);
    STabMaintence->setObjectName("STabMaintence");
    staffPage = new StaffPage(this);
    printerPage = new PrinterPage(this);
    screenSelectPage = new ScreenSelectPage(this);
    functionsPage = new FunctionsPage(this);
    pages = {staffPage, printerPage, screenSelectPage, functionsPage};
    const char* captions[] = {"Staff", "Printer", "Screen Select", "Functions"};
    for (int tab = StaffTab; tab <= FunctionsTab; ++tab) {
        STabMaintence->addTab(pages[tab], captions[tab]);
        connect(pages[tab], &MaintenancePage::closeRequested, this, &frmMaintence::closeWindow);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(STabMaintence);
    connect(STabMaintence, &QTabWidget::currentChanged, this, [] { MarkActivity(); });

    open();
}

void frmMaintence::open()
{
    // Only the mode's tabs show; the pages of the other modes are filled all the same.
    STabMaintence->setTabVisible(StaffTab, windowMode == Mode::Staff);
    STabMaintence->setTabVisible(PrinterTab, windowMode == Mode::PrinterSettings);
    STabMaintence->setTabVisible(ScreenSelectTab, windowMode == Mode::Configuration);
    STabMaintence->setTabVisible(FunctionsTab, windowMode == Mode::Configuration);
    try {
        // What the signed-in user's type decides, before anything is read: the
        // printer page's "Print To" frame, the staff page's user types and its query.
        for (MaintenancePage* p : pages) p->prepare();
        // The printer settings row (TEC) onto the printer page.
        pages[PrinterTab]->read();
        // The mode's first page: "Staff", "Printer" or "Screen Select".
        STabMaintence->setCurrentIndex(windowMode == Mode::Staff             ? StaffTab
                                       : windowMode == Mode::PrinterSettings ? PrinterTab
                                                                             : ScreenSelectTab);
        // The staff list by that query, its first row shown and the fields read-only.
        pages[StaffTab]->read();
        // The label windows' print switches (tblPrintCheck) onto the screen-select page.
        pages[ScreenSelectTab]->read();
        // The window at the top left corner of the main window's area.
        windows::frameOf(this)->move(0, 0);
        // The stored settings (tbl_Setting): the printer road, and with it
        // UseTecPrinter, and the printer page's other settings; in the configuration
        // mode the functions page as well.
        const ProgramSettings s = ReadProgramSettings();
        pages[PrinterTab]->readSettings(s);
        if (windowMode == Mode::Configuration) pages[FunctionsTab]->readSettings(s);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical, "Error!");
    }
}

void frmMaintence::closeWindow() { admin::closeByName(this); }

void frmMaintence::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        for (MaintenancePage* p : pages)
            if (p) p->activated();
    QWidget::changeEvent(e);
}

bool frmMaintence::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        for (MaintenancePage* p : pages)
            if (p) p->activated();
    return QWidget::event(e);
}
