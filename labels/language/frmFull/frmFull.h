#pragma once
// The 4"x5" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables, printed as
// numbered labels, recorded in the print history, reprinted by range, or printed
// row by row from a spreadsheet.
#include "labels/common/families/MasterHouseCatalogue.h"
#include "labels/common/families/PrintedBefore.h"
#include "core/PrintHistory.h"

#include "labels/common/window/MasterHouseWindow.h"
#include "labels/common/window/ReprintFacts.h"

#include <QWidget>
#include <memory>
#include <optional>

class frmFull : public MasterHouseWindow, public ReprintCallerWindow {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    explicit frmFull(QWidget* parent = nullptr);
    ~frmFull() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings, and sets the next start piece.
    void InitalControlValues() override;
    bool CH_MASTER();

    // The visible PRINT button.
    void CmdNewPrint_Click();
    // Prints every row of the sheet "masterhouse" of a workbook; true when the run
    // ended on a structure message or an error.
    bool ImportMasterHouseSheet(const QString& fileName);

private:
    // The print run and the reprint run (the hidden buttons' clicks).
    void cmdPrint_Click();
    void cmdReprint_Click();
    void build();
    void attachRules();
    void applySwitches();
};
