#pragma once
#include <functional>
// The 4"x5" master-with-house window of the printer-language road: one master
// waybill with one house waybill, checked against the reference tables, printed as
// numbered labels, recorded in the print history, reprinted by range, or printed
// row by row from a spreadsheet.
#include "labels/common/families/MasterHouseCatalogue.h"
#include "labels/common/families/PrintedBefore.h"
#include "core/PrintHistory.h"

#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/window/MasterHouseControls.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FirstActivation;
class RememberedValues;
namespace entry { class MawbBoxes; }

class frmFull : public LabelWindow, public ReprintCallerWindow, private entry::MasterHouseControls {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    explicit frmFull(QWidget* parent = nullptr);
    ~frmFull() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings, and sets the next start piece.
    void InitalControlValues();
    bool CH_MASTER();
    bool CH_MQTY();
    bool Ch_house();

    // The visible PRINT button.
    void CmdNewPrint_Click();
    // The print run and the reprint run (the hidden buttons' clicks).
    void cmdPrint_Click();
    void cmdReprint_Click();
    // Prints every row of the sheet "masterhouse" of a workbook; true when the run
    // ended on a structure message or an error.
    bool ImportMasterHouseSheet(const QString& fileName);

    // Leave-field checks, as the focus leaving the box runs them (the sheet import
    // calls some of them directly).
    void validateAwbPrefix(bool& cancel);
    void validateAwbSerial2(bool& cancel);
    // `adding`: set when a Superior user chose to add the missing code.
    void validateDest(bool& cancel, bool* adding = nullptr);
    void validateHdest(bool& cancel);
    void validateDepa(bool& cancel);
    void validateGross(bool& cancel);


protected:
    void saveOnClose() override;

private:
    void build();
    void attachRules();
    void applySwitches();
    void composeNumbers();
    void enableMainPrint(bool on);
    masterhouse::Entry labelEntry() const;

    entry::MawbBoxes* mawb = nullptr;

};
