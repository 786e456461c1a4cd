#pragma once
// The 4"x5" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables, printed as
// numbered labels, recorded in the print history, reprinted by range, or printed
// row by row from a spreadsheet.
#include "labels/common/window/MasterHouseWindow.h"

#include <QWidget>

class frmFull : public MasterHouseWindow {
    Q_OBJECT
public:
    explicit frmFull(QWidget* parent = nullptr);
    ~frmFull() override;

    // Prints every row of the sheet "masterhouse" of a workbook; true when the run
    // ended on a structure message or an error.
    bool ImportMasterHouseSheet(const QString& fileName);

private:
    // The remembered typed house part is held to the rest of 15 after the remembered prefix.
    void restoreValues() override;
    void printChosen() override;
    // The reprint's copies, each through the reprint run.
    void reprintChosen() override;
    // PRINT stays off while the sheet runs.
    void importSheet(const QString& fileName) override;
    // The print run and the reprint run (the hidden buttons' clicks).
    void cmdPrint_Click();
    void cmdReprint_Click();
    // A reprint copies: the first copy shows the dialog, a further one prints
    // the range the first accepted.
    std::optional<ReprintRange> askReprintRange(const std::optional<qint64>& printed) override;
};
