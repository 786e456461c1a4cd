/*
 * Completes the network address and protocol of a remote component, asking only for what the
 * caller did not supply. GetServerDetails records what is given in three flags, and load,
 * DetailsComplete and the reading of the answers all depend on them. The window drops the row that
 * needs no answer and enables OK once the remaining ones are filled. In silent mode the first
 * supported protocol is taken instead of showing the window.
 */
#include "frmRemoteServerDetails.h"

#include "ComponentRegistration.h"
#include "DialogLayout.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace instavo {

frmRemoteServerDetails::frmRemoteServerDetails()
{
    setObjectName("frmRemoteServerDetails");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(7800), px(4545));
    lblRemoteServerDetails = placed<QLabel>(this, "lblRemoteServerDetails", 360, 360, 7020, 240);
    lblRemoteServerDetails->setWordWrap(true);
    Frame1 = placed<QFrame>(this, "Frame1", 225, 1395, 7290, 555);
    Frame1->setFrameShape(QFrame::Box);
    lblServerName = placed<QLabel>(Frame1, "lblServerName", 135, 240, 7020, 195);
    lblServerName->setAlignment(Qt::AlignCenter);
    lblServerName->setWordWrap(true);
    QFont bold = lblServerName->font();
    bold.setBold(true);
    lblServerName->setFont(bold);
    lblNetworkAddress = placed<QLabel>(this, "lblNetworkAddress", 225, 2535, 2100, 195);
    txtNetworkAddress = placed<QLineEdit>(this, "txtNetworkAddress", 2400, 2535, 5100, 300);
    txtNetworkAddress->setMaxLength(128);
    lblNetworkProtocol = placed<QLabel>(this, "lblNetworkProtocol", 210, 3165, 2100, 195);
    cboNetworkProtocol = placed<QComboBox>(this, "cboNetworkProtocol", 2400, 3165, 5100, 300);
    cboNetworkProtocol->setEditable(false);
    cmdOK = placed<QPushButton>(this, "cmdOK", 3540, 3930, 1935, 375);
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = placed<QPushButton>(this, "cmdCancel", 5580, 3930, 1935, 375);

    connect(txtNetworkAddress, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(cboNetworkProtocol, &QComboBox::currentIndexChanged, this, [this] { updateOk(); });
    // OK only hides the window; GetServerDetails reads the fields afterwards.
    connect(cmdOK, &QPushButton::clicked, this, [this] { hide(); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

// Needs the three flags set beforehand. Hiding a row and shrinking the window are not undone here,
// so each question that is shown needs a fresh object.
void frmRemoteServerDetails::load()
{
    ApplyDialogFont(this);
    setWindowTitle(LoadUiText(904));
    lblRemoteServerDetails->setText(LoadUiText(905));
    lblNetworkAddress->setText(LoadUiText(900));
    lblNetworkProtocol->setText(LoadUiText(901));
    cmdOK->setText(LoadUiText(902));
    cmdCancel->setText(LoadUiText(903));
    if (!UseDcom) FillProtocolList();

    int hiddenTop = -1;
    // At most one row is hidden: with the address given, GetServerDetails loads the window only if
    // the protocol is still open.
    if (AddressGiven) {
        txtNetworkAddress->hide();
        lblNetworkAddress->hide();
        hiddenTop = txtNetworkAddress->y();
    } else if (ProtocolGiven || UseDcom) {
        cboNetworkProtocol->hide();
        lblNetworkProtocol->hide();
        hiddenTop = cboNetworkProtocol->y();
    }
    if (hiddenTop >= 0) {
        // Taken before the loop, which moves the very controls it is measured from. In design
        // units the rows lie 3165 - 2535 = 630 apart, so with the address hidden the protocol row
        // moves up to 2535 and the buttons from 3930 to 3300.
        const int step = cboNetworkProtocol->y() - txtNetworkAddress->y();
        // Only direct children are moved, because lblServerName sits inside Frame1 and its
        // position is relative to that frame.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->y() > hiddenTop) w->move(w->x(), w->y() - step);
        setFixedSize(width(), height() - step);
    }
    // Follows the shrinking, since centring needs the final size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    updateOk();
}

// A value the caller supplied counts as answered, and under DCOM the protocol is not needed at
// all. Index -1 means that no protocol has been chosen.
bool frmRemoteServerDetails::DetailsComplete() const
{
    if (!UseDcom && !ProtocolGiven && cboNetworkProtocol->currentIndex() < 0) return false;
    if (!AddressGiven && txtNetworkAddress->text().isEmpty()) return false;
    return true;
}

void frmRemoteServerDetails::updateOk() { cmdOK->setEnabled(DetailsComplete()); }

bool frmRemoteServerDetails::GetServerDetails(const QString& vbrPath, QString& address, QString& protocol, bool& dcom)
{
    AddressGiven = !address.isEmpty();
    ProtocolGiven = !protocol.isEmpty();
    UseDcom = dcom;
    // Nothing is asked when the address is known and either the protocol is known or DCOM makes it
    // unnecessary.
    if (!AddressGiven || (!ProtocolGiven && !UseDcom)) {
        lblServerName->setText(ReadServerDescription(vbrPath));
        load();
        if (basInstavo.SilentInstall) {
            // Under DCOM the list is not filled, so a silent run that lacks the address stops here
            // and returns false.
            if (cboNetworkProtocol->count() == 0) return false;
            cboNetworkProtocol->setCurrentIndex(0);
        } else {
            end.showModal(this);
        }
        if (ProtocolGiven && !UseDcom) CheckGivenProtocol(protocol, ReadServerDescription(vbrPath));
        if (!AddressGiven) address = txtNetworkAddress->text();
        if (!ProtocolGiven && !UseDcom) {
            const QString chosen = cboNetworkProtocol->currentText();
            // The box shows friendly names, but the caller needs the protocol sequence, so the
            // choice is looked up again. If two entries share a name, the first one counts.
            for (const ProtocolEntry& p : ProtocolList)
                if (p.FriendlyName == chosen) {
                    protocol = p.ProtocolSequence;
                    break;
                }
        }
    } else if (!UseDcom) {
        CheckGivenProtocol(protocol, ReadServerDescription(vbrPath));
    }
    return true;
}

void frmRemoteServerDetails::closeEvent(QCloseEvent* event)
{
    // The window has no close box; the session closing it asks to quit.
    event->ignore();
    end.run(this, [this] { GuardDialogClose(0, this); });
}

void frmRemoteServerDetails::reject()
{
    // Esc is not a way out of this question.
}

// The protocols of the setup list that this computer supports; none is chosen yet.
void frmRemoteServerDetails::FillProtocolList()
{
    cboNetworkProtocol->clear();
    // A list that cannot be read and one without entries are treated alike: both end the
    // installation as a failure.
    if (!ReadProtocolList(basInstavo.SetupListPath, "Setup") || ProtocolList.isEmpty()) {
        ShowAndLogMessage(LoadUiText(909), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
        EndInstall(EndFailure);
        return;
    }
    for (const ProtocolEntry& p : std::as_const(ProtocolList))
        if (IsProtocolSequenceValid(p.ProtocolSequence, p.FriendlyName)) cboNetworkProtocol->addItem(p.FriendlyName);
    if (cboNetworkProtocol->count() > 0) {
        // Qt selects the first item added to an empty box. Clearing the selection keeps OK
        // disabled until the user has made a choice.
        cboNetworkProtocol->setCurrentIndex(-1);
        return;
    }
    ShowAndLogMessage(LoadUiText(910), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
    QString list = LoadUiText(911) + LF;
    // Names all protocols of the setup list, so the user can see which ones would have been
    // accepted.
    for (const ProtocolEntry& p : std::as_const(ProtocolList)) list += QString(LF) + '\t' + p.FriendlyName;
    ShowAndLogMessage(list, MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
    EndInstall(EndFailure);
}

}  // namespace instavo
