/*
 * Shows a small centred notice that closes itself by a count of timer ticks. The timer starts in
 * the constructor, showEvent sets the count afresh, and tick accepts the dialog once the count
 * passes its limit. Key and mouse handlers record user activity before passing the event to
 * QDialog.
 */
#include "FrmMsgbox.h"

#include "Activity.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// 4395 x 525 twips at 15 twips a pixel.
constexpr int WidthPx = 293;
constexpr int HeightPx = 35;
}  // namespace

FrmMsgbox::FrmMsgbox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmMsgbox"));
    setWindowTitle(QStringLiteral("Kelvane"));
    setModal(true);
    setFixedSize(WidthPx, HeightPx);
    LblMsgbox = new QLabel(QStringLiteral("print ..."), this);
    LblMsgbox->setObjectName(QStringLiteral("LblMsgbox"));
    LblMsgbox->setAlignment(Qt::AlignCenter);
    LblMsgbox->setEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblMsgbox);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent would
    // miss plain movement.
    setMouseTracking(true);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(WidthPx / 2, HeightPx / 2));
    timMsgbox = new QTimer(this);
    timMsgbox->setObjectName(QStringLiteral("timMsgbox"));
    timMsgbox->setInterval(30);
    connect(timMsgbox, &QTimer::timeout, this, &FrmMsgbox::tick);
    timMsgbox->start();
}

void FrmMsgbox::showEvent(QShowEvent* e)
{
    tickCount = 1;
    QDialog::showEvent(e);
}

void FrmMsgbox::tick()
{
    // From the 1 set by showEvent, ticks give 2, 3, 4, 5, 6: the fifth closes it.
    if (++tickCount > 5) {
        timMsgbox->stop();
        accept();
    }
}

void FrmMsgbox::keyPressEvent(QKeyEvent* e)
{
    MarkActivity();
    QDialog::keyPressEvent(e);
}

void FrmMsgbox::mouseMoveEvent(QMouseEvent* e)
{
    MarkActivity();
    QDialog::mouseMoveEvent(e);
}

void FrmMsgbox::mouseReleaseEvent(QMouseEvent* e)
{
    MarkActivity();
    QDialog::mouseReleaseEvent(e);
}
