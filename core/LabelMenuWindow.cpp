/*
 * Builds a menu window from the routing rows found under its name and leads a click to the window
 * its row resolves to. A click stamps the activity where the row asks for it, then goes to the
 * subclass through chosen(), which can pass the row on to openTarget(). The size picker unloads
 * itself before it opens the target, and its close event decides whether the print menu comes
 * back.
 */
#include "LabelMenuWindow.h"

#include "Activity.h"
#include "PickerRoutes.h"
#include "WindowRegistry.h"
#include "platform/db/Database.h"
#include "frmMDImain.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

// `name` does double duty: it picks the routing rows that become buttons, in their order, and as
// the object name it is what SizePicker later unloads the window by.
LabelMenuWindow::LabelMenuWindow(const QString& name, const QString& caption, int heightTwips, int widthTwips,
                                 const QString& lastCaption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setProperty("fixedFrame", true);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(6);
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    auto makeButton = [&](const QString& objectName, const QString& text) {
        auto* b = new QPushButton(text, frame);
        b->setObjectName(objectName);
        b->setFont(big);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoDefault(false);
        // Keys and clicks go to the button that has them, not to the window, so each button is
        // filtered as well; the window's filter on itself, set further down, covers the space
        // around them.
        b->installEventFilter(this);
        column->addWidget(b);
        return b;
    };
    for (const PickerRoute& r : PickerRoutesOf(name)) {
        QPushButton* b = makeButton(r.button, r.caption);
        // The handler runs long after this loop has ended, so it captures a copy of the row and
        // not the loop's reference.
        const PickerRoute route = r;
        connect(b, &QPushButton::clicked, this, [this, route] {
            if (route.stampsActivity) MarkActivity();
            chosen(route);
        });
    }
    cmdReturn = makeButton("cmdReturn", lastCaption);
    connect(cmdReturn, &QPushButton::clicked, this, [this] {
        MarkActivity();
        lastButton();
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(frame);
    installEventFilter(this);
    SetTwipsGeometry(this, CentredLeftTwips(widthTwips), 0, widthTwips, heightTwips);
}

bool LabelMenuWindow::eventFilter(QObject* o, QEvent* e)
{
    // Only the time is stamped here. The event is passed on, so the buttons still react to it.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease: MarkActivity(); break;
    case QEvent::MouseMove:
        if (stampMouseMoves) MarkActivity();
        break;
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

// Static, so it needs nothing of the menu window: SizePicker calls it after its own window has
// been unloaded. A route that cannot be resolved is told in a message and opens nothing.
void LabelMenuWindow::openTarget(const PickerRoute& route)
{
    QString target;
    try {
        target = ResolveRoute(route);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    if (target.isEmpty()) return;
    if (!windows::isRegistered(target)) {
        // A label this version does not have: say so and give the print menu back,
        // rather than leaving the user with no menu and "Print Label" disabled.
        ui::MsgBox(LabelNotAvailableMessage());
        windows::show("frmPrintmenu");
        frmMDImain::EnablePrintCommand(true);
        return;
    }
    windows::show(target);
}

QString LabelNotAvailableMessage() { return QStringLiteral("This label is not available in this version."); }

SizePicker::SizePicker(const QString& name, const QString& caption, int heightTwips, int widthTwips,
                       bool sizeButtonsKeepMenuClosed, QWidget* parent)
    : LabelMenuWindow(name, caption, heightTwips, widthTwips, "Return", parent),
      keepMenuClosed(sizeButtonsKeepMenuClosed)
{
    // Pairs with closeEvent(), which enables the command again, or with openTarget() when the
    // chosen label has no registered window.
    frmMDImain::EnablePrintCommand(false);
}

void SizePicker::chosen(const PickerRoute& route)
{
    // Must be set before the unload: closeEvent() reads it to tell a size button from any other
    // way of closing.
    closingBySize = true;
    windows::unload(objectName());
    openTarget(route);
}

void SizePicker::lastButton() { windows::unload(objectName()); }

void SizePicker::closeEvent(QCloseEvent* e)
{
    e->accept();
    // Both conditions are needed: a picker that keeps the menu closed still brings it back after
    // "Return", where closingBySize is false.
    if (closingBySize && keepMenuClosed) return;
    windows::show("frmPrintmenu");
    frmMDImain::EnablePrintCommand(true);
}
