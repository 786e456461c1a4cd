/*
 * Places the installer's dialogs on the screen, paints their etched lines and turns the ways of
 * closing a window into the dialog's own. Lines are kept in pixels and redrawn at each paint. The
 * close box runs closedByUser inside the shared DialogEnd, and Esc presses the cancel button that
 * the derived dialog has set.
 */
#include "DialogLayout.h"

#include "Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace instavo {

void CenterDialog(QWidget* window)
{
    SetMousePointer(PointerHourglass);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // On a screen 768 high, 768 * 0.85 gives 652 and half of it 326, so a window 200 high gets top
    // 226, where the exact middle would give 284.
    const int top = int(area.height() * 0.85) / 2 - window->height() / 2;
    const int left = area.width() / 2 - window->width() / 2;
    window->move(area.left() + left, area.top() + top);
    SetMousePointer(PointerDefault);
}

InstallerDialog::InstallerDialog(const char* name, int widthTwips, int heightTwips)
{
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(widthTwips), px(heightTwips));
}

void InstallerDialog::addEtchedLine(int x, int y, int width)
{
    lines << QLine(px(x), px(y), px(x + width), px(y));
    update();
}

void DrawEtchedLine(InstallerDialog* window, int x, int y, int width) { window->addEtchedLine(x, y, width); }

void InstallerDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const QLine& l : lines) {
        // The light rectangle one pixel high and one longer, the dark line over its top.
        p.setPen(palette().color(QPalette::Light));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(l.p1(), QPoint(l.x2() + 1, l.y1() + 1)));
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(l);
    }
}

void InstallerDialog::closeEvent(QCloseEvent* event)
{
    // Refused first: QDialog would otherwise close whatever the user answers.
    event->ignore();
    end.run(this, [this] { closedByUser(); });
}

void InstallerDialog::closedByUser() { GuardDialogClose(0, this); }

void InstallerDialog::reject()
{
    if (cancelButton && cancelButton->isVisible()) cancelButton->click();
}

}  // namespace instavo
