/*
 * Builds the agreement screen and leaves it in one way for two triggers: the single-shot timer and
 * the Next button both run goOn, which hides the window and opens the login through the window
 * registry. Hold only stops the timer, so the screen then waits for Next. Closing the visible
 * window instead ends the event loop with exit code 0.
 */
#include "frmLicense.h"

#include "WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>


frmLicense::frmLicense(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmLicense");
    setWindowTitle("Zorvic PRINT");
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setText("<h1 style='color:#1f4e79'>Kelvane</h1><p>Cargo labels for air waybills</p>");
    picture->setAlignment(Qt::AlignCenter);
    picture->setTextFormat(Qt::RichText);
    auto* frame = new QGroupBox("License  Agreement", this);
    frame->setObjectName("Frame1");
    auto* text = new QTextEdit(frame);
    text->setObjectName("txtLicense");
    text->setReadOnly(true);
    text->setPlainText(
        "This program is licensed to the installation it was delivered with. You may use it to "
        "print cargo labels for your own shipments. You may not copy, sell or pass it on without "
        "the maker's written consent. The program is delivered as it is; the maker is not liable "
        "for mislabelled shipments, lost data or any damage that follows from its use.\n\n"
        "For support call the number given in your delivery papers.");
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(text);
    cmdCancel = new QPushButton("Hold", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdAccess = new QPushButton("Next", this);
    cmdAccess->setObjectName("cmdAccess");
    cmdAccess->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdAccess);
    auto* l = new QVBoxLayout(this);
    l->addWidget(picture);
    l->addWidget(frame, 1);
    l->addLayout(buttons);
    resize(520, 400);
    // primaryScreen can be null; the window then stays where the window system puts it. For 520 by
    // 400 pixels rect().center() is (259, 199), and subtracting it puts the window's middle on the
    // screen's.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &frmLicense::goOn);
    connect(cmdAccess, &QPushButton::clicked, this, &frmLicense::goOn);
    connect(cmdCancel, &QPushButton::clicked, Timer1, &QTimer::stop);
    Timer1->start();
}

void frmLicense::goOn()
{
    // After a click on Next the timer may still be running; without this stop it would fire later
    // and open the login again.
    Timer1->stop();
    leaving = true;
    hide();
    leaving = false;
    windows::show("frmLogin");
}

void frmLicense::closeEvent(QCloseEvent* e)
{
    // Closing the agreement screen through its frame ends the program.
    e->accept();
    // A close event can also reach a hidden window, and that must not end the program.
    if (!leaving && isVisible()) QCoreApplication::exit(0);
}
