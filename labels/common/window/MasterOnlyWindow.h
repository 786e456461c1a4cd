#pragma once
// The master-only label window of the printer-language road, in its two sizes:
// frmMaster (4"x5") and frmMaster165 (4"x1.65"). One master waybill is typed (or
// read row by row from the sheet "masteronly"), checked against the reference
// tables and printed as numbered labels; the piece counter of the waybill lives
// in its PRINTREC row, and a printed range can be reprinted with copies. The
// window maps its boxes to the family's entry and back; the family's print
// procedures (MasterOnlyPrint.h) check, record and print.
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/MasterCatalogue.h"

#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/window/MasterOnlyControls.h"

class QPushButton;
namespace entry { class MawbBoxes; }

class MasterOnlyWindow : public LabelWindow, public ReprintCallerWindow, private entry::MasterOnlyControls {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterOnlyControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterOnlyControls>(*this, next); }
    MasterOnlyWindow(master::Size size, QWidget* parent = nullptr);
    ~MasterOnlyWindow() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings.
    void InitalControlValues();
    // A reprint of a range through FrmReprint (asked on the first copy of a run).
    void RePrint();
    // The older print of both sizes: the 4"x5" template master for a "300DPI" or a
    // "B472" printer, without forwarder, keeping the day's labels in the waybill's
    // history row. No control of the window calls it.
    void NewPrint();
    // PRINT: a print, a reprint run with its copies, or a sheet run.
    void cmdPrint_Click();
    // Prints one master job per data row of the sheet "masteronly": each row becomes
    // an entry (airline title, destination check, next start piece), is shown in the
    // boxes and printed by the family's procedure.
    void ImportMasterSheet(const QString& fileName);

    // Leave-field checks, as the focus leaving the box runs them.
    void validateAwbPrefix(bool& cancel);
    // `adding`: set when a Superior user chose to add the missing code.
    void validateDest(bool& cancel, bool* adding = nullptr);

private:
    // How much of a sheet row the boxes show: the waybill cell only (a row refused
    // for its waybill), or the whole row.
    enum class RowShown { WaybillCell, Whole };
    // The one writer of a sheet row into the boxes: they show `e` as far as `part`
    // says, without the checks and look-ups their changes run when typed.
    void showRow(const master::Entry& e, RowShown part);
    // Shows what a print gave back and the start it moved to (the older print's
    // notice in a plain box).
    void showResult(const labels::PrintResult& r, bool noticeAsBox = false);
    void build();
    void attachRules();
    void applySwitches();
    void enableMainPrint(bool on);
    qint64 pieceTotal() const;
    master::Entry entryNow() const;
    master::Size size;
    entry::MawbBoxes* mawb = nullptr;
    QString strRePrint;
    QPushButton* cmdPrint = nullptr;
};
