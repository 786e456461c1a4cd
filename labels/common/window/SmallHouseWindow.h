#pragma once
// The small house label window of the printer-language road, in its three sizes:
// frmHouse41 (4"x1.65"), frmHouse42 (4"x2") and frmHouse43 (4"x3"). One house
// waybill at a time: forwarder, the house waybill (the configured prefix and the
// typed part), the house total with its extra pieces and the switch that prints
// it, the house destination, the departure and the number of labels. No piece
// numbers, gross weight or reprint; PRINT prints the fields, or with the hidden
// "Database Linking" box a whole sheet "house45" row by row. What differs between
// the sizes is the family's description (labels/common/families/SmallHouse.h).
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/PrintJob.h"
#include "labels/common/families/SmallHouse.h"
#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/LabelWindow.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SmallHouseWindow : public LabelWindow {
    Q_OBJECT
public:
    explicit SmallHouseWindow(smallhouse::Size size, QWidget* parent = nullptr);
    ~SmallHouseWindow() override;

    QGroupBox* Frame1;
    QLineEdit* txtCom_name;
    QPushButton* cmdSelect;
    QLineEdit* Txthawbno1;
    QLineEdit* Txthawbno2;
    QLineEdit* Txthawbno;
    QLabel* LblTotal;   // "HOUSE TOTAL PCS" (LblHtoalPcs or LblHtotalpcs)
    QLineEdit* txtHtpcs;
    QLabel* LblPlus;    // "+" (LblHtpcs or LblHtpcsAdd)
    QLineEdit* Txthextra;
    QCheckBox* chkHTOTALP;
    QLineEdit* txtHdest;
    QLineEdit* txtDepa;
    QLineEdit* txtPQty;
    QCheckBox* chkDbLink;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QLabel* LblStatus;

    const smallhouse::Description& description() const { return desc; }

    // Restores the remembered values, applies the layout switches and the program
    // settings.
    void InitalControlValues();
    // The house check; shows its message and focuses the field at fault.
    bool Ch_house();
    // Imports and prints the rows of the sheet "house45" of a workbook.
    void ImportHouseSheet(const QString& path);
    // Prints the house now in the fields as one sheet row. Cancelled: a check or the
    // job said no and nothing was recorded; the run goes on. Stopped or
    // HistoryRefused: the labels went out but their history could not be written, or
    // the database refused it; the run ends there.
    labels::PrintEnd PrintHouseRow();

    // The entry as a job takes it.
    house::HouseEntry entry() const;
    // The house check of `e` whose typed part after the prefix is `number`.
    bool checkHouse(house::HouseEntry e, const QString& number);
    // The checks of a sheet row, then its label job (PrintHouseRow's body).
    bool rowPasses(const house::HouseEntry& e, const QString& number);
    labels::PrintEnd rowJob(const house::HouseEntry& e);

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();
    void cmdSelect_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void Form_Load();
    // The look-up when the focus leaves a destination box; false keeps the focus there.
    bool validateCode(QLineEdit* box, bool departure);
    void showProblem(const house::EntryProblem& p);
    // The quantity checks of PRINT and of the row print, in their order.
    bool quantitiesPass(const house::HouseEntry& e);
    // Values that would become printer commands are refused.
    bool printable(const house::HouseEntry& e);
    labels::PrintEnd runJob(const house::HouseEntry& e, bool rowPrint);
    void setRunning(bool on);
    // Enter (and in some sizes Tab) out of the pieces boxes sets the print quantity.
    void presetQuantity(QLineEdit* box);
    // The boxes of the entry, typed.
    entry::HouseBoxes boxes() const;

    const smallhouse::Description& desc;
    // The destination box whose code was refused when the focus tried to leave it.
    QPointer<QLineEdit> held;
};
