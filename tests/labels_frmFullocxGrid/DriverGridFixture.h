#pragma once
// frmFullocxGrid opened as the program opens it: the main window and its print
// menu's "Print Master with House" on the printer-driver road with batch entry on,
// the logged-in staff member "1". Houses are typed into the house fields and saved
// into the queue with "&Save"; the queue and the history are read back from the
// database.
#include "DriverWindowFixture.h"
#include "labels/driver/frmFullocxGrid/frmFullocxGrid.h"

#include <QTableView>

void register_labels_frmFullocxGrid();

struct DriverGridFixture : DriverWindowFixture {
    DriverGridFixture()
        : DriverWindowFixture("frmFullocxGrid", {{"frmPrintmenu", "cmdMasterhouse"}}, register_labels_frmFullocxGrid)
    {
        CurrentStaffId = "1";
        inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
    }

    // Master 160-1234567-5 to HKG, 20 + 2 pieces with the total printed, ORIENT
    // FREIGHT; the waybill typed box by box (`printed`: the question whether to
    // print a waybill with history, answered Yes).
    void master(bool printed = false, bool totalPrinted = true)
    {
        if (printed) prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        typeMawb("160", "1234567", "5");
        box("txtDEST")->setText("HKG");
        box("txtTotalPCS")->setText("20");
        box("txtExtra")->setText("2");
        check("chkTotalP")->setChecked(totalPrinted);
        box("txtCom_name")->setText("ORIENT FREIGHT");
    }
    // A house typed into the house fields, to HKG from FRA.
    void house(const QString& hawb, const QString& qty, const QString& htpcs = "5")
    {
        box("Txthawbno")->setText(hawb);
        box("txtHdest")->setText("HKG");
        box("txtHtpcs")->setText(htpcs);
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
    }
    void queue(const QString& hawb, const QString& qty, const QString& htpcs = "5")
    {
        house(hawb, qty, htpcs);
        save();
    }
    void save() { QTest::mouseClick(w->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton); }
    // HAWB:StartFrom:PQTY of a staff member's queue of the master, in start order.
    QString queued(const QString& staff = "1") const
    {
        return inst.scalar("SELECT group_concat(HAWB || ':' || StartFrom || ':' || PQTY, ' ') FROM "
                           "(SELECT * FROM tmp_hawb WHERE MAWB = '16012345675' AND STAFF_ID = ? "
                           "ORDER BY StartFrom, ID)",
                           {staff})
            .toString();
    }
    // A queued house is in the house fields for editing.
    bool editing() const { return qobject_cast<frmFullocxGrid*>(w)->queue().editing(); }
    QTableView* grid() const { return w->findChild<QTableView*>("gridHAWB"); }
    // Picks row `r` of the grid as a user does: a click on it.
    void pick(int r)
    {
        QTableView* g = grid();
        g->scrollTo(g->model()->index(r, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 1)).center());
    }
    // Columns of the pair's row (`table`), comma-joined; "none" without one.
    QString pair(const QString& hawb, const QString& columns, const QString& table = "PRINTREC") const
    {
        if (inst.scalar("SELECT COUNT(*) FROM " + table + " WHERE MAWB = '16012345675' AND HAWB = ?", {hawb}).toInt() == 0)
            return "none";
        QStringList out;
        for (const QString& c : columns.split(',')) {
            const QVariant v = inst.scalar("SELECT " + c.trimmed() + " FROM " + table +
                                           " WHERE MAWB = '16012345675' AND HAWB = ? ORDER BY rowid", {hawb});
            out << (v.isNull() ? "null" : v.toString());
        }
        return out.join(',');
    }
    int rows(const QString& table, const QString& hawb) const
    {
        return inst.scalar("SELECT COUNT(*) FROM " + table + " WHERE HAWB = ?", {hawb}).toInt();
    }
};
