#include "FrmModifyDatabase.h"

#include "AdminCommon.h"
#include "AirlinePage.h"
#include "DestinationPage.h"
#include "ForwarderPage.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
enum TableTab { AirlineTab, DestinationTab, ForwarderTab };
}

FrmModifyDatabase::FrmModifyDatabase(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmModifyDatabase");
    setWindowTitle("Modify DataBase");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedFrame", true);
    SetTwipsGeometry(this, 0, 0, 8775, 6960);
    STabModifyDatabase = new QTabWidget(this);
    STabModifyDatabase->setObjectName("STabModifyDatabase");
    airlinePage = new admin::AirlinePage;
    destinationPage = new admin::DestinationPage;
    forwarderPage = new admin::ForwarderPage;
    pages = {airlinePage, destinationPage, forwarderPage};
    STabModifyDatabase->addTab(airlinePage, "AirLine");
    STabModifyDatabase->addTab(destinationPage, "Airport Code");
    STabModifyDatabase->addTab(forwarderPage, "Company Name");
    for (admin::ReferencePage* p : pages)
        connect(p, &admin::ReferencePage::returned, this, [this] { admin::closeByName(this); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(STabModifyDatabase);
    connect(STabModifyDatabase, &QTabWidget::currentChanged, this, &FrmModifyDatabase::tabSwitched);
    admin::stampsActivity(STabModifyDatabase->tabBar());
}

FrmModifyDatabase::~FrmModifyDatabase() = default;

// ---- window -------------------------------------------------------------------

bool FrmModifyDatabase::event(QEvent* e)
{
    // A window of its own (not in the main window's work area) activates by itself.
    if (e->type() == QEvent::WindowActivate && !watchedFrame) activate();
    return QWidget::event(e);
}

void FrmModifyDatabase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Inside the main window's work area the frame around us is what activates, and
    // only coming back from another child window counts: the work area has no
    // active child while a message box or a dialog is up, and closing that box
    // returns to this page, not to the first one.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame != watchedFrame && frame->mdiArea()) {
        watchedFrame = frame;
        connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
            if (!active) return;
            const bool cameBack = active == frame && lastActiveChild != frame;
            lastActiveChild = active;
            if (cameBack && !closed) activate();
        });
        lastActiveChild = frame;
    }
    activate();
}

void FrmModifyDatabase::activate()
{
    // Every label window that hid itself for us comes back when we close, even when
    // the window is opened again from the menu in between.
    const QString caller = CallerFormName.trimmed();
    if (!caller.isEmpty() && !waitingCallers.contains(caller, Qt::CaseInsensitive)) waitingCallers << caller;
    const int tab = caller.isEmpty() ? AirlineTab : DestinationTab;
    if (STabModifyDatabase->currentIndex() != tab) STabModifyDatabase->setCurrentIndex(tab);  // the tab switch lists and focuses
    else pages[tab]->listAll();
}

void FrmModifyDatabase::tabSwitched(int tab)
{
    MarkActivity();
    admin::ReferencePage* page = pages[tab == AirlineTab || tab == DestinationTab ? tab : ForwarderTab];
    page->listAll();
    page->entryBox()->setFocus();
}

void FrmModifyDatabase::closeEvent(QCloseEvent* e)
{
    closingSteps();
    QWidget::closeEvent(e);
}

void FrmModifyDatabase::closingSteps()
{
    if (closed) return;
    closed = true;
    const QString caller = CallerFormName.trimmed();
    if (!caller.isEmpty() && !waitingCallers.contains(caller, Qt::CaseInsensitive)) waitingCallers << caller;
    for (const QString& name : waitingCallers)
        if (windows::find(name)) windows::show(name);
}
