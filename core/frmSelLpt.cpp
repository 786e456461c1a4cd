/*
 * Lets the user pick one of four parallel ports and returns its name. ok() and reject() each write
 * both result fields, SelectedLptPort and LptSelectCancelled; ChooseLptPort runs the dialog
 * modally, copies the fields and unloads it.
 */
#include "frmSelLpt.h"

#include "WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSelLpt::frmSelLpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelLpt"));
    setWindowTitle(QStringLiteral("Select Lpt Port"));
    setModal(true);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(Frame1);
    // Addresses of the members, so the loop can fill them in; their order must follow the port
    // numbers, as index 0 becomes "Lpt1".
    QRadioButton** options[] = {&Optlpt1, &Optlpt2, &Optlpt3, &Optlpt4};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QStringLiteral("Lpt%1").arg(i + 1), Frame1);
        o->setObjectName(QStringLiteral("Optlpt%1").arg(i + 1));
        row->addWidget(o);
        *options[i] = o;
    }
    // Radio buttons of one parent exclude each other, so from here on one of them is checked.
    Optlpt1->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelLpt::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelLpt::reject);
}

void frmSelLpt::ok()
{
    // Emptied first: if no button were checked, ChooseLptPort would see an empty name and return
    // nothing.
    SelectedLptPort.clear();
    for (QRadioButton* o : {Optlpt1, Optlpt2, Optlpt3, Optlpt4})
        if (o->isChecked()) {
            SelectedLptPort = o->text();
            break;
        }
    LptSelectCancelled = false;
    accept();
}

// QDialog also calls this for Escape and for the window's close button, so these count as Cancel.
void frmSelLpt::reject()
{
    SelectedLptPort.clear();
    LptSelectCancelled = true;
    QDialog::reject();
}

std::optional<QString> ChooseLptPort()
{
    auto* dlg = windows::get<frmSelLpt>(QStringLiteral("frmSelLpt"));
    if (!dlg) return std::nullopt;
    ui::runModal(dlg);
    // Both answers are copied before the unload, after which dlg must not be used.
    const QString port = dlg->SelectedLptPort;
    const bool cancelled = dlg->LptSelectCancelled;
    windows::unload(QStringLiteral("frmSelLpt"));
    if (cancelled || port.isEmpty()) return std::nullopt;
    return port;
}
