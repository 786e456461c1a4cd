#pragma once
// The main window of a login: a maximised frame whose MDI area holds the child
// windows, the menus and the seven-button toolbar, and the one-second idle check
// that ends the program. Loaded by each login, unloaded by "Sign Out", "Exit" or
// closing it, which closes every child window, removes the spool file and brings
// back the login window.
//
// The serial port of the printer-language road is one program-wide object of the
// serial layer (platform/serial), so the main window holds no port of its own.
#include "Activity.h"
#include "FirstOpening.h"

#include <QMainWindow>
#include <QPixmap>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// Called once when the main window loads: the report engine installs here the
// routine that picks the installed printer matching TEC.PRINTER.
inline std::function<void()> SelectTecPrinter;

class frmMDImain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* Title = "Zorvic PRINT";

    explicit frmMDImain(QWidget* parent = nullptr);
    ~frmMDImain() override;

    // The loaded main window, or nullptr.
    static frmMDImain* instance();
    // "Print Label" and toolbar button 1 together (button 1 follows the enabled state
    // of the `mnuprint` action): the pickers and the label windows disable them while
    // they are open. Does nothing when no main window is loaded.
    static void EnablePrintCommand(bool enabled);

    QMdiArea* mdiArea;
    QTimer* timerQuitTime;
    QToolBar* Toolbarmain;

    QMenu* mnupro;
    QMenu* manage;
    QMenu* mnuoption;
    QMenu* mnuabout;
    QAction* mnuprint;
    QAction* mnureport;
    QAction* mnuprosetting;
    QAction* mnuexit;
    QAction* mnustaff;
    QAction* mnudatabase;
    QAction* mnumaintain;
    QAction* mnuprnsetting;
    QAction* mnusubhelp;
    QAction* submnuabout;

    // Toolbar button at `position` (1 to 7, left to right).
    QAction* Button(int position) const;
    // The button pictures: normal, disabled and under the pointer.
    QList<QPixmap> ImageListunselect, ImageListDis, ImageListselected;

    // Takes "Management", "Options" and toolbar buttons 4 to 6 away.
    void ApplyOperatorRestrictions();
    // Runs the command of a toolbar key (keys compare exactly).
    void Toolbarmain_ButtonClick(const QString& key);

    // The menu commands.
    void mnuprint_Click();
    void mnureport_Click();
    void mnuprosetting_Click();
    void mnuexit_Click();
    void mnustaff_Click();
    void mnudatabase_Click();
    void mnumaintain_Click();
    void mnuprnsetting_Click();
    void mnusubhelp_Click();
    void submnuabout_Click();

    IdleWatch& idleWatch() { return idle; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildMenus();
    void buildToolbar();
    void placeChild(QWidget* w);
    // The print menu takes no clicks while a label window is open.
    void updatePrintMenu();
    void unloadSequence();

    QList<QAction*> buttons;
    IdleWatch idle;
    FirstOpening* firstActivation;
    bool unloaded = false;
    bool exiting = false;
};

// Child window geometry, given in twips (1/1,440 inch; 15 twips a pixel on a
// 96-dpi desktop) relative to the main window's client area. Applied to the
// window's frame in the MDI area, or to the window itself when it has none.
void SetTwipsGeometry(QWidget* window, int left, int top, int width, int height);
int TwipsToPixels(int twips);
// Half the screen width less nine sixteenths of the window's width, in twips.
int CentredLeftTwips(int widthTwips);
// The primary screen's width in twips.
int ScreenWidthTwips();
