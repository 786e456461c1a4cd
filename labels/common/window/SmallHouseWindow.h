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
    // Imports and prints the rows of the sheet "house45" of a workbook.
    void ImportHouseSheet(const QString& path);

    // The entry as a job takes it.
    house::HouseEntry entry() const;
    // The house to print as the boxes hold it: the entry with the prefix and the
    // typed part.
    smallhouse::HouseToPrint toPrint() const;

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
    // How a print of the window is asked: its size, where it comes from, the focus
    // back in the forwarder box after the pass.
    smallhouse::LanguagePrint printOf(smallhouse::From from);
    // What a print gave back, shown; the status line hidden.
    void showResult(const labels::PrintResult& r);
    void setRunning(bool on);
    // Enter (and in some sizes Tab) out of the pieces boxes sets the print quantity.
    void presetQuantity(QLineEdit* box);
    // The boxes of the entry, typed.
    entry::HouseBoxes boxes() const;

    const smallhouse::Description& desc;
    // The destination box whose code was refused when the focus tried to leave it.
    QPointer<QLineEdit> held;
};
