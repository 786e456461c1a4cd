/*
 * Builds the main window, leads its commands to windows opened by name, and takes everything down
 * in order. Toolbar buttons and menu entries share the same click methods. Child windows reach the
 * MDI area through a placer that the constructor gives to the window registry; it frames them,
 * applies the geometry kept in twips and watches label windows, so that updatePrintMenu can lock
 * the print menu while one is open. Closing runs unloadSequence once, which stops the idle check,
 * unloads the children, removes the spool file and, except after Exit, shows the login.
 */
#include "frmMDImain.h"
#include "TwipsLayout.h"

#include "Globals.h"
#include "PickerRoutes.h"
#include "StaffAccount.h"
#include "ToolbarPictures.h"
#include "WindowRegistry.h"
#include "frmPassConf.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// One toolbar button. The key selects its pictures here and its command in
// Toolbarmain_ButtonClick, so a new key needs a branch there; the tip serves as action text and as
// tooltip.
struct ToolbarKey {
    const char* key;
    const char* tip;
};

// Left to right; buttons 4 to 6 are the ones operators lose.
constexpr ToolbarKey ToolbarKeys[] = {
    {"print", "Print Label"},      {"report", "Reporter"},         {"pset", "Program Settings"},
    {"slgn", "Staff Login"},       {"database", "Modify Database"}, {"maintain", "Configuration"},
    {"exit", "Exit"},
};

// The main window created last. The QPointer turns null by itself when that window is deleted, so
// a login that follows a sign-out never finds a dangling pointer here.
QPointer<frmMDImain>& current()
{
    static QPointer<frmMDImain> w;
    return w;
}

// Converts width and height, not the right and bottom edges, since QRect's right() is left + width
// - 1. At 15 twips a pixel a width of 6,000 twips becomes 400 pixels.
QRect twipsToPixels(const QRect& t)
{
    return QRect(TwipsToPixels(t.left()), TwipsToPixels(t.top()), TwipsToPixels(t.width()),
                 TwipsToPixels(t.height()));
}

// Can run more than once for a window: SetTwipsGeometry may come before the window has a frame,
// and placeChild applies the stored value again once it has one. A frame takes position and size,
// so the size includes its title bar; a window without a frame takes only the size. A window
// without the property is left alone.
void applyTwipsGeometry(QWidget* w)
{
    const QVariant v = w->property("twipsGeometry");
    if (!v.isValid()) return;
    const QRect px = twipsToPixels(v.toRect());
    QWidget* frame = windows::frameOf(w);
    if (frame != w) frame->setGeometry(px);
    else if (w->isWindow()) w->resize(px.size());
}

}  // namespace

static bool isLabelWindow(const QString& name);

int TwipsToPixels(int twips) { return layout::px(twips); }

// Uses a fixed 15 twips a pixel, so a screen 1,920 pixels wide gives 28,800. Without a screen the
// result is 0, and CentredLeftTwips then returns 0 for a window of any width.
int ScreenWidthTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * 15 : 0;
}

// For 6,000 twips on a screen of 28,800 this gives 14,400 - 3,375 = 11,025, which is 375 left of
// the exact centre. A window as wide as the screen would give -1,800 and is held at 0, so the left
// edge stays reachable.
int CentredLeftTwips(int widthTwips) { return qMax(0, ScreenWidthTwips() / 2 - widthTwips * 9 / 16); }

void SetTwipsGeometry(QWidget* window, int left, int top, int width, int height)
{
    window->setProperty("twipsGeometry", QRect(left, top, width, height));
    applyTwipsGeometry(window);
}

frmMDImain::frmMDImain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMDImain");
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setBackground(QColor(0x5b, 0x7a, 0x99));
    mdiArea->viewport()->setMouseTracking(true);
    // The filter sees the mouse over the empty area. Without the tracking set above, Qt would
    // report moves only while a button is held down.
    mdiArea->viewport()->installEventFilter(this);
    setCentralWidget(mdiArea);
    buildMenus();
    buildToolbar();

    // Loading: the idle check, the printer of the report engine, the caption.
    timerQuitTime = new QTimer(this);
    timerQuitTime->setObjectName("timerQuitTime");
    timerQuitTime->setInterval(1000);
    connect(timerQuitTime, &QTimer::timeout, this, [this] { idle.tick(); });
    timerQuitTime->start();
    // The hook stays empty until something installs a routine, and calling an empty std::function
    // throws.
    if (SelectTecPrinter) SelectTecPrinter();
    setWindowTitle(QString(Title) + QString(10, ' ') + "User: " + CurrentUserType);
    // Maximised; on a desktop without a window manager the size is the screen's.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    // The first activation opens the print menu; it stamps the activity before the
    // idle timer's first tick.
    firstActivation = new FirstOpening(this, [this] {
        // The first activation may arrive after the closing sequence has begun; the print menu
        // must not open then.
        if (!unloaded) mnuprint_Click();
    });
    current() = this;
    // The placer captures this window, so it has to be taken back before the window is gone;
    // unloadSequence and the destructor both do so.
    windows::setChildPlacer([this](QWidget* w) { placeChild(w); });
}

