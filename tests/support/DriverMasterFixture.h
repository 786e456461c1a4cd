#pragma once
// frmMasterocx opened as the program opens it: the main window, its print menu's
// "Print Master Only", the size picker's 4"x5" button on the printer-driver road.
#include "DriverWindowFixture.h"

void register_labels_frmMasterocx();

// Destination, total, quantity; the total's Print box as asked.
inline void typeMasterEntry(DriverWindowFixture& f, const QString& dest, const QString& total, const QString& qty,
                            bool printTotal = true)
{
    f.type("txtDEST", dest);
    f.key("txtDEST", Qt::Key_Tab);
    f.box("txtTotalPCS")->setText(total);
    f.box("txtPQty")->setText(qty);
    f.check("chkTotalP")->setChecked(printTotal);
}

struct DriverMasterFixture : DriverWindowFixture {
    DriverMasterFixture()
        : DriverWindowFixture("frmMasterocx", {{"frmPrintmenu", "cmdMasteronly"}, {"frmSelMaster", "cmdMaster45"}},
                              register_labels_frmMasterocx)
    {
    }

    void entry(const QString& dest, const QString& total, const QString& qty, bool printTotal = true)
    {
        typeMasterEntry(*this, dest, total, qty, printTotal);
    }

    QVariant master(const QString& column, const QString& mawb = "16012345675") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTREC WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '') "
                           "ORDER BY rowid", {mawb});
    }
};
