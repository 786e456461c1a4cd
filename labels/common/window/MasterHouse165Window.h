#pragma once
// The design row both 4"x1.65" master-with-house windows share (frmFull165 with
// the master barcode, frmTlFull with the forwarder's logo) over MasterHouseWindow,
// and the steps of their own: the notice for a waybill printed as master only as
// it is entered, the off-screen PRINT and REPRINT buttons, the master checks, the
// sheet import, and the print and reprint runs of their label, each run locking
// the window. A window derives from it and names its label.
#include "labels/common/families/MasterHouse165.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHousePrint.h"
#include "core/history/HistoryValues.h"
#include "labels/common/window/MasterHouseWindow.h"

#include <QString>
#include <functional>

class MasterHouse165Window : public MasterHouseWindow {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        bool upperCaseHouse;     // the typed house part is upper-cased as it is typed
        // A "txthExtra" switch row shows or hides the house extra; `houseExtraExact`
        // reads only that spelling, else any case.
        bool houseExtraExact;
        mh165::Label label;
    };
    ~MasterHouse165Window() override;

    bool CH_MASTER() override;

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
    explicit MasterHouse165Window(const Design& design, QWidget* parent = nullptr);

private:
    // A waybill printed as a master alone is said as it is entered.
    void waybillChanged(const QString& whole) override;
    void printChosen() override { RunPrint(); }
    void reprintChosen() override { RunReprint(); }
    void importSheet(const QString& fileName) override { ImportMasterHouseSheet(fileName); }
    // Runs a print, reprint or sheet run with the window locked for it.
    void runLocked(const std::function<void()>& run, bool holdIdleTimeOut = true);
    void printRun();
    // The reprint may run by itself, past PRINT: the whole numbers are joined
    // from their parts before its checks.
    bool reprintChecksPass() override;
    masterhouse::PrintRequest printRequest() const override;

    Design unit;
};
