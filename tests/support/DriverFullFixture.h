#pragma once
// frmFullocx opened as the program opens it: the main window and its print menu's
// "Print Master with House" on the printer-driver road.
#include "DriverWindowFixture.h"

void register_labels_frmFullocx();

// Master 160-1234567-5 to HKG, 20 + 2 pieces, ORIENT FREIGHT, house `hawb` to HKG
// with 10 + 2 pieces from FRA, both totals printed, `qty` labels. The waybill is
// typed box by box; the other boxes are set as they stand.
inline void fillFullJob(DriverWindowFixture& f, const QString& hawb = "A1", const QString& qty = "3")
{
    f.typeMawb("160", "1234567", "5");
    f.set({{"txtDEST", "HKG"}, {"txtTotalPCS", "20"}, {"txtExtra", "2"}, {"txtCom_name", "ORIENT FREIGHT"},
           {"Txthawbno", hawb}, {"txtHdest", "HKG"}, {"txtHtpcs", "10"}, {"Txthextra", "2"}, {"txtDepa", "FRA"},
           {"txtPQty", qty}});
    f.check("chkTotalP")->setChecked(true);
    f.check("chkHTOTALP")->setChecked(true);
    // Out of the code boxes, whose leave checks PRINT would run.
    f.box("txtPQty")->setFocus(Qt::OtherFocusReason);
}

struct DriverFullFixture : DriverWindowFixture {
    DriverFullFixture()
        : DriverWindowFixture("frmFullocx", {{"frmPrintmenu", "cmdMasterhouse"}}, register_labels_frmFullocx)
    {
    }

    void fillJob(const QString& hawb = "A1", const QString& qty = "3") { fillFullJob(*this, hawb, qty); }

    QVariant pair(const QString& column, const QString& hawb = "A1", const QString& table = "PRINTREC") const
    {
        return inst.scalar("SELECT " + column + " FROM " + table + " WHERE MAWB = '16012345675' AND HAWB = ? "
                           "ORDER BY rowid", {hawb});
    }
    QVariant reportOf(const QString& column, const QString& hawb = "A1") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTRECRPT WHERE MAWB = '16012345675' AND HAWB = ? "
                           "ORDER BY rowid", {hawb});
    }
};
