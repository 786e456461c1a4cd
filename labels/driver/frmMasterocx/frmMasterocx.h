#pragma once
// The 4"x5" master-only window of the printer-driver road ("Print Master with
// Database"): one master waybill typed in three boxes (prefix, serial, check digit
// beside the computed one), checked against the reference tables, drawn as numbered
// labels with their barcode on the installed printer whose name carries "4x5",
// reprinted by range through FrmReprintocx, and recorded in the waybill's
// master-only history row, whose piece counter the next run continues.
#include "core/ReprintCaller.h"
#include "core/history/HistoryValues.h"
#include "labels/common/engine/PrintResult.h"
#include "labels/common/families/MasterCatalogue.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/window/MasterOnlyControls.h"

#include <QWidget>
#include <memory>

class QPushButton;

class FirstActivation;
class RememberedValues;
namespace entry { class MawbBoxes; }

class frmMasterocx : public QWidget, public MasterReprintReceiver, public ReprintCallerWindow,
                    private entry::MasterOnlyControls {
    Q_OBJECT
public:
    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::MasterReprintFacts<entry::MasterOnlyControls>(*this); }
    void counterReset(qint32 next) override { entry::ShowCounterReset<entry::MasterOnlyControls>(*this, next); }
    explicit frmMasterocx(QWidget* parent = nullptr);
    ~frmMasterocx() override;

    // Applies the remembered values and the window's own layout switches.
    void InitalControlValues();
    // The next piece to print of `strAWBNO` into Frm's txtStartFrom.
    static void StartFrom(QWidget* Frm, const QString& strAWBNO, const QString& strHawbno);

    // PRINT.
    void cmdPrintNew_Click();

    // The printer-language routines of the window, which no control calls: a new
    // print, a reprint of a range through FrmReprint (no copies), and the older
    // print, each as frmMaster runs it, on this window's boxes (no forwarder).
    void NoralPrint();
    void RePrint();
    void NewPrint();

    // The reprint dialog's accepted range.
    void TakeReprintRange(qint32 from, qint32 qty) override;
    qint32 intSartFrom = 0;
    qint32 intReprintQty = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void attachRules();
    void applyOwnSwitches();
    void applyMasterPiecesSwitch();
    void awbChanged(const QString& text);
    bool shown(QWidget* w) const;
    qint64 masterTotal() const;
    // Shows what a print gave back and the start it moved to (the older print's
    // notice in a plain box).
    void showResult(const labels::PrintResult& r, bool noticeAsBox = false);

    FirstActivation* first = nullptr;
    std::unique_ptr<RememberedValues> remembered;
    entry::MawbBoxes* mawb = nullptr;
    bool closing = false;
    bool running = false;
    QString strRePrint;
    // What this window's prints tell and ask.
    labelwindow::WindowTalk talk{this};

    QPushButton* cmdPrintNew = nullptr;
};
