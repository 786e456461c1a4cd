#pragma once
// The "Airport Code" page of the reference-data window: destination codes and
// their names in DEST. A Superior whose label window lacked a code comes here.
#include "ReferencePage.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace admin {

class DestinationPage : public ReferencePage {
    Q_OBJECT
public:
    explicit DestinationPage(QWidget* parent = nullptr);

    void listAll() override;
    QLineEdit* entryBox() const override { return TxtDestinationCode; }

    QTableWidget* msgDestination;
    QLineEdit *TxtDestinationCode, *TxtDestination;
    QPushButton *CmdAddDest, *cmdModifyDest, *CmdDeleteDest, *CmdExitDest;

private:
    void BrowseDest(const QString& sql, const QVariantList& params = {});
    void destinationLookUp();
    void destinationSave(bool adding);
    void destinationDelete();
};

}  // namespace admin
