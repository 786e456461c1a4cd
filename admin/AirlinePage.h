#pragma once
// The "AirLine" page of the reference-data window: airline codes and names in
// AIRLINE, each with its printer logos of 200 and 300 dpi.
#include "ReferencePage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace admin {

class AirlinePage : public ReferencePage {
    Q_OBJECT
public:
    explicit AirlinePage(QWidget* parent = nullptr);

    void listAll() override;
    QLineEdit* entryBox() const override { return TxtAirLineCode; }

    QTableWidget* MsgAirLine;
    QLineEdit *TxtAirLineCode, *TxtAirLineName, *TxtFile1;
    QCheckBox* chkPrint;
    QRadioButton *opt200DPI, *opt300DPI;
    QPushButton *cmdFile1, *CmdAddLine, *CmdModifyLine, *CmdDeleteLine, *CmdExitLine;

private:
    void BrowseLine(const QString& sql, const QVariantList& params = {});
    void airlineLookUp();
    void airlineSave(bool adding);
    void airlineDelete();
};

}  // namespace admin
