/*
 * Builds the About window and answers its two buttons. The constructor creates the widgets, lays
 * them out and connects them; OK unloads the window through the window registry, while the system
 * button gathers a description and shows it in a message box. Both buttons, and mouse events that
 * reach the window itself, call MarkActivity.
 */
#include "frmAbout.h"

#include "Activity.h"
#include "ToolbarPictures.h"
#include "WindowRegistry.h"
#include "frmMDImain.h"
#include "platform/ui/Ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSysInfo>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About Zorvic PRINT");
    setProperty("fixedFrame", true);
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(ToolbarPicture("print", PictureState::Normal, 64));
    Picture1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblDescription = new QLabel(this);
    lblDescription->setObjectName("lblDescription");
    // __DATE__ is the day this source file was compiled, so the date shown stays the same when
    // only other files are rebuilt.
    lblDescription->setText("<b>Zorvic PRINT</b> (Kelvane) version 0.1"
                            "<br>Air-cargo labels for TEC thermal label printers"
                            "<br>Last modified: " __DATE__
                            "<br>Distributed with the installation by your label-printer supplier");
    lblDescription->setTextFormat(Qt::RichText);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setPlainText("Warning: this program is protected by copyright law. Copying or passing it on "
                        "without the permission of its maker is not allowed.");
    Text1->setMaximumHeight(60);
    cmdOK = new QPushButton("Ok", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton("System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    // Escape clicks OK rather than closing the window itself, so both ways out mark activity and
    // unload it.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdOK, &QPushButton::click);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    top->addWidget(lblDescription, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Text1, 1);
    bottom->addLayout(buttons);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, [] {
        MarkActivity();
        windows::unload("frmAbout");
    });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        MarkActivity();
        StartSysInfo();
    });
    // Without tracking, Qt reports moves only while a button is held down; the filter, set on the
    // window itself, would miss plain moves.
    setMouseTracking(true);
    installEventFilter(this);
    SetTwipsGeometry(this, 0, 0, 6000, 3600);
}

// Gives an empty string when Qt has no name for the system, which StartSysInfo takes as nothing to
// show. The values go in with one arg call, so a computer name holding "%1" stays as it is.
QString frmAbout::SystemInformation()
{
    const QString os = QSysInfo::prettyProductName();
    if (os.isEmpty()) return QString();
    return QStringLiteral("Operating system: %1\nKernel: %2 %3\nMachine: %4 (%5)\nComputer name: %6")
        .arg(os, QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture(),
             QSysInfo::buildAbi(), QSysInfo::machineHostName());
}

void frmAbout::StartSysInfo()
{
    const QString info = SystemInformation();
    if (info.isEmpty()) ui::MsgBox(QString::fromUtf8("此时系统信息不可用"));
    else ui::MsgBox(info, ui::Buttons::Ok, ui::Icon::Information, "System Info");
}

bool frmAbout::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
        || e->type() == QEvent::MouseButtonRelease)
        MarkActivity();
    // The base class answers false, so the event is only noted here and still reaches its normal
    // handler.
    return QWidget::eventFilter(o, e);
}