frmMDImain::~frmMDImain()
{
    // A later main window may have registered its own placer while this one waited for deletion.
    // Only the current one may clear it.
    if (current() == this) windows::setChildPlacer({});
}

frmMDImain* frmMDImain::instance()
{
    // Both tests are needed: the pointer can still hold a window that has been unloaded but not
    // yet deleted, and callers must not get that one.
    return current() && windows::find("frmMDImain") == current() ? current().data() : nullptr;
}

void frmMDImain::EnablePrintCommand(bool enabled)
{
    if (frmMDImain* m = instance()) m->mnuprint->setEnabled(enabled);
}

void frmMDImain::buildMenus()
{
    auto command = [this](QMenu* menu, const char* name, const char* caption, void (frmMDImain::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    mnupro = menu("mnupro", "Program");
    mnuprint = command(mnupro, "mnuprint", "Print Label", &frmMDImain::mnuprint_Click);
    mnureport = command(mnupro, "mnureport", "Reporter", &frmMDImain::mnureport_Click);
    mnuprosetting = command(mnupro, "mnuprosetting", "Program Settings", &frmMDImain::mnuprosetting_Click);
    mnupro->addSeparator();
    mnuexit = command(mnupro, "mnuexit", "Exit", &frmMDImain::mnuexit_Click);
    manage = menu("manage", "Management");
    mnustaff = command(manage, "mnustaff", "Staff Login", &frmMDImain::mnustaff_Click);
    mnudatabase = command(manage, "mnudatabase", "Modify Database", &frmMDImain::mnudatabase_Click);
    mnuoption = menu("mnuoption", "Options");
    mnumaintain = command(mnuoption, "mnumaintain", "Configuration", &frmMDImain::mnumaintain_Click);
    mnuprnsetting = command(mnuoption, "mnuprnsetting", "Printer Settings", &frmMDImain::mnuprnsetting_Click);
    mnuabout = menu("mnuabout", "Help");
    mnusubhelp = command(mnuabout, "mnusubhelp", "Help", &frmMDImain::mnusubhelp_Click);
    submnuabout = command(mnuabout, "submnuabout", "About Zorvic PRINT", &frmMDImain::submnuabout_Click);
}

void frmMDImain::buildToolbar()
{
    Toolbarmain = new QToolBar(this);
    Toolbarmain->setObjectName("Toolbarmain");
    Toolbarmain->setMovable(false);
    Toolbarmain->setFloatable(false);
    Toolbarmain->setIconSize(QSize(32, 32));
    Toolbarmain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, Toolbarmain);
    int position = 0;
    for (const ToolbarKey& k : ToolbarKeys) {
        ++position;
        const QString key = k.key;
        ImageListunselect << ToolbarPicture(key, PictureState::Normal);
        ImageListDis << ToolbarPicture(key, PictureState::Disabled);
        ImageListselected << ToolbarPicture(key, PictureState::Selected);
        QIcon icon;
        icon.addPixmap(ImageListunselect.last(), QIcon::Normal);
        icon.addPixmap(ImageListDis.last(), QIcon::Disabled);
        icon.addPixmap(ImageListselected.last(), QIcon::Active);
        icon.addPixmap(ImageListselected.last(), QIcon::Selected);
        if (key == "exit") Toolbarmain->addSeparator();
        QAction* a = Toolbarmain->addAction(icon, k.tip);
        a->setObjectName(QStringLiteral("Toolbarmain_%1").arg(key));
        a->setToolTip(k.tip);
        a->setData(key);
        // The key is captured by value, because the loop's copy is gone by the time the button is
        // clicked.
        connect(a, &QAction::triggered, this, [this, key] { Toolbarmain_ButtonClick(key); });
        buttons << a;
        if (position == 3 || position == 6) Toolbarmain->addSeparator();
    }
    // Button 1 follows "Print Label": whoever disables one disables both.
    connect(mnuprint, &QAction::changed, this, [this] { Button(1)->setEnabled(mnuprint->isEnabled()); });
}

// Positions count from 1, so position 4 is buttons[3]. A position outside the list gives nullptr,
// which callers with fixed numbers do not test: they rely on the seven entries of ToolbarKeys.
QAction* frmMDImain::Button(int position) const
{
    return position >= 1 && position <= buttons.size() ? buttons[position - 1] : nullptr;
}

void frmMDImain::ApplyOperatorRestrictions()
{
    manage->menuAction()->setEnabled(false);
    mnuoption->menuAction()->setEnabled(false);
    // Positions 4 to 6 are slgn, database and maintain, whose commands sit in the two menus
    // disabled above. Reordering ToolbarKeys means changing these numbers too.
    for (int i = 4; i <= 6; ++i) Button(i)->setEnabled(false);
}

void frmMDImain::Toolbarmain_ButtonClick(const QString& key)
{
    // Stamped here for every key, since some click methods, such as mnustaff_Click, do not stamp
    // the activity themselves. An unknown key does nothing further.
    MarkActivity();
    if (key == "print") mnuprint_Click();
    else if (key == "report") mnureport_Click();
    else if (key == "pset") mnuprosetting_Click();
    else if (key == "slgn") mnustaff_Click();
    else if (key == "database") mnudatabase_Click();
    else if (key == "maintain") mnumaintain_Click();
    else if (key == "exit") mnuexit_Click();
    else if (key == "query") {
        MarkActivity();
        windows::show("frmQuery");
    }
}

void frmMDImain::mnuprint_Click()
{
    MarkActivity();
    windows::show("frmPrintmenu");
}

void frmMDImain::mnureport_Click()
{
    MarkActivity();
    windows::show("frmReport");
}

void frmMDImain::mnuprosetting_Click() { windows::show("frmProsetting"); }

void frmMDImain::mnuexit_Click()
{
    MarkActivity();
    if (ui::MsgBox("Are you sure exit system?", ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
        // The question may have stood open for a long time; a new stamp keeps that time from
        // counting as idle.
        MarkActivity();
        return;
    }
    MarkActivity();
    // Must be set before the unload, whose closing sequence would otherwise bring the login window
    // back.
    exiting = true;
    windows::unload("frmMDImain");
    EndProgram();
}

void frmMDImain::mnustaff_Click() { windows::show("frmStaff"); }

void frmMDImain::mnudatabase_Click()
{
    MarkActivity();
    CallerFormName.clear();
    windows::show("FrmModifyDatabase");
}

void frmMDImain::mnumaintain_Click() { windows::show("frmMaintence"); }

// An administrator passes without a question. Anyone else needs an administrator to confirm in the
// dialog, and a refusal stops here.
void frmMDImain::mnuprnsetting_Click()
{
    // Rights follow the user's type, never a display name.
    if (RoleOf(CurrentUserType) != UserRole::Admin && !frmPassConf::confirmAdmin(this)) return;
    windows::show("frmPrnSetting");
}

void frmMDImain::mnusubhelp_Click() { ui::MsgBox("Under Construction"); }

void frmMDImain::submnuabout_Click()
{
    MarkActivity();
    windows::show("frmAbout");
}

// Serves three kinds of watched objects: MDI frames, label windows and the area's viewport. It
// only observes and leaves the result to the base class, so the events still reach their targets.
bool frmMDImain::eventFilter(QObject* o, QEvent* e)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(o); frame && e->type() == QEvent::WindowStateChange) {
        // The MDI area maximises whatever it activates after a maximised window; a
        // window without a maximise button keeps its designed size.
        if (!(frame->windowFlags() & Qt::WindowMaximizeButtonHint) && frame->isMaximized()) {
            QPointer<QMdiSubWindow> f(frame);
            // Put off to the next turn of the event loop, because the state change is still being
            // delivered. By then the frame may be deleted or restored, so both are tested again.
            QTimer::singleShot(0, this, [f] {
                if (!f || !f->isMaximized()) return;
                f->showNormal();
                if (f->widget()) applyTwipsGeometry(f->widget());
            });
        }
    } else if (e->type() == QEvent::Close) {
        if (auto* w = qobject_cast<QWidget*>(o); w && isLabelWindow(w->objectName())) {
            // During its Close event the window is still loaded and would count as open; the mark
            // makes updatePrintMenu pass over it.
            w->setProperty("labelWindowClosed", true);
            QTimer::singleShot(0, this, [this] { updatePrintMenu(); });
        }
    }
    if (o == mdiArea->viewport() && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease))
        MarkActivity();
    return QMainWindow::eventFilter(o, e);
}

