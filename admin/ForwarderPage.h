#pragma once
// The "Company Name" page of the reference-data window: the forwarders in
// COMNAME of the company database, each with its six printer logos.
#include "ReferencePage.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace admin {

class ForwarderPage : public ReferencePage {
    Q_OBJECT
public:
    explicit ForwarderPage(QWidget* parent = nullptr);

    void listAll() override;
    QLineEdit* entryBox() const override { return TxtCompanyName; }

    QTableWidget* MsgCompanyName;
    QLineEdit *TxtCompanyName, *TxtFile;
    QRadioButton *OptOnlyHouse200, *OptOnlyHouse300, *OptMasterAndHouse200, *OptMasterHouse300, *Opt200MH43, *Opt300MH43;
    QPushButton *CmdFile, *CmdAddCName, *cmdCModify, *CmdDeleteCName, *CmdExitCName;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BrowseCName(const QString& sql = QString(), const QVariantList& params = {});
    void forwarderSave(bool adding);
    void forwarderDelete();
    QString forwarderLogoColumn() const;
};

}  // namespace admin
