#pragma once
// What the print menu and the three label-size pickers share: a column of large
// buttons built from the routing table, a last button ("Sign Out" or "Return"),
// placement at the top of the main window's client area, centred by the old rule,
// and the activity stamp on key presses and mouse-button releases.
#include <QWidget>

class QPushButton;
struct PickerRoute;

// Shown when a button leads to a label window this version does not have; the
// print menu then comes back with "Print Label" enabled.
QString LabelNotAvailableMessage();

class LabelMenuWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdReturn;

protected:
    LabelMenuWindow(const QString& name, const QString& caption, int heightTwips, int widthTwips,
                    const QString& lastCaption, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;

    // A size or job button: called after the stamp (when its row asks for it).
    virtual void chosen(const PickerRoute& route) = 0;
    virtual void lastButton() = 0;
    // Opens the window of the row on the current road (nothing for an empty target).
    static void openTarget(const PickerRoute& route);
    bool stampMouseMoves = false;
};

// A label-size picker: while it is open "Print Label" and toolbar button 1 are
// disabled; when it closes the print menu comes back, unless it closed through a
// size button and `sizeButtonsKeepMenuClosed` (the house picker).
class SizePicker : public LabelMenuWindow {
    Q_OBJECT
protected:
    SizePicker(const QString& name, const QString& caption, int heightTwips, int widthTwips,
               bool sizeButtonsKeepMenuClosed, QWidget* parent);
    void chosen(const PickerRoute& route) override;
    void lastButton() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool keepMenuClosed;
    bool closingBySize = false;
};
