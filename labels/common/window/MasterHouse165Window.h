#pragma once
// The entry side both 4"x1.65" master-with-house windows share (frmFull165 with
// the master barcode, frmTlFull with the forwarder's logo): their boxes in their
// places and keyboard order, the master waybill in parts with its check digit, the
// airline look-up, the notice for a waybill printed as master only, the next start
// piece, key filters, code checks with the road to add a missing code, the
// forwarder picker, the house number, Ch_house, RETURN with the remembered values,
// loading with the family's layout switches, PRINT with its checks, the master
// checks, the sheet import, and the print and reprint runs of its label. A window
// derives from it and names its label.
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHousePrint.h"
#include "core/history/HistoryValues.h"
#include "labels/common/window/MasterHouseWindow.h"
#include "labels/common/window/ReprintFacts.h"

#include <QString>
#include <functional>

struct PrintSwitch;

class MasterHouse165Window : public MasterHouseWindow, public ReprintCallerWindow {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterHouseControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterHouseControls>(*this, next); }
    ~MasterHouse165Window() override;

    // Restores the remembered values, applies the family's layout switches and the
    // program settings, and sets the next start piece.
    void InitalControlValues() override;
    bool CH_MASTER();

    // The visible PRINT button: the sheet run while database linking is on, else
    // PRINT's checks and then the procedure the hidden Print/RePrint choice names.
    void CmdNewPrint_Click();
    // The off-screen PRINT and REPRINT buttons, which the keyboard reaches past
    // RETURN: the same checked dispatch as PRINT, to the print or the reprint
    // procedure, so that no road skips a check.
    void cmdPrint_Click();
    void cmdReprint_Click();
    // The print procedure as a sheet row runs it, without PRINT's checks: its own
    // checks, the labels numbered after the master's highest piece, and the history
    // rows.
    void RunPrint();
    // The reprint procedure: its own checks, the range asked in FrmReprint, the
    // labels of that range and the rows of the reprint.
    void RunReprint();
    // Prints every row of the sheet "masterhouse" through the print run.
    void ImportMasterHouseSheet(const QString& fileName);

protected:
    struct Design {
        const char* name;
        const char* caption;
        bool upperCaseHouse;     // the typed house part is upper-cased as it is typed
        // A "txthExtra" switch row shows or hides the house extra; `houseExtraExact`
        // reads only that spelling, else any case.
        bool houseExtraExact;
        mh165::Label label;
    };
    explicit MasterHouse165Window(const Design& design, QWidget* parent = nullptr);

private:
    enum class Procedure { Print, Reprint };
    // PRINT's steps: the whole numbers joined, the sheet run (for a print while
    // database linking is on), the checks, then `procedure`.
    void dispatch(Procedure procedure);
    void build();
    void attachRules();
    void applySwitch(const PrintSwitch& sw);
    // Runs a print, reprint or sheet run with the window locked for it.
    void runLocked(const std::function<void()>& run, bool holdIdleTimeOut = true);
    void printRun();
    void reprintRun();
    void importSheet(const QString& fileName);
    // What the family's print procedure is told of this window's prints.
    masterhouse::PrintRequest printRequest() const;
    void waybillChanged(const QString& whole);

    Design unit;
};
