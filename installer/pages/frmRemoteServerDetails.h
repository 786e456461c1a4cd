#pragma once
// The question for the network address and protocol of a remote component that the
// setup list leaves open.
#include "EndInstall.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace instavo {

class frmRemoteServerDetails : public QDialog {
    Q_OBJECT
public:
    frmRemoteServerDetails();
    // Completes the address and the protocol (asking when needed); the DCOM flag is
    // never changed. False when the registration stops here (silent mode, DCOM, no
    // address).
    bool GetServerDetails(const QString& vbrPath, QString& address, QString& protocol, bool& dcom);

    QLabel* lblRemoteServerDetails;
    QFrame* Frame1;
    QLabel* lblServerName;
    QLabel* lblNetworkAddress;
    QLineEdit* txtNetworkAddress;
    QLabel* lblNetworkProtocol;
    QComboBox* cboNetworkProtocol;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool AddressGiven = false;
    bool ProtocolGiven = false;
    bool UseDcom = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void load();
    void FillProtocolList();
    bool DetailsComplete() const;
    void updateOk();
    DialogEnd end;
};

}  // namespace instavo