// A window that the print menu's routes lead to, other than the pickers.
static bool isLabelWindow(const QString& name)
{
    // A route names up to four windows, and the first match settles the answer: a target whose
    // name begins with frmSel is a picker and gives false, any other target gives true. Case does
    // not matter.
    for (const PickerRoute& r : PickerRoutes())
        for (const char* target : {r.languageSingle, r.languageBatch, r.driverSingle, r.driverBatch})
            if (name.compare(QLatin1String(target), Qt::CaseInsensitive) == 0)
                return !name.startsWith(QLatin1String("frmSel"), Qt::CaseInsensitive);
    return false;
}

void frmMDImain::placeChild(QWidget* w)
{
    // Empty flags give the usual MDI frame. A fixedFrame window gets only a title and a close
    // button, and the missing maximise hint is what eventFilter looks for when it undoes a
    // maximising.
    Qt::WindowFlags flags;
    if (w->property("fixedFrame").toBool())
        flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* frame = mdiArea->addSubWindow(w, flags);
    frame->setWindowIcon(QIcon(ToolbarPicture("print", PictureState::Normal, 16)));
    applyTwipsGeometry(w);
    frame->installEventFilter(this);
    if (isLabelWindow(w->objectName())) {
        w->installEventFilter(this);
        // Covers a label window that goes without a Close event. The queued call runs after the
        // frame's destruction has finished, not in the middle of it.
        connect(frame, &QObject::destroyed, this, [this] { updatePrintMenu(); }, Qt::QueuedConnection);
    }
    // Done for every child, because the window just placed may be the label window or the print
    // menu itself, in either order.
    updatePrintMenu();
}

