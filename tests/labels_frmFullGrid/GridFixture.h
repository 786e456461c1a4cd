#pragma once
// The batch 4"x5" master-with-house window on the shared window fixture, with a
// clock that moves only by the window's own pauses (the two seconds before each
// house); the modal dialogs it opens besides the notice and the port picker are
// answered through `dialog`.
#include "MasterHouseWindowFixture.h"
#include "OtherDialogs.h"
#include "labels/language/frmFullGrid/frmFullGrid.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QPushButton>
#include <QTableView>

void register_labels_frmFullGrid();

struct GridFixture : MasterHouseWindowFixture<frmFullGrid>, OtherDialogs {
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    ui::Clock* realClock = nullptr;

    GridFixture() : MasterHouseWindowFixture("frmFullGrid", register_labels_frmFullGrid)
    {
        CurrentStaffId = "1";
        realClock = ui::setClock(&clock);
    }
    ~GridFixture()
    {
        windows::unload(windowName);
        windows::unload("FrmReprint");
        ui::setClock(realClock);
    }

    // Opens the window as a user does, with batch entry on: "Print Master with
    // House" 4"x5" on the label-size picker; then types the airline prefix 160.
    frmFullGrid* openFromPicker()
    {
        inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
        UseTecPrinter = true;
        QWidget* picker = windows::show("frmSelFull");
        if (!picker) return nullptr;
        QTest::mouseClick(picker->findChild<QPushButton*>("cmdFull45"), Qt::LeftButton);
        w = qobject_cast<frmFullGrid*>(windows::find(windowName));
        if (!w) return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        QTest::keyClicks(box("txtAWBNO1"), "160");
        return w;
    }

    // Master 160-1234567-5 to HKG, 20+2 pieces with the total printed, ORIENT
    // FREIGHT (the prefix typed by open()).
    void master(const QString& total = "20")
    {
        box("txtAWBNO2")->setText("1234");
        box("txtAWBNO4")->setText("567");
        box("txtDEST")->setText("HKG");
        box("txtTotalPCS")->setText(total);
        box("txtExtra")->setText("2");
        check("chkTotalP")->setChecked(true);
        box("txtCom_name")->setText("ORIENT FREIGHT");
    }
    // Types a house into the house fields and saves it into the queue.
    void queue(const QString& hawb, const QString& qty, const QString& htpcs = "5")
    {
        box("Txthawbno2")->setText(hawb);
        box("txtHdest")->setText("HKG");
        box("txtHtpcs")->setText(htpcs);
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
        save();
    }
    void save() { QTest::mouseClick(get<QPushButton>("cmdAdd"), Qt::LeftButton); }
    // HAWB:StartFrom:PQTY of the rows of a staff member's queue of the master.
    QString queued(const QString& staff = "1") const
    {
        return inst.scalar("SELECT group_concat(HAWB || ':' || StartFrom || ':' || PQTY, ' ') FROM "
                           "(SELECT * FROM tmp_hawb WHERE MAWB = '16012345675' AND STAFF_ID = ? ORDER BY StartFrom)",
                           {staff})
            .toString();
    }
    QTableView* grid() const { return get<QTableView>("gridHAWB"); }
    // Picks row `r` of the grid as a user does: a click on it.
    void pick(int r)
    {
        QTableView* g = grid();
        g->scrollTo(g->model()->index(r, 1));
        const QRect cell = g->visualRect(g->model()->index(r, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
};
