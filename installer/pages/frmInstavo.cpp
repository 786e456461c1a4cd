/*
 * Draws the colour fade and caption into an image once, and paintEvent then copies that image to
 * the window. ShowBackground sets the title, sizes the window and draws; a later size change
 * redraws through resizeEvent. The status and copy dialogs are made on demand and deleted when
 * hidden. The constructor registers the window in a file-level pointer, through which
 * BackgroundWindow gives other pages access to it.
 */
#include "frmInstavo.h"

#include "DialogLayout.h"
#include "Messages.h"
#include "SetupList.h"
#include "basInstavo.h"
#include "frmCopy.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace instavo {

// ---- status window -----------------------------------------------------------------

frmMessage::frmMessage(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmMessage");
    imgMsg = new QLabel(this);
    imgMsg->setObjectName("imgMsg");
    imgMsg->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgMsg->setFixedSize(32, 32);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setWordWrap(true);
}

// The height is twice the icon, or the wrapped text plus half an icon when the text is taller than
// that. With a 32 pixel icon, text 20 high gives 64; text 80 high gives 96, with the icon at 32
// and the label at 8.
void frmMessage::showText(const QString& text)
{
    lblMsg->setText(text);
    lblMsg->resize(320, lblMsg->heightForWidth(320));
    const int icon = imgMsg->height();
    int height = 2 * icon;
    if (lblMsg->height() > height) height = lblMsg->height() + icon / 2;
    imgMsg->move(12, (height - icon) / 2);
    lblMsg->move(12 + icon + 12, (height - lblMsg->height()) / 2);
    setFixedSize(12 + icon + 12 + lblMsg->width() + 12, height);
    CenterDialog(this);
    show();
    repaint();
    // Lets the window appear even if the caller works on without returning to the event loop. User
    // input stays queued, so a click cannot start anything in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- background ----------------------------------------------------------------------

int BackgroundColourFlags()
{
    const QString value = ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Color").trimmed();
    if (value.isEmpty()) return 4;
    bool ok = false;
    const int flags = value.toInt(&ok);
    if (!ok) throw SetupError(("Type mismatch: Color \"" + value + "\"").toStdString());
    return flags;
}

namespace {
frmInstavo* background = nullptr;
}

frmInstavo* BackgroundWindow() { return background; }

frmInstavo::frmInstavo() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    background = this;
    setObjectName("frmInstavo");
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(pal);
    lblModify = new QLabel(this);
    lblModify->setObjectName("lblModify");
    lblModify->hide();
    lblDDE = new QLabel(this);
    lblDDE->setObjectName("lblDDE");
    lblDDE->hide();
}

frmInstavo::~frmInstavo()
{
    // The copy dialog has no parent, so Qt would not delete it along with this window as it does
    // the status dialog.
    HideCopyDialog();
    if (background == this) background = nullptr;
}

QFont frmInstavo::titleFont() const
{
    QFont f(lblModify->font().family());
    f.setPointSize(24);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

void frmInstavo::ShowCopyDialog()
{
    HideCopyDialog();
    copy = new frmCopy;
    CenterDialog(copy);
    if (basInstavo.SilentInstall) copy->cmdExit->hide();
    copy->show();
    copy->repaint();
    if (copy->cmdExit->isVisible()) copy->cmdExit->setFocus();
}

void frmInstavo::HideCopyDialog()
{
    delete copy;
    copy = nullptr;
}

void frmInstavo::ShowBackground()
{
    setWindowTitle(basInstavo.SetupCaption);
    // Without a window manager a maximised window keeps its first size: it is given
    // the whole screen itself.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) setGeometry(sc->geometry());
    showMaximized();
    // On the first showing the image is still null, so resizeEvent skips its own redraw and a bad
    // colour value reaches the caller from here.
    PaintBackground();
    repaint();
}

void frmInstavo::PaintBackground()
{
    const int flags = BackgroundColourFlags();
    const int h = height(), w = width();
    // A zero width or height would give a null image, which QPainter cannot draw on.
    image = QImage(qMax(w, 1), qMax(h, 1), QImage::Format_RGB32);
    image.fill(QColor(0, 0, 64));
    QPainter painter(&image);
    // One step is taken per two rows, so the intensity falls from 255 to 0 over the window: at a
    // height of 1020 the step is -0.5, taken 510 times.
    const double step = h > 0 ? -510.0 / h : 0;
    double intensity = 255;
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y <= h; y += 2) {
        if (flags & 4) blue = intensity;
        if (flags & 1) red = intensity;
        if (flags & 2) green = intensity;
        // The rising fades are tested last and win when both bits of a channel are set: 36 (4 +
        // 32) gives a blue that grows from 0 at the top.
        if (flags & 32) blue = 255 - intensity;
        if (flags & 8) red = 255 - intensity;
        if (flags & 16) green = 255 - intensity;
        auto c = [](double v) { return qBound(0, int(std::lround(v)), 255); };
        // The corners are inclusive, so a band covers rows y-1 to y+2 and the next one overwrites
        // its lower two.
        painter.fillRect(QRect(QPoint(-1, y - 1), QPoint(w, y + 2)), QColor(c(red), c(green), c(blue)));
        intensity += step;
    }
    painter.setFont(titleFont());
    const int ascent = QFontMetrics(painter.font()).ascent();
    painter.setPen(Qt::black);
    painter.drawText(8, 8 + ascent, windowTitle());
    painter.setPen(Qt::white);
    painter.drawText(4, 4 + ascent, windowTitle());
    painter.end();
    update();
}

void frmInstavo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The window is marked opaque, so Qt clears nothing beforehand; this fill covers what a null
    // or smaller image leaves bare.
    p.fillRect(rect(), QColor(0, 0, 64));
    p.drawImage(0, 0, image);
}

void frmInstavo::resizeEvent(QResizeEvent*)
{
    if (!image.isNull() && image.size() != size()) {
        try {
            PaintBackground();
        } catch (const std::exception&) {
            // The flags were read when the background was first shown; a damaged value
            // then was that step's error.
        }
    }
}

void frmInstavo::ShowStatusMessage(const QString& text)
{
    if (!status) status = new frmMessage(this);
    status->setWindowTitle(basInstavo.SetupCaption);
    status->showText(text);
}

void frmInstavo::HideStatusMessage()
{
    delete status;
    status = nullptr;
}

}  // namespace instavo