void frmMDImain::updatePrintMenu()
{
    QWidget* menu = windows::find("frmPrintmenu");
    // Nothing to lock yet; placeChild calls again when the print menu is loaded.
    if (!menu) return;
    bool labelWindowOpen = false;
    for (const QString& name : windows::loadedChildren()) {
        QWidget* w = windows::find(name);
        if (w && isLabelWindow(name) && !w->property("labelWindowClosed").toBool()) labelWindowOpen = true;
    }
    // Modal to the label window it stands beneath: one label window at a time. Sign
    // Out stays, since signing out closes the label window first.
    for (const PickerRoute& r : PickerRoutesOf("frmPrintmenu"))
        if (QWidget* b = menu->findChild<QWidget*>(QLatin1String(r.button))) b->setEnabled(!labelWindowOpen);
}

void frmMDImain::closeEvent(QCloseEvent* e)
{
    unloadSequence();
    e->accept();
}

// The flag is set before any work, because the unload near the end can close this window again and
// come back here through closeEvent.
void frmMDImain::unloadSequence()
{
    if (unloaded) return;
    unloaded = true;
    timerQuitTime->stop();
    // Every child window closes first and runs its own closing handler; a closing
    // window may open another one (the print menu), which closes in the next round.
    for (int round = 0; round < 8; ++round) {
        // The list is a copy, so unloading does not disturb the loop over it. A label window may
        // go in the first round and the print menu it opens in the second; the limit of eight
        // stops windows that keep reopening each other.
        const QStringList open = windows::loadedChildren();
        if (open.isEmpty()) break;
        for (const QString& name : open) windows::unload(name);
    }
    // Only now, since a window opened by a closing child in the rounds above still needs its
    // frame.
    windows::setChildPlacer({});
    const QString spoolFile = spool::SpoolPath();
    if (QFile::exists(spoolFile)) QFile::remove(spoolFile);  // a failure here is of no concern
    // The main window has to leave the registry before the login appears, so that the next login
    // loads a new one with its own caption and rights. The exiting member is read after this,
    // which relies on an unloaded window being deleted later, not at once.
    if (windows::find("frmMDImain") == this) windows::unload("frmMDImain");
    if (!exiting) windows::show("frmLogin");
}
